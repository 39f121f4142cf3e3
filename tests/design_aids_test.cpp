/*
 * Checks the part suggestions that follow a finished LED driver design: series values for the
 * sense resistor and inductor, the resistor's power rating, the contrast ratio, and the warning
 * when no switching frequency fits. The building blocks are tested first on plain numbers; then
 * CompletedAids runs a whole calculation and hands the same DesignVariables on to
 * ComputeDesignAids, so the later tables cover both steps together. Tables of cases feed
 * parameterized tests, which compare chosen parts and displayed roundings exactly, and derived
 * currents, powers and ratios within kRelative. The last test checks how the suggestions are named
 * and ordered.
 */
#include "window_products.h"
#include "calculate_design.h"
#include "design_aids.h"
#include "e_series.h"

#include "suggestion_names.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using ledbuck::ComputeDesignAids;
using ledbuck::DesignAids;
using ledbuck::DesignOutcome;
using ledbuck::DesignVariables;
using ledbuck::DimmingInput;
using ledbuck::PreferredSeries;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::nullopt_t kNone = std::nullopt;

// Expected values below were worked out with exact rational arithmetic from
// the decimal series values; doubles agree with them to far better than this.
constexpr double kRelative = 1e-12;

// The tolerance grows with the expected value: 0.35 allows a difference of 3.5e-13. An expected
// value of zero would leave no tolerance and demand equality.
void ExpectClose(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * kRelative) << what;
}

// ---------------------------------------------------------------------------
// Looking up series values.

struct LookupCase {
    // The name also becomes the last part of the test's name, so within a table it must be unique
    // and hold just letters, digits and underscores; 11.7 V is therefore written 11_7V further
    // down.
    const char* name;
    const PreferredSeries* series;
    double x;
    // Empty where no preferred value exists: for zero, negative, infinite and NaN inputs.
    std::optional<double> nearest;
    // Can be empty while nearest is not: above 1.78e308 the next E96 value would be 1.82e308,
    // beyond the largest double of about 1.797e308.
    std::optional<double> atOrAbove;
};

// GoogleTest prints a failing parameter through this operator; without one it would dump the bytes
// of the struct. It is found by argument lookup because it stands in the same namespace as the
// type.
std::ostream& operator<<(std::ostream& os, const LookupCase& c) { return os << c.name; }

class PreferredValueLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(PreferredValueLookup, FindsTheNearestAndTheNextValue)
{
    const LookupCase& c = GetParam();
    // Both comparisons are exact, and an empty optional equals just another empty one. A lookup
    // that scales a series number by an inexact power of ten could miss the literal by one bit and
    // fail. For 12.5 in E24, between 12 and 13, both functions must give 13.
    EXPECT_EQ(ledbuck::NearestPreferredValue(*c.series, c.x), c.nearest);
    EXPECT_EQ(ledbuck::PreferredValueAtOrAbove(*c.series, c.x), c.atOrAbove);
}

// Exact ties use values whose midpoint is a double (12.5 between 12 and 13,
// 101 between 100 and 102), so the tie is a true one.
INSTANTIATE_TEST_SUITE_P(
    Series, PreferredValueLookup,
    testing::Values(
        LookupCase{"E96ValueItself", &ledbuck::kE96, 0.169, 0.169, 0.169},
        LookupCase{"E96DecadeStart", &ledbuck::kE96, 1.0, 1.0, 1.0},
        LookupCase{"E96BelowDecadeEndTakesLastValue", &ledbuck::kE96, 0.98, 0.976, 1.0},
        LookupCase{"E96AboveDecadeEndTakesNextDecade", &ledbuck::kE96, 0.99, 1.0, 1.0},
        LookupCase{"E96AboveDecadeStartKeepsIt", &ledbuck::kE96, 1.009, 1.0, 1.02},
        LookupCase{"E96TieTakesTheLarger", &ledbuck::kE96, 101, 102, 102},
        LookupCase{"E96Kiloohms", &ledbuck::kE96, 25000, 24900, 25500},
        LookupCase{"E96Milliohms", &ledbuck::kE96, 0.0025, 0.00249, 0.00255},
        LookupCase{"E24TieTakesTheLarger", &ledbuck::kE24, 12.5, 13, 13},
        LookupCase{"E24TieAtDecadeStart", &ledbuck::kE24, 10.5, 11, 11},
        LookupCase{"E24BelowDecadeEnd", &ledbuck::kE24, 0.95, 0.91, 1.0},
        LookupCase{"E24AboveDecadeEnd", &ledbuck::kE24, 0.96, 1.0, 1.0},
        LookupCase{"E12ValueItself", &ledbuck::kE12, 82e-6, 82e-6, 82e-6},
        LookupCase{"E12JustAboveDecadeEnd", &ledbuck::kE12, 82.000001e-6, 82e-6, 100e-6},
        LookupCase{"E12JustAboveValue", &ledbuck::kE12, 56.3e-6, 56e-6, 68e-6},
        // Beyond the exact powers of ten the values still equal their literals.
        LookupCase{"E96Huge", &ledbuck::kE96, 2.5e299, 2.49e299, 2.55e299},
        LookupCase{"E12Tiny", &ledbuck::kE12, 4.6e-305, 4.7e-305, 4.7e-305},
        LookupCase{"E96NearLargestDouble", &ledbuck::kE96, 1.7e308, 1.69e308, 1.74e308},
        LookupCase{"E96NextValueOverflows", &ledbuck::kE96, 1.79e308, 1.78e308, kNone},
        LookupCase{"Zero", &ledbuck::kE96, 0.0, kNone, kNone},
        LookupCase{"Negative", &ledbuck::kE24, -0.25, kNone, kNone},
        LookupCase{"Infinite", &ledbuck::kE12, kInf, kNone, kNone},
        LookupCase{"NotANumber", &ledbuck::kE96, std::nan(""), kNone, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferredSeries, DecadesAreAscendingWithinOneDecade)
{
    const std::pair<const char*, const PreferredSeries*> all[] = {
        {"E12", &ledbuck::kE12}, {"E24", &ledbuck::kE24}, {"E96", &ledbuck::kE96}};
    for (const auto& [name, s] : all) {
        // The decade is held as whole numbers with the given count of digits: three digits give a
        // first value of 100 and an upper limit of 1000, which itself belongs to the next decade.
        const double first = std::pow(10, s->digits - 1);
        EXPECT_EQ(s->decade.front(), first) << name;
        EXPECT_LT(s->decade.back(), 10 * first) << name;
        for (std::size_t i = 1; i < s->decade.size(); ++i)
            EXPECT_LT(s->decade[i - 1], s->decade[i]) << name << " at " << i;
    }
    EXPECT_EQ(ledbuck::kE12.decade.size(), 12u);
    EXPECT_EQ(ledbuck::kE24.decade.size(), 24u);
    EXPECT_EQ(ledbuck::kE96.decade.size(), 96u);
}

// ---------------------------------------------------------------------------
// Resistor power ratings.

struct RatingCase {
    const char* name;
    double power; // watts
    std::optional<std::string_view> rating;
};

std::ostream& operator<<(std::ostream& os, const RatingCase& c) { return os << c.name; }

class ResistorPowerRating : public testing::TestWithParam<RatingCase> {};

TEST_P(ResistorPowerRating, IsAtLeastTwiceThePower)
{
    const RatingCase& c = GetParam();
    // The qualification is needed: the fixture has the same name, and inside the test body an
    // unqualified ResistorPowerRating would mean the fixture class.
    const auto r = ledbuck::ResistorPowerRating(c.power);
    // Stops the test on a mismatch, since the dereference of c.rating below relies on both being
    // present or both empty.
    ASSERT_EQ(r.has_value(), c.rating.has_value());
    if (r) {
        EXPECT_EQ(r->text, *c.rating);
        EXPECT_GE(r->watts, 2 * c.power);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ratings, ResistorPowerRating,
    testing::Values(RatingCase{"NoPower", 0.0, "1/16"},
                    RatingCase{"ExactlyHalfOfSmallest", 1.0 / 32, "1/16"},
                    RatingCase{"JustAboveHalfOfSmallest", 0.0313, "1/10"},
                    RatingCase{"ExactlyHalfOfTenth", 0.05, "1/10"},
                    RatingCase{"ExactlyHalfOfQuarter", 0.125, "1/4"},
                    RatingCase{"OneWatt", 1.0, "2"},
                    RatingCase{"ExactlyHalfOfLargest", 1.5, "3"},
                    RatingCase{"BeyondLargest", 1.5000001, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Whole designs.

enum class Short { None, OnTime, OffTime };

constexpr double kEmptyDimming = -1; // marks an empty dimming entry in the table

struct AidsCase {
    const char* name;
    double vin, vled, iled;
    double dimmingKilohertz; // kEmptyDimming for an empty entry
    std::optional<double> e96, e24;        // ohms
    std::optional<std::string_view> e96Rating;
    std::optional<double> e12;             // henries
    double contrastRatio;
    Short warning;
};

std::ostream& operator<<(std::ostream& os, const AidsCase& c) { return os << c.name; }

// CalculateDesign has to run first: it leaves its results in dv, and ComputeDesignAids gets dv and
// the product's timing but not the dimming entry. Both calls use the same product, Main01().
DesignAids CompletedAids(double vin, double vled, double iled, double dimmingKilohertz)
{
    DesignVariables dv;
    dv.Vin = vin;
    dv.Vled = vled;
    dv.Iled = iled;
    const DimmingInput dimming = dimmingKilohertz == kEmptyDimming
                                     ? DimmingInput::Empty()
                                     : DimmingInput::Number(dimmingKilohertz);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // cannot stand in a function that returns one. An unexpected outcome is recorded and the aids
    // are still computed.
    EXPECT_EQ(ledbuck::CalculateDesign(Main01(), dv, dimming), DesignOutcome::Completed);
    return ComputeDesignAids(dv, Main01().timing);
}

class DesignAidsChoices : public testing::TestWithParam<AidsCase> {};

TEST_P(DesignAidsChoices, PicksPartsAndWarns)
{
    const AidsCase& c = GetParam();
    const DesignAids aids = CompletedAids(c.vin, c.vled, c.iled, c.dimmingKilohertz);
    // The return type is spelled out because the two returns, nullopt and a double, would not
    // deduce to one type. An absent resistor thereby compares equal to kNone in the table.
    const auto resistance = [](const auto& choice) -> std::optional<double> {
        if (!choice)
            return std::nullopt;
        return choice->resistance;
    };
    EXPECT_EQ(resistance(aids.senseE96), c.e96);
    EXPECT_EQ(resistance(aids.senseE24), c.e24);
    if (aids.senseE96) {
        ASSERT_EQ(aids.senseE96->rating.has_value(), c.e96Rating.has_value());
        if (c.e96Rating) {
            EXPECT_EQ(aids.senseE96->rating->text, *c.e96Rating);
        }
    }
    EXPECT_EQ(aids.inductorE12 ? std::optional(aids.inductorE12->inductance) : std::nullopt, c.e12);
    ExpectClose(aids.contrastRatio, c.contrastRatio, "contrast ratio");

    ASSERT_EQ(aids.noFrequency.has_value(), c.warning != Short::None);
    const std::vector<std::string_view> names = ledbuck::WarningNames(aids);
    if (c.warning == Short::None) {
        EXPECT_TRUE(names.empty());
        return;
    }
    EXPECT_EQ(names, std::vector<std::string_view>{"noFrequencyMeetsMinimumTimes"});
    // Both flags are checked in each warned case, so a short on-time must not be reported as a
    // short off-time too. At 25 kHz the period is 40 us, shared between ton and toff.
    EXPECT_EQ(aids.noFrequency->onTimeShort, c.warning == Short::OnTime);
    EXPECT_EQ(aids.noFrequency->offTimeShort, c.warning == Short::OffTime);
    // The times are those of the lowest frequency tried, which the search kept.
    EXPECT_NEAR(aids.noFrequency->ton + aids.noFrequency->toff, 1 / 25000.0, 1e-18);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, DesignAidsChoices,
    testing::Values(
        // The worked examples.
        AidsCase{"Worked24V12V350mA", 24, 12, 0.35, kEmptyDimming,
                 0.715, 0.68, "1/10", 150e-6, 100, Short::None},
        AidsCase{"Worked48V36V1500mA", 48, 36, 1.5, 0.2,
                 0.165, 0.16, "1", 68e-6, 100, Short::None},
        AidsCase{"Worked90V80V3A", 90, 80, 3, 20,
                 0.0825, 0.082, "2", 68e-6, 100 / 3.6, Short::None},
        // No frequency meets both minimum times: the on-time is too short at
        // a low duty, the off-time at a high one.
        AidsCase{"OnTimeShortAt100V3V", 100, 3, 1, kEmptyDimming,
                 0.249, 0.24, "1/16", 270e-6, 100, Short::OnTime},
        AidsCase{"OffTimeShortAt12V11_7V", 12, 11.7, 1, kEmptyDimming,
                 0.249, 0.24, "1/2", 3.9e-6, 100, Short::OffTime},
        AidsCase{"OnTimeShortWithoutLedVoltage", 24, 0, 1, kEmptyDimming,
                 0.249, 0.24, "1/16", kNone, 100, Short::OnTime},
        // 25 kHz itself meets the on-time exactly: accepted, no warning.
        AidsCase{"AcceptedAtLowestFrequency", 99.5, 3, 1, kEmptyDimming,
                 0.249, 0.24, "1/16", 270e-6, 100, Short::None},
        // 0.25 / Iled is itself a series value.
        AidsCase{"SenseIsE96AndE24", 24, 12, 1.25, kEmptyDimming,
                 0.2, 0.2, "1/2", 39e-6, 100, Short::None},
        AidsCase{"SenseIsDecadeStart", 24, 12, 2.5, kEmptyDimming,
                 0.1, 0.1, "1", 22e-6, 100, Short::None},
        AidsCase{"SenseIsLastE96OfDecade", 24, 12, 0.25 / 0.0976, kEmptyDimming,
                 0.0976, 0.1, "1", 18e-6, 100, Short::None},
        // Decade edges of the resistor series.
        AidsCase{"SenseJustBelowOneOhmRoundsUp", 24, 12, 0.2525, kEmptyDimming,
                 1.0, 1.0, "1/10", 220e-6, 100, Short::None},
        AidsCase{"SenseBelowOneOhmKeepsE96Decade", 24, 12, 0.2551, kEmptyDimming,
                 0.976, 1.0, "1/10", 220e-6, 100, Short::None},
        // Exact ties take the larger value.
        AidsCase{"E24TieAt12_5Ohm", 24, 12, 0.02, kEmptyDimming,
                 12.4, 13, "1/16", 2.7e-3, 100, Short::None},
        AidsCase{"E96TieAt101Ohm", 24, 12, 0.25 / 101, kEmptyDimming,
                 102, 100, "1/16", 22e-3, 100, Short::None},
        // The inductor follows the inductance before rounding: 56.3 uH shows
        // as 56 uH but needs 68 uH.
        AidsCase{"InductanceJustAboveE12Value", 24, 12, 0.8177, kEmptyDimming,
                 0.309, 0.3, "1/4", 68e-6, 100, Short::None},
        AidsCase{"DimmingAt10kHz", 24, 12, 10, 10,
                 0.0249, 0.024, "3", 4.7e-6, 100 / 1.8, Short::None},
        // Very small and very large currents.
        AidsCase{"TenMicroamperes", 24, 12, 1e-5, kEmptyDimming,
                 24900, 24000, "1/16", 4.7, 100, Short::None},
        AidsCase{"HundredAmperesNeedsMoreThan3W", 24, 12, 100, kEmptyDimming,
                 0.00249, 0.0024, kNone, 0.47e-6, 100, Short::None},
        AidsCase{"FarBelowPhysical", 24, 12, 1e-300, kEmptyDimming,
                 2.49e299, 2.4e299, "1/16", 4.7e295, 100, Short::None},
        AidsCase{"FarAbovePhysical", 24, 12, 1e300, kEmptyDimming,
                 2.49e-301, 2.4e-301, kNone, 4.7e-305, 100, Short::None},
        // Nothing to buy for a negative current or inductance.
        AidsCase{"NegativeCurrent", 24, 12, -1, kEmptyDimming,
                 kNone, kNone, kNone, kNone, 100, Short::None},
        AidsCase{"NegativeCurrentAndLedVoltage", 24, -0.5, -1, kEmptyDimming,
                 kNone, kNone, kNone, kNone, 100, Short::OnTime},
        AidsCase{"NegativeLedVoltage", 24, -0.5, 1, kEmptyDimming,
                 0.249, 0.24, "1/16", kNone, 100, Short::OnTime}),
    [](const auto& info) { return std::string(info.param.name); });

// The values that come with each choice, for the worked examples and the two
// designs without an accepted frequency.
struct DerivedCase {
    const char* name;
    double vin, vled, iled, dimmingKilohertz;
    // The current the chosen resistor really sets, its deviation from the requested Iled, and the
    // power lost in the resistor.
    double currentE96, errorE96, powerE96; // A, percent, W
    double currentE24, errorE24, powerE24;
    double ripple, rippleRatio, peak, inductorRating; // A, fraction, A, A
};

std::ostream& operator<<(std::ostream& os, const DerivedCase& c) { return os << c.name; }

class DesignAidsValues : public testing::TestWithParam<DerivedCase> {};

TEST_P(DesignAidsValues, FollowFromTheChosenParts)
{
    const DerivedCase& c = GetParam();
    const DesignAids aids = CompletedAids(c.vin, c.vled, c.iled, c.dimmingKilohertz);
    // Each member below is read through one of these three, so rows of this table must be designs
    // for which both resistors and the inductor exist.
    ASSERT_TRUE(aids.senseE96 && aids.senseE24 && aids.inductorE12);
    ExpectClose(aids.senseE96->ledCurrent, c.currentE96, "E96 LED current");
    ExpectClose(aids.senseE96->errorPercent, c.errorE96, "E96 current error");
    ExpectClose(aids.senseE96->power, c.powerE96, "E96 power");
    ExpectClose(aids.senseE24->ledCurrent, c.currentE24, "E24 LED current");
    ExpectClose(aids.senseE24->errorPercent, c.errorE24, "E24 current error");
    ExpectClose(aids.senseE24->power, c.powerE24, "E24 power");
    ExpectClose(aids.inductorE12->ripple, c.ripple, "ripple");
    ExpectClose(aids.inductorE12->rippleRatio, c.rippleRatio, "ripple ratio");
    ExpectClose(aids.inductorE12->peakCurrent, c.peak, "peak current");
    ExpectClose(aids.inductorE12->currentRating, c.inductorRating, "inductor rating");
}

// For the 350 mA design, 0.25 / 0.715 gives 0.34965 A, which is 0.0999 percent below 0.35. The
// ripple of 0.15347 A divided by 0.35 is the ratio 0.4385; half the ripple on top of 0.35 is the
// peak, 0.42673 A, and 1.2 times that is the inductor rating, 0.51208 A. Ripple ratio and peak
// thus start from the requested current, not from the one the chosen resistor sets.
INSTANTIATE_TEST_SUITE_P(
    Designs, DesignAidsValues,
    testing::Values(
        DerivedCase{"Worked24V12V350mA", 24, 12, 0.35, kEmptyDimming,
                    0.34965034965035, -0.0999000999000999, 0.0454902240616526,
                    0.367647058823529, 5.04201680672269, 0.0478316326530612,
                    0.153469387755102, 0.438483965014577, 0.426734693877551, 0.512081632653061},
        DerivedCase{"Worked48V36V1500mA", 48, 36, 1.5, 0.2,
                    1.51515151515152, 1.01010101010101, 0.287019681349578,
                    1.5625, 4.16666666666667, 0.295989046391753,
                    0.635294225782246, 0.423529483854831, 1.81764711289112, 2.18117653546935},
        DerivedCase{"Worked90V80V3A", 90, 80, 3, 20,
                    3.03030303030303, 1.01010101010101, 0.675958479825883,
                    3.04878048780488, 1.6260162601626, 0.680080177873602,
                    1.41176479276019, 0.470588264253396, 3.70588239638009, 4.44705887565611},
        DerivedCase{"OnTimeShortAt100V3V", 100, 3, 1, kEmptyDimming,
                    1.00401606425703, 0.401606425702811, 0.00936582149493496,
                    1.04166666666667, 4.16666666666667, 0.00971703980099502,
                    0.427860696517413, 0.427860696517413, 1.21393034825871, 1.45671641791045},
        DerivedCase{"OffTimeShortAt12V11_7V", 12, 11.7, 1, kEmptyDimming,
                    1.00401606425703, 0.401606425702811, 0.25,
                    1.04166666666667, 4.16666666666667, 0.259375,
                    0.480000000000016, 0.480000000000016, 1.24000000000001, 1.48800000000001}),
    [](const auto& info) { return std::string(info.param.name); });

struct SignificantCase {
    const char* name;
    double x;
    int digits;
    double rounded;
};

std::ostream& operator<<(std::ostream& os, const SignificantCase& c) { return os << c.name; }

class SignificantDigits : public testing::TestWithParam<SignificantCase> {};

TEST_P(SignificantDigits, RoundToTheNearest)
{
    const SignificantCase& c = GetParam();
    // The comparison is exact: the result has to be the very double its decimal literal gives.
    // Infinity equals itself, but a NaN row could not pass here.
    EXPECT_EQ(ledbuck::RoundToSignificantDigits(c.x, c.digits), c.rounded);
}

// Rounding 9.99996 to four digits carries to 10.00, one decade up. At three digits the largest
// double would become 1.80e308, which no double can hold, so the input comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Display, SignificantDigits,
    testing::Values(SignificantCase{"Current", 0.34965034965035, 4, 0.3497},
                    SignificantCase{"NegativePercent", -0.0999000999000936, 4, -0.0999},
                    SignificantCase{"CarriesIntoNextDecade", 9.99996, 4, 10},
                    SignificantCase{"LargeWholeNumber", 123456, 2, 120000},
                    SignificantCase{"Tiny", 1.30624538972215e-301, 3, 1.31e-301},
                    SignificantCase{"Zero", 0.0, 4, 0.0},
                    SignificantCase{"RoundingBeyondRangeKeepsValue", 1.7976931348623157e308, 3,
                                    1.7976931348623157e308},
                    SignificantCase{"Infinite", kInf, 4, kInf}),
    [](const auto& info) { return std::string(info.param.name); });

// The names are the keys of ledbuck-calc's answers, in their order there.
TEST(DesignAidsNames, ListEverySuggestionInOrderWithMissingOnesEmpty)
{
    const std::vector<std::string_view> expected(kSuggestionNames.begin(), kSuggestionNames.end());

    // The views are kept after the list of suggestions is gone, so the names must refer to text
    // that outlives it, such as string literals.
    const auto names = [](const DesignAids& aids) {
        std::vector<std::string_view> n;
        for (const auto& s : ledbuck::NamedSuggestions(aids))
            n.push_back(s.name);
        return n;
    };
    const DesignAids worked = CompletedAids(24, 12, 0.35, kEmptyDimming);
    // Stops here if the list differs, since the checks below go by position.
    ASSERT_EQ(names(worked), expected);
    const auto suggestions = ledbuck::NamedSuggestions(worked);
    EXPECT_EQ(suggestions[0].value, 0.715);
    EXPECT_EQ(suggestions[1].value, 0.68);
    EXPECT_EQ(suggestions[7].value, 0.1);
    EXPECT_EQ(suggestions[8].value, 150e-6);
    EXPECT_EQ(suggestions[13].value, 100);

    // A 100 A design has no rating for its sense resistor; one without LED
    // voltage has no inductor. The other values stay.
    for (const auto& s : ledbuck::NamedSuggestions(CompletedAids(24, 12, 100, kEmptyDimming)))
        EXPECT_EQ(s.value.has_value(), s.name != "senseResistorRatingE96W") << s.name;
    // The aids are a temporary that may be destroyed before the loop body runs, so a suggestion
    // has to carry its own value instead of pointing into them.
    for (const auto& s : ledbuck::NamedSuggestions(CompletedAids(24, 0, 1, kEmptyDimming))) {
        // The inductor's suggestions are recognised by E12 in their names; exactly those must be
        // empty, and the sense resistor's must not be.
        const bool inductor = s.name.find("E12") != std::string_view::npos;
        EXPECT_EQ(s.value.has_value(), !inductor) << s.name;
    }
}

} // namespace
