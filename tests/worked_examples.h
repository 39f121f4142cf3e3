#pragma once

// Designs worked out by hand, with every text a completed run shows for
// them: the one copy for the tests of the calculation run, the calculator
// windows and ledbuck-calc. Times are those of TwoSecondClock (fake_clock.h):
// the caption takes its first reading, the record's dated line its second.

#include "calculator_view.h"

#include <array>

namespace ledbuck::examples {

struct WorkedExample {
    const char* name;
    std::array<const char*, 4> texts; // Text1 to Text4 as typed
    // In ResultLabel order, which is the order a run writes them in.
    std::array<const char*, kResultLabelCount> captions;
    // The dated line, the eight value lines and the closing empty line.
    std::array<const char*, 10> record;
};

// 24 V in, 12 V of LEDs at 0.35 A, no dimming frequency: 250 kHz is accepted
// at once.
inline constexpr WorkedExample kTypical = {
    "Typical",
    {"24", "12", "0.35", ""},
    {"耐压: 40V", "耐流: 3A", "工作频率: 230kHz", "耐压: 40V", "电阻值: 0.714ohm", "电感值: 132uH",
     "耐流: 0.525A", "调光频率: 0kHz", "最小占空比: 1%", "峰值电流: 0.4375A", "2026/12/22 09:59:59",
     "电阻功率: 0.046W", "输出电容: 47uF"},
    {"---2026/12/22 10:00:00---", "Vin: 24V", "VLED: 12V", "ILED: 0.35A", "建议电感值: 132uH", "工作频率: 230kHz",
     "调光频率: 0kHz", "输出电容: 47uF", "最小占空比: 1%", ""},
};

// 48 V in, 36 V of LEDs at 1.5 A, dimming at 0.2 kHz: the minimum off-time
// decides the frequency (201890 Hz accepted).
inline constexpr WorkedExample kOffTimeDecides = {
    "OffTimeDecides",
    {"48", "36", "1.5", "0.2"},
    {"耐压: 60V", "耐流: 3A", "工作频率: 181.89kHz", "耐压: 60V", "电阻值: 0.167ohm", "电感值: 58uH",
     "耐流: 2.25A", "调光频率: 0.2kHz", "最小占空比: 1%", "峰值电流: 1.875A", "2026/12/22 09:59:59",
     "电阻功率: 0.284W", "输出电容: 220uF"},
    {"---2026/12/22 10:00:00---", "Vin: 48V", "VLED: 36V", "ILED: 1.5A", "建议电感值: 58uH",
     "工作频率: 181.89kHz", "调光频率: 0.2kHz", "输出电容: 220uF", "最小占空比: 1%", ""},
};

inline constexpr std::array kWorkedExamples = {kTypical, kOffTimeDecides};

} // namespace ledbuck::examples
