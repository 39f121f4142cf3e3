/*
 * Holds the products' window names, rule messages and external-MOSFET flags in one constant table
 * and answers lookups from it. A caller takes an entry from the list or by name, then passes it
 * with a design's outcome to get the message to show. Entries and texts live as long as the
 * program, so the pointers and views handed out stay valid.
 */
#include "product_window.h"

#include "shown_texts.h"

#include <array>

namespace ledbuck {

namespace {
// Some messages end with U+E4CF, a private-use character. The messages are
// marked for the windows' translations.
constexpr std::array<ProductWindow, 2> kProductWindows = {{
    {"RQ4860", "Main01",
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "输入电压不得大于100V"),
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "RQ4860是降压型IC，输入电压必须大于LED电压"),
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "调光频率不得大于20kHz\uE4CF"),
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "Toff_max Limit!"), true},
    {"RQ4870/RQ4871", "main02",
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "输入电压不得大于100V\uE4CF"),
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压\uE4CF"),
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "调光频率不得大于20kHz\uE4CF"),
     LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "Toff_max Limit!"), false},
}};
} // namespace

std::span<const ProductWindow> ProductWindows() { return kProductWindows; }

// The whole name must match: "RQ4870" finds nothing, because the entry is "RQ4870/RQ4871". An
// unknown name gives null.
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
    // Named instead of a default, so compilers that check enum switches can point out a new
    // outcome.
    case DesignOutcome::Completed:
    case DesignOutcome::Failed: break;
    }
    return {};
}

} // namespace ledbuck
