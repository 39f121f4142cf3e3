/*
 * Checks CalculateDesign by feeding it Vin, Vled, Iled and a dimming entry and comparing the
 * outcome and the fields it writes into DesignVariables. A table of named cases drives one
 * parameterised test, while separate tests look at intermediate values, rating bands, dimming
 * entries and what an early end leaves behind. The last test runs random inputs through two search
 * variants and demands identical records. Most numbers are compared exactly, so even reordered
 * floating-point operations can fail a test.
 */
#include "window_products.h"
#include "calculate_design.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <random>
#include <limits>
#include <optional>

namespace {

using ledbuck::CalculateDesign;
using ledbuck::DesignOutcome;
using ledbuck::DesignVariables;
using ledbuck::DimmingInput;
using ledbuck::FailedStep;

DesignVariables Inputs(double vin, double vled, double iled)
{
    DesignVariables dv;
    dv.Vin = vin;
    dv.Vled = vled;
    dv.Iled = iled;
    return dv;
}

// Expected fields of a completed design; the four ratings and the rounded
// results as displayed.
struct Completed {
    // Units differ: a completed design holds Fsw in kilohertz (230 for 230000 Hz) but Fdim in
    // hertz (20000 for an entry of 20 kHz), except that an empty entry gives 0.2.
    double fsw, inductance, dutyMin, fdim, sensePower, voltageRating, diodeCurrent, cout;
};

struct DesignCase {
    const char* name;
    double vin, vled, iled;
    DimmingInput dimming;
    DesignOutcome outcome;
    // Left empty where a case ends early, and also where a completed case checks just the outcome,
    // as in Vin100Passes.
    std::optional<Completed> fields;
};

std::ostream& operator<<(std::ostream& os, const DesignCase& c) { return os << c.name; }

class CalculateDesignTest : public testing::TestWithParam<DesignCase> {};

TEST_P(CalculateDesignTest, GivesOutcomeAndResults)
{
    const DesignCase& c = GetParam();
    DesignVariables dv = Inputs(c.vin, c.vled, c.iled);
    // Starts at a value other than None, so the check below also proves that the call resets step
    // when nothing failed. Rule outcomes such as NotStepDown must give None too.
    FailedStep step = FailedStep::DutyCycle;
    ASSERT_EQ(CalculateDesign(Main01(), dv, c.dimming, &step), c.outcome);
    EXPECT_EQ(step == FailedStep::None, c.outcome != DesignOutcome::Failed);
    if (!c.fields)
        return;
    const Completed& f = *c.fields;
    EXPECT_EQ(dv.Fsw, f.fsw);
    EXPECT_EQ(dv.Inductance, f.inductance);
    EXPECT_EQ(dv.DutyMin, f.dutyMin);
    EXPECT_EQ(dv.Fdim, f.fdim);
    EXPECT_EQ(dv.SensePower, f.sensePower);
    EXPECT_EQ(dv.DiodeVRating, f.voltageRating);
    EXPECT_EQ(dv.MosfetVRating, f.voltageRating);
    EXPECT_EQ(dv.DiodeIRating, f.diodeCurrent);
    EXPECT_EQ(dv.Cout, f.cout);
    EXPECT_EQ(dv.Ripple, 0.5);
    EXPECT_EQ(dv.WindowExpanded, 0) << "belongs to the run, not the calculation";
}

const DimmingInput kEmpty = DimmingInput::Empty();
const DimmingInput kNaN = DimmingInput::NotANumber();
DimmingInput kHz(double v) { return DimmingInput::Number(v); }

// The rows pin the order of the rules as well as their limits: a NaN dimming entry gives
// InputVoltageTooHigh at Vin 150 and NotStepDown at Vled 20, and becomes Failed once both rules
// pass. The expected duties fit (Vled + 0.75) / (Vin + 0.5), so 11.75 and 12 give exactly 1, and
// Vin -0.5 makes the divisor zero. An entry of -1e306 kHz is below the upper dimming limit, but
// times 1000 it exceeds the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Examples, CalculateDesignTest,
    testing::Values(
        DesignCase{"Typical24V", 24, 12, 0.35, kEmpty, DesignOutcome::Completed,
                   Completed{230, 132, 1, 0.2, 0.046, 40, 3, 47}},
        DesignCase{"OffTimeDecides", 48, 36, 1.5, kHz(0.2), DesignOutcome::Completed,
                   Completed{181.89, 58, 1, 200, 0.284, 60, 3, 220}},
        DesignCase{"Dimming20kHz", 90, 80, 3, kHz(20), DesignOutcome::Completed,
                   Completed{69.78, 64, 3.6, 20000, 0.669, 100, 6, 470}},
        DesignCase{"NoFrequencyQualifiesLowDuty", 100, 3, 1, kEmpty, DesignOutcome::Completed,
                   Completed{25, 231, 1, 0.2, 0.009, 100, 3, 100}},
        DesignCase{"NoFrequencyQualifiesHighDuty", 12, 11.7, 1, kEmpty, DesignOutcome::Completed,
                   Completed{25, 4, 1, 0.2, 0.249, 40, 3, 100}},
        DesignCase{"Vin100Passes", 100, 12, 1, kEmpty, DesignOutcome::Completed, std::nullopt},
        DesignCase{"VinJustAbove100", 100.0000001, 12, 1, kEmpty, DesignOutcome::InputVoltageTooHigh,
                   std::nullopt},
        DesignCase{"DutyExactlyOne", 12, 11.75, 1, kEmpty, DesignOutcome::NotStepDown, std::nullopt},
        DesignCase{"Dimming20_5", 24, 12, 0.35, kHz(20.5), DesignOutcome::DimmingTooHigh, std::nullopt},
        DesignCase{"NotANumberDimmingAfterVinRule", 150, 12, 1, kNaN,
                   DesignOutcome::InputVoltageTooHigh, std::nullopt},
        DesignCase{"NotANumberDimmingAfterStepDownRule", 12, 20, 1, kNaN, DesignOutcome::NotStepDown,
                   std::nullopt},
        DesignCase{"NotANumberDimmingFails", 24, 12, 1, kNaN, DesignOutcome::Failed, std::nullopt},
        DesignCase{"ZeroCurrentFails", 24, 12, 0, kEmpty, DesignOutcome::Failed, std::nullopt},
        DesignCase{"VinMinusHalfFails", -0.5, 12, 1, kEmpty, DesignOutcome::Failed, std::nullopt},
        DesignCase{"NegativeDutyOffTimeTooLong", 12, -5, 1, kEmpty, DesignOutcome::OffTimeTooLong,
                   std::nullopt},
        DesignCase{"DimmingFrequencyOverflowFails", 24, 12, 1, kHz(-1e306), DesignOutcome::Failed,
                   std::nullopt},
        DesignCase{"InductanceRoundingOverflowFails", 24, 12, 1e-310, kEmpty, DesignOutcome::Failed,
                   std::nullopt},
        DesignCase{"PeakCurrentOverflowFails", 24, -0.75, std::numeric_limits<double>::max(), kEmpty,
                   DesignOutcome::Failed, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculateDesign, TypicalDesignIntermediateValues)
{
    DesignVariables dv = Inputs(24, 12, 0.35);
    ASSERT_EQ(CalculateDesign(Main01(), dv, kEmpty), DesignOutcome::Completed);
    EXPECT_EQ(dv.Duty, 0.5204081632653061);
    // Ton and Toff belong to a 250 kHz period, although the same inputs end with Fsw at 230 in
    // Typical24V. Toff must match period minus Ton to the last bit.
    EXPECT_EQ(dv.Ton, dv.Duty / 250000);
    EXPECT_EQ(dv.Toff, 1 / 250000.0 - dv.Duty / 250000);
}

// Inputs on, between and beyond the bands all get every rating.
TEST(CalculateDesign, BandsOfBoundaryInputs)
{
    // Neighbouring rows bracket the switch between bands: Vin 30.5 still gets 40 while 31 gets 60,
    // Iled 3.68 gets a diode rating of 6 while 3.6818 gets 10, and Iled 2.000005 gets a Cout of
    // 220 while 2.00002 gets 470.
    struct Row {
        double vin, iled, voltage, diodeCurrent, cout;
    } rows[] = {
        {30, 1, 40, 3, 100},        {31, 1, 60, 3, 100},        {50, 1, 60, 3, 100},
        {51, 1, 100, 3, 100},       {90, 1, 100, 3, 100},       {95, 1, 100, 3, 100},
        {100, 1, 100, 3, 100},      {24, 0.5, 40, 3, 47},       {24, 2.00002, 40, 3, 470},
        {24, 2.000005, 40, 3, 220}, {24, 3.68, 40, 6, 470},     {24, 2.08, 40, 3, 470},
        {24, 6.4, 40, 10, 470},     {24, 3.6818, 40, 10, 470},  {30.5, 1, 40, 3, 100},
        {50.5, 1, 60, 3, 100},
    };
    for (const Row& r : rows) {
        DesignVariables dv = Inputs(r.vin, 3, r.iled);
        ASSERT_EQ(CalculateDesign(Main01(), dv, kEmpty), DesignOutcome::Completed) << r.vin << " " << r.iled;
        EXPECT_EQ(dv.DiodeVRating, r.voltage) << r.vin;
        EXPECT_EQ(dv.DiodeIRating, r.diodeCurrent) << r.iled;
        EXPECT_EQ(dv.Cout, r.cout) << r.iled;
    }
}

// A calculation that ends early leaves what it wrote and nothing more.
TEST(CalculateDesign, EarlyEndsLeaveLaterFieldsUntouched)
{
    DesignVariables dv = Inputs(24, 12, 0.35);
    ASSERT_EQ(CalculateDesign(Main01(), dv, kEmpty), DesignOutcome::Completed);
    // The completed design gives the later fields known values, so an unwanted write shows up as a
    // difference from this copy.
    const DesignVariables before = dv;

    dv.Iled = 0;
    FailedStep step{};
    ASSERT_EQ(CalculateDesign(Main01(), dv, kHz(5), &step), DesignOutcome::Failed);
    EXPECT_EQ(step, FailedStep::Inductance);
    EXPECT_EQ(dv.Fdim, 5000) << "written before the search";
    EXPECT_EQ(dv.Fsw, 230000) << "the search wrote hertz; rounding never came";
    EXPECT_EQ(dv.Ton, before.Ton);
    EXPECT_EQ(dv.DutyMin, before.DutyMin);
    EXPECT_EQ(dv.SensePower, before.SensePower);
    EXPECT_EQ(dv.Cout, before.Cout);

    DesignVariables vinRule = before;
    vinRule.Vin = 150;
    // With this Vled a computed Duty would be 3.75 / 150.5, about 0.025, so an unchanged Duty
    // shows that the Vin rule comes first.
    vinRule.Vled = 3;
    ASSERT_EQ(CalculateDesign(Main01(), vinRule, kEmpty), DesignOutcome::InputVoltageTooHigh);
    EXPECT_EQ(vinRule.Duty, before.Duty);

    DesignVariables dimRule = before;
    ASSERT_EQ(CalculateDesign(Main01(), dimRule, kHz(25)), DesignOutcome::DimmingTooHigh);
    EXPECT_EQ(dimRule.Fdim, before.Fdim);
    EXPECT_EQ(dimRule.Fsw, before.Fsw);

    DesignVariables offTime = before;
    offTime.Vin = 12;
    offTime.Vled = -5;
    offTime.Iled = 1;
    ASSERT_EQ(CalculateDesign(Main01(), offTime, kEmpty), DesignOutcome::OffTimeTooLong);
    // Duty is -4.25 / 12.5 = -0.34; at 25 kHz the period is 40 microseconds, so Toff is 40 * 1.34
    // = 53.6 microseconds.
    EXPECT_DOUBLE_EQ(offTime.Duty, -0.34);
    EXPECT_DOUBLE_EQ(offTime.Toff, 53.6e-6);
    EXPECT_EQ(offTime.Fsw, 25) << "rounded before the off-time rule";
    EXPECT_EQ(offTime.SensePower, before.SensePower);

    DesignVariables minusHalf = before;
    minusHalf.Vin = -0.5;
    ASSERT_EQ(CalculateDesign(Main01(), minusHalf, kEmpty, &step), DesignOutcome::Failed);
    EXPECT_EQ(step, FailedStep::DutyCycle);
    EXPECT_EQ(minusHalf.Fsw, before.Fsw);
}

TEST(CalculateDesign, DimmingEntrySetsFrequencyAndMinimumDuty)
{
    // In these rows DutyMin is 0.18 per kilohertz with a floor of 1: 20 gives 3.6, 10 gives 1.8,
    // and 0.2 would give 0.036 and so ends at 1. Zero and negative entries are accepted and end at
    // the floor too.
    struct Row {
        DimmingInput dimming;
        double fdim, dutyMin;
    } rows[] = {
        {kEmpty, 0.2, 1}, {kHz(0.2), 200, 1}, {kHz(20), 20000, 3.6}, {kHz(10), 10000, 1.8},
        {kHz(-3), -3000, 1}, {kHz(0), 0, 1},
    };
    for (const Row& r : rows) {
        DesignVariables dv = Inputs(24, 12, 0.35);
        ASSERT_EQ(CalculateDesign(Main01(), dv, r.dimming), DesignOutcome::Completed);
        EXPECT_EQ(dv.Fdim, r.fdim);
        EXPECT_EQ(dv.DutyMin, r.dutyMin) << r.fdim;
    }
}

} // namespace

namespace {

// Whole designs, every field compared bit for bit: the shipped search and
// the literal loop are interchangeable.
TEST(CalculateDesign, ShippedSearchGivesTheLiteralLoopsRecord)
{
    std::mt19937_64 rng(4870);
    // The ranges reach past the limits, with Vin above 100, share above 1 and dimming above 20, so
    // early ends can be compared as well as completed designs.
    std::uniform_real_distribution<double> vin(-5, 101), share(-0.2, 1.05), iled(0, 10), dim(-1, 21);
    for (int n = 0; n < 1500; ++n) {
        DesignVariables a = Inputs(vin(rng), 0, iled(rng));
        a.Vled = a.Vin * share(rng);
        DesignVariables b = a;
        const DimmingInput d = n % 3 == 0 ? kEmpty : kHz(dim(rng));
        FailedStep sa{}, sb{};
        const DesignOutcome oa = CalculateDesignWith(ledbuck::SearchFrequencyLiteral, Main01(), a, d, &sa);
        const DesignOutcome ob = CalculateDesign(Main01(), b, d, &sb);
        ASSERT_EQ(oa, ob);
        ASSERT_EQ(sa, sb);
        // memcmp is stricter than ==, as it tells 0.0 from -0.0, yet it accepts a NaN with the
        // same bits.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.Vin << " " << a.Vled << " " << a.Iled;
    }
}

} // namespace
