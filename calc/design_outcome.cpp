/*
 * Gives each design outcome a fixed text spelled like its enumerator.
 */
#include "design_outcome.h"

namespace ledbuck {

std::string_view OutcomeName(DesignOutcome o)
{
    switch (o) {
    case DesignOutcome::Completed: return "Completed";
    case DesignOutcome::InputVoltageTooHigh: return "InputVoltageTooHigh";
    case DesignOutcome::NotStepDown: return "NotStepDown";
    case DesignOutcome::DimmingTooHigh: return "DimmingTooHigh";
    case DesignOutcome::OffTimeTooLong: return "OffTimeTooLong";
    case DesignOutcome::Failed: return "Failed";
    }
    // Reached only by a value outside the enumerators, which then reads as a failure.
    return "Failed";
}

} // namespace ledbuck
