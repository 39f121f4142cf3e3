#pragma once

#include "calculate_design.h"
#include "calculator_view.h"
#include "clock.h"
#include "design.h"
#include "design_variables.h"
#include "product_window.h"

#include <optional>
#include <string>

namespace ledbuck {

// How a run ended. The window itself only distinguishes a message from the
// rest; the command-line front end reports each kind.
enum class RunEnd {
    Completed,          // labels and records written
    RuleMessage,        // a rule outcome's message was shown
    InputNotConverted,  // an input text is not a number; nothing shown
    CalculationFailed,  // CalculateDesign returned Failed; nothing shown
    DisplayFailed,      // a label's arithmetic was not finite; labels so far kept
};

struct RunReport {
    RunEnd end = RunEnd::Completed;
    DesignOutcome outcome = DesignOutcome::Failed; // when CalculateDesign was reached
    std::optional<InputBox> input = std::nullopt;  // InputNotConverted: which box
    FailedStep failedStep = FailedStep::None;      // CalculationFailed
    std::optional<ResultLabel> label = std::nullopt; // DisplayFailed: the label not written
    Design design;                                 // what the texts gave
};

// Why a run that wrote nothing, or stopped while writing, ended; for people.
std::string DescribeRunFailure(const RunReport& report);

// What the Calculate button does: makes the design of the four input texts
// (DesignFromTexts), writes into dv what the described run writes there, and either shows the rule message, ends silently, or writes
// the result labels, appends a dated record, enlarges the window after the
// program's first completed run and scrolls the records to the end.
RunReport RunCalculation(CalculatorView& view, Clock& clock, DesignVariables& dv,
                         const ProductWindow& window);

} // namespace ledbuck
