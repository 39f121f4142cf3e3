#pragma once

#include <string_view>

namespace ledbuck {

enum class DesignOutcome {
    Completed,
    InputVoltageTooHigh,
    NotStepDown,
    DimmingTooHigh,
    OffTimeTooLong,
    Failed,
};

// True for the outcomes that the calculator window reports in a message box.
constexpr bool IsRuleOutcome(DesignOutcome o)
{
    return o == DesignOutcome::InputVoltageTooHigh || o == DesignOutcome::NotStepDown
        || o == DesignOutcome::DimmingTooHigh || o == DesignOutcome::OffTimeTooLong;
}

std::string_view OutcomeName(DesignOutcome o);

} // namespace ledbuck
