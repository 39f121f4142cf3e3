#pragma once

#include "design_outcome.h"
#include "design_variables.h"
#include "dimming_input.h"
#include "frequency_search.h"
#include "products.h"

#include <optional>
#include <string_view>

namespace ledbuck {

// The controller regulates this voltage across the current-sense resistor.
inline constexpr double kSenseVolts = 0.25;
// Across the freewheeling diode while it conducts.
inline constexpr double kDiodeDropVolts = 0.5;
// The peak-to-peak inductor ripple that the inductance is chosen for, as a
// fraction of Iled.
inline constexpr double kRippleFraction = 0.5;
// The minimum dimming duty: the shortest dimming pulse as a percentage of
// the dimming period, and never below kLowestDutyMinPercent.
inline constexpr double kShortestDimmingPulseSeconds = 1.8e-6;
inline constexpr double kPercent = 100;
inline constexpr double kLowestDutyMinPercent = 1;
inline constexpr double kHertzPerKilohertz = 1000;
// The inductor's current rating leaves 20 % above the peak current.
inline constexpr double kInductorRatingMargin = 1.2;

// The calculation's roundings: decimals in the unit its labels show, halves
// to even (RoundToDecimals). The field table shows these fields with them.
inline constexpr int kInductanceDecimals = 0;       // microhenries
inline constexpr int kDutyMinDecimals = 2;          // percent
inline constexpr int kFrequencyDecimals = 2;        // kilohertz
inline constexpr int kSensePowerDecimals = 3;       // watts
inline constexpr int kDimmingDecimals = 2;          // kilohertz
inline constexpr int kSenseResistanceDecimals = 3;  // ohms

// The formulas that the calculation, the result captions and the unrounded
// values share, so that each gives the very same double everywhere.

// Volts that the switch must supply across the string, the sense resistor
// and the diode: vled + 0.25 + 0.5, the sense voltage added first.
inline double DutyNumerator(double vled) { return vled + kSenseVolts + kDiodeDropVolts; }

// The duty cycle of the switch at input voltage vin, a fraction:
// (vled + 0.75) / (vin + 0.5).
inline double DutyCycle(double vled, double vin) { return DutyNumerator(vled) / (vin + kDiodeDropVolts); }

// Amperes: the average current plus half the peak-to-peak ripple.
inline double PeakCurrent(const DesignVariables& dv) { return (dv.Ripple / 2 + 1) * dv.Iled; }

// The switch's times in one period at frequency f hertz, seconds.
inline double OnTime(double duty, double f) { return duty / f; }
inline double OffTime(double duty, double f) { return (1 - duty) / f; }

// Henries: the inductance that gives a peak-to-peak ripple of rippleFraction
// x iled amperes with vled volts across it for offTime seconds.
inline double InductanceForRipple(double offTime, double vled, double rippleFraction, double iled)
{
    return (offTime * vled) / (rippleFraction * iled);
}

// Henries, before rounding to whole microhenries.
inline double UnroundedInductance(const DesignVariables& dv)
{
    return InductanceForRipple(dv.Toff, dv.Vled, dv.Ripple, dv.Iled);
}

// Amperes peak to peak in an inductor of inductance henries with vled volts
// across it for offTime seconds.
inline double InductorRipple(double vled, double offTime, double inductance) { return vled * offTime / inductance; }

// Amperes: the peak of a triangle ripple (peak to peak) about iled.
inline double RipplePeak(double iled, double ripple) { return iled + ripple / 2; }

// Amperes RMS of iled with a triangle ripple (peak to peak) on it: the
// square of the RMS is iled^2 + ripple^2 / 12.
inline constexpr double kTriangleRmsDivisor = 12;
inline double RippleRmsSquared(double iled, double ripple)
{
    return iled * iled + ripple * ripple / kTriangleRmsDivisor;
}
double RippleRms(double iled, double ripple);

// Percent, before rounding to two decimals: the shortest dimming pulse as a
// percentage of the dimming period fdimHertz, at least kLowestDutyMinPercent.
// NaN stays NaN.
inline double DutyMinPercent(double fdimHertz)
{
    double dutyMin = fdimHertz * kShortestDimmingPulseSeconds * kPercent;
    if (dutyMin < kLowestDutyMinPercent)
        dutyMin = kLowestDutyMinPercent;
    return dutyMin;
}

// Which step ended a calculation with DesignOutcome::Failed.
enum class FailedStep {
    None,
    DutyCycle,          // (Vled + 0.75) / (Vin + 0.5)
    DimmingText,        // the dimming entry is not a number
    DimmingFrequency,   // kilohertz x 1000
    Inductance,         // Toff x Vled / (Ripple x Iled)
    DutyMin,            // Fdim x 1.8e-6 x 100
    InductanceRounding, // henries to whole microhenries
    DutyMinRounding,
    FrequencyRounding,
    SensePower,         // Iled x 0.25 x Duty, 3 decimals
    PeakCurrent,        // (Ripple / 2 + 1) x Iled
};

std::string_view FailedStepDescription(FailedStep step);

// How far a calculation wrote its record, each stage adding to the one
// before: the fields written are those of every stage up to this one.
enum class CalculatedFields {
    None,
    Duty,          // Duty
    DimmingHertz,  // Fdim
    Search,        // Ripple, Fsw, Ton, Toff
    Inductance,    // Inductance
    DutyMin,       // DutyMin; then the rounding of Inductance, DutyMin and Fsw
    SensePower,    // SensePower
    Ratings,       // DiodeVRating, MosfetVRating, DiodeIRating, Cout
};

// What a calculation tells beside its record.
struct CalculationTrace {
    FailedStep failedStep = FailedStep::None;
    CalculatedFields written = CalculatedFields::None;
    std::optional<FrequencySearchResult> search; // once the search ran
};

// Runs the design calculation for product in place on dv, whose Vin, Vled
// and Iled the caller has written, under the product's limits and switch
// timing. Fields are written one at a time in step order, so an early end
// leaves later fields as they were. When failedStep is given it receives
// the step that failed (None unless the outcome is Failed).
DesignOutcome CalculateDesign(const ProductWindow& product, DesignVariables& dv, DimmingInput dimming,
                              FailedStep* failedStep = nullptr);

// The same with another frequency search, so the shipped search can be
// measured and checked against the literal loop inside whole designs.
using FrequencySearchFunction = FrequencySearchResult (*)(double duty, const SwitchTiming& timing);
DesignOutcome CalculateDesignWith(FrequencySearchFunction search, const ProductWindow& product,
                                  DesignVariables& dv, DimmingInput dimming, FailedStep* failedStep = nullptr);

// The same, telling what it did in trace.
DesignOutcome CalculateDesignTraced(FrequencySearchFunction search, const ProductWindow& product,
                                    DesignVariables& dv, DimmingInput dimming, CalculationTrace& trace);

} // namespace ledbuck
