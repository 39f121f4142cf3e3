/*
 * Checks how the lines of the record list become CSV text, from single fields and lines up to
 * whole tables. The table tests take lines either from real calculation runs or written by hand,
 * pass them through the exporter and compare the resulting text, row ends included. Using real
 * runs ties the exporter to the format the calculation writes, so a change on one side alone fails
 * here. The handwritten lists cover what a run does not produce, such as cut-off records.
 */
#include "record_export.h"

#include "fake_clock.h"
#include "memory_calculator_view.h"
#include "products.h"
#include "run_calculation.h"
#include "worked_examples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ledbuck;

struct CsvCase {
    const char* name;
    std::string text;
    std::string field;
};

class CsvFieldTest : public testing::TestWithParam<CsvCase> {};

// A comma, quote, line feed, carriage return, or a blank at either end puts the field in quotes,
// and inner quotes are doubled: say "hi" becomes "say ""hi""". Blanks inside, as in a timestamp,
// need no quotes.
TEST_P(CsvFieldTest, QuotesAsRfc4180)
{
    EXPECT_EQ(CsvField(GetParam().text), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTest,
    testing::Values(CsvCase{"Plain", "0.35", "0.35"}, CsvCase{"Empty", "", ""},
                    CsvCase{"Chinese", "建议电感值 (uH)", "建议电感值 (uH)"},
                    CsvCase{"Comma", "1,5", "\"1,5\""}, CsvCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                    CsvCase{"OnlyQuote", "\"", "\"\"\"\""}, CsvCase{"LineFeed", "a\nb", "\"a\nb\""},
                    CsvCase{"CarriageReturn", "a\rb", "\"a\rb\""}, CsvCase{"LeadingBlank", " 1", "\" 1\""},
                    CsvCase{"TrailingBlank", "1 ", "\"1 \""}, CsvCase{"InnerBlank", "2026/12/22 10:00:00",
                                                                      "2026/12/22 10:00:00"}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

struct FieldCase {
    const char* name;
    std::string line;
    std::string caption, value, unit;
};

class SplitRecordFieldTest : public testing::TestWithParam<FieldCase> {};

// The caption ends at the colon, and the unit starts where the number stops. An exponent belongs
// to the number, so 1E+15kHz gives 1E+15 and kHz. A line without a colon has an empty caption.
TEST_P(SplitRecordFieldTest, SplitsCaptionValueAndUnit)
{
    const RecordField f = SplitRecordField(GetParam().line);
    EXPECT_EQ(f.caption, GetParam().caption);
    EXPECT_EQ(f.value, GetParam().value);
    EXPECT_EQ(f.unit, GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitRecordFieldTest,
    testing::Values(FieldCase{"Volts", "Vin: 24V", "Vin", "24", "V"},
                    FieldCase{"Exponent", "ILED: 1.25E-05A", "ILED", "1.25E-05", "A"},
                    FieldCase{"BigExponent", "工作频率: 1E+15kHz", "工作频率", "1E+15", "kHz"},
                    FieldCase{"Negative", "VLED: -5V", "VLED", "-5", "V"},
                    FieldCase{"Percent", "最小占空比: 1%", "最小占空比", "1", "%"},
                    FieldCase{"Microhenry", "建议电感值: 132uH", "建议电感值", "132", "uH"},
                    FieldCase{"TranslatedCaption", "Suggested inductance: 58uH", "Suggested inductance", "58", "uH"},
                    FieldCase{"NoCaption", "47uF", "", "47", "uF"}, FieldCase{"Empty", "", "", "", ""}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The lines of completed runs, as the calculation writes them.
std::vector<std::string> RecordLines(const std::vector<std::array<std::string, 4>>& inputs)
{
    SequenceClock clock = TwoRunClock();
    // One view and one set of variables serve all the runs, so the records pile up in the list as
    // they do in a window used repeatedly.
    DesignVariables dv;
    MemoryCalculatorView view;
    for (const auto& texts : inputs) {
        for (int i = 0; i < 4; ++i)
            view.SetInputText(static_cast<InputBox>(i), texts[static_cast<std::size_t>(i)]);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in
        // a function that returns a vector.
        EXPECT_EQ(RunCalculation(view, clock, dv, Main01()).end, RunEnd::Completed);
    }
    return view.records();
}

std::string Csv(const std::vector<std::string>& lines)
{
    // The callback hands out views into the caller's strings, so the lines must outlive the call
    // and stay unchanged during it.
    return RecordsCsv(lines.size(), [&lines](std::size_t i) { return std::string_view(lines[i]); }, "时间");
}

// The units stand in the heading, which leaves bare numbers in the rows. Time plus eight fields
// makes nine columns.
const char* const kHeading =
    "时间,Vin (V),VLED (V),ILED (A),建议电感值 (uH),工作频率 (kHz),调光频率 (kHz),输出电容 (uF),最小占空比 (%)\r\n";

TEST(RecordsCsv, OneRowPerRecordOfTheRun)
{
    const std::vector<std::string> lines = RecordLines({{"24", "12", "0.35", ""}, {"48", "36", "1.5", "0.2"}});
    // A record is a dated line, its fields and an empty last line, hence the 2: two records of 8 +
    // 2 lines give 20.
    ASSERT_EQ(lines.size(), 2 * (kRecordFieldCount + 2));
    EXPECT_EQ(Csv(lines), std::string(kHeading) + "2026/12/22 10:00:00,24,12,0.35,132,230,0,47,1\r\n"
                                                  "2026/12/22 10:05:01,48,36,1.5,58,181.89,0.2,220,1\r\n");
}

TEST(RecordsCsv, TinyCurrentKeepsItsExponentWithoutTheUnit)
{
    const std::vector<std::string> lines = RecordLines({{"24", "12", "0.00001", ""}});
    const std::string csv = Csv(lines);
    // The commas on both sides prove that the whole field is the number, with no unit left behind.
    EXPECT_NE(csv.find(",1E-05,"), std::string::npos) << csv;
}

TEST(RecordsCsv, CutOffRecordAndStrayLines)
{
    std::vector<std::string> lines = {"stray line before any record"};
    lines.insert(lines.end(), examples::kTypical.record.begin(), examples::kTypical.record.end());
    for (const char* line : {"---2026/12/22 10:00:01---", "Vin: 30V", "VLED: 5V", "---2026/12/22 10:00:02---"})
        lines.emplace_back(line);
    // The line before the first dated line is dropped. A new dated line ends the record before it,
    // and missing fields stay empty so that each row keeps nine columns: after 30 and 5 come six
    // empty fields.
    EXPECT_EQ(Csv(lines), std::string(kHeading) + "2026/12/22 10:00:00,24,12,0.35,132,230,0,47,1\r\n"
                                                  "2026/12/22 10:00:01,30,5,,,,,,\r\n"
                                                  "2026/12/22 10:00:02,,,,,,,,\r\n");
}

TEST(RecordsCsv, NoRecordGivesTheTimeHeadingAlone)
{
    EXPECT_EQ(Csv({}), "时间\r\n");
    EXPECT_EQ(Csv({"not a record"}), "时间\r\n");
}

TEST(RecordHeader, RecognisesOnlyDatedFirstLines)
{
    EXPECT_TRUE(IsRecordHeader("---2026/12/22 10:00:00---"));
    EXPECT_EQ(RecordTime("---2026/12/22 10:00:00---"), "2026/12/22 10:00:00");
    // Two markers of three dashes with nothing between them still count. Five dashes are too few,
    // since the markers may not overlap.
    EXPECT_TRUE(IsRecordHeader("------"));
    EXPECT_FALSE(IsRecordHeader("-----"));
    EXPECT_FALSE(IsRecordHeader("Vin: 24V"));
    EXPECT_FALSE(IsRecordHeader(""));
    EXPECT_FALSE(IsRecordHeader("---2026/12/22"));
}

} // namespace
