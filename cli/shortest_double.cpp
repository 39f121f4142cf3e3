#include "shortest_double.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

// The shortest decimal is found by R. Giulietti's Schubfach method ("The
// Schubfach way to render doubles", 2020): the double's rounding interval
// is scaled by a power of ten so that it holds at most one multiple of ten
// and at most two whole numbers, each bound computed to one rounding, with
// a sticky bit, from a 126-bit approximation of the power. The result is
// the same decimal std::to_chars chooses; the notation follows its rules.
// It is several times quicker than libstdc++'s std::to_chars, and every
// number of a ledbuck-calc answer goes through it.

namespace ledbuck {

namespace {

struct Pow10Entry {
    std::uint64_t upper; // bits 125..63 of g
    std::uint64_t lower; // bits 62..0
};

#include "pow10_table.inc"

constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1075;  // q = biased exponent - kExponentBias
constexpr int kMinQ = -1074;         // q of the subnormals
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kSignificandBits;
constexpr std::uint64_t kMask63 = (std::uint64_t{1} << 63) - 1;

std::uint64_t MultiplyHigh(std::uint64_t a, std::uint64_t b)
{
#if defined(_MSC_VER) && !defined(__clang__)
    return __umulh(a, b);
#else
    __extension__ using Wide = unsigned __int128;
    return static_cast<std::uint64_t>((static_cast<Wide>(a) * b) >> 64);
#endif
}

// floor(q log10(2)), floor(q log10(2) + log10(3/4)), floor(e log2(10)),
// exact for |q| <= 2000 and |e| <= 400; the shifts are arithmetic (C++20).
constexpr int FloorLog10Pow2(int q) { return static_cast<int>((std::int64_t{q} * 661'971'961'083) >> 41); }
constexpr int FloorLog10ThreeQuartersPow2(int q)
{
    return static_cast<int>((std::int64_t{q} * 661'971'961'083 - 274'743'187'321) >> 41);
}
constexpr int FloorLog2Pow10(int e) { return static_cast<int>((std::int64_t{e} * 913'124'641'741) >> 38); }

// ToDecimal sees normal doubles with q from kMinQ to -1 only (from q = 0 on
// every double is whole), and the power-of-two case only from kMinQ + 1 to
// -kSignificandBits - 1 (above, 2^52 x 2^q is whole). -k falls as q rises,
// so the ends of those ranges bound the powers 10^-k looked up; the table
// holds exactly those.
static_assert(-FloorLog10Pow2(-1) == kPow10TableMinExponent);
static_assert(-FloorLog10Pow2(kMinQ) == kPow10TableMaxExponent);
static_assert(-FloorLog10ThreeQuartersPow2(-kSignificandBits - 1) >= kPow10TableMinExponent);
static_assert(-FloorLog10ThreeQuartersPow2(kMinQ + 1) <= kPow10TableMaxExponent);

// g x cp / 2^127, rounded to odd: the lowest bit is set when anything was
// cut off, so that comparisons with the result are exact.
std::uint64_t RoundToOdd(const Pow10Entry& g, std::uint64_t cp)
{
    const std::uint64_t x1 = MultiplyHigh(g.lower, cp);
    const std::uint64_t y0 = g.upper * cp;
    const std::uint64_t y1 = MultiplyHigh(g.upper, cp);
    const std::uint64_t z = (y0 >> 1) + x1;
    const std::uint64_t high = y1 + (z >> 63);
    return high | (((z & kMask63) + kMask63) >> 63);
}

struct Decimal {
    std::uint64_t digits; // may end in zeros
    int exponent;         // value = digits x 10^exponent
};

// The shortest decimal, nearest on a tie of lengths, that reads back as
// c x 2^q, for a normal double's significand c (hidden bit included).
Decimal ToDecimal(int q, std::uint64_t c)
{
    assert(q >= kMinQ && q < 0); // the range the table covers
    const std::uint64_t out = c & 1; // an odd c excludes the interval's ends
    const std::uint64_t cb = c << 2;
    const std::uint64_t cbr = cb + 2;
    std::uint64_t cbl;
    int k;
    if (c != kHiddenBit || q == kMinQ) {
        cbl = cb - 2;
        k = FloorLog10Pow2(q);
    } else {
        // At a power of two the double below is half as far as the one above.
        cbl = cb - 1;
        k = FloorLog10ThreeQuartersPow2(q);
    }
    const int h = q + FloorLog2Pow10(-k) + 2;
    const Pow10Entry& g = kPow10Table[-k - kPow10TableMinExponent];
    const std::uint64_t vb = RoundToOdd(g, cb << h);
    const std::uint64_t vbl = RoundToOdd(g, cbl << h);
    const std::uint64_t vbr = RoundToOdd(g, cbr << h);

    const std::uint64_t s = vb >> 2;
    if (s >= 100) {
        // A multiple of ten inside the interval is one digit shorter.
        const std::uint64_t sp10 = 10 * (s / 10);
        const std::uint64_t tp10 = sp10 + 10;
        const bool upIn = vbl + out <= sp10 << 2;
        const bool wpIn = (tp10 << 2) + out <= vbr;
        if (upIn != wpIn)
            return {upIn ? sp10 : tp10, k};
    }
    const std::uint64_t t = s + 1;
    const bool uIn = vbl + out <= s << 2;
    const bool wIn = (t << 2) + out <= vbr;
    if (uIn != wIn)
        return {uIn ? s : t, k};
    // Both are in: the nearer, the even one on a tie.
    const auto cmp = static_cast<std::int64_t>(vb - ((s + t) << 1));
    return {cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t, k};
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
        d = ToDecimal(q, c);
    return WriteDecimal(at, (bits >> 63) != 0, d.digits, d.exponent);
}

} // namespace ledbuck
