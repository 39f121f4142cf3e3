#include "single_run.h"

#include "memory_calculator_view.h"
#include "run_calculation.h"

namespace ledbuck {

int RunSingleDesign(const ProductWindow& window, const std::array<std::string, 4>& texts,
                    Clock& clock, std::ostream& out, std::ostream& err)
{
    MemoryCalculatorView view(texts);
    DesignVariables dv;
    const RunReport report = RunCalculation(view, clock, dv, window);
    switch (report.end) {
    case RunEnd::Completed:
        for (const auto& [label, caption] : view.captionWrites())
            out << caption << '\n';
        out << '\n';
        for (const std::string& line : view.records())
            out << line << '\n';
        return kExitCompleted;
    case RunEnd::RuleMessage:
        err << view.messages().front() << '\n';
        return kExitRuleMessage;
    case RunEnd::InputNotConverted:
    case RunEnd::CalculationFailed:
    case RunEnd::DisplayFailed:
        break;
    }
    err << "ledbuck-calc: " << DescribeRunFailure(report) << '\n';
    return kExitFailed;
}

} // namespace ledbuck
