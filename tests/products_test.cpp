// Each row of the product registry reaches the calculation: its limits
// decide the rules at their edges, each rule gives the row's own message,
// and its switch timing decides the frequency search.
#include "design.h"
#include "products.h"
#include "run_calculation.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using ledbuck::DesignOutcome;
using ledbuck::DimmingInput;
using ledbuck::ProductWindow;

// The parameter is a pointer to a registry row, so each test runs once per product and reads its
// expected limits, messages and timing from that same row.
class ProductRowTest : public testing::TestWithParam<const ProductWindow*> {};

// Passes numbers straight to the calculation, so a limit can be tested to the last bit of a
// double; the message test below goes through RunCalculation with typed text instead.
ledbuck::Design Designed(const ProductWindow& p, double vin, double vled, double iled, DimmingInput dimming)
{
    return ledbuck::DesignFor(p, {vin, vled, iled, dimming});
}

TEST_P(ProductRowTest, LimitsDecideTheRulesAtTheirEdges)
{
    const ProductWindow& p = *GetParam();
    const double vMax = p.limits.maxInputVolts;
    const double fMax = p.limits.maxDimmingKilohertz;
    EXPECT_EQ(Designed(p, vMax, 12, 1, DimmingInput::Empty()).outcome, DesignOutcome::Completed);
    // The next double above the limit must already be refused, which makes the limit itself
    // inclusive. The second argument of nextafter only gives the direction, so the limit has to be
    // positive.
    EXPECT_EQ(Designed(p, std::nextafter(vMax, 2 * vMax), 12, 1, DimmingInput::Empty()).outcome,
              DesignOutcome::InputVoltageTooHigh);
    EXPECT_EQ(Designed(p, 24, 12, 1, DimmingInput::Number(fMax)).outcome, DesignOutcome::Completed);
    EXPECT_EQ(Designed(p, 24, 12, 1, DimmingInput::Number(std::nextafter(fMax, 2 * fMax))).outcome,
              DesignOutcome::DimmingTooHigh);
}

TEST_P(ProductRowTest, EachRuleShowsTheRowsOwnMessage)
{
    const ProductWindow& p = *GetParam();
    struct Row {
        std::array<std::string, 4> texts;
        std::string_view message;
    };
    // A whole unit above the limit survives the conversion to text, where a nextafter step would
    // be rounded away.
    const std::string aboveVin = std::to_string(p.limits.maxInputVolts + 1);
    const std::string aboveDimming = std::to_string(p.limits.maxDimmingKilohertz + 1);
    // Each row breaks one rule. The last has a negative LED voltage: with the duty as (Vled +
    // 0.75) / (Vin + 0.5), -5 V from 12 V gives -0.34, hence an off-time of 1.34 periods.
    for (const Row& row : {Row{{aboveVin, "12", "1", ""}, p.inputVoltageTooHigh},
                           Row{{"12", "24", "1", ""}, p.notStepDown},
                           Row{{"24", "12", "0.35", aboveDimming}, p.dimmingTooHigh},
                           Row{{"12", "-5", "1", ""}, p.offTimeTooLong}}) {
        SCOPED_TRACE(row.texts[0] + " " + row.texts[1] + " " + row.texts[3]);
        // A new clock and new variables for each row keep one run from affecting the next.
        SequenceClock clock = TwoSecondClock();
        ledbuck::DesignVariables dv;
        const ledbuck::RunResult r =
            ledbuck::RunCalculation(p, {row.texts[0], row.texts[1], row.texts[2], row.texts[3]}, clock, dv);
        EXPECT_EQ(r.end, ledbuck::RunEnd::RuleMessage);
        EXPECT_EQ(r.message, row.message);
        // Without this, a row with an empty message would match a run that gave none.
        EXPECT_FALSE(row.message.empty());
    }
}

// The accepted frequency is the highest of the row's band that meets both of
// its minimum times, and the one reported the row's step below it.
TEST_P(ProductRowTest, TimingDecidesTheFrequency)
{
    const ProductWindow& p = *GetParam();
    const ledbuck::SwitchTiming& t = p.timing;
    const ledbuck::Design d = Designed(p, 48, 36, 1.5, DimmingInput::Number(0.2));
    ASSERT_TRUE(d.acceptedFrequencyHz);
    const double f = *d.acceptedFrequencyHz;
    EXPECT_LE(f, t.highestFrequencyHz);
    EXPECT_GE(f, t.lowestFrequencyHz);
    EXPECT_TRUE(t.Meets(d.onTimeS, d.offTimeS));
    // One hertz more must break a minimum time, so this design has to be limited by its times and
    // not by the top of the band. With a duty of 36.75 / 48.5 and a 1.2 us minimum off-time,
    // 201890 Hz just passes and 201891 Hz fails.
    EXPECT_FALSE(t.Meets(d.dutyCycle / (f + 1), 1 / (f + 1) - d.dutyCycle / (f + 1)));
    EXPECT_EQ(d.switchingFrequencyHz, f - t.reportedBelowAcceptedHz);
}

INSTANTIATE_TEST_SUITE_P(Registry, ProductRowTest,
                         testing::ValuesIn([] {
                             std::vector<const ProductWindow*> rows;
                             // Bound by reference, since the address of a copy would dangle once
                             // the loop ends.
                             for (const ProductWindow& p : ledbuck::ProductWindows())
                                 rows.push_back(&p);
                             return rows;
                         }()),
                         [](const testing::TestParamInfo<const ProductWindow*>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, which binds each row's windowName.
                             std::string name(info.param->windowName);
                             return name;
                         });

// Names, windows and schematics are the rows' own; the products' list for
// messages names each once.
TEST(ProductRegistry, RowsAreDistinctAndListed)
{
    std::set<std::string_view> names, windows, schematics;
    for (const ProductWindow& p : ledbuck::ProductWindows()) {
        EXPECT_TRUE(names.insert(p.product).second) << p.product;
        EXPECT_TRUE(windows.insert(p.windowName).second) << p.windowName;
        EXPECT_TRUE(schematics.insert(p.schematic).second) << p.schematic;
        // Compares addresses: the lookup must return the registry's own row, not an equal copy.
        EXPECT_EQ(ledbuck::FindProductWindow(p.product), &p);
        EXPECT_NE(ledbuck::ProductNamesText().find(p.product), std::string::npos);
    }
    // The argument is put on both sides of each name. The text is spelled out in full, so a change
    // to the registry's products must be made here too.
    EXPECT_EQ(ledbuck::ProductNamesText("\""), "\"RQ4860\" or \"RQ4870/RQ4871\"");
}

} // namespace
