#include "single_run.h"

#include "design_aids.h"
#include "json_text.h"
#include "memory_calculator_view.h"
#include "run_calculation.h"

namespace ledbuck {

namespace {

// Numbers as in the --jsonl answers: the shortest text that reads back as
// the same double; "null" for a part the design does not have.
void PrintAids(std::ostream& out, const DesignAids& aids)
{
    std::string line;
    for (const NamedSuggestion& s : NamedSuggestions(aids)) {
        line.assign(s.name).append(": ");
        if (s.value)
            AppendJsonNumber(line, *s.value);
        else
            line += "null";
        out << line << '\n';
    }
    out << "warnings:";
    const char* separator = " ";
    for (const std::string_view name : WarningNames(aids)) {
        out << separator << name;
        separator = ", ";
    }
    out << '\n';
}

} // namespace

int RunSingleDesign(const ProductWindow& window, const std::array<std::string, 4>& texts,
                    Clock& clock, std::ostream& out, std::ostream& err, bool printSuggestions)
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
        if (printSuggestions)
            PrintAids(out, report.design.aids);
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
