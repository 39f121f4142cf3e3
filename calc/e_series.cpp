#include "e_series.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace ledbuck {

namespace {

// IEC 60063, Preferred number series for resistors and capacitors: the E12,
// E24 and E96 values of one decade.
constexpr std::array<short, 12> kE12Decade{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};

constexpr std::array<short, 24> kE24Decade{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                           33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

constexpr std::array<short, 96> kE96Decade{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa x 10^exponent, correctly rounded, so that 169 x 10^-3 is the
// same double as the literal 0.169. One multiplication or division by an
// exact power of ten rounds once; beyond those powers the decimal text is
// converted instead, which rounds once as well. Overflow gives infinity.
double Scaled(int mantissa, int exponent)
{
    const int size = static_cast<int>(kExactPowersOfTen.size());
    if (exponent >= 0 && exponent < size)
        return mantissa * kExactPowersOfTen[static_cast<std::size_t>(exponent)];
    if (exponent < 0 && -exponent < size)
        return mantissa / kExactPowersOfTen[static_cast<std::size_t>(-exponent)];
    const std::string text = std::to_string(mantissa) + 'e' + std::to_string(exponent);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec
        == std::errc::result_out_of_range)
        return exponent > 0 ? HUGE_VAL : 0.0;
    return value;
}

bool PositiveFinite(double x) { return std::isfinite(x) && x > 0; }

// The series values either side of x: the largest at or below it and the
// smallest above it (infinite beyond the double range).
struct Neighbours {
    double below, above;
};

// x positive and finite. log10 places x in its decade up to a rounding at
// the decade's edge, which the loop corrects; a binary search then finds
// the values around x in the decade's table.
Neighbours NeighboursOf(const PreferredSeries& series, double x)
{
    const auto scale = [&series](int decade) { return decade - series.digits + 1; };
    const auto decadeStart = [&](int decade) { return Scaled(series.decade.front(), scale(decade)); };
    int decade = static_cast<int>(std::floor(std::log10(x)));
    while (x < decadeStart(decade))
        --decade;
    while (x >= decadeStart(decade + 1))
        ++decade;

    // The last value at or below x: decade[lo] <= x < decade[hi].
    std::size_t lo = 0;
    std::size_t hi = series.decade.size();
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (Scaled(series.decade[mid], scale(decade)) <= x)
            lo = mid;
        else
            hi = mid;
    }
    const double below = Scaled(series.decade[lo], scale(decade));
    const double above = hi < series.decade.size() ? Scaled(series.decade[hi], scale(decade))
                                                   : decadeStart(decade + 1);
    return {below, above};
}

} // namespace

const PreferredSeries kE12{2, kE12Decade};
const PreferredSeries kE24{2, kE24Decade};
const PreferredSeries kE96{3, kE96Decade};

std::optional<double> NearestPreferredValue(const PreferredSeries& series, double x)
{
    if (!PositiveFinite(x))
        return std::nullopt;
    const Neighbours n = NeighboursOf(series, x);
    if (!PositiveFinite(n.above))
        return PositiveFinite(n.below) ? std::optional(n.below) : std::nullopt;
    if (!PositiveFinite(n.below))
        return n.above;
    // The neighbours lie within a factor of two of x, so both distances are
    // exact differences and a tie is a true one; it goes to the larger.
    return x - n.below < n.above - x ? n.below : n.above;
}

std::optional<double> PreferredValueAtOrAbove(const PreferredSeries& series, double x)
{
    if (!PositiveFinite(x))
        return std::nullopt;
    const Neighbours n = NeighboursOf(series, x);
    if (n.below == x)
        return n.below;
    return PositiveFinite(n.above) ? std::optional(n.above) : std::nullopt;
}

} // namespace ledbuck
