#pragma once

#include "calculate_design.h"
#include "result_labels.h"
#include "clock.h"
#include "design.h"
#include "design_fields.h"
#include "design_variables.h"
#include "products.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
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

// A caption or record line as a run wrote it, kept in the result: the text
// as the Chinese interface shows it and the field table's prefix it starts
// with (see ShownLine).
inline constexpr std::size_t kShownTextRoom = 72; // bytes; checked against the longest line in run_calculation.cpp
struct ShownText {
    std::array<char, kShownTextRoom> bytes; // the first size of them
    std::uint8_t size = 0;
    std::string_view prefix;
    std::string_view disambiguation;

    std::string_view text() const { return {bytes.data(), size}; }
    ShownLine line() const { return {text(), prefix, disambiguation}; }
};

// A record of the record list: its dated line, the value lines of the
// field table's kRecordLines, and a blank line.
inline constexpr std::size_t kRecordLineCount = kRecordLines.size() + 2;

// What one press of Calculate gives, for a front end to show: how the run
// ended, the rule's message, the captions it wrote in writing order (the
// result labels' order), the record it made, whether the calculator window
// is to be enlarged now, and the design of the four texts. A run reads no
// window and writes none.
struct RunResult {
    // The lines' bytes are left unwritten until the run writes them.
    explicit RunResult(Design d) : design(std::move(d)) {}

    RunEnd end = RunEnd::Completed;
    DesignOutcome outcome = DesignOutcome::Failed; // when CalculateDesign was reached
    std::optional<InputBox> input = std::nullopt;  // InputNotConverted: which box
    FailedStep failedStep = FailedStep::None;      // CalculationFailed
    std::optional<ResultLabel> label = std::nullopt; // DisplayFailed: the label not written
    std::string_view message;                      // RuleMessage: the box's text
    // Captions of the labels from Label2 on, in ResultLabel order: all
    // thirteen when completed, those before the failing one on DisplayFailed.
    std::array<ShownText, kResultLabelCount> captions;
    int captionCount = 0;
    // Completed: the record, its lines in order.
    std::array<ShownText, kRecordLineCount> record;
    LocalDateTime recordTime; // the clock's reading its dated line shows
    bool recorded = false;
    // The program's first completed run: its window takes the enlarged size
    // (the program-wide record says so once, whichever window ran).
    bool enlargesWindow = false;
    Design design; // what the texts gave

    std::span<const ShownText> writtenCaptions() const
    {
        return {captions.data(), static_cast<std::size_t>(captionCount)};
    }
};

// A completed design's record lines, dated at time, as a run writes them.
void WriteRecordLines(const Design& design, const LocalDateTime& time, std::array<ShownText, kRecordLineCount>& lines);

// The lines of the record that the four texts give in the product's window,
// dated at time: those a run that completed with them wrote; nullopt where
// the texts give no completed design.
std::optional<std::array<ShownText, kRecordLineCount>> RecordLines(
    const ProductWindow& window, const std::array<std::string_view, kInputBoxCount>& texts, const LocalDateTime& time);

// Why a run that wrote nothing, or stopped while writing, ended; for people.
std::string DescribeRunFailure(const RunResult& result);

// What the Calculate button does: makes the design of the four input texts
// (DesignFromTexts), writes into dv what the described run writes there, and
// gives the rule's message, or nothing, or the result captions and a dated
// record, the captions' time a first reading of clock and the record's a
// second.
RunResult RunCalculation(const ProductWindow& window, const std::array<std::string_view, kInputBoxCount>& texts,
                         Clock& clock, DesignVariables& dv);

} // namespace ledbuck
