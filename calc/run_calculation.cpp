/*
 * Turns the four input texts into a design and then into what a front end shows: captions, a rule
 * message or a dated record. Captions and record lines are assembled from prefixes and units that
 * compile-time tables have already looked up, so at run time only numbers and times are formatted.
 * RunCalculation stops at the first condition that ends the run and leaves the reason in its
 * result, which DescribeRunFailure puts into words. WriteRecordLines serves both a live run and
 * RecordLines, which makes the lines again from stored texts, so the two agree.
 */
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

// Evaluated at compile time over both tables that supply prefixes, so a longer caption widens the
// padded block by itself and the room check below is made against the new width.
constexpr std::size_t LongestPrefix()
{
    std::size_t longest = 0;
    for (const DesignField& f : kDesignFields)
        longest = std::max(longest, f.caption.text.size());
    for (const RecordLineRow& r : kRecordLines)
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

constexpr std::size_t kMaxPrefix = LongestPrefix();
constexpr std::size_t kMaxUnit = std::max<std::size_t>(LongestUnit(), 3); // "---" too

// A short text kept in a block of fixed size, so that it is copied in one
// piece of that size: each caption costs its few bytes, not a call.
template <std::size_t kRoom>
struct Padded {
    // Bytes past size stay zero. They are copied along with the text but are not part of it.
    std::array<char, kRoom> bytes{};
    std::size_t size = 0;
    std::string_view text;

    constexpr Padded() = default;
    constexpr explicit Padded(std::string_view t) : size(t.size()), text(t)
    {
        for (std::size_t i = 0; i < t.size() && i < kRoom; ++i)
            bytes[i] = t[i];
    }
    // Stores kRoom bytes whatever the text's length, but returns the end of the text proper, so
    // the next piece overwrites the padding. After "---" the next piece starts at byte 3. The
    // caller must have kRoom bytes free at at, even for an empty text.
    char* WriteAt(char* at) const
    {
        std::memcpy(at, bytes.data(), kRoom);
        return at + size;
    }
};
using PaddedPrefix = Padded<kMaxPrefix>;
using PaddedUnit = Padded<kMaxUnit>;

// Writes a caption or record line into the result's room for it.
class LineText {
public:
    // prefix + NumberToText(value) + unit.
    static void Value(ShownText& out, const PaddedPrefix& prefix, std::string_view disambiguation, double value,
                      const PaddedUnit& unit)
    {
        char* const start = out.bytes.data();
        // The pieces must be written from left to right, because the prefix's padding covers the
        // place where the number goes.
        char* at = WriteNumberText(prefix.WriteAt(start), value);
        // The size is measured to the end of the unit's own text, which leaves its padding out of
        // the line.
        out.size = static_cast<std::uint8_t>(unit.WriteAt(at) - start);
        out.prefix = prefix.text;
        out.disambiguation = disambiguation;
    }

    // lead + FormatTimestamp(t) + trail, lead and trail short ("---").
    static void Timestamp(ShownText& out, const PaddedUnit& lead, const LocalDateTime& t, const PaddedUnit& trail)
    {
        char* const start = out.bytes.data();
        char* at = WriteTimestamp(lead.WriteAt(start), t);
        out.size = static_cast<std::uint8_t>(trail.WriteAt(at) - start);
        out.prefix = {};
        out.disambiguation = {};
    }
};
// The longest line with its padded copies fits the room.
static_assert(std::max(kMaxPrefix + kMaxNumberTextChars, kMaxUnit + kMaxTimestampChars) + kMaxUnit <= kShownTextRoom);
// A line's size is narrowed to std::uint8_t, so more room than this would let a long line's size
// wrap.
static_assert(kShownTextRoom <= 255); // sizes are kept in a byte

// What each result label shows (no field for the time label) and what each
// record line shows (no field for a target's), looked up once. Fields go by
// index, kNoField for none: a constant expression may not test a pointer
// against null under the sanitizers.
constexpr std::size_t kNoField = kDesignFields.size();

// The defaults describe a line without a design field: no index and empty texts. The time label
// keeps them.
struct LineFormat {
    std::size_t field = kNoField;
    PaddedPrefix prefix;
    PaddedUnit unit;
};

constexpr std::size_t FieldIndexAt(ResultLabel label)
{
    for (std::size_t i = 0; i < kDesignFields.size(); ++i)
        if (kDesignFields[i].label == label)
            return i;
    return kNoField;
}

// Entry i belongs to the label whose numeric value is i. A label that no design field names keeps
// the default format, which RunCalculation takes as the sign to write the time.
constexpr auto kLabelFormats = [] {
    std::array<LineFormat, kResultLabelCount> formats{};
    for (int i = 0; i < kResultLabelCount; ++i) {
        const std::size_t f = FieldIndexAt(static_cast<ResultLabel>(i));
        if (f != kNoField)
            formats[static_cast<std::size_t>(i)] = {f, PaddedPrefix(kDesignFields[f].caption.text),
                                                  PaddedUnit(kDesignFields[f].shownUnit)};
    }
    return formats;
}();

constexpr auto kRecordFormats = [] {
    std::array<LineFormat, kRecordLines.size()> formats{};
    for (std::size_t i = 0; i < kRecordLines.size(); ++i) {
        const RecordLineRow& line = kRecordLines[i];
        // A row with a target takes its unit from kTargetFields, indexed by that target. Any other
        // row is found by its field key and takes the design field's unit.
        const std::size_t f = line.target ? kNoField : FieldIndex(line.fieldKey);
        const std::string_view unit = f != kNoField ? kDesignFields[f].shownUnit
                                                    : kTargetFields[static_cast<std::size_t>(*line.target)].shownUnit;
        formats[i] = {f, PaddedPrefix(line.prefix), PaddedUnit(unit)};
    }
    return formats;
}();

constexpr PaddedUnit kNoText{};
constexpr PaddedUnit kDatedMark{"---"};

} // namespace

// The optional box and label are set only for the ends that use them. The value_or fallbacks keep
// the text well defined for a result without them.
std::string DescribeRunFailure(const RunResult& report)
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

// Fills every element of lines: the dated line at 0, row i of kRecordLines at i + 1, and the blank
// line last.
void WriteRecordLines(const Design& design, const LocalDateTime& time, std::array<ShownText, kRecordLineCount>& lines)
{
    LineText::Timestamp(lines[0], kDatedMark, time, kDatedMark);
    // Indexed by a row's target value, so the order here must match that of the targets: vin,
    // vled, iled.
    const double targets[] = {design.targets.vin, design.targets.vled, design.targets.iled};
    for (std::size_t i = 0; i < kRecordLines.size(); ++i) {
        const LineFormat& format = kRecordFormats[i];
        const double value = format.field != kNoField ? ShownValue(kDesignFields[format.field], design)
                                                    : targets[static_cast<std::size_t>(*kRecordLines[i].target)];
        LineText::Value(lines[i + 1], format.prefix, {}, value, format.unit);
    }
    // A size of zero alone makes the line blank; its bytes are left as they were.
    lines[kRecordLineCount - 1].size = 0;
    lines[kRecordLineCount - 1].prefix = {};
    lines[kRecordLineCount - 1].disambiguation = {};
}

std::optional<std::array<ShownText, kRecordLineCount>> RecordLines(
    const ProductWindow& window, const std::array<std::string_view, kInputBoxCount>& texts, const LocalDateTime& time)
{
    const Design design = DesignFromTexts(window, texts);
    // The unconverted test stands beside completed() because RunCalculation makes no record either
    // when a box could not be read.
    if (!design.completed() || design.unconverted)
        return std::nullopt;
    std::array<ShownText, kRecordLineCount> lines;
    WriteRecordLines(design, time, lines);
    return lines;
}

// The order of the checks decides which end is reported when several apply: boxes other than
// Text4, then rules, then Text4, then a failed calculation. Captions are written only after all of
// these pass, and the record only after all the captions.
RunResult RunCalculation(const ProductWindow& window, const std::array<std::string_view, kInputBoxCount>& texts,
                         Clock& clock, DesignVariables& dv)
{
    RunResult report(DesignFromTexts(window, texts));
    const Design& design = report.design;
    // Done before any check, so dv is written to even by a run that ends early.
    WriteDesignRecord(design, dv);
    report.outcome = design.outcome;
    report.failedStep = design.failedStep;
    // An unreadable Text4 is held back here, so that a rule outcome reached from the other inputs
    // is reported first.
    if (design.unconverted && design.unconverted != InputBox::Text4) {
        report.end = RunEnd::InputNotConverted;
        report.input = design.unconverted;
        return report;
    }
    if (IsRuleOutcome(design.outcome)) {
        report.end = RunEnd::RuleMessage;
        report.message = RuleMessage(window, design.outcome);
        return report;
    }
    // Only Text4 can still be unconverted at this point.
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
    for (int i = 0; i < kResultLabelCount; ++i) {
        const auto label = static_cast<ResultLabel>(i);
        const LineFormat& format = kLabelFormats[static_cast<std::size_t>(i)];
        ShownText& caption = report.captions[static_cast<std::size_t>(i)];
        if (format.field == kNoField) {
            LineText::Timestamp(caption, kNoText, clock.Now(), kNoText);
            ++report.captionCount;
            continue;
        }
        const DesignField& field = kDesignFields[format.field];
        const double value = ShownValue(field, design);
        // captionCount then equals the failing label's index. If Label14, index 9, is not finite,
        // the nine captions before it count as written and no record is made.
        if (!std::isfinite(value)) {
            report.end = RunEnd::DisplayFailed;
            report.label = label;
            return report;
        }
        LineText::Value(caption, format.prefix, field.caption.disambiguation, value, format.unit);
        ++report.captionCount;
    }

    // The record; its timestamp is a second reading of the clock.
    report.recordTime = clock.Now();
    // Uses the stored reading rather than the clock, so recordTime and the dated line show the
    // same moment.
    WriteRecordLines(design, report.recordTime, report.record);
    report.recorded = true;

    // Reached only by a run that has written everything, so runs that end early do not use up the
    // one enlargement.
    if (dv.WindowExpanded == 0) {
        report.enlargesWindow = true;
        dv.WindowExpanded = 1;
    }
    report.end = RunEnd::Completed;
    return report;
}

} // namespace ledbuck
