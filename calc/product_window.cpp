#include "product_window.h"

#include <array>

namespace ledbuck {

namespace {
// U+E4CF, a private-use character that ends some of the messages.
#define LEDBUCK_PUA "\uE4CF"

constexpr std::array<ProductWindow, 2> kProductWindows = {{
    {"RQ4860", "Main01",
     "输入电压不得大于100V",
     "RQ4860是降压型IC，输入电压必须大于LED电压",
     "调光频率不得大于20kHz" LEDBUCK_PUA,
     "Toff_max Limit!",
     6550, 15100, 5500, 7500, true},
    {"RQ4870/RQ4871", "main02",
     "输入电压不得大于100V" LEDBUCK_PUA,
     "RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压" LEDBUCK_PUA,
     "调光频率不得大于20kHz" LEDBUCK_PUA,
     "Toff_max Limit!",
     6630, 15100, 5500, 7500, false},
}};

#undef LEDBUCK_PUA
} // namespace

std::span<const ProductWindow> ProductWindows() { return kProductWindows; }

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
    case DesignOutcome::Completed:
    case DesignOutcome::Failed: break;
    }
    return {};
}

} // namespace ledbuck
