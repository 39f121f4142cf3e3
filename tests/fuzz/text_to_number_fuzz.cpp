// TextToNumber on arbitrary bytes: a converted value is finite; a plain
// ASCII number converts exactly as the C library's correctly rounded
// conversion and is accepted whenever that conversion takes all of it; the
// full-width forms convert as their ASCII twins.
#include "fuzz_check.h"
#include "value_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// Converts the input with TextToNumber and, for short ASCII input, holds the outcome against
// strtod_l. Blanks are trimmed for the C library alone, and what remains must consist of number
// characters or TextToNumber has to refuse it. An accepted text is converted once more in
// full-width characters and must give the same bits.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'; }

std::string FullWidth(std::string_view ascii)
{
    std::string out;
    for (char c : ascii) {
        char32_t cp = static_cast<unsigned char>(c);
        if (c >= '0' && c <= '9')
            cp = 0xFF10 + static_cast<char32_t>(c - '0');
        else if (c == '.')
            cp = 0xFF0E;
        else if (c == '+')
            cp = 0xFF0B;
        else if (c == '-')
            cp = 0xFF0D;
        else if (c == 'e')
            cp = 0xFF45;
        else if (c == 'E')
            cp = 0xFF25;
        else if (c == ' ')
            cp = 0x3000;
        // The replaced characters lie between U+3000 and U+FF45, so three UTF-8 bytes fit each: 1
        // becomes U+FF11, written EF BC 91. Tabs stay as they are.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Comparing the bytes tells -0 from 0, which == would not.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = ledbuck::TextToNumber(text);
    if (value)
        FUZZ_CHECK(std::isfinite(*value), "'%.*s'", static_cast<int>(size), text.data());

    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii || size > 4096)
        return 0;

    std::size_t first = 0, last = size;
    while (first < last && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    const std::string core(text.substr(first, last - first));
    bool plain = !core.empty();
    // This keeps out forms that strtod_l reads but that are not plain numbers here, such as 0x10,
    // inf and nan.
    for (char c : core)
        plain = plain && IsNumberChar(c);
    if (!plain) {
        FUZZ_CHECK(!value, "'%s' is not a plain number", std::string(text).c_str());
        return 0;
    }

    // Created once and kept for all runs; the C locale fixes the point as decimal sign.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const double expected = strtod_l(core.c_str(), &end, c);
    const bool whole = end == core.c_str() + core.size();
    if (value) {
        FUZZ_CHECK(whole && SameDouble(*value, expected), "'%s': %.17g, C library %.17g", core.c_str(), *value, expected);
        const std::optional<double> wide = ledbuck::TextToNumber(FullWidth(text));
        FUZZ_CHECK(wide && SameDouble(*wide, *value), "full-width '%s'", core.c_str());
    } else {
        // A refusal is right for 1e, where the C library stops after the 1, and for 1e999, which
        // overflows to infinity.
        FUZZ_CHECK(!whole || !std::isfinite(expected), "'%s' rejected, C library reads %.17g", core.c_str(), expected);
    }
    return 0;
}
