#pragma once

namespace ledbuck {

// The one record a calculation works on, in place. Every field starts at 0
// and nothing ever clears it: a calculation that ends early leaves the fields
// it did not reach as an earlier calculation left them.
struct DesignVariables {
    double Fsw = 0;            // hertz during the search, then kilohertz (2 decimals)
    double Inductance = 0;     // henries, then whole microhenries
    double DutyMin = 0;        // percent, at least 1, 2 decimals
    double Vin = 0;            // volts; maximum input voltage
    double Vled = 0;           // volts; maximum LED string voltage
    double Iled = 0;           // amperes; LED current
    double Fdim = 0;           // hertz; dimming frequency
    double Ton = 0;            // seconds; at the accepted frequency
    double Toff = 0;           // seconds; at the accepted frequency
    double Ripple = 0;         // peak-to-peak inductor ripple as a fraction of Iled
    double Duty = 0;           // duty cycle, a fraction
    double DiodeVRating = 0;   // volts
    double DiodeIRating = 0;   // amperes
    double MosfetVRating = 0;  // volts; equals DiodeVRating once set
    double SensePower = 0;     // watts in the sense resistor, 3 decimals
    double Cout = 0;           // microfarads
    double WindowExpanded = 0; // 1 once a completed run enlarged the calculator window
};

} // namespace ledbuck

namespace ledbuck {

// The program's one record, shared by both calculator windows; zeroed at
// start and never cleared.
DesignVariables& ProgramDesignVariables();

} // namespace ledbuck
