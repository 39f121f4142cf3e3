/*
 * Carries out one calculation from the input texts to the labels and the record list.
 * RunCalculation converts the inputs into dv, lets CalculateDesign work on them, then writes
 * captions and record lines through the view, formatting them in the one buffer of LineText. Each
 * way out leaves its kind in a RunReport, which DescribeRunFailure can turn into words. dv
 * outlives the run: it keeps the inputs, the results and the flag that the window has been
 * enlarged.
 */
#include "run_calculation.h"

#include "round_to_decimals.h"
#include "shown_texts.h"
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

// Names just the values RunCalculation works out itself while preparing captions; results copied
// from dv fall under the default.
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

// Runs at compile time to size LineText's buffer, so a prefix passed to Value has to be listed in
// kShownPrefixes to be counted.
constexpr std::size_t LongestPrefix()
{
    std::size_t longest = 0;
    for (const std::string_view p : kShownPrefixes)
        longest = std::max(longest, p.size());
    return longest;
}

// A caption or record line built in a fixed buffer, which the next one
// overwrites; the view copies what it keeps.
class LineText {
public:
    // prefix + NumberToText(value) + unit; prefix one of kShownPrefixes,
    // unit a short one ("ohm", "kHz").
    std::string_view Value(std::string_view prefix, double value, std::string_view unit)
    {
        // In a build with NDEBUG this check is gone, so keeping to the limits is the caller's
        // duty. They count bytes, not characters: "ohm" and "kHz" just fit.
        assert(prefix.size() <= kMaxPrefix && unit.size() <= kMaxUnit);
        char* at = Put(buf_, prefix);
        at = WriteNumberText(at, value);
        // The view runs from the buffer's start to the end pointer Put returns; no terminating
        // zero is written.
        return {buf_, Put(at, unit)};
    }

    // lead + FormatTimestamp(t) + trail, lead and trail short ("---").
    std::string_view Timestamp(std::string_view lead, const LocalDateTime& t, std::string_view trail)
    {
        assert(lead.size() <= kMaxUnit && trail.size() <= kMaxUnit);
        char* at = Put(buf_, lead);
        at = WriteTimestamp(at, t);
        return {buf_, Put(at, trail)};
    }

private:
    static char* Put(char* at, std::string_view text)
    {
        if (!text.empty()) // an empty view may hold no pointer, which memcpy rejects
            std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

    static constexpr std::size_t kMaxPrefix = LongestPrefix();
    static constexpr std::size_t kMaxUnit = 3;
    // Room for the longer of the two middle parts plus a short text on either side, as a timestamp
    // between two "---" needs. A caption uses only one of the short texts.
    char buf_[std::max(kMaxPrefix + kMaxNumberTextChars, kMaxTimestampChars) + 2 * kMaxUnit];
};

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
    RunReport report;
    const auto notConverted = [&report](InputBox box) {
        report.end = RunEnd::InputNotConverted;
        report.input = box;
        return report;
    };

    // Each value goes into the record right after its conversion.
    double* const fields[] = {&dv.Vin, &dv.Vled, &dv.Iled};
    // Same order as fields, since one index serves both. If the second box does not convert,
    // dv.Vin already holds its new value while dv.Vled and dv.Iled keep their old ones.
    const InputBox boxes[] = {InputBox::Text1, InputBox::Text2, InputBox::Text3};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> v = TextToNumber(view.InputText(boxes[i]));
        if (!v)
            return notConverted(boxes[i]);
        *fields[i] = *v;
    }

    // Only the exactly empty text means "no dimming"; blanks do not convert.
    DimmingInput dimming;
    // A bad dimming text does not end the run here. It goes into CalculateDesign as NotANumber,
    // and is reported only if that step fails on it, so a rule message can come first.
    const std::string dimText = view.InputText(InputBox::Text4);
    if (!dimText.empty()) {
        const std::optional<double> v = TextToNumber(dimText);
        dimming = v ? DimmingInput::Number(*v) : DimmingInput::NotANumber();
    }

    report.outcome = CalculateDesign(dv, dimming, &report.failedStep);
    if (IsRuleOutcome(report.outcome)) {
        report.end = RunEnd::RuleMessage;
        view.ShowMessage(std::string(RuleMessage(window, report.outcome)));
        return report;
    }
    if (report.outcome != DesignOutcome::Completed) {
        // Reported as an input that did not convert, so DescribeRunFailure names the box instead
        // of a calculation step.
        if (report.failedStep == FailedStep::DimmingText)
            return notConverted(InputBox::Text4);
        report.end = RunEnd::CalculationFailed;
        return report;
    }

    // Captions in writing order. The values are plain arithmetic, so working
    // them out first changes nothing; a value that is not finite ends the run
    // with the captions before it in place.
    struct Caption {
        ResultLabel label;
        std::string_view prefix;
        double value;
        std::string_view unit;
    };
    // Shared by Label14, which shows it, and Label6, which adds the inductor margin. By the
    // formulas in LabelArithmetic, an ILED of 0.4 gives 1.25 * 0.4 = 0.5 and then 1.2 * 0.5 = 0.6.
    const double peakCurrent = PeakCurrent(dv);
    // Rounded once, so the caption and the record line show the same figure.
    const double dimmingKilohertz = RoundToDecimals(dv.Fdim / kHertzPerKilohertz, 2);
    const Caption captions[] = {
        {ResultLabel::Label2, prefix::kVoltageRating, dv.DiodeVRating, "V"},
        {ResultLabel::Label3, prefix::kCurrentRating, dv.DiodeIRating, "A"},
        {ResultLabel::Label4, prefix::kSwitchingFrequency, dv.Fsw, "kHz"},
        {ResultLabel::Label8, prefix::kVoltageRating, dv.MosfetVRating, "V"},
        {ResultLabel::Label9, prefix::kSenseResistance, RoundToDecimals(kSenseVolts / dv.Iled, 3), "ohm"},
        {ResultLabel::Label5, prefix::kInductance, dv.Inductance, "uH"},
        {ResultLabel::Label6, prefix::kCurrentRating, peakCurrent * kInductorRatingMargin, "A"}, // inductor rating
        {ResultLabel::Label12, prefix::kDimmingFrequency, dimmingKilohertz, "kHz"},
        {ResultLabel::Label13, prefix::kMinimumDuty, dv.DutyMin, "%"},
        {ResultLabel::Label14, prefix::kPeakCurrent, peakCurrent, "A"},
        {ResultLabel::Label15, {}, 0, {}}, // the time, from a first clock reading
        {ResultLabel::Label10, prefix::kSensePower, dv.SensePower, "W"},
        {ResultLabel::Label16, prefix::kOutputCapacitor, dv.Cout, "uF"},
    };
    LineText text;
    for (const Caption& c : captions) {
        // This row's prefix and value are placeholders. The clock is read when its turn comes, so
        // a run that stops at an earlier row leaves the time label as it was.
        if (c.label == ResultLabel::Label15) {
            view.SetLabelCaption(c.label, text.Timestamp({}, clock.Now(), {}));
            continue;
        }
        // If the sense resistance is not finite, for example, Label2, Label3, Label4 and Label8
        // are already new, the later labels keep their old text and no record is appended.
        if (!std::isfinite(c.value)) {
            report.end = RunEnd::DisplayFailed;
            report.label = c.label;
            return report;
        }
        view.SetLabelCaption(c.label, text.Value(c.prefix, c.value, c.unit));
    }

    // The record; its timestamp is a second reading of the clock.
    const auto line = [&view, &text](std::string_view lead, double value, std::string_view unit) {
        view.AppendRecordLine(text.Value(lead, value, unit));
    };
    // IsRecordHeader recognises a record by these marks. Exactly kRecordFieldCount lines must
    // follow, in a fixed order, because RecordsCsv assigns columns by position and takes the
    // headings from the first record alone.
    view.AppendRecordLine(text.Timestamp("---", clock.Now(), "---"));
    line(prefix::kInputVoltage, dv.Vin, "V");
    line(prefix::kLedVoltage, dv.Vled, "V");
    line(prefix::kLedCurrent, dv.Iled, "A");
    // This value and the four below need no finite check here, as each has already passed it as a
    // caption.
    line(prefix::kSuggestedInductance, dv.Inductance, "uH");
    line(prefix::kSwitchingFrequency, dv.Fsw, "kHz");
    line(prefix::kDimmingFrequency, dimmingKilohertz, "kHz");
    line(prefix::kOutputCapacitor, dv.Cout, "uF");
    line(prefix::kMinimumDuty, dv.DutyMin, "%");
    // Sets records apart in the list; the export skips it because it is not a header.
    view.AppendRecordLine("");

    // The flag lives in dv, so the window is enlarged once only as long as the caller passes the
    // same dv to each run. Later runs leave its size and position alone.
    if (dv.WindowExpanded == 0) {
        view.SetOuterHeight(window.expandedHeight);
        view.SetOuterWidth(window.expandedWidth);
        view.SetOuterTop(window.expandedTop);
        view.SetOuterLeft(window.expandedLeft);
        dv.WindowExpanded = 1;
    }

    // Counted after the appends, so the index is that of the new last line.
    view.SetRecordTopIndex(view.RecordLineCount() - 1);
    report.end = RunEnd::Completed;
    return report;
}

} // namespace ledbuck
