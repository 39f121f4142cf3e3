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

// Calls visit(value) for every series value of the decade below x's, of x's
// own and of the one above, in ascending order; x's decade is estimated by
// log10, which the neighbouring decades cover for any rounding of it.
template <typename Visit>
void VisitValuesAround(const PreferredSeries& series, double x, Visit visit)
{
    const int decade = static_cast<int>(std::floor(std::log10(x)));
    for (int d = decade - 1; d <= decade + 1; ++d)
        for (const short mantissa : series.decade)
            visit(Scaled(mantissa, d - series.digits + 1));
}

bool PositiveFinite(double x) { return std::isfinite(x) && x > 0; }

} // namespace

const PreferredSeries kE12{"E12", 2, kE12Decade};
const PreferredSeries kE24{"E24", 2, kE24Decade};
const PreferredSeries kE96{"E96", 3, kE96Decade};

std::optional<double> NearestPreferredValue(const PreferredSeries& series, double x)
{
    if (!PositiveFinite(x))
        return std::nullopt;
    std::optional<double> best;
    double bestDistance = 0;
    VisitValuesAround(series, x, [&](double value) {
        if (!PositiveFinite(value))
            return;
        // Neighbours of x lie within a factor of two of it, so their
        // distances are exact differences and a tie is a true tie; ascending
        // order plus <= keeps the larger of two equally near values.
        const double distance = std::fabs(value - x);
        if (!best || distance <= bestDistance) {
            best = value;
            bestDistance = distance;
        }
    });
    return best;
}

std::optional<double> PreferredValueAtOrAbove(const PreferredSeries& series, double x)
{
    if (!PositiveFinite(x))
        return std::nullopt;
    std::optional<double> found;
    VisitValuesAround(series, x, [&](double value) {
        if (!found && PositiveFinite(value) && value >= x)
            found = value;
    });
    return found;
}

} // namespace ledbuck
