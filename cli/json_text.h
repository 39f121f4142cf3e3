#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ledbuck {

// Appends text, which must be UTF-8, as a JSON string, quotes included: the
// quote, the backslash and the control characters are escaped, all else is
// copied. Every text of an answer is UTF-8: fixed texts, numbers, and text
// from the request, which the JSON parser has checked.
void AppendJsonString(std::string& out, std::string_view text);

// The same written at at, which has room for JsonStringRoom(text.size());
// returns the end of the string.
constexpr std::size_t JsonStringRoom(std::size_t textBytes) { return 2 + 6 * textBytes; }
char* WriteJsonString(char* at, std::string_view text);

// Appends "name": for a member name of letters and digits, which needs no
// escapes.
void AppendJsonKey(std::string& out, std::string_view name);

// Appends a finite double as a JSON number that reads back as the same double:
// whole numbers as integers ("181890"), others in their shortest form ("0.2",
// "4.7e-05"); a non-finite one as null.
void AppendJsonNumber(std::string& out, double value);

// The same written at at, which has room for kMaxJsonNumberChars bytes, of
// which the number takes at most 24 and the rest may be overwritten; returns
// the end of the number.
inline constexpr std::size_t kMaxJsonNumberChars = 48;
char* WriteJsonNumber(char* at, double value);

} // namespace ledbuck
