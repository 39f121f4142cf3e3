/*
 * Checks rounding to a given number of decimals, where a tie goes to the even digit: 0.125 to two
 * decimals scales to 12.5, rounds to 12 and gives 0.12. Separate tests cover scaling that
 * overflows and numbers of decimals that are refused.
 */
#include "round_to_decimals.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

using ledbuck::RoundToDecimals;

struct RoundCase {
    const char* name;
    double x;
    int decimals;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const RoundCase& c) { return os << c.name; }

class RoundToDecimalsTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDecimalsTest, RoundsHalvesToEven)
{
    const RoundCase& c = GetParam();
    const double r = RoundToDecimals(c.x, c.decimals);
    EXPECT_EQ(r, c.expected);
    // Needed because -0.0 == 0.0 is true: without it, losing the sign when -0.5 rounds to minus
    // zero would go unnoticed.
    EXPECT_EQ(std::signbit(r), std::signbit(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RoundToDecimalsTest,
    testing::Values(RoundCase{"TwoPointFiveToTwo", 2.5, 0, 2},
                    RoundCase{"ThreePointFiveToFour", 3.5, 0, 4},
                    RoundCase{"EighthToTwelveHundredths", 0.125, 2, 0.12},
                    RoundCase{"TinyToZero", 0.0002, 2, 0},
                    RoundCase{"UpToNextHundredth", 69.779, 2, 69.78},
                    RoundCase{"CarriesIntoUnits", 24.999, 2, 25},
                    RoundCase{"MicrohenriesOfExample", 131.54489795918366, 0, 132},
                    RoundCase{"SenseResistance", 0.25 / 0.35, 3, 0.714},
                    RoundCase{"NegativeHalfToMinusZero", -0.5, 0, -0.0},
                    RoundCase{"NegativeHalfEven", -1.5, 0, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundToDecimals, ScalingOverflowIsNotFinite)
{
    // The largest double times 1000 exceeds the range of a double, as does -1e307 times 100. The
    // caller can detect this from the result, as nothing is thrown.
    EXPECT_FALSE(std::isfinite(RoundToDecimals(std::numeric_limits<double>::max(), 3)));
    EXPECT_FALSE(std::isfinite(RoundToDecimals(-1e307, 2)));
    // No scaling, no overflow.
    EXPECT_EQ(RoundToDecimals(std::numeric_limits<double>::max(), 0), std::numeric_limits<double>::max());
}

TEST(RoundToDecimals, RejectsDecimalsWithoutExactPowerOfTen)
{
    EXPECT_THROW(RoundToDecimals(1, -1), std::invalid_argument);
    // 10^22 is the largest power of ten that a double holds exactly, so 23 is the first count
    // refused at the upper end.
    EXPECT_THROW(RoundToDecimals(1, 23), std::invalid_argument);
}

} // namespace
