#pragma once

namespace ledbuck {

// Component ratings by band. Each band starts at its lower bound and reaches
// up to the next band's lower bound; the lowest band also takes everything
// below it and the highest everything above, so every input gets a rating.

// Diode and MOSFET voltage rating, volts, by the maximum input voltage.
double VoltageRating(double vin);

// Diode current rating, amperes, by the peak inductor current.
double DiodeCurrentRating(double peakCurrent);

// Output capacitor, microfarads, by the LED current.
double OutputCapacitor(double iled);

} // namespace ledbuck
