#pragma once

#include <string>
#include <string_view>

namespace ledbuck {

// The four input boxes of a calculator window.
enum class InputBox { Text1, Text2, Text3, Text4 };
inline constexpr int kInputBoxCount = static_cast<int>(InputBox::Text4) + 1;

// The result labels, in the order a completed run writes them.
enum class ResultLabel {
    Label2,  // diode voltage rating
    Label3,  // diode current rating
    Label4,  // switching frequency
    Label8,  // MOSFET voltage rating
    Label9,  // sense resistance
    Label5,  // inductance
    Label6,  // inductor current rating
    Label12, // dimming frequency
    Label13, // minimum dimming duty
    Label14, // peak current
    Label15, // time of the calculation
    Label10, // sense resistor power
    Label16, // output capacitor
};
inline constexpr int kResultLabelCount = 13;

std::string_view ResultLabelName(ResultLabel label);

// A caption or record line that a run writes: the whole text as the Chinese
// interface shows it, and the caption or record prefix of the field table
// that it starts with, which a translation replaces with its own (empty for
// the time and the blank line, which no translation changes).
struct ShownLine {
    std::string_view text;
    std::string_view prefix;         // text starts with it
    std::string_view disambiguation; // of the prefix, for its translation
};

} // namespace ledbuck
