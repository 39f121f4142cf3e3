/*
 * Checks three step functions that turn a design value into a component rating or size, by feeding
 * them listed band edges, values in the gaps between bands and values far outside. One
 * parameterised test body serves all three, because each case carries the function to call
 * together with its input and expected result. The cases share no state, so their order does not
 * matter.
 */
#include "rating_tables.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace {

struct BandCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    double (*table)(double);
    double input;
    double rating;
};

std::ostream& operator<<(std::ostream& os, const BandCase& c) { return os << c.name; }

class RatingBandsTest : public testing::TestWithParam<BandCase> {};

TEST_P(RatingBandsTest, EveryInputGetsItsBand)
{
    // Exact comparison works because the expected ratings are small whole numbers, which a double
    // holds exactly. The input 1.25 * 3.68 may be rounded to either side of 4.6, yet it must get 6
    // both ways, since the next band starts at 4.601.
    EXPECT_EQ(GetParam().table(GetParam().input), GetParam().rating);
}

using ledbuck::DiodeCurrentRating;
using ledbuck::OutputCapacitor;
using ledbuck::VoltageRating;
// The largest finite double, to show that a top band has no upper limit.
constexpr double kHuge = std::numeric_limits<double>::max();

// Listed bounds keep their bands; inputs between bands go to the lower one,
// inputs below the lowest or above the highest band to that band.
INSTANTIATE_TEST_SUITE_P(
    Bands, RatingBandsTest,
    testing::Values(
        BandCase{"VinNegative", VoltageRating, -3, 40},
        BandCase{"VinZero", VoltageRating, 0, 40},
        BandCase{"Vin30", VoltageRating, 30, 40},
        BandCase{"VinGap30_5", VoltageRating, 30.5, 40},
        BandCase{"Vin31", VoltageRating, 31, 60},
        BandCase{"Vin50", VoltageRating, 50, 60},
        BandCase{"VinGap50_5", VoltageRating, 50.5, 60},
        BandCase{"Vin51", VoltageRating, 51, 100},
        BandCase{"Vin90", VoltageRating, 90, 100},
        BandCase{"Vin95", VoltageRating, 95, 100},
        BandCase{"Vin100", VoltageRating, 100, 100},
        BandCase{"PeakNegative", DiodeCurrentRating, -1, 3},
        BandCase{"Peak2_6", DiodeCurrentRating, 2.6, 3},
        BandCase{"PeakGap2_6005", DiodeCurrentRating, 2.6005, 3},
        BandCase{"Peak2_601", DiodeCurrentRating, 2.601, 6},
        BandCase{"Peak4_6", DiodeCurrentRating, 4.6, 6},
        BandCase{"PeakOf3_68A", DiodeCurrentRating, 1.25 * 3.68, 6},
        BandCase{"Peak4_601", DiodeCurrentRating, 4.601, 10},
        BandCase{"Peak8", DiodeCurrentRating, 8, 10},
        BandCase{"PeakAbove8", DiodeCurrentRating, 1e6, 10},
        BandCase{"PeakHuge", DiodeCurrentRating, kHuge, 10},
        BandCase{"IledNegative", OutputCapacitor, -0.1, 47},
        BandCase{"Iled0_5", OutputCapacitor, 0.5, 47},
        BandCase{"IledGap0_500005", OutputCapacitor, 0.500005, 47},
        BandCase{"Iled0_50001", OutputCapacitor, 0.50001, 100},
        BandCase{"Iled1", OutputCapacitor, 1, 100},
        BandCase{"IledGap1_000005", OutputCapacitor, 1.000005, 100},
        BandCase{"Iled1_00001", OutputCapacitor, 1.00001, 220},
        BandCase{"Iled2", OutputCapacitor, 2, 220},
        BandCase{"IledGap2_000005", OutputCapacitor, 2.000005, 220},
        BandCase{"Iled2_00001", OutputCapacitor, 2.00001, 220},
        BandCase{"Iled2_00002", OutputCapacitor, 2.00002, 470},
        BandCase{"IledHuge", OutputCapacitor, kHuge, 470}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
