#pragma once

#include "clock.h"
#include "envelope_options.h"
#include "losses.h"
#include "products.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace ledbuck {

// Exit statuses of ledbuck-calc.
inline constexpr int kExitCompleted = 0;
inline constexpr int kExitRuleMessage = 1;
inline constexpr int kExitFailed = 2;
inline constexpr int kExitOutputFailed = 3; // writing standard output failed
inline constexpr int kExitNoEnvelope = 4;   // the design completed, its operating envelope or losses could not be worked out
inline constexpr int kExitUsage = 64;
inline constexpr int kExitInputFailed = 74; // reading standard input failed

// The losses a single run is asked for: each parameter as given with
// --loss KEY=VALUE (none for the default), and its value as typed.
struct LossRequest {
    LossParameterValues values{};
    std::array<std::string, kLossParameterCount> texts{};
};

// One design from a fresh zeroed record, the four texts as typed into the
// window's boxes. Completed: the captions in writing order, a blank line and
// the record lines on out, then with printSuggestions the design aids, one
// "name: value" a line, with envelope the operating envelope's summary
// likewise, with losses the loss table likewise (at Vin max, the lowest
// efficiency over the envelope's points when there is an envelope, then the
// parameters used), and after any of them a "warnings:" line naming those
// that apply.
// Otherwise the message or the reason on err. An envelope input out of its
// range is reported on err by its option, with nothing on out, and gives
// kExitUsage; a completed design that has no envelope is printed as without
// one, the reason on err, and gives kExitNoEnvelope. A loss parameter out of
// its range, or not the product's, likewise gives kExitUsage; a design
// without an inductor or sense resistor to work out losses for,
// kExitNoEnvelope.
int RunSingleDesign(const ProductWindow& window, const std::array<std::string, 4>& texts,
                    Clock& clock, std::ostream& out, std::ostream& err, bool printSuggestions = false,
                    const std::optional<EnvelopeRequest>& envelope = std::nullopt,
                    const std::optional<LossRequest>& losses = std::nullopt);

} // namespace ledbuck
