/*
 * Checks the CSV export of designs, the store that holds them and the text lines of a record. The
 * export tests render a RecordStore with DesignsCsv or its threaded form DesignsCsvPieces and
 * compare bytes, so number format, quoting, column order and line ends all count. Other tests send
 * values through the store and back, and hold RecordLines against what RunCalculation wrote for
 * the same texts and time.
 */
#include "record_export.h"
#include "run_calculation.h"
#include "value_text.h"

#include "window_products.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <tuple>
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

// A comma, a quote, a line-end character or a blank at either end forces quotes; an inner blank,
// non-ASCII text or an empty text does not. Inner quotes are doubled before the outer pair is
// added, so a text of one quote becomes four.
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

// Records as the window keeps them, made at the given times.
struct Made {
    // A reference, because the store is given this object's address: a copy held here would die
    // with the list and leave the records pointing at nothing.
    const ProductWindow& product;
    std::array<std::string, 4> texts;
    LocalDateTime time;
};
RecordStore Records(const std::vector<Made>& made)
{
    RecordStore store;
    for (const Made& m : made) {
        // The outcome appended below is set by hand, so the design is run first to show that these
        // texts complete. ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(DesignFromTexts(m.product, {m.texts[0], m.texts[1], m.texts[2], m.texts[3]}).completed());
        store.append({m.time, &m.product, {m.texts[0], m.texts[1], m.texts[2], m.texts[3]}, DesignOutcome::Completed});
    }
    return store;
}

const LocalDateTime kTen{2026, 12, 22, 10, 0, 0};
const LocalDateTime kTenFive{2026, 12, 22, 10, 5, 1};

const CsvHeadings kChinese{"产品", "时间", "警告"};
// A warning's text as the interface would write it.
std::string Warned(const NoFrequencyWarning&) { return "no frequency, \"on-time\""; }

// Starts with the UTF-8 byte order mark and ends in CR LF. A new column changes this heading, the
// English one and both expected rows, which have 38 fields each.
const char* const kChineseHeading =
    "\xEF\xBB\xBF"
    "产品,时间,最高输入电压 (V),最高LED电压 (V),LED电流 (A),调光频率 (kHz),二极管耐压 (V),二极管耐流 (A),"
    "工作频率 (kHz),电感值 (uH),电感耐流 (A),电感峰值电流 (A),开关导通时间 (us),开关关断时间 (us),开关占空比 (%),"
    "MOSFET耐压 (V),检流电阻 (ohm),检流电阻功率 (W),实际调光频率 (kHz),最小调光占空比 (%),输出电容 (uF),"
    "E96检流电阻 (ohm),E96电阻LED电流 (A),E96电阻电流误差 (%),E96电阻功率 (W),E96电阻额定功率 (W),"
    "E24检流电阻 (ohm),E24电阻LED电流 (A),E24电阻电流误差 (%),E24电阻功率 (W),E24电阻额定功率 (W),"
    "E12电感 (uH),E12电感纹波 (A),纹波占LED电流 (%),E12电感峰值电流 (A),E12电感耐流 (A),调光对比度 (:1),警告\r\n";

// Both products: every field of the table, the MOSFET's empty without one,
// every aid in its column.
TEST(DesignsCsv, OneRowPerRecordWithEveryField)
{
    // The first row leaves the typed dimming field empty yet has 0 as the frequency used. Its E96
    // figures can be followed by hand: 0.25 V over 0.715 ohm is 0.3497 A, 0.0999 % below 0.35 A.
    // The E12 inductor's peak is the LED current plus half the ripple, 0.35 + 0.1535 / 2, about
    // 0.4267 A, and its rating is 1.2 times that.
    const RecordStore rows = Records({{Main01(), {"24", "12", "0.35", ""}, kTen},
                                      {Main02(), {"48", "36", "1.5", "0.2"}, kTenFive}});
    EXPECT_EQ(DesignsCsv(rows, NameLanguage::Chinese, kChinese, Warned),
              std::string(kChineseHeading)
                  + "RQ4860,2026/12/22 10:00:00,24,12,0.35,,40,3,230,132,0.525,0.4375,2.082,1.918,52.04,40,0.714,0.046,"
                    "0,1,47,0.715,0.3497,-0.0999,0.04549,0.1,0.68,0.3676,5.042,0.04783,0.1,150,0.1535,43.85,0.4267,0.5121,100,\r\n"
                    "RQ4870/RQ4871,2026/12/22 10:05:01,48,36,1.5,0.2,60,3,181.89,58,2.25,1.875,3.753,1.2,75.77,,0.167,"
                    "0.284,0.2,1,220,0.165,1.515,1.01,0.287,1,0.16,1.562,4.167,0.296,1,68,0.6353,42.35,1.818,2.181,100,\r\n");
}

TEST(DesignsCsv, EnglishHeadingsFromTheTable)
{
    // No switching frequency qualifies for 100 V down to 3 V at 1 A, so this row ends in the
    // warning. The dimming text 1e1 must come out as 10.
    const RecordStore rows = Records({{Main01(), {"100", "3", "1", "1e1"}, kTen}});
    const std::string csv = DesignsCsv(rows, NameLanguage::English, {"Product", "Time", "Warnings"}, Warned);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "\xEF\xBB\xBF"
              "Product,Time,Maximum input voltage (V),Maximum LED voltage (V),LED current (A),Dimming frequency (kHz),"
              "Diode voltage rating (V),Diode current rating (A),Switching frequency (kHz),Inductance (uH),"
              "Inductor current rating (A),Inductor peak current (A),Switch on-time (us),Switch off-time (us),"
              "Switch duty cycle (%),MOSFET voltage rating (V),Sense resistor (ohm),Sense resistor power (W),"
              "Dimming frequency used (kHz),Minimum dimming duty (%),Output capacitor (uF),"
              "E96 sense resistor (ohm),LED current with E96 resistor (A),LED current error with E96 resistor (%),"
              "E96 resistor power (W),E96 resistor power rating (W),"
              "E24 sense resistor (ohm),LED current with E24 resistor (A),LED current error with E24 resistor (%),"
              "E24 resistor power (W),E24 resistor power rating (W),"
              "E12 inductor (uH),E12 inductor ripple (A),Ripple of LED current (%),E12 inductor peak current (A),"
              "E12 inductor current rating (A),Dimming contrast ratio (:1),Warnings");
    // The dimming frequency as converted, and a warning with a comma and
    // quotes in one field.
    EXPECT_NE(csv.find(",100,3,1,10,100,3,25,231,"), std::string::npos) << csv;
    EXPECT_TRUE(csv.ends_with(",\"no frequency, \"\"on-time\"\"\"\r\n")) << csv;
}

TEST(DesignsCsv, TinyCurrentKeepsItsExponentWithoutTheUnit)
{
    // The peak is 1.25 times the current, hence 1.25E-05 beside 1E-05. The commas in the searched
    // texts prove that no unit follows the number.
    const RecordStore rows = Records({{Main01(), {"24", "12", "0.00001", ""}, kTen}});
    const std::string csv = DesignsCsv(rows, NameLanguage::Chinese, kChinese, Warned);
    EXPECT_NE(csv.find(",1E-05,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",1.25E-05,"), std::string::npos) << csv;
}

TEST(DesignsCsv, NoRecordGivesTheHeadingsAlone)
{
    EXPECT_EQ(DesignsCsv({}, NameLanguage::Chinese, kChinese, Warned), kChineseHeading);
}

// Made on several threads, the rows come in the records' order, the same
// bytes as on one; the progress counts every record.
TEST(DesignsCsv, ThreadsKeepTheRecordsOrder)
{
    RecordStore store;
    std::vector<std::string> vins;
    for (int i = 0; i < 20000; ++i)
        vins.push_back(std::to_string(12 + i % 89));
    // Input voltage cycles through 12 to 100 V, the product alternates and every third record has
    // dimming, so neighbouring rows differ and a swapped pair would show.
    for (int i = 0; i < 20000; ++i)
        store.append({{2027, 1, 2, 10, i / 60 % 60, i % 60}, &ProductWindows()[static_cast<std::size_t>(i) % 2],
                      {vins[static_cast<std::size_t>(i)], "6", "0.35", i % 3 ? "" : "1"}, DesignOutcome::Completed});
    // Joins the pieces in the order returned, which has to be the record order whichever thread
    // made them.
    const auto joined = [&](unsigned threads, std::atomic<std::size_t>* done) {
        std::string out;
        for (const std::string& piece : DesignsCsvPieces(store, NameLanguage::Chinese, kChinese, Warned, {done}, threads))
            out += piece;
        return out;
    };
    // Passed to the four-thread run alone, so it must end at 20000 and not at the sum of both
    // runs.
    std::atomic<std::size_t> done{0};
    const std::string one = joined(1, nullptr);
    EXPECT_EQ(joined(4, &done), one);
    EXPECT_EQ(done.load(), store.size());
    // One heading and 20000 rows; no field here holds a line feed of its own.
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 20001);
    EXPECT_EQ(DesignsCsv(store, NameLanguage::Chinese, kChinese, Warned), one);
}

// What the store gives back is what went in: times at their extremes,
// both products, texts empty, long (lengths past one byte) and not ASCII.
TEST(RecordStore, GivesBackEachRecordAsAppended)
{
    const std::string longText(300, '9');
    // Second 60 is a leap second and has to survive unchanged. The Failed outcome shows that the
    // store also takes records of designs that did not complete.
    const std::vector<RecordValue> values = {
        {{2026, 12, 22, 10, 0, 0}, &Main01(), {"24", "12", "0.35", ""}, DesignOutcome::Completed},
        {{9999, 12, 31, 23, 59, 60}, &Main02(), {longText, "", "１２", "调光"}, DesignOutcome::Completed},
        {{1, 1, 1, 0, 0, 0}, &Main01(), {"", "", "", ""}, DesignOutcome::Failed},
    };
    RecordStore store;
    for (const RecordValue& v : values)
        store.append(v);
    // Stops on a wrong count, since the loop below would index past the end of the store.
    ASSERT_EQ(store.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const RecordValue got = store[i];
        const LocalDateTime &a = got.time, &b = values[i].time;
        EXPECT_EQ(std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second),
                  std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second)) << i;
        EXPECT_EQ(got.product, values[i].product) << i;
        EXPECT_EQ(got.texts, values[i].texts) << i;
        EXPECT_EQ(got.outcome, values[i].outcome) << i;
    }
    store.clear();
    EXPECT_TRUE(store.empty());
}

// A record's lines made from its value are the lines its run wrote, for
// varied designs of both products.
TEST(RecordLines, AreTheLinesTheRunWrote)
{
    // Counts the designs really compared: runs that record nothing are skipped, so without the
    // check at the end the test could pass having compared no line.
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        const ProductWindow& product = ProductWindows()[static_cast<std::size_t>(i) % 2];
        // Stays inside the input rules: 12 to 100 V in, LED voltage 0.1 to 0.8 of that, 0.1 to 5
        // A, dimming empty or 0 to 20 kHz. For i = 1 that is 13 V, 2.6 V, 0.2 A and 1 kHz.
        const std::string vin = std::to_string(12 + i % 89), vled = NumberToText((12 + i % 89) * (1 + i % 8) / 10.0),
                          iled = NumberToText(0.1 + (i % 50) * 0.1), dim = i % 3 ? std::to_string(i % 21) : "";
        const std::array<std::string_view, 4> texts = {vin, vled, iled, dim};
        const LocalDateTime time{2027, 1, 2, 10, i / 60 % 60, i % 60};
        // Gives the same time at every read, so the run's record carries exactly the time handed
        // to RecordLines.
        struct Fixed final : Clock {
            LocalDateTime t;
            LocalDateTime Now() override { return t; }
        } clock;
        clock.t = time;
        DesignVariables dv{};
        const RunResult run = RunCalculation(product, texts, clock, dv);
        const auto lines = RecordLines(product, texts, time);
        // Both must agree on refusals too: RecordLines gives no value exactly when the run
        // recorded nothing.
        ASSERT_EQ(lines.has_value(), run.recorded) << vin << " " << vled << " " << iled << " " << dim;
        if (!run.recorded)
            continue;
        ++compared;
        for (std::size_t l = 0; l < kRecordLineCount; ++l) {
            EXPECT_EQ((*lines)[l].text(), run.record[l].text()) << i << " line " << l;
            EXPECT_EQ((*lines)[l].prefix, run.record[l].prefix) << i << " line " << l;
        }
    }
    EXPECT_GT(compared, 300);
}

TEST(RecordHeader, RecognisesOnlyDatedFirstLines)
{
    EXPECT_TRUE(IsRecordHeader("---2026/12/22 10:00:00---"));
    EXPECT_EQ(RecordTime("---2026/12/22 10:00:00---"), "2026/12/22 10:00:00");
    // Three dashes open the header and three close it, so six with nothing between are the
    // shortest accepted line; five fail because the two marks cannot share a dash.
    EXPECT_TRUE(IsRecordHeader("------"));
    EXPECT_FALSE(IsRecordHeader("-----"));
    EXPECT_FALSE(IsRecordHeader("Vin: 24V"));
    EXPECT_FALSE(IsRecordHeader(""));
    EXPECT_FALSE(IsRecordHeader("---2026/12/22"));
}

} // namespace
