/*
 * Checks how four inputs become a completed design, and that writing a design into a
 * DesignVariables record leaves the same bits as CalculateDesign working on that record directly.
 * Table-driven tests feed numbers to DesignFor and texts to DesignFromTexts and compare the
 * results with worked examples. The record tests start both sides from the same Sentinels values,
 * so a field that one side writes and the other leaves alone shows up as a difference. The
 * remaining tests hold the field tables to distinct names and to a fixed order of components.
 */
#include "design.h"
#include "design_fields.h"

#include "window_products.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

using namespace ledbuck;

const DimmingInput kEmpty = DimmingInput::Empty();
// Takes kilohertz while the design holds hertz: kHz(0.2) is expected back as 200 and kHz(20) as
// 20000.
DimmingInput kHz(double v) { return DimmingInput::Number(v); }

// The quantities of a completed design that the worked examples give.
struct Quantities {
    double acceptedHz; // 0: none accepted
    double fswKhz, inductanceUh, dutyMin, fdimHz, sensePowerW, peakA, voltageV, diodeA, coutUf;
};

struct DesignCase {
    const char* name;
    // A function, called in the test body. The test compares the address of the returned object
    // with the design's product, so the function has to return the same object on each call.
    const ProductWindow& (*product)();
    DesignTargets targets;
    DesignOutcome outcome;
    FailedStep failed;
    // Empty for rows that do not complete; the test then stops after the outcome, the failed step
    // and the product.
    std::optional<Quantities> q;
};

std::ostream& operator<<(std::ostream& os, const DesignCase& c) { return os << c.name; }

class DesignForTest : public testing::TestWithParam<DesignCase> {};

TEST_P(DesignForTest, GivesOutcomeAndQuantities)
{
    const DesignCase& c = GetParam();
    const Design d = DesignFor(c.product(), c.targets);
    // Fatal, because the quantities below mean nothing when the design ended another way.
    ASSERT_EQ(d.outcome, c.outcome);
    EXPECT_EQ(d.failedStep, c.failed);
    EXPECT_EQ(d.product, &c.product());
    if (!c.q)
        return;
    const Quantities& q = *c.q;
    if (q.acceptedHz > 0) {
        EXPECT_EQ(d.acceptedFrequencyHz, q.acceptedHz);
        // The design switches 20000 Hz below the accepted frequency: 201890 gives 181890 Hz, which
        // is the 181.89 kHz of that row. The on-time is still taken from the accepted frequency,
        // not from the lowered one.
        EXPECT_EQ(d.switchingFrequencyHz, q.acceptedHz - 20000);
        EXPECT_EQ(d.onTimeS, d.dutyCycle / q.acceptedHz) << "the times of the accepted frequency";
    } else {
        EXPECT_FALSE(d.acceptedFrequencyHz);
        // With no accepted frequency three nearby values apply: 24999 Hz is stored, 25 kHz is
        // shown and the on-time is calculated at 25000 Hz. Merging them into one would break this
        // row.
        EXPECT_EQ(d.switchingFrequencyHz, 24999);
        EXPECT_EQ(d.onTimeS, d.dutyCycle / 25000);
    }
    EXPECT_EQ(d.switchingFrequencyKhz, q.fswKhz);
    EXPECT_EQ(d.inductanceUh, q.inductanceUh);
    EXPECT_EQ(d.minimumDutyShownPercent, q.dutyMin);
    EXPECT_EQ(d.dimmingFrequencyHz, q.fdimHz);
    EXPECT_EQ(d.sensePowerShownW, q.sensePowerW);
    EXPECT_EQ(d.peakCurrentA, q.peakA);
    // Compared exactly, so the rating has to keep the unrounded product: a peak of 0.4375 A gives
    // 0.525 A.
    EXPECT_EQ(d.inductorCurrentRatingA, q.peakA * 1.2);
    EXPECT_EQ(d.diodeVoltageRatingV, q.voltageV);
    EXPECT_EQ(d.mosfetVoltageRatingV, q.voltageV);
    EXPECT_EQ(d.diodeCurrentRatingA, q.diodeA);
    EXPECT_EQ(d.outputCapacitanceUf, q.coutUf);
    EXPECT_EQ(d.outputCapacitanceF, q.coutUf / 1e6);
    // Full precision beside the shown value.
    EXPECT_EQ(d.senseResistanceOhm, 0.25 / c.targets.iled);
    // The expected inductances are whole microhenries, so the full-precision value may differ from
    // them by up to half of one.
    EXPECT_NEAR(d.inductanceH * 1e6, q.inductanceUh, 0.5);
    EXPECT_EQ(d.sensePowerW, c.targets.iled * 0.25 * d.dutyCycle);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, DesignForTest,
    testing::Values(
        DesignCase{"Typical", Main01, {24, 12, 0.35, kEmpty}, DesignOutcome::Completed, FailedStep::None,
                   Quantities{250000, 230, 132, 1, 0.2, 0.046, 0.4375, 40, 3, 47}},
        DesignCase{"TypicalWithoutMosfet", Main02, {24, 12, 0.35, kEmpty}, DesignOutcome::Completed,
                   FailedStep::None, Quantities{250000, 230, 132, 1, 0.2, 0.046, 0.4375, 40, 3, 47}},
        DesignCase{"OffTimeDecides", Main01, {48, 36, 1.5, kHz(0.2)}, DesignOutcome::Completed, FailedStep::None,
                   Quantities{201890, 181.89, 58, 1, 200, 0.284, 1.875, 60, 3, 220}},
        DesignCase{"Dimming20kHz", Main02, {90, 80, 3, kHz(20)}, DesignOutcome::Completed, FailedStep::None,
                   Quantities{89779, 69.78, 64, 3.6, 20000, 0.669, 3.75, 100, 6, 470}},
        DesignCase{"NoFrequencyQualifies", Main01, {100, 3, 1, kEmpty}, DesignOutcome::Completed,
                   FailedStep::None, Quantities{0, 25, 231, 1, 0.2, 0.009, 1.25, 100, 3, 100}},
        DesignCase{"InputVoltageTooHigh", Main01, {100.0000001, 12, 1, kEmpty}, DesignOutcome::InputVoltageTooHigh,
                   FailedStep::None, std::nullopt},
        DesignCase{"NotStepDown", Main02, {12, 11.75, 1, kEmpty}, DesignOutcome::NotStepDown, FailedStep::None,
                   std::nullopt},
        DesignCase{"DimmingTooHigh", Main01, {24, 12, 0.35, kHz(20.5)}, DesignOutcome::DimmingTooHigh,
                   FailedStep::None, std::nullopt},
        DesignCase{"OffTimeTooLong", Main01, {12, -5, 1, kEmpty}, DesignOutcome::OffTimeTooLong, FailedStep::None,
                   std::nullopt},
        DesignCase{"ZeroCurrentFails", Main02, {24, 12, 0, kEmpty}, DesignOutcome::Failed, FailedStep::Inductance,
                   std::nullopt},
        DesignCase{"DimmingNotANumber", Main01, {24, 12, 1, DimmingInput::NotANumber()}, DesignOutcome::Failed,
                   FailedStep::DimmingText, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignFor, BandEdgesGiveTheirRatings)
{
    // Neighbouring rows straddle the edges, and the upper edge belongs to the lower band: 30 V
    // still gives a 40 V rating while 31 V gives 60 V, and 0.5 A gives 47 while 0.50001 A gives
    // 100. The last three rows do the same for the diode current, which goes from 3 to 6 between
    // 2.08 A and 2.0808 A.
    struct Row {
        double vin, iled, voltage, diodeCurrent, cout;
    } rows[] = {
        {30, 0.5, 40, 3, 47}, {31, 0.50001, 60, 3, 100}, {50, 1, 60, 3, 100}, {51, 1.00001, 100, 3, 220},
        {90, 2.00002, 100, 3, 470}, {24, 2.08, 40, 3, 470}, {24, 2.0808, 40, 6, 470}, {24, 3.6808, 40, 10, 470},
    };
    for (const Row& r : rows) {
        const Design d = DesignFor(Main01(), {r.vin, 3, r.iled, kEmpty});
        ASSERT_TRUE(d.completed()) << r.vin << " " << r.iled;
        EXPECT_EQ(d.diodeVoltageRatingV, r.voltage) << r.vin;
        EXPECT_EQ(d.diodeCurrentRatingA, r.diodeCurrent) << r.iled;
        EXPECT_EQ(d.outputCapacitanceUf, r.cout) << r.iled;
    }
}

struct TextCase {
    const char* name;
    // In the order of the boxes: input voltage, LED voltage, LED current, dimming.
    std::array<std::string_view, 4> texts;
    // The box whose text stopped the conversion, or nothing when no text did.
    std::optional<InputBox> unconverted;
    // Counts the targets converted before the stop. The dimming text is not counted, so 3 is the
    // highest value even when all four texts are good.
    int converted;
    DesignOutcome outcome;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class DesignFromTextsTest : public testing::TestWithParam<TextCase> {};

TEST_P(DesignFromTextsTest, ConvertsAsTheInputBoxesDo)
{
    const TextCase& c = GetParam();
    const Design d = DesignFromTexts(Main01(), c.texts);
    EXPECT_EQ(d.unconverted, c.unconverted);
    EXPECT_EQ(d.convertedTargets, c.converted);
    EXPECT_EQ(d.outcome, c.outcome);
}

// An empty fourth text is accepted but a blank one fails. The last row fixes an order: 150 V
// breaks the voltage rule before the dimming text is looked at, so "abc" is not reported there.
INSTANTIATE_TEST_SUITE_P(
    Texts, DesignFromTextsTest,
    testing::Values(TextCase{"AllConvert", {"24", "12", "0.35", ""}, std::nullopt, 3, DesignOutcome::Completed},
                    TextCase{"ExponentForm", {"1e2", "12", "1", "0.2"}, std::nullopt, 3, DesignOutcome::Completed},
                    TextCase{"FirstEmpty", {"", "12", "0.35", ""}, InputBox::Text1, 0, DesignOutcome::Failed},
                    TextCase{"SecondBlank", {"24", " ", "0.35", ""}, InputBox::Text2, 1, DesignOutcome::Failed},
                    TextCase{"ThirdWord", {"24", "12", "abc", ""}, InputBox::Text3, 2, DesignOutcome::Failed},
                    TextCase{"DimmingWord", {"24", "12", "0.35", "abc"}, InputBox::Text4, 3, DesignOutcome::Failed},
                    TextCase{"DimmingBlankIsNotEmpty", {"24", "12", "0.35", " "}, InputBox::Text4, 3,
                             DesignOutcome::Failed},
                    TextCase{"RuleBeforeDimmingWord", {"150", "12", "1", "abc"}, std::nullopt, 3,
                             DesignOutcome::InputVoltageTooHigh}),
    [](const auto& info) { return std::string(info.param.name); });

// A record that has seen other designs: every field a value of its own.
DesignVariables Sentinels()
{
    DesignVariables dv;
    // Counts up by one per field, from 1000.5 in Fsw to 1016.5 in WindowExpanded, so swapped
    // fields are noticed as well as untouched ones. A field added to the record belongs in this
    // list too.
    double v = 1000.5;
    for (double* f : {&dv.Fsw, &dv.Inductance, &dv.DutyMin, &dv.Vin, &dv.Vled, &dv.Iled, &dv.Fdim, &dv.Ton,
                      &dv.Toff, &dv.Ripple, &dv.Duty, &dv.DiodeVRating, &dv.DiodeIRating, &dv.MosfetVRating,
                      &dv.SensePower, &dv.Cout, &dv.WindowExpanded})
        *f = v++;
    return dv;
}

// Bits compared, so that NaNs left by a failed step compare too.
bool SameBits(const DesignVariables& a, const DesignVariables& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The record a run writes from the design is the one that calculating in
// place on the program's record leaves, for every way a calculation ends.
TEST(WriteDesignRecord, LeavesTheRecordAsCalculatingInPlaceDoes)
{
    // The rows below include extremes that leave the double range on the way: 0.25 / 1e-310 is
    // infinite, and -1e306 kHz is -1e309 Hz.
    const double kMax = std::numeric_limits<double>::max();
    const struct {
        double vin, vled, iled;
        DimmingInput dimming;
    } rows[] = {
        {24, 12, 0.35, kEmpty}, {48, 36, 1.5, kHz(0.2)},     {150, 12, 1, kEmpty},   {12, 11.75, 1, kEmpty},
        {-0.5, 12, 1, kEmpty},  {24, 12, 1, DimmingInput::NotANumber()},              {24, 12, 1, kHz(25)},
        {24, 12, 1, kHz(-1e306)}, {24, 12, 0, kEmpty},       {24, 12, 1e-310, kEmpty}, {12, -5, 1, kEmpty},
        {24, -0.75, kMax, kEmpty}, {100, 3, 1, kEmpty},      {24, 12, 1e300, kEmpty},
    };
    for (const auto& r : rows) {
        // The reference side: inputs are put into a sentinel record and calculated there, so
        // fields that an early end never reaches keep their sentinels.
        DesignVariables inPlace = Sentinels();
        inPlace.Vin = r.vin;
        inPlace.Vled = r.vled;
        inPlace.Iled = r.iled;
        const DesignOutcome expected = CalculateDesign(Main01(), inPlace, r.dimming);

        DesignVariables written = Sentinels();
        const Design d = DesignFor(Main01(), {r.vin, r.vled, r.iled, r.dimming});
        WriteDesignRecord(d, written);
        EXPECT_EQ(d.outcome, expected) << r.vin << " " << r.vled << " " << r.iled;
        EXPECT_TRUE(SameBits(written, inPlace)) << r.vin << " " << r.vled << " " << r.iled;
    }
}

// Texts that do not convert write the ones before them and nothing else.
TEST(WriteDesignRecord, UnconvertedTextKeepsTheRestOfTheRecord)
{
    DesignVariables dv = Sentinels();
    const DesignVariables before = dv;
    // "abc" stops the conversion, so the "1" after it is not written although it is a number. Vin
    // goes from 1003.5 to 36 and Iled stays at 1005.5.
    WriteDesignRecord(DesignFromTexts(Main01(), {"36", "abc", "1", ""}), dv);
    DesignVariables expected = before;
    expected.Vin = 36;
    EXPECT_TRUE(SameBits(dv, expected));
}

TEST(WriteDesignRecord, RandomDesignsMatchCalculatingInPlace)
{
    // The fixed seed repeats the same inputs on each run with a given standard library. The ranges
    // reach past the limits, such as 105 V and 22 kHz, so rejected designs are compared as well.
    std::mt19937_64 rng(4860);
    std::uniform_real_distribution<double> vin(-5, 105), share(-0.2, 1.05), iled(-0.5, 10), dim(-1, 22);
    for (int n = 0; n < 2000; ++n) {
        const double v = vin(rng);
        // Braced initialisers are evaluated from left to right, which keeps the order of the draws
        // fixed. Each third design has empty dimming and draws no dimming number.
        const DesignTargets t{v, v * share(rng), iled(rng), n % 3 == 0 ? kEmpty : kHz(dim(rng))};
        DesignVariables inPlace = Sentinels();
        inPlace.Vin = t.vin;
        inPlace.Vled = t.vled;
        inPlace.Iled = t.iled;
        CalculateDesign(Main01(), inPlace, t.dimming);
        DesignVariables written = Sentinels();
        // Main02 here against Main01 above: the record must not depend on the product, so the
        // MOSFET rating has to be written even for the product that has no such field.
        WriteDesignRecord(DesignFor(Main02(), t), written);
        ASSERT_TRUE(SameBits(written, inPlace)) << t.vin << " " << t.vled << " " << t.iled;
    }
}

// Every name is one a reader can tell apart, in both languages, and a
// product without a MOSFET has no MOSFET field.
TEST(DesignFields, NamesAreGivenAndDistinct)
{
    // Both tables go into the same two sets, so a target may not share a name with a design field
    // either. insert() reports false in second for a name already there.
    std::set<std::string_view> chinese, english;
    for (const DesignField& f : kDesignFields) {
        EXPECT_FALSE(f.englishName.empty()) << f.key;
        EXPECT_FALSE(f.name.empty()) << f.key;
        EXPECT_TRUE(english.insert(f.englishName).second) << f.englishName;
        EXPECT_TRUE(chinese.insert(f.name).second) << f.name;
    }
    for (const TargetField& t : kTargetFields) {
        EXPECT_TRUE(english.insert(t.englishName).second) << t.englishName;
        EXPECT_TRUE(chinese.insert(t.name).second) << t.name;
    }
    EXPECT_TRUE(HasField(Main01(), FieldOf("mosfetVoltageRating")));
    EXPECT_FALSE(HasField(Main02(), FieldOf("mosfetVoltageRating")));
    for (const DesignField& f : kDesignFields) {
        EXPECT_EQ(HasField(Main02(), f), f.component != Component::Mosfet) << f.key;
    }
}

TEST(DesignFields, SignalPathKeepsComponentsTogetherInTheirOrder)
{
    // Components that never decrease along the path also mean that the fields of one component
    // stand next to each other.
    const auto path = FieldsBySignalPath();
    for (std::size_t i = 1; i < path.size(); ++i)
        EXPECT_LE(path[i - 1]->component, path[i]->component) << path[i]->key;
    EXPECT_EQ(path.front()->key, "diodeVoltageRating");
    EXPECT_EQ(path.back()->key, "outputCapacitance");
}

} // namespace
