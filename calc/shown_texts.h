#pragma once

#include <array>
#include <string_view>

// Marks a text that people read for Qt's translation tools, which take it
// for QT_TRANSLATE_NOOP(context, text); to the compiler it is the text. The
// core stays free of Qt: the windows translate these texts, ledbuck-calc
// prints them as they are.
#define LEDBUCK_SHOWN_TEXT(context, text) text

namespace ledbuck {

// The translation context of every text the calculation run shows.
inline constexpr const char* kShownTextContext = "ledbuck::RunCalculation";

// Prefixes of the result captions and record lines; a caption or line is a
// prefix, a number and its unit.
namespace prefix {
inline constexpr std::string_view kVoltageRating = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "耐压: ");
inline constexpr std::string_view kCurrentRating = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "耐流: ");
inline constexpr std::string_view kSwitchingFrequency = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "工作频率: ");
inline constexpr std::string_view kSenseResistance = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "电阻值: ");
inline constexpr std::string_view kInductance = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "电感值: ");
inline constexpr std::string_view kDimmingFrequency = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "调光频率: ");
inline constexpr std::string_view kMinimumDuty = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "最小占空比: ");
inline constexpr std::string_view kPeakCurrent = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "峰值电流: ");
inline constexpr std::string_view kSensePower = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "电阻功率: ");
inline constexpr std::string_view kOutputCapacitor = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "输出电容: ");
inline constexpr std::string_view kSuggestedInductance = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "建议电感值: ");
inline constexpr std::string_view kInputVoltage = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "Vin: ");
inline constexpr std::string_view kLedVoltage = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "VLED: ");
inline constexpr std::string_view kLedCurrent = LEDBUCK_SHOWN_TEXT("ledbuck::RunCalculation", "ILED: ");
} // namespace prefix

// Every prefix above. None is the start of another, so a caption starts
// with at most one of them.
inline constexpr std::array kShownPrefixes = {
    prefix::kVoltageRating, prefix::kCurrentRating,    prefix::kSwitchingFrequency, prefix::kSenseResistance,
    prefix::kInductance,    prefix::kDimmingFrequency, prefix::kMinimumDuty,        prefix::kPeakCurrent,
    prefix::kSensePower,    prefix::kOutputCapacitor,  prefix::kSuggestedInductance, prefix::kInputVoltage,
    prefix::kLedVoltage,    prefix::kLedCurrent,
};

constexpr bool NoPrefixStartsAnother()
{
    for (std::string_view a : kShownPrefixes)
        for (std::string_view b : kShownPrefixes)
            if (a != b && b.starts_with(a))
                return false;
    return true;
}
static_assert(NoPrefixStartsAnother());

} // namespace ledbuck
