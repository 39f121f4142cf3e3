#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ledbuck {

// A double as the program displays it: rounded to 15 significant digits,
// trailing zeros and a trailing full stop dropped; plain notation for decimal
// exponents -4..14, otherwise mantissa, "E", sign and at least two exponent
// digits (1E-05, 1.25E+15). Negative zero is "0". Non-finite values, which
// the calculation never displays, give "NaN", "Infinity" or "-Infinity".
std::string NumberToText(double value);

// The same text written at at, which has room for kMaxNumberTextChars;
// returns the end of the text.
inline constexpr std::size_t kMaxNumberTextChars = 32; // the longest takes 22
char* WriteNumberText(char* at, double value);

// A typed text as a number. Accepts blanks (space, tab, ideographic space)
// around, one leading sign, digits with an optional full stop, and an optional
// exponent ("1e3", "-.5", "2.", "+1.5E-3"). The full-width digits, full stop,
// signs and letter e that a Chinese input method produces count as their
// ASCII forms. Rounds correctly to the nearest double; an underflow gives 0
// or a subnormal. Empty, blank, malformed, invalid UTF-8 and values beyond
// the double range give nullopt.
std::optional<double> TextToNumber(std::string_view text);

} // namespace ledbuck
