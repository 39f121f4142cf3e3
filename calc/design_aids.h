#pragma once

#include "design_variables.h"
#include "frequency_search.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace ledbuck {

// Standard power ratings of resistors, watts, with the fraction a parts list
// writes for them.
struct PowerRating {
    double watts;
    std::string_view text; // "1/16", "1", ...
};

// The smallest standard rating, from 1/16 W to 3 W, of at least twice the
// power in watts; none when 3 W is too small.
std::optional<PowerRating> ResistorPowerRating(double power);

// A buyable sense resistor in place of the exact 0.25 V / Iled.
struct SenseResistorChoice {
    double resistance;   // ohms; a series value
    double ledCurrent;   // amperes; 0.25 V / resistance
    double errorPercent; // ledCurrent against the wanted Iled, percent
    double power;        // watts; 0.25 V x ledCurrent x Duty
    // The smallest standard rating of at least twice the power; none when
    // even 3 W is too small.
    std::optional<PowerRating> rating;
};

// A buyable inductor in place of the exact inductance, and the currents it
// gives at the design's off-time and LED voltage.
struct InductorChoice {
    double inductance;    // henries; the smallest E12 value at or above the exact one
    double ripple;        // amperes peak-to-peak; Toff x Vled / inductance
    double rippleRatio;   // ripple as a fraction of Iled
    double peakCurrent;   // amperes; Iled + ripple / 2
    double currentRating; // amperes; 1.2 x peakCurrent
};

// No frequency from 250 kHz down to 25 kHz met both minimum times; the
// design went on with the times at 25 kHz.
struct NoFrequencyWarning {
    double ton;         // seconds, at the lowest frequency of the band
    double toff;        // seconds, likewise
    bool onTimeShort;   // ton below the minimum on-time
    bool offTimeShort;  // toff below the minimum off-time
    SwitchTiming timing; // the product's, which the warning quotes
};

struct DesignAids {
    // Each choice is missing where the design gives it no positive finite
    // value to start from (a zero LED voltage, currents beyond reason).
    std::optional<SenseResistorChoice> senseE96;
    std::optional<SenseResistorChoice> senseE24;
    std::optional<InductorChoice> inductorE12;
    double contrastRatio = 0; // dimming range, 100 / DutyMin, as in "100:1"
    std::optional<NoFrequencyWarning> noFrequency;
};

// The aids for the design that the last completed CalculateDesign left in dv,
// for a product of that switch timing.
// Reads the fields only; the results the run shows are untouched.
DesignAids ComputeDesignAids(const DesignVariables& dv, const SwitchTiming& timing);

// The aids as named numbers, in one fixed order: the answer of ledbuck-calc
// and the lines of its --suggest output. A missing value is nullopt.
struct NamedSuggestion {
    std::string_view name;
    std::optional<double> value;
};
inline constexpr std::size_t kSuggestionCount = 14;
std::array<NamedSuggestion, kSuggestionCount> NamedSuggestions(const DesignAids& aids);

// Significant digits a worked-out current, power or ratio of the aids is
// shown with; the series values themselves are shown as they are.
inline constexpr int kAidShownDigits = 4;

// x rounded to the given number of significant digits (1 to 17), for
// showing an aid's value briefly; 0 and non-finite values stay as they are.
double RoundToSignificantDigits(double x, int digits);

// Names of the warnings that apply, empty when none.
inline constexpr std::string_view kNoFrequencyWarningName = "noFrequencyMeetsMinimumTimes";
std::vector<std::string_view> WarningNames(const DesignAids& aids);

} // namespace ledbuck
