/*
 * Gathers what differs between the products in one constant table: window and schematic names,
 * limits, switch timing and rule messages. Callers list the entries, find one by exact name, or
 * get the names joined for a message; a found entry then turns a design's outcome into its text.
 * Entries live as long as the program, so pointers and views into them stay valid.
 */
#include "products.h"

#include "shown_texts.h"

#include <array>

namespace ledbuck {

namespace {

// Both ICs switch within the same limits: on for at least 1.5 us and off
// for at least 1.2 us, searched from 250 kHz down to 25 kHz; the search
// reports 20 kHz below the frequency it accepts.
constexpr SwitchTiming kSharedTiming = {
    .minOnTimeS = 1.5e-6,
    .minOffTimeS = 1.2e-6,
    .highestFrequencyHz = 250000,
    .lowestFrequencyHz = 25000,
    .reportedBelowAcceptedHz = 20000,
};
// The message texts below spell out the same 100 V and 20 kHz, so a changed limit needs its
// messages changed too.
constexpr ProductLimits kSharedLimits = {.maxInputVolts = 100, .maxDimmingKilohertz = 20};

// Some messages end with U+E4CF, a private-use character. The messages are
// marked for the windows' translations.
constexpr std::array<ProductWindow, 2> kProductWindows = {{
    {.product = "RQ4860",
     .windowName = "Main01",
     .schematic = ":/assets/schematic-main01.svg",
     .limits = kSharedLimits,
     .timing = kSharedTiming,
     .inputVoltageTooHigh = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "输入电压不得大于100V"),
     .notStepDown = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "RQ4860是降压型IC，输入电压必须大于LED电压"),
     .dimmingTooHigh = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "调光频率不得大于20kHz\uE4CF"),
     .offTimeTooLong = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "Toff_max Limit!"),
     .externalMosfet = true},
    {.product = "RQ4870/RQ4871",
     .windowName = "main02",
     .schematic = ":/assets/schematic-main02.svg",
     .limits = kSharedLimits,
     .timing = kSharedTiming,
     .inputVoltageTooHigh = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "输入电压不得大于100V\uE4CF"),
     .notStepDown =
         LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压\uE4CF"),
     .dimmingTooHigh = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "调光频率不得大于20kHz\uE4CF"),
     .offTimeTooLong = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "Toff_max Limit!"),
     .externalMosfet = false},
}};

} // namespace

std::span<const ProductWindow> ProductWindows() { return kProductWindows; }

std::string ProductNamesText(std::string_view quote)
{
    std::string text;
    for (std::size_t i = 0; i < kProductWindows.size(); ++i) {
        // The last name is joined by " or ", earlier ones by a comma. With two entries, i = 1
        // gives i + 1 == 2, so the text is "A or B"; a third entry would make it "A, B or C".
        if (i > 0)
            text += i + 1 == kProductWindows.size() ? " or " : ", ";
        text.append(quote).append(kProductWindows[i].product).append(quote);
    }
    return text;
}

// Takes the pointer from the table itself, so the caller neither owns nor frees it; null means
// that no entry has this name.
const ProductWindow* FindProductWindow(std::string_view product)
{
    for (const ProductWindow& w : kProductWindows)
        if (w.product == product)
            return &w;
    return nullptr;
}

std::string_view RuleMessage(const ProductWindow& window, DesignOutcome outcome)
{
    switch (outcome) {
    case DesignOutcome::InputVoltageTooHigh: return window.inputVoltageTooHigh;
    case DesignOutcome::NotStepDown: return window.notStepDown;
    case DesignOutcome::DimmingTooHigh: return window.dimmingTooHigh;
    case DesignOutcome::OffTimeTooLong: return window.offTimeTooLong;
    // These two break no product rule, so they leave the switch for the empty text below.
    case DesignOutcome::Completed:
    case DesignOutcome::Failed: break;
    }
    return {};
}

} // namespace ledbuck
