// WriteShortestDouble must write what std::to_chars(first, last, value)
// writes, byte for byte, for every double: the answers of ledbuck-calc did
// so before it was used.
#include "shortest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using ledbuck::kShortestDoubleRoom;
using ledbuck::WriteShortestDouble;

std::string Library(double x)
{
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

std::string Ours(double x)
{
    char buf[kShortestDoubleRoom];
    char* const end = WriteShortestDouble(buf, x);
    EXPECT_LE(end - buf, 24);
    return std::string(buf, end);
}

// Counts the doubles, first, that are written differently; the first few
// are reported.
class Comparison {
public:
    void Check(double x)
    {
        const std::string expected = Library(x);
        const std::string got = Ours(x);
        if (got != expected && mismatches_++ < 5)
            ADD_FAILURE() << std::hexfloat << x << ": to_chars " << expected << ", ours " << got;
    }
    ~Comparison() { EXPECT_EQ(mismatches_, 0); }

private:
    int mismatches_ = 0;
};

struct Case {
    const char* name;
    double value;
    const char* text;
};

class ShortestDoubleTest : public testing::TestWithParam<Case> {};

TEST_P(ShortestDoubleTest, WritesWhatToCharsWrites)
{
    EXPECT_EQ(Ours(GetParam().value), GetParam().text);
    EXPECT_EQ(Library(GetParam().value), GetParam().text);
}

constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kMax = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Examples, ShortestDoubleTest,
    testing::Values(
        Case{"Tenth", 0.2, "0.2"},
        Case{"FixedOnATie", 0.00015, "0.00015"},
        Case{"ScientificWhenShorter", 4.7e-05, "4.7e-05"},
        Case{"OneDigitScientific", 1e-04, "1e-04"},
        Case{"SeventeenDigits", 0.16666666666666666, "0.16666666666666666"},
        Case{"SixteenDigits", 0.7142857142857143, "0.7142857142857143"},
        Case{"NotTheNearestSeventeen", 0.1 + 0.2, "0.30000000000000004"},
        Case{"Negative", -0.09990009990008225, "-0.09990009990008225"},
        Case{"WholeBelowPowerOfTwo", 9007199254740991.0, "9007199254740991"},
        Case{"WholeScientific", 1e15, "1e+15"},
        Case{"HalfAtPowerOfTwo", 0.5, "0.5"},
        Case{"ThreeDigitExponent", 1e-300, "1e-300"},
        Case{"SmallestNormal", kMin, "2.2250738585072014e-308"},
        Case{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
        Case{"Largest", kMax, "1.7976931348623157e+308"},
        Case{"Zero", 0.0, "0"},
        Case{"NegativeZero", -0.0, "-0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortestDouble, AgreesWithToCharsOnRandomBitPatterns)
{
    std::mt19937_64 random(20261222);
    Comparison c;
    for (int i = 0; i < 1'000'000; ++i)
        c.Check(std::bit_cast<double>(random()));
}

// Results of a design: quotients and products of short decimals, over the
// decades a design's values span.
TEST(ShortestDouble, AgreesWithToCharsOnDesignLikeValues)
{
    std::mt19937_64 random(9);
    std::uniform_int_distribution<int> whole(1, 100'000);
    Comparison c;
    for (int i = 0; i < 300'000; ++i) {
        const double q = whole(random) / static_cast<double>(whole(random));
        for (const double scale : {1.0, 1e-3, 1e-6, 1e3, 100.0})
            c.Check(q * scale);
    }
}

// Where the notation or the decade changes, and where the interval is
// uneven: each power of ten and of two, its neighbours and a few multiples.
TEST(ShortestDouble, AgreesWithToCharsAtEveryPowerOfTenAndTwo)
{
    Comparison c;
    const auto around = [&c](double x) {
        for (const double v : {x, std::nextafter(x, 0.0), std::nextafter(x, HUGE_VAL)}) {
            c.Check(v);
            c.Check(-v);
        }
    };
    for (int e = -324; e <= 308; ++e)
        for (const int m : {1, 2, 5, 15, 47, 99, 123, 999})
            around(m * std::pow(10.0, e));
    for (int e = -1074; e <= 1023; ++e)
        for (const int m : {1, 3})
            around(std::ldexp(m, e));
}

} // namespace
