#include "value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ledbuck {

namespace {

// [-]digits in plain notation, pointAt of them before the decimal point:
// "0.00ddd" for pointAt <= 0 (-pointAt zeros after the point), "ddd00" for
// pointAt >= count (pointAt - count zeros to make it whole), else "dd.ddd".
// Returns the end.
char* WritePlainDigits(char* at, bool negative, const char* digits, int count, int pointAt)
{
    const auto copy = [&at](const char* from, int size) {
        std::memcpy(at, from, static_cast<std::size_t>(size));
        at += size;
    };
    const auto zeros = [&at](int n) {
        for (int i = 0; i < n; ++i)
            *at++ = '0';
    };
    if (negative)
        *at++ = '-';
    if (pointAt <= 0) {
        *at++ = '0';
        *at++ = '.';
        zeros(-pointAt);
        copy(digits, count);
    } else if (pointAt >= count) {
        copy(digits, count);
        zeros(pointAt - count);
    } else {
        copy(digits, pointAt);
        *at++ = '.';
        copy(digits + pointAt, count - pointAt);
    }
    return at;
}

// x >= 0 rounded to the nearest whole number, a tie to the even one, as
// std::nearbyint does in the default rounding mode, for x below 2^52: the
// addition rounds away the fraction. Exact whole numbers stay as they are.
double RoundToWhole(double x)
{
    constexpr double kTwoTo52 = 4503599627370496.0;
    return x < kTwoTo52 ? (x + kTwoTo52) - kTwoTo52 : x;
}

// Most displayed values are short decimals (40, 0.714, 181.89). If value is
// the double nearest to N / 10^k for a whole N below 10^15, that decimal is
// also value rounded to 15 significant digits: it has at most 15 of them and
// lies within half an ulp of value, and 15-digit decimals are more than an
// ulp apart. Writes it at at and returns its end; nullptr outside plain
// notation or for other values.
char* WriteShortDecimal(char* at, double value)
{
    constexpr double kLimit = 1e15;      // N and the value stay below this
    constexpr double kSmallest = 1e-4;   // smaller values may need E notation
    constexpr int kMaxDecimals = 6;
    const double magnitude = std::fabs(value);
    if (!(magnitude >= kSmallest && magnitude < kLimit))
        return nullptr;
    double scale = 1;
    for (int decimals = 0; decimals <= kMaxDecimals; ++decimals, scale *= 10) {
        const double whole = RoundToWhole(magnitude * scale);
        if (whole >= kLimit)
            return nullptr;
        if (whole / scale != magnitude)
            continue;
        auto n = static_cast<std::int64_t>(whole);
        int k = decimals;
        for (; k > 0 && n % 10 == 0; --k)
            n /= 10;
        char digits[20];
        const char* const end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        const auto count = static_cast<int>(end - digits);
        return WritePlainDigits(at, value < 0, digits, count, count - k);
    }
    return nullptr;
}

} // namespace

char* WriteNumberText(char* at, double value)
{
    const auto put = [&at](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    };
    if (std::isnan(value))
        return put("NaN");
    if (std::isinf(value))
        return put(value < 0 ? "-Infinity" : "Infinity");
    if (value == 0)
        return put("0"); // also for -0
    if (char* const end = WriteShortDecimal(at, value))
        return end;

    // Rounds correctly to 15 significant digits, [-]d.dddddddddddddde[+-]x,
    // whatever the process locale says about decimal separators.
    constexpr int kDigits = 15;
    char buf[40];
    const char* const end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kDigits - 1).ptr;
    const bool negative = buf[0] == '-';
    const char* const mantissa = buf + (negative ? 1 : 0); // d.dddddddddddddd
    const char* const e = mantissa + kDigits + 1;

    char digits[kDigits];
    digits[0] = mantissa[0];
    std::memcpy(digits + 1, mantissa + 2, kDigits - 1);
    int nDigits = kDigits;
    while (nDigits > 1 && digits[nDigits - 1] == '0')
        --nDigits;
    int exponent = 0;
    for (const char* p = e + 2; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (e[1] == '-')
        exponent = -exponent;

    // At most sign, "0.", 4 zeros and 15 digits, or 15 digits and "E+308".
    if (exponent >= -4 && exponent <= 14)
        return WritePlainDigits(at, negative, digits, nDigits, exponent + 1);
    // [-]d.ddddE+xx
    char* o = at;
    if (negative)
        *o++ = '-';
    *o++ = digits[0];
    if (nDigits > 1) {
        *o++ = '.';
        std::memcpy(o, digits + 1, static_cast<std::size_t>(nDigits - 1));
        o += nDigits - 1;
    }
    *o++ = 'E';
    *o++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude >= 100)
        *o++ = static_cast<char>('0' + magnitude / 100);
    *o++ = static_cast<char>('0' + magnitude / 10 % 10);
    *o++ = static_cast<char>('0' + magnitude % 10);
    return o;
}

std::string NumberToText(double value)
{
    char buf[kMaxNumberTextChars];
    return std::string(buf, WriteNumberText(buf, value));
}

namespace {

// Reads one UTF-8 code point from text at pos; false on a malformed sequence.
bool NextCodePoint(std::string_view text, std::size_t& pos, char32_t& cp)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    if (pos + length > text.size())
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    pos += length;
    return true;
}

// The ASCII character a code point stands for in a number, or 0.
char NumberCharacter(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    if (cp >= 0xFF10 && cp <= 0xFF19)
        return static_cast<char>('0' + (cp - 0xFF10));
    switch (cp) {
    case 0x3000: return ' '; // ideographic space
    case 0xFF0E: return '.';
    case 0xFF0B: return '+';
    case 0xFF0D: return '-';
    case 0xFF45: return 'e';
    case 0xFF25: return 'E';
    default: return 0;
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Enough significant digits to round any decimal correctly: a halfway point
// between two doubles has at most 767 of them. Digits beyond are folded into
// one sticky digit, so the conversion sees a short text whatever was typed.
constexpr std::size_t kMaxSignificantDigits = 800;

// The double nearest to [-]digits x 10^exponent, rounded correctly by
// std::from_chars (no locale, no C library state); nullopt beyond the double
// range, a signed zero below it.
std::optional<double> ConvertCanonical(bool negative, const std::string& digits, std::int64_t exponent)
{
    std::string text = negative ? "-" : "";
    text += digits;
    text += 'e';
    text += std::to_string(exponent);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: which, the size tells.
        const auto magnitude = exponent + static_cast<std::int64_t>(digits.size());
        if (magnitude > 0)
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The usual typed number, ASCII digits with at most one full stop and an
// optional minus, of at most 15 digits: N / 10^k with N and 10^k exact
// doubles, so the one division rounds correctly, as the general conversion
// does. nullopt for anything else, which the general conversion reads.
std::optional<double> PlainShortNumber(std::string_view text)
{
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t kMaxDigits = 15; // N < 10^15 < 2^53
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    std::uint64_t n = 0;
    std::size_t digits = 0;
    std::size_t fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            fraction += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > kMaxDigits)
        return std::nullopt;
    const double magnitude = static_cast<double>(n) / kPowersOfTen[fraction];
    return negative ? -magnitude : magnitude;
}

} // namespace

std::optional<double> TextToNumber(std::string_view text)
{
    if (const std::optional<double> plain = PlainShortNumber(text))
        return plain;

    std::string ascii;
    ascii.reserve(std::min<std::size_t>(text.size(), 64));
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        if (!NextCodePoint(text, pos, cp))
            return std::nullopt;
        const char c = NumberCharacter(cp);
        if (c == 0)
            return std::nullopt;
        ascii.push_back(c);
    }

    std::size_t i = 0;
    const std::size_t n = ascii.size();
    while (i < n && IsBlank(ascii[i]))
        ++i;
    bool negative = false;
    if (i < n && (ascii[i] == '+' || ascii[i] == '-')) {
        negative = ascii[i] == '-';
        ++i;
    }

    // Significant digits without leading zeros, and the decimal exponent
    // that scales them, saturated far beyond any double.
    std::string digits;
    std::int64_t scale = 0;
    bool sticky = false;
    std::size_t mantissaDigits = 0;
    const auto takeDigit = [&](char c, bool fraction) {
        ++mantissaDigits;
        if (digits.empty() && c == '0') {
            if (fraction)
                --scale;
            return;
        }
        if (digits.size() < kMaxSignificantDigits) {
            digits.push_back(c);
            if (fraction)
                --scale;
        } else {
            sticky = sticky || c != '0';
            if (!fraction)
                ++scale;
        }
    };
    while (i < n && IsDigit(ascii[i]))
        takeDigit(ascii[i++], false);
    if (i < n && ascii[i] == '.') {
        ++i;
        while (i < n && IsDigit(ascii[i]))
            takeDigit(ascii[i++], true);
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    if (i < n && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (ascii[i] == '+' || ascii[i] == '-')) {
            expNegative = ascii[i] == '-';
            ++i;
        }
        if (i >= n || !IsDigit(ascii[i]))
            return std::nullopt;
        std::int64_t exp = 0;
        constexpr std::int64_t kSaturated = 1'000'000'000;
        while (i < n && IsDigit(ascii[i])) {
            exp = std::min(kSaturated, exp * 10 + (ascii[i] - '0'));
            ++i;
        }
        scale += expNegative ? -exp : exp;
    }
    while (i < n && IsBlank(ascii[i]))
        ++i;
    if (i != n)
        return std::nullopt;

    if (digits.empty())
        return negative ? -0.0 : 0.0;
    if (sticky) {
        digits.push_back('1');
        --scale;
    }
    // Magnitude is in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude = scale + static_cast<std::int64_t>(digits.size());
    if (magnitude > 310)
        return std::nullopt;
    if (magnitude < -330)
        return negative ? -0.0 : 0.0;
    const std::optional<double> value = ConvertCanonical(negative, digits, scale);
    if (value && std::isinf(*value))
        return std::nullopt;
    return value;
}

} // namespace ledbuck
