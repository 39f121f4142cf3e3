// NumberToText over arbitrary double bit patterns: the text follows the
// value text rules and reads back as the value rounded to 15 significant
// digits.
#include "fuzz_check.h"
#include "value_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Formats one finite double and judges the text against the C library's own 15-digit rendering of
// the same value. That rendering supplies the expected value and the decimal exponent. The text is
// then split into sign, mantissa and exponent, each part is checked for its form, and at the end
// the whole text is converted back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<double> finite = FiniteDoubleFrom(data, size);
    if (!finite)
        return 0;
    const double value = *finite;
    const std::string text = ledbuck::NumberToText(value);
    const char* t = text.c_str();

    char rounded[40];
    // One digit before the point and 14 after it make 15 significant digits. The exponent is read
    // from this rounded text because rounding can carry: 999999999999999.875 becomes
    // 1.00000000000000e+15, so its exponent is 15 and not 14.
    std::snprintf(rounded, sizeof rounded, "%.14e", value);
    const double expected = std::strtod(rounded, nullptr);
    const int exponent = expected == 0 ? 0 : std::atoi(std::strchr(rounded, 'e') + 1);

    FUZZ_CHECK(text != "-0", "%a", value);
    const bool negative = text[0] == '-';
    const std::size_t ePos = text.find('E');
    // In -1.5E+20 the E stands at index 4, so the mantissa is the three characters from index 1
    // on, 1.5.
    const std::string mantissa = text.substr(negative ? 1 : 0, ePos == std::string::npos ? std::string::npos : ePos - (negative ? 1 : 0));
    const bool plain = ePos == std::string::npos;
    FUZZ_CHECK(plain == (expected == 0 || (exponent >= -4 && exponent <= 14)), "%s for %a", t, value);

    int significant = 0;
    bool seenNonZero = false, dot = false;
    for (char c : mantissa) {
        if (c == '.') {
            FUZZ_CHECK(!dot, "%s", t);
            dot = true;
            continue;
        }
        FUZZ_CHECK(c >= '0' && c <= '9', "%s", t);
        // Leading zeros do not count: 0.0012 has two significant digits, 1200 has four.
        seenNonZero = seenNonZero || c != '0';
        if (seenNonZero)
            ++significant;
    }
    if (dot)
        FUZZ_CHECK(mantissa.back() != '0' && mantissa.back() != '.', "trailing zeros in %s", t);
    FUZZ_CHECK(significant <= 15, "%s has %d significant digits", t, significant);
    FUZZ_CHECK(mantissa[0] != '0' || mantissa == "0" || (mantissa.size() > 1 && mantissa[1] == '.'), "%s", t);
    if (!plain) {
        FUZZ_CHECK(mantissa.size() == 1 || mantissa[1] == '.', "mantissa of %s", t);
        FUZZ_CHECK(mantissa[0] != '0', "%s", t);
        const char sign = text[ePos + 1];
        FUZZ_CHECK(sign == '+' || sign == '-', "%s", t);
        const std::string digits = text.substr(ePos + 2);
        // A one-digit exponent must be padded, as in E-05; E+308 shows why three digits are
        // allowed.
        FUZZ_CHECK(digits.size() >= 2 && digits.size() <= 3, "%s", t);
        FUZZ_CHECK(std::atoi(text.c_str() + ePos + 1) == exponent, "%s for exponent %d", t, exponent);
    }

    // Within 5e-16 of the largest double, rounding to 15 digits leaves the
    // double range: such a text reads back as no number at all.
    const std::optional<double> back = ledbuck::TextToNumber(text);
    if (std::isinf(expected))
        FUZZ_CHECK(!back, "%s reads back beyond the double range", t);
    else
        FUZZ_CHECK(back && *back == expected, "%s reads back as %.17g, not %.17g", t, back.value_or(NAN), expected);
    return 0;
}
