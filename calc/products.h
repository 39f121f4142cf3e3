#pragma once

#include "design_outcome.h"
#include "frequency_search.h"

#include <span>
#include <string>
#include <string_view>

namespace ledbuck {

// The targets a product's rules allow.
struct ProductLimits {
    double maxInputVolts;       // a higher maximum input voltage breaks a rule
    double maxDimmingKilohertz; // likewise the dimming frequency
};

// One IC product: everything that differs between the products, read by
// the calculation, the windows and ledbuck-calc alike.
struct ProductWindow {
    std::string_view product;    // as listed in the product selection and taken by ledbuck-calc
    std::string_view windowName; // object name of its calculator window, which names its layout table
    std::string_view schematic;  // resource path of the schematic its window shows
    ProductLimits limits;
    SwitchTiming timing;
    // The rule messages, as the message box shows them.
    std::string_view inputVoltageTooHigh;
    std::string_view notStepDown;
    std::string_view dimmingTooHigh;
    std::string_view offTimeTooLong;
    bool externalMosfet; // the IC switches an external MOSFET, which gets a rating
};

// Every product, in the order of the product selection list.
std::span<const ProductWindow> ProductWindows();

// The products' names for a message: "RQ4860 or RQ4870/RQ4871", each
// between quote marks.
std::string ProductNamesText(std::string_view quote = {});

// The window of a product named exactly so (same case, nothing trimmed).
const ProductWindow* FindProductWindow(std::string_view product);

// The message a rule outcome shows in this window; empty for other outcomes.
std::string_view RuleMessage(const ProductWindow& window, DesignOutcome outcome);

} // namespace ledbuck
