#include "run_calculation.h"

#include "design_fields.h"
#include "value_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace ledbuck {

namespace {

std::string_view InputDescription(InputBox box)
{
    switch (box) {
    case InputBox::Text1: return "maximum input voltage (VIN)";
    case InputBox::Text2: return "maximum LED voltage (VLED)";
    case InputBox::Text3: return "LED current (ILED)";
    case InputBox::Text4: return "dimming frequency (FDIM)";
    }
    return "input";
}

std::string_view LabelArithmetic(ResultLabel label)
{
    switch (label) {
    case ResultLabel::Label9: return "sense resistance 0.25 / ILED";
    case ResultLabel::Label6: return "inductor current rating 1.2 * peak current";
    case ResultLabel::Label12: return "dimming frequency in kilohertz";
    case ResultLabel::Label14: return "peak current 1.25 * ILED";
    default: return "result";
    }
}

constexpr std::size_t LongestPrefix()
{
    std::size_t longest = 0;
    for (const DesignField& f : kDesignFields)
        longest = std::max(longest, f.caption.text.size());
    for (const RecordLineSpec& r : kRecordLines)
        longest = std::max(longest, r.prefix.size());
    return longest;
}

constexpr std::size_t LongestUnit()
{
    std::size_t longest = 0;
    for (const DesignField& f : kDesignFields)
        longest = std::max(longest, f.shownUnit.size());
    for (const TargetField& t : kTargetFields)
        longest = std::max(longest, t.shownUnit.size());
    return longest;
}

// A caption or record line built in a fixed buffer, which the next one
// overwrites; the view copies what it keeps.
class LineText {
public:
    // prefix + NumberToText(value) + unit; prefix a caption or record
    // prefix of the field table, unit a shown unit.
    ShownLine Value(std::string_view prefix, std::string_view disambiguation, double value, std::string_view unit)
    {
        assert(prefix.size() <= kMaxPrefix && unit.size() <= kMaxUnit);
        char* at = Put(buf_, prefix);
        at = WriteNumberText(at, value);
        return {{buf_, Put(at, unit)}, prefix, disambiguation};
    }

    // lead + FormatTimestamp(t) + trail, lead and trail short ("---").
    ShownLine Timestamp(std::string_view lead, const LocalDateTime& t, std::string_view trail)
    {
        assert(lead.size() <= kMaxUnit && trail.size() <= kMaxUnit);
        char* at = Put(buf_, lead);
        at = WriteTimestamp(at, t);
        return {{buf_, Put(at, trail)}, {}, {}};
    }

private:
    static char* Put(char* at, std::string_view text)
    {
        if (!text.empty()) // an empty view may hold no pointer, which memcpy rejects
            std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

    static constexpr std::size_t kMaxPrefix = LongestPrefix();
    static constexpr std::size_t kMaxUnit = std::max<std::size_t>(LongestUnit(), 3); // "---" too
    char buf_[std::max(kMaxPrefix + kMaxNumberTextChars, kMaxTimestampChars) + 2 * kMaxUnit];
};

// The field each result label shows (null for the time label) and the
// field of each record line (null for a target's), looked up once.
constexpr auto kLabelFields = [] {
    std::array<const DesignField*, kResultLabelCount> fields{};
    for (int i = 0; i < kResultLabelCount; ++i)
        fields[static_cast<std::size_t>(i)] = FieldAt(static_cast<ResultLabel>(i));
    return fields;
}();

constexpr auto kRecordLineFields = [] {
    std::array<const DesignField*, kRecordLines.size()> fields{};
    for (std::size_t i = 0; i < kRecordLines.size(); ++i)
        if (!kRecordLines[i].target)
            fields[i] = &FieldOf(kRecordLines[i].fieldKey);
    return fields;
}();

} // namespace

std::string DescribeRunFailure(const RunReport& report)
{
    switch (report.end) {
    case RunEnd::Completed: return "completed";
    case RunEnd::RuleMessage: return "rule message";
    case RunEnd::InputNotConverted:
        return std::string(InputDescription(report.input.value_or(InputBox::Text1)))
            + " is not a number";
    case RunEnd::CalculationFailed:
        return std::string(FailedStepDescription(report.failedStep));
    case RunEnd::DisplayFailed:
        return std::string(LabelArithmetic(report.label.value_or(ResultLabel::Label2)))
            + " is not finite";
    }
    return "failed";
}

RunReport RunCalculation(CalculatorView& view, Clock& clock, DesignVariables& dv,
                         const ProductWindow& window)
{
    std::array<std::string, kInputBoxCount> texts;
    std::array<std::string_view, kInputBoxCount> typed;
    for (std::size_t i = 0; i < texts.size(); ++i)
        typed[i] = texts[i] = view.InputText(static_cast<InputBox>(i));

    RunReport report{.design = DesignFromTexts(window, typed)};
    const Design& design = report.design;
    WriteDesignRecord(design, dv);
    report.outcome = design.outcome;
    report.failedStep = design.failedStep;
    if (design.unconverted && design.unconverted != InputBox::Text4) {
        report.end = RunEnd::InputNotConverted;
        report.input = design.unconverted;
        return report;
    }
    if (IsRuleOutcome(design.outcome)) {
        report.end = RunEnd::RuleMessage;
        view.ShowMessage(std::string(RuleMessage(window, design.outcome)));
        return report;
    }
    if (design.unconverted) {
        report.end = RunEnd::InputNotConverted;
        report.input = design.unconverted;
        return report;
    }
    if (!design.completed()) {
        report.end = RunEnd::CalculationFailed;
        return report;
    }

    // Captions in writing order, which is the labels' order; the time label
    // shows a first reading of the clock. A value that is not finite ends
    // the run with the captions before it in place.
    LineText text;
    for (int i = 0; i < kResultLabelCount; ++i) {
        const auto label = static_cast<ResultLabel>(i);
        const DesignField* field = kLabelFields[static_cast<std::size_t>(i)];
        if (!field) {
            view.SetLabelCaption(label, text.Timestamp({}, clock.Now(), {}));
            continue;
        }
        const double value = design.*field->shown;
        if (!std::isfinite(value)) {
            report.end = RunEnd::DisplayFailed;
            report.label = label;
            return report;
        }
        view.SetLabelCaption(label, text.Value(field->caption.text, field->caption.disambiguation, value,
                                              field->shownUnit));
    }

    // The record; its timestamp is a second reading of the clock.
    view.AppendRecordLine(text.Timestamp("---", clock.Now(), "---"));
    const double targets[] = {design.targets.vin, design.targets.vled, design.targets.iled};
    for (std::size_t i = 0; i < kRecordLines.size(); ++i) {
        const RecordLineSpec& line = kRecordLines[i];
        if (const DesignField* field = kRecordLineFields[i]) {
            view.AppendRecordLine(text.Value(line.prefix, {}, design.*field->shown, field->shownUnit));
        } else {
            const auto target = static_cast<std::size_t>(*line.target);
            view.AppendRecordLine(text.Value(line.prefix, {}, targets[target], kTargetFields[target].shownUnit));
        }
    }
    view.AppendRecordLine({});

    if (dv.WindowExpanded == 0) {
        view.SetOuterHeight(window.expandedHeight);
        view.SetOuterWidth(window.expandedWidth);
        view.SetOuterTop(window.expandedTop);
        view.SetOuterLeft(window.expandedLeft);
        dv.WindowExpanded = 1;
    }

    view.SetRecordTopIndex(view.RecordLineCount() - 1);
    report.end = RunEnd::Completed;
    return report;
}

} // namespace ledbuck
