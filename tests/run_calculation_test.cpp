/*
 * Runs the calculation from four input texts to its shown result and checks each way it can end:
 * completed, stopped by a rule's message, stopped silently, or failed while a caption was being
 * made. Each test gives a RunLog its texts, runs it with a fake clock and a DesignVariables, then
 * reads back captions, record lines, messages and enlargements. The DesignVariables carries state
 * from run to run: its WindowExpanded flag decides whether a completed run enlarges the window, so
 * tests that need a fresh window use a fresh one.
 */
#include "run_calculation.h"

#include "fake_clock.h"
#include "window_products.h"
#include "worked_examples.h"
#include "run_log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ledbuck;
using Captions = std::vector<std::pair<std::string, std::string>>;

// Replaces each label by its name, so a failure prints readable text, and keeps the writing order,
// which the comparisons rely on.
Captions NamedCaptions(const RunLog& view)
{
    Captions out;
    for (const auto& [label, caption] : view.captionWrites())
        out.emplace_back(std::string(ResultLabelName(label)), caption);
    return out;
}

// Gives the first caption written to the label. RunLog keeps captions over several runs, so this
// suits a view that has run once. The placeholder differs from any expected caption and shows up
// in the failure text.
std::string Caption(const RunLog& view, const std::string& name)
{
    for (const auto& [n, c] : NamedCaptions(view))
        if (n == name)
            return c;
    return "<not written>";
}

class FirstCompletedRunTest : public testing::TestWithParam<examples::WorkedExample> {};

TEST_P(FirstCompletedRunTest, WritesLabelsRecordAndEnlargesWindow)
{
    const examples::WorkedExample& worked = GetParam();
    RunLog view({worked.texts[0], worked.texts[1], worked.texts[2], worked.texts[3]});
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    const RunResult report = view.Run(clock, dv, Main01());

    EXPECT_EQ(report.end, RunEnd::Completed);
    EXPECT_EQ(report.outcome, DesignOutcome::Completed);
    EXPECT_EQ(NamedCaptions(view), examples::LabelledCaptions(worked));
    EXPECT_EQ(view.records(), std::vector<std::string>(worked.record.begin(), worked.record.end()));
    EXPECT_EQ(view.enlargements(), 1);
    // RunLog puts the last record line in view: ten lines give index 9.
    EXPECT_EQ(view.topIndex(), 9);
    EXPECT_TRUE(view.messages().empty());
    // A completed run reads the clock twice, while a run stopped by a rule does not read it at
    // all.
    EXPECT_EQ(clock.reads(), 2u);
    EXPECT_EQ(dv.WindowExpanded, 1);
}

INSTANTIATE_TEST_SUITE_P(Worked, FirstCompletedRunTest, testing::ValuesIn(examples::kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
    const char* name;
    std::array<std::string, 4> texts;
    std::vector<std::pair<std::string, std::string>> captions; // a selection
};

// GoogleTest prints a parameter through this operator, so failures name the case.
std::ostream& operator<<(std::ostream& os, const LabelCase& c) { return os << c.name; }

class RunLabelsTest : public testing::TestWithParam<LabelCase> {};

TEST_P(RunLabelsTest, WritesTheseCaptions)
{
    const LabelCase& c = GetParam();
    RunLog view(c.texts);
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    ASSERT_EQ(view.Run(clock, dv, Main01()).end, RunEnd::Completed);
    // Counts are asserted before the selected captions are looked up, so a missing or extra
    // caption fails even if the case does not list it.
    ASSERT_EQ(view.captionWrites().size(), 13u);
    ASSERT_EQ(view.records().size(), 10u);
    for (const auto& [label, caption] : c.captions)
        EXPECT_EQ(Caption(view, label), caption) << label;
}

// The figures can be followed by hand. At 0.00001 A the sense resistor is 0.25 / 0.00001 = 25000
// ohm, the peak 1.25 times the current, 1.25E-05 A, and the inductor rating 1.2 times the peak,
// 1.5E-05 A. Voltage ratings step up to the next size: 30.5 V gets 40 V, 48 V gets 60 V. The
// output capacitor changes just above 2 A: 2.000005 A still gets 220uF, 2.00002 A gets 470uF.
// Dimming at exactly 20 kHz is accepted. Full-width digits and point convert like ASCII ones.
INSTANTIATE_TEST_SUITE_P(
    Examples, RunLabelsTest,
    testing::Values(
        LabelCase{"DimmingPointTwoKilohertz", {"24", "12", "0.35", "0.2"},
                  {{"Label12", "调光频率: 0.2kHz"}, {"Label13", "最小占空比: 1%"}}},
        LabelCase{"TinyCurrentInScientific", {"24", "12", "0.00001", ""},
                  {{"Label14", "峰值电流: 1.25E-05A"}, {"Label6", "耐流: 1.5E-05A"},
                   {"Label9", "电阻值: 25000ohm"}}},
        LabelCase{"NoFrequencyQualifies", {"100", "3", "1", ""},
                  {{"Label4", "工作频率: 25kHz"}, {"Label5", "电感值: 231uH"}}},
        LabelCase{"ExponentInput", {"1e2", "3", "1", ""}, {{"Label2", "耐压: 100V"}}},
        LabelCase{"OffTimeDecides", {"48", "36", "1.5", "0.2"},
                  {{"Label4", "工作频率: 181.89kHz"}, {"Label5", "电感值: 58uH"},
                   {"Label10", "电阻功率: 0.284W"}, {"Label16", "输出电容: 220uF"},
                   {"Label2", "耐压: 60V"}, {"Label14", "峰值电流: 1.875A"}}},
        LabelCase{"DimmingAtLimit", {"90", "80", "3", "20"},
                  {{"Label4", "工作频率: 69.78kHz"}, {"Label13", "最小占空比: 3.6%"},
                   {"Label3", "耐流: 6A"}, {"Label12", "调光频率: 20kHz"}, {"Label16", "输出电容: 470uF"}}},
        LabelCase{"PeakJustAbove4_6", {"24", "12", "3.68", ""},
                  {{"Label14", "峰值电流: 4.6A"}, {"Label3", "耐流: 6A"}}},
        LabelCase{"Vin30_5Gets40V", {"30.5", "12", "1", ""}, {{"Label2", "耐压: 40V"}, {"Label8", "耐压: 40V"}}},
        LabelCase{"Vin95Gets100V", {"95", "12", "1", ""}, {{"Label8", "耐压: 100V"}}},
        LabelCase{"Iled2_000005Gets220uF", {"24", "12", "2.000005", ""}, {{"Label16", "输出电容: 220uF"}}},
        LabelCase{"Iled2_00002Gets470uF", {"24", "12", "2.00002", ""}, {{"Label16", "输出电容: 470uF"}}},
        LabelCase{"FullWidthInput", {"\uFF12\uFF14", "\uFF11\uFF12", "\uFF10\uFF0E\uFF13\uFF15", ""},
                  {{"Label4", "工作频率: 230kHz"}, {"Label5", "电感值: 132uH"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunCalculation, SecondRunAppendsAndLeavesWindowAlone)
{
    RunLog view({"24", "12", "0.35", ""});
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    ASSERT_EQ(view.Run(clock, dv, Main01()).end, RunEnd::Completed);
    view.SetInputText(InputBox::Text4, "0.2");
    ASSERT_EQ(view.Run(clock, dv, Main01()).end, RunEnd::Completed);

    ASSERT_EQ(view.records().size(), 20u);
    // Index 16 is the seventh line of the second record, as the first one fills 0 to 9. The
    // dimming typed between the runs must appear there.
    EXPECT_EQ(view.records()[16], "调光频率: 0.2kHz");
    EXPECT_EQ(view.records().back(), "");
    EXPECT_EQ(view.topIndex(), 19);
    EXPECT_EQ(view.enlargements(), 1) << "only the first run enlarges the window";

    // After the records are cleared the next record starts at the top.
    view.ClearRecords();
    // Clearing the records does not reset WindowExpanded, which stays with the DesignVariables.
    ASSERT_EQ(view.Run(clock, dv, Main01()).end, RunEnd::Completed);
    EXPECT_EQ(view.records().size(), 10u);
    EXPECT_EQ(view.topIndex(), 9);
}

struct MessageCase {
    const char* name;
    bool main02;
    std::array<std::string, 4> texts;
    DesignOutcome outcome;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.name; }

class RunMessageTest : public testing::TestWithParam<MessageCase> {};

// A rule's message replaces all other output. The flag also stays 0, so a later completed run can
// still enlarge the window.
TEST_P(RunMessageTest, ShowsOneMessageAndWritesNothing)
{
    const MessageCase& c = GetParam();
    RunLog view(c.texts);
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    const RunResult report = view.Run(clock, dv, c.main02 ? Main02() : Main01());
    EXPECT_EQ(report.end, RunEnd::RuleMessage);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(view.messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(view.captionWrites().empty());
    EXPECT_TRUE(view.records().empty());
    EXPECT_EQ(view.enlargements(), 0);
    EXPECT_FALSE(view.topIndex());
    EXPECT_EQ(clock.reads(), 0u);
    EXPECT_EQ(dv.WindowExpanded, 0);
}

// The cases fix the order of the checks: the input voltage and step-down rules are judged before
// the dimming text is converted, so "abc" or a blank there does not hide their message. An LED
// voltage of 11.75 V is refused at 12 V input although it is lower. Some messages end in U+E4CF,
// which has to match too: the dimming message for both products, the input voltage and step-down
// messages for Main02 alone.
INSTANTIATE_TEST_SUITE_P(
    BothWindows, RunMessageTest,
    testing::Values(
        MessageCase{"Main01InputVoltage", false, {"150", "12", "1", ""}, DesignOutcome::InputVoltageTooHigh,
                    "输入电压不得大于100V"},
        MessageCase{"Main02InputVoltage", true, {"150", "12", "1", ""}, DesignOutcome::InputVoltageTooHigh,
                    "输入电压不得大于100V\uE4CF"},
        MessageCase{"Main01InputVoltageBeforeBadDimming", false, {"150", "12", "1", "abc"},
                    DesignOutcome::InputVoltageTooHigh, "输入电压不得大于100V"},
        MessageCase{"Main01NotStepDown", false, {"12", "11.75", "1", ""}, DesignOutcome::NotStepDown,
                    "RQ4860是降压型IC，输入电压必须大于LED电压"},
        MessageCase{"Main02NotStepDownBeforeBadDimming", true, {"12", "24", "1", " "},
                    DesignOutcome::NotStepDown, "RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压\uE4CF"},
        MessageCase{"Main01Dimming", false, {"24", "12", "0.35", "20.5"}, DesignOutcome::DimmingTooHigh,
                    "调光频率不得大于20kHz\uE4CF"},
        MessageCase{"Main02Dimming", true, {"24", "12", "0.35", "20.5"}, DesignOutcome::DimmingTooHigh,
                    "调光频率不得大于20kHz\uE4CF"},
        MessageCase{"Main01OffTime", false, {"12", "-5", "1", ""}, DesignOutcome::OffTimeTooLong,
                    "Toff_max Limit!"},
        MessageCase{"Main02OffTime", true, {"12", "-5", "1", ""}, DesignOutcome::OffTimeTooLong,
                    "Toff_max Limit!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SilentCase {
    const char* name;
    std::array<std::string, 4> texts;
    RunEnd end;
    // The box whose text did not convert; empty when all texts converted and the calculation
    // itself failed.
    std::optional<InputBox> input;
};

std::ostream& operator<<(std::ostream& os, const SilentCase& c) { return os << c.name; }

class RunSilentTest : public testing::TestWithParam<SilentCase> {};

TEST_P(RunSilentTest, EndsWithoutShowingAnything)
{
    const SilentCase& c = GetParam();
    RunLog view(c.texts);
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    const RunResult report = view.Run(clock, dv, Main01());
    EXPECT_EQ(report.end, c.end);
    EXPECT_EQ(report.input, c.input);
    EXPECT_TRUE(view.messages().empty());
    EXPECT_TRUE(view.captionWrites().empty());
    EXPECT_TRUE(view.records().empty());
    EXPECT_EQ(view.enlargements(), 0);
    EXPECT_FALSE(view.topIndex());
    EXPECT_EQ(dv.WindowExpanded, 0);
}

// An empty Text4 is valid and means no dimming, but a blank one fails to convert; in Text1 an
// empty text fails as well. A decimal comma is not accepted. The last two cases convert but cannot
// be calculated, so no box is named.
INSTANTIATE_TEST_SUITE_P(
    Examples, RunSilentTest,
    testing::Values(
        SilentCase{"Text1Empty", {"", "12", "1", ""}, RunEnd::InputNotConverted, InputBox::Text1},
        SilentCase{"Text1Blank", {"  ", "12", "1", ""}, RunEnd::InputNotConverted, InputBox::Text1},
        SilentCase{"Text2Letters", {"24", "abc", "1", ""}, RunEnd::InputNotConverted, InputBox::Text2},
        SilentCase{"Text3DecimalComma", {"24", "12", "0,35", ""}, RunEnd::InputNotConverted, InputBox::Text3},
        SilentCase{"Text4Letters", {"24", "12", "1", "abc"}, RunEnd::InputNotConverted, InputBox::Text4},
        SilentCase{"Text4Blank", {"24", "12", "1", " "}, RunEnd::InputNotConverted, InputBox::Text4},
        SilentCase{"ZeroCurrent", {"24", "12", "0", ""}, RunEnd::CalculationFailed, std::nullopt},
        SilentCase{"VinMinusHalf", {"-0.5", "12", "1", ""}, RunEnd::CalculationFailed, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunCalculation, ConvertedValuesReachTheRecordBeforeALaterTextFails)
{
    RunLog view({"30", "abc", "1", ""});
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    // A marker value: it must still be there afterwards, because the second text fails and nothing
    // may be stored for it. The first text converts before that and does reach dv.
    dv.Vled = 7;
    view.Run(clock, dv, Main01());
    EXPECT_EQ(dv.Vin, 30);
    EXPECT_EQ(dv.Vled, 7);
}

TEST(RunCalculation, MessageBeforeAnyCompletedRunLeavesWindowCompact)
{
    RunLog view({"150", "12", "1", ""});
    SequenceClock clock = TwoSecondClock();
    DesignVariables dv;
    ASSERT_EQ(view.Run(clock, dv, Main01()).end, RunEnd::RuleMessage);
    EXPECT_EQ(view.enlargements(), 0);
    // The message run left the flag at 0, so this first completed run enlarges the window.
    view.SetInputText(InputBox::Text1, "24");
    ASSERT_EQ(view.Run(clock, dv, Main01()).end, RunEnd::Completed);
    EXPECT_EQ(view.enlargements(), 1);
}

// The flag is program-wide: a window run after another window expanded
// keeps its size.
TEST(RunCalculation, WindowExpandedIsSharedByBothWindows)
{
    DesignVariables dv;
    SequenceClock clock = TwoSecondClock();
    RunLog first({"24", "12", "0.35", ""});
    RunLog second({"24", "12", "0.35", ""});
    first.Run(clock, dv, Main01());
    second.Run(clock, dv, Main02());
    EXPECT_EQ(first.enlargements(), 1);
    EXPECT_EQ(second.enlargements(), 0);
}

// (Each window's enlarged geometry is its layout table's: the calculator
// window's tests check it.)
TEST(RunCalculation, Main02WritesTheSameTextsAndEnlargesItsWindow)
{
    const std::array<std::string, 4> texts = {"48", "36", "1.5", "0.2"};
    RunLog a(texts), b(texts);
    SequenceClock clockA = TwoSecondClock(), clockB = TwoSecondClock();
    // Separate variables for each run: with a shared flag the second window would not be enlarged.
    DesignVariables dvA, dvB;
    a.Run(clockA, dvA, Main01());
    b.Run(clockB, dvB, Main02());
    EXPECT_EQ(NamedCaptions(a), NamedCaptions(b));
    EXPECT_EQ(a.records(), b.records());
    EXPECT_EQ(b.enlargements(), 1);
}

// Currents far outside the physical range overflow a label's own
// arithmetic: the captions before it stay, nothing else is written.
TEST(RunCalculation, LabelArithmeticFailureKeepsEarlierCaptions)
{
    // Each row is chosen to overflow at one label. 0.25 / 1e-310 is 2.5e309, beyond the largest
    // double of about 1.8e308, so Label9 fails. For 1.4e308 A the peak, 1.75e308, still fits, but
    // the inductor rating, 1.2 times that, does not, so Label6 fails after Label9 and Label5 were
    // written.
    struct Row {
        const char* name;
        std::array<std::string, 4> texts;
        ResultLabel failing;
        // In writing order, which is not the order of the label numbers.
        std::vector<std::string> written;
    } rows[] = {
        {"SenseResistanceOverflows", {"24", "0", "1e-310", ""}, ResultLabel::Label9,
         {"Label2", "Label3", "Label4", "Label8"}},
        {"InductorRatingOverflows", {"24", "-0.75", "1.4e308", ""}, ResultLabel::Label6,
         {"Label2", "Label3", "Label4", "Label8", "Label9", "Label5"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RunLog view(r.texts);
        SequenceClock clock = TwoSecondClock();
        DesignVariables dv;
        const RunResult report = view.Run(clock, dv, Main01());
        EXPECT_EQ(report.end, RunEnd::DisplayFailed);
        EXPECT_EQ(report.label, r.failing);
        std::vector<std::string> names;
        for (const auto& [n, c] : NamedCaptions(view))
            names.push_back(n);
        EXPECT_EQ(names, r.written);
        // Records, enlargement and the flag depend on all captions having been made, so a failure
        // partway leaves them untouched.
        EXPECT_TRUE(view.records().empty());
        EXPECT_EQ(view.enlargements(), 0);
        EXPECT_EQ(dv.WindowExpanded, 0);
    }
}

TEST(FormatTimestamp, PadsEveryField)
{
    // The year is padded to four digits, so 999 becomes 0999, and second 60 is written as it
    // stands, not carried into the next minute.
    EXPECT_EQ(FormatTimestamp({2026, 1, 2, 3, 4, 5}), "2026/01/02 03:04:05");
    EXPECT_EQ(FormatTimestamp({999, 12, 31, 23, 59, 60}), "0999/12/31 23:59:60");
}

} // namespace
