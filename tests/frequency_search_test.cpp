/*
 * Pins down the switching frequency search, which has a literal form and a fast one. Hand-computed
 * designs fix the literal result, and a helper then requires the fast search to reproduce it to
 * the last bit. A separate test checks the times kept when nothing qualifies. The last test feeds
 * the helper thousands of duties, crowded around the points where rounding could make the two
 * forms disagree.
 */
#include "window_products.h"
#include "frequency_search.h"

#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using ledbuck::FrequencySearchResult;
using ledbuck::SearchFrequency;
using ledbuck::SearchFrequencyLiteral;

void ExpectSameBits(double duty)
{
    const FrequencySearchResult lit = SearchFrequencyLiteral(duty, Main01().timing);
    const FrequencySearchResult fast = SearchFrequency(duty, Main01().timing);
    // Comparing bit patterns is stricter than ==, which would let 0.0 pass for -0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.fsw), std::bit_cast<std::uint64_t>(lit.fsw))
        << "duty " << duty << " literal " << lit.fsw << " fast " << fast.fsw;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.ton), std::bit_cast<std::uint64_t>(lit.ton)) << duty;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.toff), std::bit_cast<std::uint64_t>(lit.toff)) << duty;
    ASSERT_EQ(fast.accepted, lit.accepted) << duty;
    // Whether a frequency was accepted can be told again from the kept times.
    ASSERT_EQ(lit.accepted, Main01().timing.Meets(lit.ton, lit.toff)) << duty;
}

struct SearchCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    double duty;
    double fsw; // hertz, as the search leaves it
};

std::ostream& operator<<(std::ostream& os, const SearchCase& c) { return os << c.name; }

class FrequencySearchExamples : public testing::TestWithParam<SearchCase> {};

TEST_P(FrequencySearchExamples, AcceptsTheHighestQualifyingFrequency)
{
    const SearchCase& c = GetParam();
    const FrequencySearchResult r = SearchFrequencyLiteral(c.duty, Main01().timing);
    EXPECT_EQ(r.fsw, c.fsw);
    // 24999 is one step below the lowest frequency tried, 25000, and so marks a search that
    // accepted nothing.
    EXPECT_EQ(r.accepted, c.fsw != 24999);
    ExpectSameBits(c.duty);
}

// Accepted values lie 20000 below the highest frequency that meets both minimum times. For
// OffTimeDecides the off share is 11.75 / 48.5 = 0.242268, which at 1.2 us allows 201890 Hz,
// leaving 181890.
INSTANTIATE_TEST_SUITE_P(
    Designs, FrequencySearchExamples,
    testing::Values(
        SearchCase{"AcceptedAtOnce", (12 + 0.25 + 0.5) / (24 + 0.5), 230000},
        SearchCase{"OffTimeDecides", (36 + 0.25 + 0.5) / (48 + 0.5), 181890},
        SearchCase{"OffTimeDecidesHighDuty", (80 + 0.25 + 0.5) / (90 + 0.5), 69779},
        SearchCase{"OnTimeTooShortEverywhere", (3 + 0.25 + 0.5) / (100 + 0.5), 24999},
        SearchCase{"OffTimeTooShortEverywhere", (11.7 + 0.25 + 0.5) / (12 + 0.5), 24999},
        SearchCase{"NegativeDuty", (-5 + 0.25 + 0.5) / (12 + 0.5), 24999},
        SearchCase{"ZeroDuty", 0.0, 24999},
        SearchCase{"HugeNegativeDuty", -std::numeric_limits<double>::max(), 24999},
        SearchCase{"SmallestPositiveDuty", std::numeric_limits<double>::denorm_min(), 24999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrequencySearch, NoQualifyingFrequencyKeepsTheTimesOf25kHz)
{
    // The duty is about 0.0373, so even at 25 kHz the on-time is only 1.493 us, short of 1.5 us.
    const double duty = (3 + 0.25 + 0.5) / (100 + 0.5);
    const FrequencySearchResult r = SearchFrequency(duty, Main01().timing);
    EXPECT_EQ(r.fsw, 24999);
    EXPECT_EQ(r.ton, duty / 25000.0);
    EXPECT_EQ(r.toff, 1 / 25000.0 - duty / 25000.0);
}

// Duties whose on-time or off-time bound lands on or right beside a whole
// frequency, where rounding of the quotients decides; and random duties of
// every size.
TEST(FrequencySearch, FastSearchMatchesTheLiteralLoopBitForBit)
{
    std::vector<double> duties;
    std::mt19937_64 rng(4860);
    // Reaches ten hertz past both ends of the search range, 25000 to 250000, so the limits
    // themselves are covered.
    std::uniform_real_distribution<double> frequency(24990, 250010);
    for (int n = 0; n < 1200; ++n) {
        const double f = std::round(frequency(rng));
        const double onBound = f * 1.5e-6;
        const double offBound = 1 - f * 1.2e-6;
        for (double d : {onBound, offBound}) {
            duties.push_back(d);
            // The adjacent doubles on either side catch a bound that is off by a single rounding.
            duties.push_back(std::nextafter(d, 2.0));
            duties.push_back(std::nextafter(d, -2.0));
        }
    }
    std::uniform_real_distribution<double> unit(-1.5, 1.0);
    for (int n = 0; n < 600; ++n)
        duties.push_back(unit(rng));
    for (int n = 0; n < 300; ++n) {
        // Arbitrary finite doubles below 1, as CalculateDesign may pass.
        const double d = std::bit_cast<double>(rng());
        // Random bit patterns include NaN and infinities, which are dropped here.
        if (std::isfinite(d) && d < 1)
            duties.push_back(d);
    }
    // The first four are the bounds at the range ends: 250000 * 1.5e-6 = 0.375 and 1 - 250000 *
    // 1.2e-6 = 0.7, then the same for 25000.
    for (double d : {0.375, 0.7, 0.0375, 0.97, 0.7 - 1e-17, 0.375 + 1e-17, 1 - 1e-16, -1e-300})
        duties.push_back(d);

    for (double d : duties)
        if (d < 1)
            ExpectSameBits(d);
}

} // namespace
