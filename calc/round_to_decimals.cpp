#include "round_to_decimals.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace ledbuck {

namespace {
// Powers of ten up to 1e22 are exact in a double.
constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
} // namespace

double RoundToDecimals(double x, int n)
{
    if (n < 0 || n >= static_cast<int>(kPowersOfTen.size()))
        throw std::invalid_argument("RoundToDecimals: decimals out of range");
    const double scale = kPowersOfTen[static_cast<std::size_t>(n)];
    // nearbyint follows the current rounding mode, which is round-half-even
    // unless someone changed it; the program never does.
    return std::nearbyint(x * scale) / scale;
}

} // namespace ledbuck
