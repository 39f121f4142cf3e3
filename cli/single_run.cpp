/*
 * Runs one calculation and turns its outcome into text on two streams and an exit status. For a
 * completed run, RunSingleDesign first works out the optional envelope, then the optional losses,
 * which take the envelope as an input, and writes to out only after both requests have passed
 * their checks. A part the design cannot support is noted in a flag, so the rest is still printed
 * and the reason follows on err. A run that did not complete writes to err alone.
 */
#include "single_run.h"

#include "design_aids.h"
#include "envelope_json.h"
#include "losses_json.h"
#include "json_text.h"
#include "run_calculation.h"

namespace ledbuck {

namespace {

// Numbers as in the --jsonl answers: the shortest text that reads back as
// the same double; "null" for a part the design does not have.
void PrintAids(std::ostream& out, const DesignAids& aids)
{
    // One buffer serves all lines: assign replaces the previous text and keeps its capacity.
    std::string line;
    for (const NamedSuggestion& s : NamedSuggestions(aids)) {
        line.assign(s.name).append(": ");
        if (s.value)
            AppendJsonNumber(line, *s.value);
        else
            line += "null";
        out << line << '\n';
    }
}

// One "warnings:" line: the aids' (when printed), then the envelope's, then
// the losses'.
void PrintWarnings(std::ostream& out, const DesignAids* aids, const OperatingEnvelope* envelope,
                   const LossAnalysis* losses)
{
    out << "warnings:";
    // The first name follows a space and each later one a comma, giving "warnings: a, b". With no
    // names the line is still written, as "warnings:" alone.
    const char* separator = " ";
    const auto print = [&](std::string_view name) {
        out << separator << name;
        separator = ", ";
    };
    if (aids)
        for (const std::string_view name : WarningNames(*aids))
            print(name);
    if (envelope)
        for (const EnvelopeWarning w : envelope->warnings)
            print(EnvelopeWarningName(w));
    if (losses)
        for (const LossWarning w : losses->warnings)
            print(LossWarningName(w));
    out << '\n';
}

} // namespace

int RunSingleDesign(const ProductWindow& window, const std::array<std::string, 4>& texts,
                    Clock& clock, std::ostream& out, std::ostream& err, bool printSuggestions,
                    const std::optional<EnvelopeRequest>& envelopeRequest,
                    const std::optional<LossRequest>& lossRequest)
{
    DesignVariables dv;
    // dv is not read again below: what is printed comes from report.
    const RunResult report = RunCalculation(window, {texts[0], texts[1], texts[2], texts[3]}, clock, dv);
    switch (report.end) {
    case RunEnd::Completed: {
        // The envelope's inputs are checked before anything is printed.
        std::optional<OperatingEnvelope> envelope;
        // Set when the design itself rules an envelope out, which does not stop the run, unlike an
        // input out of range.
        bool noEnvelope = false;
        if (envelopeRequest) {
            const std::optional<EnvelopeDesign> d = EnvelopeDesignOf(report.design);
            EnvelopeResult result = d ? ComputeOperatingEnvelope(*d, envelopeRequest->inputs)
                                      : EnvelopeResult{EnvelopeError::Design, std::nullopt};
            // This case has to be tested first: it also comes without an envelope, and would
            // otherwise be reported as a usage error.
            if (result.error == EnvelopeError::Design) {
                noEnvelope = true;
            } else if (!result.envelope) {
                err << "ledbuck-calc: " << EnvelopeOptionError(*envelopeRequest, result.error, report.design.targets.vin)
                    << '\n';
                return kExitUsage;
            }
            envelope = std::move(result.envelope);
        }
        std::optional<LossAnalysis> losses;
        bool noLosses = false;
        if (lossRequest) {
            const LossParametersResult parameters = ResolveLossParameters(lossRequest->values, window.externalMosfet);
            if (parameters.error) {
                // The key is turned back into its index because texts is ordered by parameter, and
                // the message quotes the value as typed rather than as converted.
                const std::size_t i = static_cast<std::size_t>(FindLossParameter(parameters.error->key)->parameter);
                err << "ledbuck-calc: --loss " << parameters.error->key << '=' << lossRequest->texts[i] << ": "
                    << LossParameterErrorText(*parameters.error, lossRequest->values, window.product) << '\n';
                return kExitUsage;
            }
            // Resolving the parameters comes before this test, so a bad --loss value gives
            // kExitUsage even for a design that has no losses to work out.
            if (const std::optional<LossDesign> d = LossDesignOf(report.design))
                losses = AnalyseLosses(*d, *parameters.parameters, envelope ? &*envelope : nullptr);
            else
                noLosses = true;
        }
        // No return with kExitUsage lies beyond this point, so a usage error never leaves partial
        // output on out.
        for (const ShownText& caption : report.writtenCaptions())
            out << caption.text() << '\n';
        out << '\n';
        for (const ShownText& line : report.record)
            out << line.text() << '\n';
        if (printSuggestions)
            PrintAids(out, report.design.aids);
        if (envelope)
            PrintEnvelopeSummary(out, *envelope);
        if (losses)
            PrintLossTable(out, *losses);
        if (printSuggestions || envelope || losses)
            PrintWarnings(out, printSuggestions ? &report.design.aids : nullptr, envelope ? &*envelope : nullptr,
                          losses ? &*losses : nullptr);
        if (noEnvelope)
            err << "ledbuck-calc: no operating envelope: " << EnvelopeErrorText(EnvelopeError::Design) << '\n';
        if (noLosses)
            err << "ledbuck-calc: no losses: the design has no inductor or sense resistor to work with\n";
        // Both flags share one status, and the record has already been printed in full by then.
        return noEnvelope || noLosses ? kExitNoEnvelope : kExitCompleted;
    }
    case RunEnd::RuleMessage:
        err << report.message << '\n';
        return kExitRuleMessage;
    case RunEnd::InputNotConverted:
    case RunEnd::CalculationFailed:
    case RunEnd::DisplayFailed:
        break;
    }
    // The three failing ends share this message and status; DescribeRunFailure tells them apart
    // from the report.
    err << "ledbuck-calc: " << DescribeRunFailure(report) << '\n';
    return kExitFailed;
}

} // namespace ledbuck
