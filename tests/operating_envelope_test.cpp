#include "calculate_design.h"
#include "design_fields.h"
#include "operating_envelope.h"
#include "window_products.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using ledbuck::CalculateDesign;
using ledbuck::ComputeOperatingEnvelope;
using ledbuck::DesignOutcome;
using ledbuck::DesignVariables;
using ledbuck::DimmingInput;
using ledbuck::EnvelopeDesign;
using ledbuck::EnvelopeError;
using ledbuck::EnvelopeInputs;
using ledbuck::EnvelopeResult;
using ledbuck::EnvelopeWarning;
using ledbuck::OperatingEnvelope;

// The envelope's view of a completed design of the calculation.
EnvelopeDesign Designed(double vin, double vled, double iled)
{
    const ledbuck::Design design = ledbuck::DesignFor(Main01(), {vin, vled, iled, DimmingInput::Number(0.2)});
    EXPECT_EQ(design.outcome, DesignOutcome::Completed);
    const std::optional<EnvelopeDesign> d = ledbuck::EnvelopeDesignOf(design);
    EXPECT_TRUE(d.has_value());
    return d.value_or(EnvelopeDesign{});
}

OperatingEnvelope Envelope(const EnvelopeDesign& design, const EnvelopeInputs& inputs)
{
    const EnvelopeResult r = ComputeOperatingEnvelope(design, inputs);
    EXPECT_EQ(r.error, EnvelopeError::None);
    EXPECT_TRUE(r.envelope.has_value());
    return r.envelope.value_or(OperatingEnvelope{});
}

// Relative closeness for figures worked out by hand (independently, in
// another language): they may differ from ours in the last bits only.
void ExpectClose(std::optional<double> actual, std::optional<double> expected, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, std::abs(*expected) * 1e-12);
    }
}

TEST(OperatingEnvelope, DesignIsTheCalculationsAtFullPrecision)
{
    // 48 V / 36 V / 1.5 A: accepted at 201890 Hz, shown as 181.89 kHz; the
    // design aids suggest 68 uH and 0.165 ohm; Cout is 220 uF.
    const EnvelopeDesign d = Designed(48, 36, 1.5);
    EXPECT_EQ(d.vinMaxV, 48);
    EXPECT_EQ(d.switchingFrequencyHz, 181890);
    EXPECT_DOUBLE_EQ(d.outputCapacitanceF, 220e-6);
    EXPECT_DOUBLE_EQ(d.inductorH, 68e-6);
    EXPECT_DOUBLE_EQ(d.senseResistorOhm, 0.165);
}

struct EnvelopeCase {
    const char* name;
    double vin, vled, iled, vinMin;
    // Expected, as worked out by hand.
    double dutyAtVinMin;
    std::optional<double> offTimeAtVinMinS; // none in dropout
    double onTimeAtVinMaxS;
    std::optional<double> rippleAtVinMinA; // likewise
    double rippleAtVinMaxA, peakCurrentMaxA, inductorRmsMaxA;
    std::optional<double> inputCapacitorRmsMaxA, vinMinForOffTimeV, rangeFrequencyHz, rangeInductorE12H;
    std::vector<EnvelopeWarning> warnings;
};

std::ostream& operator<<(std::ostream& os, const EnvelopeCase& c) { return os << c.name; }

class EnvelopeCaseTest : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeCaseTest, GivesSummaryAndWarnings)
{
    const EnvelopeCase& c = GetParam();
    const EnvelopeDesign d = Designed(c.vin, c.vled, c.iled);
    const OperatingEnvelope e = Envelope(d, {.vinMinV = c.vinMin});

    ExpectClose(e.dutyAtVinMin, c.dutyAtVinMin, "dutyAtVinMin");
    ExpectClose(e.offTimeAtVinMinS, c.offTimeAtVinMinS, "offTimeAtVinMinS");
    ExpectClose(e.onTimeAtVinMaxS, c.onTimeAtVinMaxS, "onTimeAtVinMaxS");
    ExpectClose(e.rippleAtVinMinA, c.rippleAtVinMinA, "rippleAtVinMinA");
    ExpectClose(e.rippleAtVinMaxA, c.rippleAtVinMaxA, "rippleAtVinMaxA");
    ExpectClose(e.peakCurrentMaxA, c.peakCurrentMaxA, "peakCurrentMaxA");
    ExpectClose(e.inductorRmsMaxA, c.inductorRmsMaxA, "inductorRmsMaxA");
    ExpectClose(e.inputCapacitorRmsMaxA, c.inputCapacitorRmsMaxA, "inputCapacitorRmsMaxA");
    ExpectClose(e.vinMinForOffTimeV, c.vinMinForOffTimeV, "vinMinForOffTimeV");
    ExpectClose(e.rangeFrequencyHz, c.rangeFrequencyHz, "rangeFrequencyHz");
    EXPECT_EQ(e.rangeInductorE12H.has_value(), c.rangeInductorE12H.has_value());
    if (c.rangeInductorE12H && e.rangeInductorE12H) {
        EXPECT_DOUBLE_EQ(*e.rangeInductorE12H, *c.rangeInductorE12H);
    }
    EXPECT_EQ(e.warnings, c.warnings);

    // At Vin max the envelope is the design itself: the same duty, bit for
    // bit, at the design's frequency and inductor.
    EXPECT_EQ(e.dutyAtVinMax, ledbuck::DutyCycle(c.vled, c.vin));
    EXPECT_EQ(e.switchingFrequencyHz, d.switchingFrequencyHz);
    EXPECT_EQ(e.inductorH, d.inductorH);
    // Without r_D and tolerances those results are left out.
    EXPECT_FALSE(e.ledRippleA);
    EXPECT_FALSE(e.ledCurrentMinA);
    EXPECT_FALSE(e.ledCurrentMaxA);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, EnvelopeCaseTest,
    testing::Values(
        // A 40-48 V supply: the off-time at 40 V is far under 1.2 us; the
        // design regulates from 46.51 V up, and 77.16 kHz with 180 uH would
        // hold over the whole range.
        EnvelopeCase{"OffTimeShortAtVinMin", 48, 36, 1.5, 40, 0.9074074074074074, 5.090581812776544e-07,
                     4.16588025049693e-06, 0.26950139008817, 0.705148997983274, 1.852574498991637,
                     1.513749074025503, 0.6426834634737018, 46.510996095848704, 77160.49382716048, 180e-6,
                     {EnvelopeWarning::OffTimeBelowMinimumAtVinMin}},
        // Every time is met from 22 V to 24 V; the range frequency is the
        // 250 kHz ceiling.
        EnvelopeCase{"WholeRangePasses", 24, 12, 0.35, 22, 0.5666666666666667, 1.8840579710144927e-06,
                     2.2626441881100266e-06, 0.15072463768115943, 0.16681455190771963, 0.4334072759538598,
                     0.3532972184445854, 0.1748541666413378, 17.11049723756906, 250000, 150e-6, {}},
        // The duty passes 0.5 inside the range, where the input capacitor
        // carries Iled / 2.
        EnvelopeCase{"DutyPassesHalf", 48, 12, 1, 20, 0.6219512195121951, 2.4349870246610774e-06,
                     1.693235074348624e-06, 0.24349870246610775, 0.4747698345722613, 1.2373849172861306,
                     1.0093482383787642, 0.5, 15.169327297959079, 175257.7319587629, 120e-6, {}},
        // 36 V cannot drive 36 V of LEDs: dropout takes the place of the
        // off-time warning, the switch has no off-time or ripple there, no
        // frequency holds, and the input capacitor's largest current is the
        // one at Vin max, the duty at Vin min being above 1.
        EnvelopeCase{"DropoutAtVinMin", 48, 36, 1.5, 36, 1.0068493150684932, std::nullopt,
                     4.16588025049693e-06, std::nullopt, 0.705148997983274, 1.852574498991637,
                     1.513749074025503, 0.6426834634737018, 46.510996095848704, std::nullopt, std::nullopt,
                     {EnvelopeWarning::DropoutAtVinMin, EnvelopeWarning::NoFrequencyForRange}},
        // A duty of 0.037 gives on-times under 1.5 us even at 25 kHz.
        EnvelopeCase{"OnTimeShortAtVinMax", 100, 3, 1, 90, 0.04143646408839779, 3.834407519947207e-05,
                     1.4925970173135282e-06, 0.42604527999413405, 0.42787781162987815, 1.213938905814939,
                     1.007599433541804, 0.1992974749771023, 3.3659745987943106, std::nullopt, std::nullopt,
                     {EnvelopeWarning::OnTimeBelowMinimumAtVinMax, EnvelopeWarning::NoFrequencyForRange}}),
    [](const testing::TestParamInfo<EnvelopeCase>& info) { return info.param.name; });

TEST(OperatingEnvelope, NoLowestVinWhenTheMinimumOffTimeFillsThePeriod)
{
    // At 1 / 1.2 us = 833 kHz and above no duty leaves 1.2 us off.
    EnvelopeDesign d = Designed(48, 36, 1.5);
    d.switchingFrequencyHz = 1 / 1.2e-6;
    EXPECT_FALSE(Envelope(d, {.vinMinV = 47}).vinMinForOffTimeV);
    d.switchingFrequencyHz = 800e3;
    EXPECT_TRUE(Envelope(d, {.vinMinV = 47}).vinMinForOffTimeV);
}

// The 21 points span Vin min to Vin max evenly, and each one's times and
// currents follow from its duty, over designs and ranges of every kind.
TEST(OperatingEnvelope, PointsFollowFromTheirDuty)
{
    struct Range {
        double vin, vled, iled, vinMin;
    };
    for (const Range r : {Range{48, 36, 1.5, 40}, Range{48, 36, 1.5, 30}, Range{24, 12, 0.35, 0.1},
                          Range{100, 3, 1, 3.3}, Range{90, 80, 3, 89.99}, Range{24, 12, 0.35, 24},
                          Range{12, 11.7, 1, 11.9}, Range{33.3, 7.7, 0.7, 11.1}, Range{48, 36, 1.5, 1}}) {
        SCOPED_TRACE(testing::Message() << r.vin << " V / " << r.vled << " V from " << r.vinMin << " V");
        const EnvelopeDesign d = Designed(r.vin, r.vled, r.iled);
        const OperatingEnvelope e = Envelope(d, {.vinMinV = r.vinMin});
        const double f = d.switchingFrequencyHz;
        const double step = (r.vin - r.vinMin) / 20;

        ASSERT_EQ(e.points.size(), 21u);
        EXPECT_EQ(e.points.front().vinV, r.vinMin);
        EXPECT_EQ(e.points.back().vinV, r.vin); // exactly, not a sum of steps
        for (std::size_t i = 0; i < e.points.size(); ++i) {
            const ledbuck::EnvelopePoint& p = e.points[i];
            SCOPED_TRACE(testing::Message() << "point " << i << " at " << p.vinV << " V");
            const double tolerance = 1e-12;
            EXPECT_NEAR(p.vinV, r.vinMin + static_cast<double>(i) * step, r.vin * tolerance);
            if (i > 0) {
                EXPECT_LE(p.duty, e.points[i - 1].duty); // the duty falls as Vin rises
            }
            EXPECT_NEAR(p.duty, (r.vled + 0.75) / (p.vinV + 0.5), tolerance);
            if (p.inDropout()) {
                // No switching cycle: none of its quantities exists.
                for (const auto& v : {p.onTimeS, p.offTimeS, p.rippleA, p.peakCurrentA, p.inductorRmsA,
                                      p.inputCapacitorRmsA})
                    EXPECT_FALSE(v);
                continue;
            }
            ASSERT_TRUE(p.onTimeS && p.offTimeS && p.rippleA && p.peakCurrentA && p.inductorRmsA);
            EXPECT_NEAR(*p.onTimeS * f, p.duty, tolerance);
            EXPECT_NEAR((*p.onTimeS + *p.offTimeS) * f, 1, tolerance); // one period
            EXPECT_NEAR(*p.rippleA * d.inductorH, r.vled * *p.offTimeS, std::abs(r.vled * *p.offTimeS) * tolerance);
            EXPECT_DOUBLE_EQ(*p.peakCurrentA - *p.rippleA / 2, r.iled);
            EXPECT_NEAR(*p.inductorRmsA * *p.inductorRmsA, r.iled * r.iled + *p.rippleA * *p.rippleA / 12,
                        *p.inductorRmsA * *p.inductorRmsA * tolerance);
            EXPECT_GE(*p.inductorRmsA, r.iled);
            EXPECT_EQ(p.inputCapacitorRmsA.has_value(), p.duty >= 0 && p.duty <= 1);
            if (p.inputCapacitorRmsA) {
                EXPECT_NEAR(*p.inputCapacitorRmsA, r.iled * std::sqrt(p.duty * (1 - p.duty)), r.iled * tolerance);
                // No point carries more than the summary's largest.
                ASSERT_TRUE(e.inputCapacitorRmsMaxA);
                EXPECT_LE(*p.inputCapacitorRmsA, *e.inputCapacitorRmsMaxA * (1 + tolerance));
            }
            // Nor more peak or RMS current than the summary's, at Vin max.
            EXPECT_LE(*p.peakCurrentA, e.peakCurrentMaxA);
            EXPECT_LE(*p.inductorRmsA, e.inductorRmsMaxA);
        }
    }
}

// The share of the inductor ripple that reaches the LEDs, with the output
// capacitor (and its ESR) beside the string's dynamic resistance.
TEST(OperatingEnvelope, LedRippleSplitsBetweenCapacitorAndString)
{
    struct Row {
        const char* name;
        double rD, esr, expected; // ohms, ohms, amperes peak-to-peak
    };
    // 0.705 A of ripple at 48 V; 220 uF at 181.89 kHz is 3.98 milliohms.
    const Row rows[] = {
        {"NoEsr", 2, 0, 0.0014022926785189581},
        {"WithEsr", 2, 0.05, 0.01725305097461122},
        {"StringBelowCapacitor", 0.001, 0, 0.683864828330054},
        {"EsrDominates", 0.1, 10, 0.6981673258239928},
    };
    const EnvelopeDesign d = Designed(48, 36, 1.5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const OperatingEnvelope e = Envelope(d, {.vinMinV = 40, .ledDynamicResistanceOhm = row.rD, .coutEsrOhm = row.esr});
        ExpectClose(e.ledRippleA, row.expected, "ledRippleA");
        ASSERT_TRUE(e.ledRippleA);
        EXPECT_LT(*e.ledRippleA, e.rippleAtVinMaxA);
    }
    // The ESR alone, without r_D, gives no LED ripple.
    EXPECT_FALSE(Envelope(d, {.vinMinV = 40, .coutEsrOhm = 0.05}).ledRippleA);
}

// The LED current from the sense threshold and the E96 resistor, each at
// either end of its tolerance.
TEST(OperatingEnvelope, LedCurrentRangeFromBothTolerances)
{
    struct Row {
        const char* name;
        std::optional<double> resistorPercent, thresholdPercent;
        std::optional<double> min, max;
    };
    // 0.165 ohm: 1.515 A nominal.
    const Row rows[] = {
        {"OneAndThree", 1, 3, 1.455145514551455, 1.5763697581879401},
        {"Exact", 0, 0, 1.5151515151515151, 1.5151515151515151},
        {"Widest", 50, 50, 0.5050505050505051, 4.545454545454545},
        {"ResistorOnly", 1, std::nullopt, std::nullopt, std::nullopt},
        {"ThresholdOnly", std::nullopt, 3, std::nullopt, std::nullopt},
    };
    const EnvelopeDesign d = Designed(48, 36, 1.5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const OperatingEnvelope e = Envelope(d, {.vinMinV = 40,
                                                 .senseResistorTolerancePercent = row.resistorPercent,
                                                 .senseThresholdTolerancePercent = row.thresholdPercent});
        ExpectClose(e.ledCurrentMinA, row.min, "ledCurrentMinA");
        ExpectClose(e.ledCurrentMaxA, row.max, "ledCurrentMaxA");
    }
}

TEST(OperatingEnvelope, RejectsInputsOutOfRange)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        EnvelopeInputs inputs;
        EnvelopeError error;
    };
    const Row rows[] = {
        {"VinMinZero", {.vinMinV = 0}, EnvelopeError::VinMin},
        {"VinMinNegative", {.vinMinV = -40}, EnvelopeError::VinMin},
        {"VinMinAboveVinMax", {.vinMinV = 48.000001}, EnvelopeError::VinMin},
        {"VinMinNaN", {.vinMinV = nan}, EnvelopeError::VinMin},
        {"VinMinEqualsVinMax", {.vinMinV = 48}, EnvelopeError::None},
        {"VinMinTiny", {.vinMinV = 1e-300}, EnvelopeError::None},
        {"RdZero", {.vinMinV = 40, .ledDynamicResistanceOhm = 0}, EnvelopeError::LedDynamicResistance},
        {"RdNegative", {.vinMinV = 40, .ledDynamicResistanceOhm = -1}, EnvelopeError::LedDynamicResistance},
        {"RdInfinite", {.vinMinV = 40, .ledDynamicResistanceOhm = inf}, EnvelopeError::LedDynamicResistance},
        {"EsrNegative", {.vinMinV = 40, .coutEsrOhm = -0.01}, EnvelopeError::CoutEsr},
        {"EsrNaN", {.vinMinV = 40, .coutEsrOhm = nan}, EnvelopeError::CoutEsr},
        {"EsrZero", {.vinMinV = 40, .coutEsrOhm = 0}, EnvelopeError::None},
        {"ResistorToleranceNegative", {.vinMinV = 40, .senseResistorTolerancePercent = -1},
         EnvelopeError::SenseResistorTolerance},
        {"ResistorToleranceAbove50", {.vinMinV = 40, .senseResistorTolerancePercent = 50.5},
         EnvelopeError::SenseResistorTolerance},
        {"ThresholdToleranceNaN", {.vinMinV = 40, .senseThresholdTolerancePercent = nan},
         EnvelopeError::SenseThresholdTolerance},
        {"ThresholdToleranceAbove50", {.vinMinV = 40, .senseThresholdTolerancePercent = 51},
         EnvelopeError::SenseThresholdTolerance},
        {"TolerancesAtTheirEnds", {.vinMinV = 40, .senseResistorTolerancePercent = 0,
                                   .senseThresholdTolerancePercent = 50}, EnvelopeError::None},
    };
    const EnvelopeDesign d = Designed(48, 36, 1.5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const EnvelopeResult r = ComputeOperatingEnvelope(d, row.inputs);
        EXPECT_EQ(r.error, row.error);
        EXPECT_EQ(r.envelope.has_value(), row.error == EnvelopeError::None);
        EXPECT_FALSE(ledbuck::EnvelopeErrorText(r.error).empty());
    }

    // A design without a frequency or parts to work with has no envelope.
    EnvelopeDesign broken = d;
    broken.inductorH = 0;
    EXPECT_EQ(ComputeOperatingEnvelope(broken, {.vinMinV = 40}).error, EnvelopeError::Design);
}

// Every result has one name and reads its own member.
TEST(OperatingEnvelope, NamesEveryResultOnce)
{
    const OperatingEnvelope e = Envelope(Designed(48, 36, 1.5),
                                         {.vinMinV = 40, .ledDynamicResistanceOhm = 2,
                                          .senseResistorTolerancePercent = 1, .senseThresholdTolerancePercent = 3});
    std::vector<std::string_view> keys, names;
    std::vector<double> values;
    for (const auto& f : ledbuck::kEnvelopeSummaryFields) {
        keys.push_back(f.key);
        names.push_back(f.name);
        ASSERT_TRUE(f.value(e)) << f.key;
        values.push_back(*f.value(e));
    }
    const std::vector<double> expected = {
        e.dutyAtVinMin, e.dutyAtVinMax, e.onTimeAtVinMaxS, *e.offTimeAtVinMinS, *e.rippleAtVinMinA,
        e.rippleAtVinMaxA, e.peakCurrentMaxA, e.inductorRmsMaxA, *e.inputCapacitorRmsMaxA,
        *e.vinMinForOffTimeV, *e.rangeFrequencyHz, *e.rangeInductorE12H, *e.ledRippleA, *e.ledCurrentMinA,
        *e.ledCurrentMaxA, e.switchingFrequencyHz, e.inductorH};
    EXPECT_EQ(values, expected);

    const ledbuck::EnvelopePoint& p = e.points[3];
    std::vector<double> pointValues;
    for (const auto& f : ledbuck::kEnvelopePointFields) {
        keys.push_back(f.key);
        names.push_back(f.name);
        pointValues.push_back(f.value(p).value_or(-1));
    }
    EXPECT_EQ(pointValues, (std::vector<double>{p.vinV, p.duty, *p.onTimeS, *p.offTimeS, *p.rippleA, *p.peakCurrentA,
                                                *p.inductorRmsA, *p.inputCapacitorRmsA}));
    for (auto* list : {&keys, &names}) {
        std::sort(list->begin(), list->end());
        EXPECT_EQ(std::adjacent_find(list->begin(), list->end()), list->end());
    }
}

// Deep in dropout (the worked example from 1 V) the envelope holds no
// negative time or current anywhere: the points below about 36.25 V keep
// their voltage and duty only, and so does the summary at Vin min.
TEST(OperatingEnvelope, DropoutPointsHoldNoCycle)
{
    const OperatingEnvelope e = Envelope(Designed(48, 36, 1.5), {.vinMinV = 1});
    EXPECT_FALSE(e.offTimeAtVinMinS);
    EXPECT_FALSE(e.rippleAtVinMinA);
    EXPECT_EQ(e.warnings, (std::vector<EnvelopeWarning>{EnvelopeWarning::DropoutAtVinMin,
                                                        EnvelopeWarning::NoFrequencyForRange}));
    std::size_t dropout = 0;
    for (const ledbuck::EnvelopePoint& p : e.points) {
        SCOPED_TRACE(p.vinV);
        dropout += p.inDropout() ? 1 : 0;
        for (const auto& f : ledbuck::kEnvelopePointFields)
            if (const std::optional<double> v = f.value(p)) {
                EXPECT_GE(*v, 0) << f.key;
            } else {
                EXPECT_TRUE(p.inDropout()) << f.key;
            }
    }
    EXPECT_EQ(dropout, 16u); // 1 V + 15 steps of 2.35 V stay below 36.25 V
    for (const auto& f : ledbuck::kEnvelopeSummaryFields)
        if (const std::optional<double> v = f.value(e)) {
            EXPECT_GE(*v, 0) << f.key;
        }
}

// A design that does not step down at its own Vin max has no envelope.
TEST(OperatingEnvelope, RefusesADesignInDropoutAtItsVinMax)
{
    EnvelopeDesign d = Designed(48, 36, 1.5);
    d.vledV = 48;
    EXPECT_EQ(ledbuck::ComputeOperatingEnvelope(d, {.vinMinV = 40}).error, ledbuck::EnvelopeError::Design);
}

// Between the two ends both minimum times hold; the shading of the window
// starts where they fail.
TEST(OperatingEnvelope, RegulatingIntervalMeetsTheMinimumTimesAtItsEnds)
{
    const EnvelopeDesign d = Designed(100, 3, 1); // narrow on-time
    const ledbuck::VinInterval v = ledbuck::RegulatingVinInterval(d);
    const ledbuck::EnvelopePoint low = ledbuck::EnvelopePointAt(d, v.low);
    const ledbuck::EnvelopePoint high = ledbuck::EnvelopePointAt(d, v.high);
    EXPECT_NEAR(*low.offTimeS, 1.2e-6, 1e-18);
    EXPECT_NEAR(*high.onTimeS, 1.5e-6, 1e-18);
    EXPECT_LT(v.low, v.high);
    EXPECT_LT(v.high, 100); // 100 V is past it
    EXPECT_EQ(v.low, Envelope(d, {.vinMinV = 50}).vinMinForOffTimeV);

    EnvelopeDesign fast = d;
    fast.switchingFrequencyHz = 1e6; // the minimum off-time fills the period
    EXPECT_GT(ledbuck::RegulatingVinInterval(fast).low, ledbuck::RegulatingVinInterval(fast).high);
}

} // namespace
