#pragma once

#include "shortest_double.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// Inline: the envelope's and the losses' answers write some two hundred
// numbers each, and a call per number shows.
inline constexpr std::size_t kMaxJsonNumberChars = 48;
inline char* WriteJsonNumber(char* at, double value)
{
    // Whole numbers below 2^53 are exact as integers and quicker to write.
    constexpr double kExactIntegers = 9007199254740992.0;
    if (!std::isfinite(value)) {
        std::memcpy(at, "null", 4);
        return at + 4;
    }
    if (value == 0 && std::signbit(value)) {
        // "-0" reads back as the integer 0 in most parsers.
        std::memcpy(at, "-0.0", 4);
        return at + 4;
    }
    if (std::fabs(value) < kExactIntegers) {
        const auto whole = static_cast<std::int64_t>(value);
        if (static_cast<double>(whole) == value)
            return std::to_chars(at, at + kMaxJsonNumberChars, whole).ptr;
    }
    static_assert(kShortestDoubleRoom <= kMaxJsonNumberChars);
    return WriteShortestDouble(at, value);
}

} // namespace ledbuck
