#include "record_export.h"

#include "window_products.h"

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

// Completed designs kept as the window keeps them, with short aid texts.
DesignRecord Kept(const ProductWindow& product, std::array<std::string, 4> texts, std::string warnings = {})
{
    Design d = DesignFromTexts(product, {texts[0], texts[1], texts[2], texts[3]});
    EXPECT_TRUE(d.completed());
    return {texts, d, "E96电阻: 0.715ohm; 调光对比度: 100:1", std::move(warnings)};
}

const CsvHeadings kChinese{"产品", "时间", "设计建议", "警告"};

const char* const kChineseHeading =
    "产品,时间,最高输入电压 (V),最高LED电压 (V),LED电流 (A),调光频率 (kHz),二极管耐压 (V),二极管耐流 (A),"
    "工作频率 (kHz),电感值 (uH),电感耐流 (A),电感峰值电流 (A),开关导通时间 (us),开关关断时间 (us),开关占空比 (%),"
    "MOSFET耐压 (V),检流电阻 (ohm),检流电阻功率 (W),实际调光频率 (kHz),最小调光占空比 (%),输出电容 (uF),设计建议,警告\r\n";

// Both products: every field of the table, the MOSFET's empty without one.
TEST(DesignsCsv, OneRowPerRecordWithEveryField)
{
    const DesignRecord typical = Kept(Main01(), {"24", "12", "0.35", ""});
    const DesignRecord offTime = Kept(Main02(), {"48", "36", "1.5", "0.2"});
    const std::vector<CsvRecord> rows = {{"2026/12/22 10:00:00", &typical}, {"2026/12/22 10:05:01", &offTime}};
    EXPECT_EQ(DesignsCsv(rows, NameLanguage::Chinese, kChinese),
              std::string(kChineseHeading)
                  + "RQ4860,2026/12/22 10:00:00,24,12,0.35,,40,3,230,132,0.525,0.4375,2.082,1.918,52.04,40,0.714,0.046,"
                    "0,1,47,E96电阻: 0.715ohm; 调光对比度: 100:1,\r\n"
                    "RQ4870/RQ4871,2026/12/22 10:05:01,48,36,1.5,0.2,60,3,181.89,58,2.25,1.875,3.753,1.2,75.77,,0.167,"
                    "0.284,0.2,1,220,E96电阻: 0.715ohm; 调光对比度: 100:1,\r\n");
}

TEST(DesignsCsv, EnglishHeadingsFromTheTable)
{
    const DesignRecord warned = Kept(Main01(), {"100", "3", "1", "1e1"}, "no frequency, \"on-time\"");
    const std::vector<CsvRecord> rows = {{"2026/12/22 10:00:00", &warned}};
    const std::string csv = DesignsCsv(rows, NameLanguage::English, {"Product", "Time", "Design aids", "Warnings"});
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Product,Time,Maximum input voltage (V),Maximum LED voltage (V),LED current (A),Dimming frequency (kHz),"
              "Diode voltage rating (V),Diode current rating (A),Switching frequency (kHz),Inductance (uH),"
              "Inductor current rating (A),Inductor peak current (A),Switch on-time (us),Switch off-time (us),"
              "Switch duty cycle (%),MOSFET voltage rating (V),Sense resistor (ohm),Sense resistor power (W),"
              "Dimming frequency used (kHz),Minimum dimming duty (%),Output capacitor (uF),Design aids,Warnings");
    // The dimming frequency as converted, and a warning with a comma and
    // quotes in one field.
    EXPECT_NE(csv.find(",100,3,1,10,100,3,25,231,"), std::string::npos) << csv;
    EXPECT_TRUE(csv.ends_with(",\"no frequency, \"\"on-time\"\"\"\r\n")) << csv;
}

TEST(DesignsCsv, TinyCurrentKeepsItsExponentWithoutTheUnit)
{
    const DesignRecord tiny = Kept(Main01(), {"24", "12", "0.00001", ""});
    const std::vector<CsvRecord> rows = {{"2026/12/22 10:00:00", &tiny}};
    const std::string csv = DesignsCsv(rows, NameLanguage::Chinese, kChinese);
    EXPECT_NE(csv.find(",1E-05,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",1.25E-05,"), std::string::npos) << csv;
}

TEST(DesignsCsv, NoRecordGivesTheHeadingsAlone)
{
    EXPECT_EQ(DesignsCsv({}, NameLanguage::Chinese, kChinese), kChineseHeading);
}

TEST(RecordHeader, RecognisesOnlyDatedFirstLines)
{
    EXPECT_TRUE(IsRecordHeader("---2026/12/22 10:00:00---"));
    EXPECT_EQ(RecordTime("---2026/12/22 10:00:00---"), "2026/12/22 10:00:00");
    EXPECT_TRUE(IsRecordHeader("------"));
    EXPECT_FALSE(IsRecordHeader("-----"));
    EXPECT_FALSE(IsRecordHeader("Vin: 24V"));
    EXPECT_FALSE(IsRecordHeader(""));
    EXPECT_FALSE(IsRecordHeader("---2026/12/22"));
}

} // namespace
