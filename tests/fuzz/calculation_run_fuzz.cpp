// The whole calculation run on four arbitrary texts (the input split at
// newlines; the first byte picks the window), twice on one record as the
// Calculate button would: every end writes what it should and nothing more.
#include "fake_clock.h"
#include "fuzz_check.h"
#include "memory_calculator_view.h"
#include "run_calculation.h"

#include <array>
#include <cstdint>
#include <string>

using namespace ledbuck;

namespace {

void CheckRun(const MemoryCalculatorView& before, const MemoryCalculatorView& view, const RunReport& r,
              const ProductWindow& window, bool firstCompleted)
{
    const std::size_t captions = view.captionWrites().size() - before.captionWrites().size();
    const std::size_t records = view.records().size() - before.records().size();
    const std::size_t messages = view.messages().size() - before.messages().size();
    const std::size_t geometry = view.geometryWrites().size() - before.geometryWrites().size();
    switch (r.end) {
    case RunEnd::Completed:
        FUZZ_CHECK(captions == 13 && records == 10 && messages == 0, "%zu %zu %zu", captions, records, messages);
        FUZZ_CHECK(geometry == (firstCompleted ? 4u : 0u), "%zu geometry writes", geometry);
        FUZZ_CHECK(view.topIndex() == view.RecordLineCount() - 1, "top index");
        FUZZ_CHECK(view.records().back().empty(), "record ends with a blank line");
        for (std::size_t i = view.captionWrites().size() - 13; i < view.captionWrites().size(); ++i) {
            const auto& [label, caption] = view.captionWrites()[i];
            FUZZ_CHECK(label == static_cast<ResultLabel>(i % 13), "writing order");
            FUZZ_CHECK(caption.find("NaN") == std::string::npos && caption.find("Infinity") == std::string::npos,
                       "%s", caption.c_str());
        }
        break;
    case RunEnd::RuleMessage:
        FUZZ_CHECK(messages == 1 && captions == 0 && records == 0 && geometry == 0, "rule wrote more");
        FUZZ_CHECK(view.messages().back() == RuleMessage(window, r.outcome), "message text");
        break;
    case RunEnd::DisplayFailed:
        FUZZ_CHECK(captions < 13 && records == 0 && messages == 0 && geometry == 0, "display failure wrote more");
        break;
    case RunEnd::InputNotConverted:
    case RunEnd::CalculationFailed:
        FUZZ_CHECK(captions == 0 && records == 0 && messages == 0 && geometry == 0, "silent end wrote");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const ProductWindow& window = ProductWindows()[data[0] & 1];
    std::array<std::string, 4> texts;
    std::size_t field = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n' && field < 3)
            ++field;
        else
            texts[field].push_back(static_cast<char>(data[i]));
    }

    MemoryCalculatorView view(texts);
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    bool expanded = false;
    for (int run = 0; run < 2; ++run) {
        const MemoryCalculatorView before = view;
        const RunReport r = RunCalculation(view, clock, dv, window);
        CheckRun(before, view, r, window, r.end == RunEnd::Completed && !expanded);
        expanded = expanded || r.end == RunEnd::Completed;
    }
    return 0;
}
