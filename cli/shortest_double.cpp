#include "shortest_double.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>

#include <dragonbox/dragonbox.h>

// The shortest decimal comes from Dragonbox (the digits and their exponent,
// nearest on a tie of lengths, an even last digit on a tie of distance: the
// decimal std::to_chars chooses); the notation, fixed or scientific, is
// written here by std::to_chars' rules. It is several times quicker than
// libstdc++'s std::to_chars, and every number of a ledbuck-calc answer goes
// through it.

namespace ledbuck {

namespace {

constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1075; // q = biased exponent - kExponentBias
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kSignificandBits;

struct Decimal {
    std::uint64_t digits; // may end in zeros
    int exponent;         // value = digits x 10^exponent
};

// The shortest decimal that reads back as |value|, a finite nonzero double.
Decimal ShortestDecimal(double value)
{
    namespace policy = jkj::dragonbox::policy;
    // Trailing zeros are dropped by the writer below, more cheaply.
    const auto d = jkj::dragonbox::to_decimal(value, policy::sign::ignore, policy::trailing_zero::ignore);
    return {d.significand, d.exponent};
}

// "00" to "99".
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void WritePair(char* at, std::uint32_t n) { std::memcpy(at, &kDigitPairs[2 * n], 2); }

// The eight digits of n < 10^8, leading zeros included.
void WriteEightDigits(char* at, std::uint32_t n)
{
    const std::uint32_t high = n / 10'000;
    const std::uint32_t low = n % 10'000;
    WritePair(at, high / 100);
    WritePair(at + 2, high % 100);
    WritePair(at + 4, low / 100);
    WritePair(at + 6, low % 100);
}

// [-]digits x 10^exponent for digits > 0 below 10^18, in the shorter of the
// two notations.
char* WriteDecimal(char* at, bool negative, std::uint64_t digits, int exponent)
{
    // The digits right-aligned in 18 places, the rest '0', so that copies
    // of a fixed size may run past the end.
    constexpr int kPlaces = 18;
    char all[48];
    std::memset(all, '0', sizeof all);
    WritePair(all, static_cast<std::uint32_t>(digits / 10'000'000'000'000'000));
    WriteEightDigits(all + 2, static_cast<std::uint32_t>(digits / 100'000'000 % 100'000'000));
    WriteEightDigits(all + 10, static_cast<std::uint32_t>(digits % 100'000'000));
    int first = 0;
    while (all[first] == '0')
        ++first;
    int last = kPlaces; // trailing zeros dropped, the exponent raised for them
    while (all[last - 1] == '0')
        --last;
    exponent += kPlaces - last;
    const char* const text = all + first;
    const int n = last - first;
    const int pointAt = n + exponent; // digits before the point in fixed notation

    const int scientificExponent = pointAt - 1;
    const int absExponent = scientificExponent < 0 ? -scientificExponent : scientificExponent;
    const int exponentDigits = absExponent >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedLength = exponent >= 0 ? n + exponent : pointAt > 0 ? n + 1 : 2 - pointAt + n;

    // Written with copies of kCopy bytes, which may run past the text's end
    // into the room given for it.
    constexpr std::size_t kCopy = 24;
    char* o = at;
    if (negative)
        *o++ = '-';
    if (fixedLength <= scientificLength) {
        if (pointAt <= 0) {
            // 0.0ddd: being the shorter, it has at most three zeros after
            // the point.
            std::memcpy(o, "0.000000", 8);
            std::memcpy(o + 2 - pointAt, text, kCopy);
        } else if (exponent >= 0) {
            // Whole: the dropped zeros are still in place after the digits.
            std::memcpy(o, text, kCopy);
        } else {
            std::memcpy(o, text, kCopy);
            o[pointAt] = '.';
            std::memcpy(o + pointAt + 1, text + pointAt, kCopy);
        }
        o += fixedLength;
    } else {
        *o++ = text[0];
        if (n > 1) {
            *o++ = '.';
            std::memcpy(o, text + 1, kCopy);
            o += n - 1;
        }
        *o++ = 'e';
        *o++ = scientificExponent < 0 ? '-' : '+';
        if (exponentDigits == 3)
            *o++ = static_cast<char>('0' + absExponent / 100);
        WritePair(o, static_cast<std::uint32_t>(absExponent % 100));
        o += 2;
    }
    // The farthest copy starts after the sign, 17 digits and the point.
    static_assert(kShortestDoubleRoom >= 1 + 17 + 1 + kCopy);
    return o;
}

} // namespace

char* WriteShortestDouble(char* at, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> kSignificandBits) & 0x7FF);
    const std::uint64_t fraction = bits & (kHiddenBit - 1);
    const int q = biased - kExponentBias;
    // Zeros, subnormals, non-finite values and those of 2^53 and more are
    // rare here; the library writes them. (Whole numbers beyond the digits
    // of the shortest decimal are written exactly in fixed notation.)
    if (biased == 0 || biased == 0x7FF || q > 0)
        return std::to_chars(at, at + kShortestDoubleRoom, value).ptr;

    const std::uint64_t c = kHiddenBit | fraction;
    Decimal d;
    if (q > -kSignificandBits - 1 && ((c >> -q) << -q) == c)
        d = {c >> -q, 0}; // a whole number: no shorter decimal reads back as it
    else
        d = ShortestDecimal(value);
    return WriteDecimal(at, (bits >> 63) != 0, d.digits, d.exponent);
}

} // namespace ledbuck
