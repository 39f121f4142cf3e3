#pragma once

#include "design_outcome.h"

#include <span>
#include <string_view>

namespace ledbuck {

// What differs between the calculator windows of the two products.
struct ProductWindow {
    std::string_view product;    // as listed in the product selection
    std::string_view windowName; // object name of its calculator window
    std::string_view inputVoltageTooHigh;
    std::string_view notStepDown;
    std::string_view dimmingTooHigh;
    std::string_view offTimeTooLong;
    bool externalMosfet; // the IC switches an external MOSFET, which gets a rating
};

// Both products, in the order of the product selection list.
std::span<const ProductWindow> ProductWindows();

// The window of a product named exactly so (same case, nothing trimmed).
const ProductWindow* FindProductWindow(std::string_view product);

// The message a rule outcome shows in this window; empty for other outcomes.
std::string_view RuleMessage(const ProductWindow& window, DesignOutcome outcome);

} // namespace ledbuck
