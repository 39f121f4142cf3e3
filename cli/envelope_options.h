#pragma once

#include "operating_envelope.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ledbuck {

// The operating envelope's options of a single run, each setting one of
// the envelope's inputs.
struct EnvelopeOption {
    std::string_view name; // as typed: "--vin-min"
    std::string_view unit; // after its value in messages: " V"
    EnvelopeError error;   // the error that names its input
    void (*set)(EnvelopeInputs&, double);
    std::optional<double> (*get)(const EnvelopeInputs&);
};

inline constexpr std::array<EnvelopeOption, 5> kEnvelopeOptions = {{
    {"--vin-min", " V", EnvelopeError::VinMin, [](EnvelopeInputs& in, double v) { in.vinMinV = v; },
     [](const EnvelopeInputs& in) -> std::optional<double> { return in.vinMinV; }},
    {"--led-resistance", " ohm", EnvelopeError::LedDynamicResistance,
     [](EnvelopeInputs& in, double v) { in.ledDynamicResistanceOhm = v; },
     [](const EnvelopeInputs& in) { return in.ledDynamicResistanceOhm; }},
    {"--esr", " ohm", EnvelopeError::CoutEsr, [](EnvelopeInputs& in, double v) { in.coutEsrOhm = v; },
     [](const EnvelopeInputs& in) -> std::optional<double> { return in.coutEsrOhm; }},
    {"--resistor-tolerance", "%", EnvelopeError::SenseResistorTolerance,
     [](EnvelopeInputs& in, double v) { in.senseResistorTolerancePercent = v; },
     [](const EnvelopeInputs& in) { return in.senseResistorTolerancePercent; }},
    {"--threshold-tolerance", "%", EnvelopeError::SenseThresholdTolerance,
     [](EnvelopeInputs& in, double v) { in.senseThresholdTolerancePercent = v; },
     [](const EnvelopeInputs& in) { return in.senseThresholdTolerancePercent; }},
}};
inline constexpr std::size_t kVinMinOption = 0; // required with any of the others

// The envelope a single run is asked for: its inputs, and each option's
// value as given, in the order of kEnvelopeOptions (empty when not given).
struct EnvelopeRequest {
    EnvelopeInputs inputs;
    std::array<std::string, kEnvelopeOptions.size()> texts = {};
};

// What is wrong with an input out of its range, named by its option and
// value, with the design's maximum input voltage where the range depends on
// it: "--esr -1 ohm: must be 0 or more". A value not given as text is
// written as a number.
std::string EnvelopeOptionError(const EnvelopeRequest& request, EnvelopeError error, double vinMaxV);

} // namespace ledbuck
