// The whole calculation run on four arbitrary texts (the input split at
// newlines; the first byte picks the window), twice on one record as the
// Calculate button would: every end writes what it should and nothing more.
#include "design_aids.h"
#include "fake_clock.h"
#include "frequency_search.h"
#include "fuzz_check.h"
#include "run_calculation.h"
#include "run_log.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

using namespace ledbuck;

namespace {

void CheckRun(const RunLog& before, const RunLog& view, const RunResult& r,
              const ProductWindow& window, bool firstCompleted)
{
    const std::size_t captions = view.captionWrites().size() - before.captionWrites().size();
    const std::size_t records = view.records().size() - before.records().size();
    const std::size_t messages = view.messages().size() - before.messages().size();
    const auto geometry = static_cast<std::size_t>(view.enlargements() - before.enlargements());
    switch (r.end) {
    case RunEnd::Completed:
        FUZZ_CHECK(captions == 13 && records == 10 && messages == 0, "%zu %zu %zu", captions, records, messages);
        FUZZ_CHECK(geometry == (firstCompleted ? 1u : 0u), "%zu enlargements", geometry);
        FUZZ_CHECK(view.topIndex() == static_cast<std::int64_t>(view.records().size()) - 1, "top index");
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

// The aids of a completed design: finite where present, each part the
// nearest or next series value, the warning exactly when the kept times miss
// a minimum.
void CheckAids(const DesignVariables& dv, const SwitchTiming& timing)
{
    const DesignAids aids = ComputeDesignAids(dv, timing);
    for (const NamedSuggestion& s : NamedSuggestions(aids))
        FUZZ_CHECK(!s.value || std::isfinite(*s.value), "%.*s", static_cast<int>(s.name.size()), s.name.data());
    // Neighbouring values differ by at most 3.01 % in E96 (133, 137) and
    // 15.4 % in E24 (13, 15), so the nearest lies within half of that; the
    // next E12 value lies within 25 % (12, 15).
    const double exact = 0.25 / dv.Iled;
    const auto within = [exact](const std::optional<SenseResistorChoice>& c, double fraction) {
        return !c || std::fabs(c->resistance - exact) <= fraction * exact;
    };
    FUZZ_CHECK(within(aids.senseE96, 0.0151), "E96 %g for %g", aids.senseE96->resistance, exact);
    FUZZ_CHECK(within(aids.senseE24, 0.0770), "E24 %g for %g", aids.senseE24->resistance, exact);
    FUZZ_CHECK(aids.senseE96.has_value() == (exact > 0), "E96 missing for %g", exact);
    if (aids.inductorE12) {
        const double inductance = dv.Toff * dv.Vled / (dv.Ripple * dv.Iled);
        const double l = aids.inductorE12->inductance;
        FUZZ_CHECK(l >= inductance && (!std::isnormal(inductance) || l <= 1.25 * inductance), "E12 %g for %g", l,
                   inductance);
        FUZZ_CHECK(dv.Iled > 0, "inductor for %g A", dv.Iled);
        // Subnormal inductances keep too few digits for the ratio to hold.
        FUZZ_CHECK(!std::isnormal(inductance) || aids.inductorE12->rippleRatio <= dv.Ripple * (1 + 1e-12),
                   "ripple %g", aids.inductorE12->rippleRatio);
    }
    FUZZ_CHECK(aids.noFrequency.has_value() != timing.Meets(dv.Ton, dv.Toff), "warning");
    FUZZ_CHECK(aids.contrastRatio > 0 && aids.contrastRatio <= 100, "contrast %g", aids.contrastRatio);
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

    RunLog view(texts);
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    bool expanded = false;
    for (int run = 0; run < 2; ++run) {
        const RunLog before = view;
        const RunResult r = view.Run(clock, dv, window);
        CheckRun(before, view, r, window, r.end == RunEnd::Completed && !expanded);
        if (r.end == RunEnd::Completed)
            CheckAids(dv, window.timing);
        expanded = expanded || r.end == RunEnd::Completed;
    }
    return 0;
}
