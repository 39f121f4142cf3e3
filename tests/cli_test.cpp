/*
 * Checks the command line of ledbuck-calc at three levels: the parser alone, the single and JSON
 * runners called in memory with a fixed clock, and the real executable started as a child process.
 * The in-memory tests go through Single and JsonAnswer, so times in their output are predictable;
 * the process tests read the real clock and have to skip the two dated lines. The worked examples
 * feed one parameterized fixture that drives them through all three routes and expects the same
 * captions and record each time. The process tests go on to exit statuses, lost output, unreadable
 * input, over-long lines and pipe behaviour, set through fields of cli_process::Run.
 */
#include "cli_process.h"
#include "cli_runs.h"
#include "command_line.h"
#include "text_lines.h"
#include "worked_examples.h"

#include <gtest/gtest.h>

#include <ostream>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ledbuck;
using Json = nlohmann::json;

// One argument list and what the parser has to make of it. The expectations are not all used in
// every mode: Usage rows check that an error text exists, Help and Version rows only the mode, and
// Single rows the texts as well.
struct ParseCase {
    const char* name;
    // The views point at string literals, which live as long as the program, so a row can be
    // copied into the test registry without dangling.
    std::vector<std::string_view> args;
    CommandLine::Mode mode;
    // Left empty when the row does not care which product was chosen; the window pointer is then
    // not followed at all.
    std::string_view product;
    // Always four entries, the dimming text last. Three values leave the fourth empty, so {"24",
    // "12", "1"} and {"24", "12", "1", ""} must parse to the same array.
    std::array<std::string, 4> texts;
};

// Lets GoogleTest print a failing parameter by its name instead of dumping its bytes. It is found
// by argument-dependent lookup, so it has to stay in the same namespace as ParseCase.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

// Compares the mode first, then only those fields that have a meaning in that mode.
TEST_P(ParseCommandLineTest, ReadsModeProductAndTexts)
{
    const ParseCase& c = GetParam();
    const CommandLine cl = ParseCommandLine(c.args);
    // The parser's error text is added to the failure message, which shows why a list that should
    // have parsed was rejected.
    EXPECT_EQ(cl.mode, c.mode) << cl.error;
    // A rejected command line has to carry an explanation. The early return keeps the checks
    // below, which follow cl.window, away from a failed parse.
    if (c.mode == CommandLine::Mode::Usage) {
        EXPECT_FALSE(cl.error.empty());
        return;
    }
    // Help and Version rows name no product, so this guard also keeps the test from following a
    // window pointer in modes where it makes no promise about one.
    if (!c.product.empty()) {
        EXPECT_EQ(cl.window->product, c.product);
    }
    if (c.mode == CommandLine::Mode::Single) {
        EXPECT_EQ(cl.texts, c.texts);
    }
}

using M = CommandLine::Mode;
// The rows fix where options end and values begin. "--1" and "---x" are values, while "--bogus" is
// an unknown option, because two dashes need a letter after them to look like an option. After
// "--" everything is a value: {"24", "12", "1", "--", "-h"} gives the fourth text "-h", whereas
// the same "-h" without the "--" asks for help. The names become test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLineTest,
    testing::Values(
        ParseCase{"ThreeValuesDefaultProduct", {"24", "12", "0.35"}, M::Single, "RQ4860", {"24", "12", "0.35", ""}},
        ParseCase{"FourValues", {"24", "12", "0.35", "0.2"}, M::Single, "RQ4860", {"24", "12", "0.35", "0.2"}},
        ParseCase{"ProductSeparate", {"--product", "RQ4870/RQ4871", "24", "12", "1"}, M::Single,
                  "RQ4870/RQ4871", {"24", "12", "1", ""}},
        ParseCase{"ProductJoined", {"24", "--product=RQ4860", "12", "1"}, M::Single, "RQ4860", {"24", "12", "1", ""}},
        ParseCase{"NegativeValueIsNotAnOption", {"12", "-5", "1"}, M::Single, "", {"12", "-5", "1", ""}},
        ParseCase{"NegativeFraction", {"12", "-.5", "1"}, M::Single, "", {"12", "-.5", "1", ""}},
        ParseCase{"DoubleDashEndsOptions", {"--", "-x", "12", "1"}, M::Single, "", {"-x", "12", "1", ""}},
        ParseCase{"DashLetterIsAValue", {"24", "12", "-x"}, M::Single, "", {"24", "12", "-x", ""}},
        ParseCase{"DashFullWidthDigitIsAValue", {"24", "12", "-\uFF11"}, M::Single, "", {"24", "12", "-\uFF11", ""}},
        ParseCase{"DashExponentIsAValue", {"150", "12", "0.35", "-e1"}, M::Single, "", {"150", "12", "0.35", "-e1"}},
        ParseCase{"LoneDashIsAValue", {"24", "12", "1", "-"}, M::Single, "", {"24", "12", "1", "-"}},
        ParseCase{"DoubleDashDigitIsAValue", {"24", "12", "1", "--1"}, M::Single, "", {"24", "12", "1", "--1"}},
        ParseCase{"TripleDashIsAValue", {"24", "12", "1", "---x"}, M::Single, "", {"24", "12", "1", "---x"}},
        ParseCase{"HelpAfterDoubleDashIsAValue", {"24", "12", "1", "--", "-h"}, M::Single, "", {"24", "12", "1", "-h"}},
        ParseCase{"LongHelpAfterDoubleDashIsAValue", {"--", "--help", "12", "1"}, M::Single, "", {"--help", "12", "1", ""}},
        ParseCase{"ShortHelpFirst", {"-h", "24", "12", "0.35"}, M::Help, "", {}},
        ParseCase{"ShortHelpSecond", {"24", "-h", "12", "0.35"}, M::Help, "", {}},
        ParseCase{"ShortHelpThird", {"24", "12", "-h", "0.35"}, M::Help, "", {}},
        ParseCase{"ShortHelpFourth", {"24", "12", "0.35", "-h"}, M::Help, "", {}},
        ParseCase{"ShortHelpAfterTooManyValues", {"1", "2", "3", "4", "5", "-h"}, M::Help, "", {}},
        // The help wins over anything wrong before or after it.
        ParseCase{"ShortHelpAfterUnknownOption", {"--bogus", "-h"}, M::Help, "", {}},
        ParseCase{"ShortHelpBeforeUnknownOption", {"-h", "--bogus"}, M::Help, "", {}},
        ParseCase{"HelpAfterUnknownOption", {"24", "--bogus", "12", "--help"}, M::Help, "", {}},
        ParseCase{"ShortHelpAfterUnknownProduct", {"--product", "rq4860", "24", "-h"}, M::Help, "", {}},
        ParseCase{"ShortHelpAfterProductJoinedUnknown", {"--product=x", "-h"}, M::Help, "", {}},
        ParseCase{"ShortHelpAsProductName", {"--product", "-h"}, M::Help, "", {}},
        ParseCase{"ShortHelpBeforeProductWithoutName", {"-h", "--product"}, M::Help, "", {}},
        ParseCase{"ShortHelpAfterJsonlWithValues", {"--jsonl", "24", "-h"}, M::Help, "", {}},
        ParseCase{"ShortHelpAfterVersion", {"--version", "-h"}, M::Help, "", {}},
        ParseCase{"UnknownOptionThenHelpAfterDoubleDash", {"--bogus", "--", "-h"}, M::Usage, "", {}},
        ParseCase{"ProductBetweenValues", {"24", "--product", "RQ4870/RQ4871", "12", "1"}, M::Single,
                  "RQ4870/RQ4871", {"24", "12", "1", ""}},
        ParseCase{"ProductLast", {"24", "12", "1", "--product", "RQ4870/RQ4871"}, M::Single, "RQ4870/RQ4871",
                  {"24", "12", "1", ""}},
        ParseCase{"ProductJoinedLast", {"24", "12", "1", "0.2", "--product=RQ4870/RQ4871"}, M::Single,
                  "RQ4870/RQ4871", {"24", "12", "1", "0.2"}},
        ParseCase{"ProductAfterDoubleDashIsAValue", {"24", "12", "--", "--product=RQ4860"}, M::Single, "",
                  {"24", "12", "--product=RQ4860", ""}},
        ParseCase{"EmptyTextKept", {"24", "12", "1", ""}, M::Single, "", {"24", "12", "1", ""}},
        ParseCase{"Jsonl", {"--jsonl"}, M::Jsonl, "RQ4860", {}},
        ParseCase{"JsonlDefaultProduct", {"--jsonl", "--product", "RQ4870/RQ4871"}, M::Jsonl, "RQ4870/RQ4871", {}},
        ParseCase{"Help", {"24", "--help"}, M::Help, "", {}},
        ParseCase{"ShortHelp", {"-h"}, M::Help, "", {}},
        ParseCase{"Version", {"--version"}, M::Version, "", {}},
        ParseCase{"TooFewValues", {"24", "12"}, M::Usage, "", {}},
        ParseCase{"TooManyValues", {"1", "2", "3", "4", "5"}, M::Usage, "", {}},
        ParseCase{"UnknownProduct", {"--product", "rq4860", "24", "12", "1"}, M::Usage, "", {}},
        ParseCase{"ProductWithoutName", {"24", "12", "1", "--product"}, M::Usage, "", {}},
        ParseCase{"UnknownOption", {"--fast", "24", "12", "1"}, M::Usage, "", {}},
        ParseCase{"UnknownOptionAfterValues", {"24", "12", "1", "--Product=RQ4860"}, M::Usage, "", {}},
        ParseCase{"JsonlWithValues", {"--jsonl", "24", "12", "1"}, M::Usage, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns an example's four texts into the array that Single takes and that the JSON and process
// tests pass on, so the three routes start from identical input.
std::array<std::string, 4> Texts(const examples::WorkedExample& e)
{
    return {e.texts[0], e.texts[1], e.texts[2], e.texts[3]};
}

// Shared by three tests, one each for the in-memory single run, the JSON answer and the
// executable. An example added to kWorkedExamples is therefore checked in all three ways without
// further code.
class WorkedExampleTest : public testing::TestWithParam<examples::WorkedExample> {};

// The captions in writing order, a blank line, then the record.
TEST_P(WorkedExampleTest, SingleRunPrintsCaptionsBlankLineAndRecord)
{
    // The example is run on Single's default window, Main01, so its expected lines must be those
    // of that product.
    const examples::WorkedExample& worked = GetParam();
    const SingleRun r = Single(Texts(worked));
    EXPECT_EQ(r.status, kExitCompleted);
    std::string expected;
    // Each line, the last included, is closed by a newline. As the whole text is compared, a
    // missing final newline or an extra line fails as surely as a wrong caption.
    for (const std::string& line : examples::OutputLines(worked))
        expected += line + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

// GoogleTest combines fixtures and parameters at start-up, so this single instantiation also
// covers the tests of the fixture that are defined further down.
INSTANTIATE_TEST_SUITE_P(Worked, WorkedExampleTest, testing::ValuesIn(examples::kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the two kinds of unsuccessful end, a rule of the window that rejects the design and a
// calculation or text that fails. In both cases standard output must stay empty, so a script never
// takes a partial result for a finished one.
TEST(RunSingleDesign, EndsOtherThanCompletedGoToStandardError)
{
    struct Row {
        const char* name;
        std::array<std::string, 4> texts;
        // Picks the window: true runs the row on Main02, false on Main01. The rule texts differ by
        // product, so the second row only makes sense on Main02.
        bool main02;
        int status;
        // A part of the expected message, not the whole. Where it ends in "\n", as in the first
        // row, it also fixes that the line stops right after the text.
        const char* errContains;
    } rows[] = {
        {"RuleMessage", {"150", "12", "1", ""}, false, kExitRuleMessage, "输入电压不得大于100V\n"},
        {"RuleMessageOfMain02", {"12", "24", "1", ""}, true, kExitRuleMessage, "RQ4870/RQ4871是降压型IC"},
        {"NotANumber", {"24", "12", "1A", ""}, false, kExitFailed, "LED current (ILED) is not a number"},
        {"EmptyInput", {"", "12", "1", ""}, false, kExitFailed, "maximum input voltage (VIN) is not a number"},
        {"DimmingNotANumber", {"24", "12", "1", "abc"}, false, kExitFailed, "dimming frequency (FDIM) is not a number"},
        {"DivisionByZero", {"24", "12", "0", ""}, false, kExitFailed, "inductance"},
        {"LabelOverflow", {"24", "0", "1e-310", ""}, false, kExitFailed, "sense resistance"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Single makes a fresh clock and fresh streams on each call, so the rows do not influence
        // each other and can be reordered.
        const SingleRun r = Single(row.texts, row.main02 ? Main02() : Main01());
        EXPECT_EQ(r.status, row.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(row.errContains), std::string::npos) << r.err;
    }
}

// An answer is one line.
Json OneLineJson(std::string_view line)
{
    // The newline is looked for in the raw text before parsing, since a JSON parser would accept
    // one between tokens and hide it. If the answer is not JSON at all, parse throws and the test
    // fails.
    const std::string out = JsonAnswer(line);
    EXPECT_EQ(out.find('\n'), std::string::npos);
    return Json::parse(out);
}

// Spells out one answer by hand, so the shape of the JSON is fixed independently of the example
// tables. The caption time 09:59:59 and the record time 10:00:00 are two separate clock readings,
// taken in that order; reading the clock once for both would fail here.
TEST(RunJsonLine, CompletedDesign)
{
    const Json j = OneLineJson(R"({"product": "RQ4860", "texts": ["24", "12", "0.35", ""]})");
    EXPECT_EQ(j["outcome"], "Completed");
    // A completed design still has the "message" key, with null in it, while the "error" key is
    // absent altogether. Readers of the output may depend on that difference.
    EXPECT_TRUE(j["message"].is_null());
    EXPECT_FALSE(j.contains("error"));
    ASSERT_EQ(j["labels"].size(), 13u);
    EXPECT_EQ(j["labels"]["Label2"], "耐压: 40V");
    EXPECT_EQ(j["labels"]["Label15"], "2026/12/22 09:59:59");
    EXPECT_EQ(j["labels"]["Label16"], "输出电容: 47uF");
    // Asserted, not merely expected, because the indexes 0 and 9 used next are valid only if there
    // are ten entries.
    ASSERT_EQ(j["records"].size(), 10u);
    EXPECT_EQ(j["records"][0], "---2026/12/22 10:00:00---");
    // The record ends with an empty entry, which counts among the ten.
    EXPECT_EQ(j["records"][9], "");
}

// Every label under its name, the record in order.
TEST_P(WorkedExampleTest, JsonLineAnswersLabelsAndRecords)
{
    const examples::WorkedExample& worked = GetParam();
    // The request names no product, so the answer comes from the default window that JsonAnswer
    // passes. Building the line with dump() takes care of any quoting the texts need.
    const Json j = OneLineJson(Json{{"texts", Texts(worked)}}.dump());
    EXPECT_EQ(j["outcome"], "Completed");
    // Starts as an object because a default-constructed Json is null. Two objects compare equal
    // whatever the order of their keys, so this checks names and captions but not their order; the
    // records, an array, are compared in order.
    Json labels = Json::object();
    for (const auto& [name, caption] : examples::LabelledCaptions(worked))
        labels[name] = caption;
    EXPECT_EQ(j["labels"], labels);
    EXPECT_EQ(j["records"], Json(std::vector<std::string>(worked.record.begin(), worked.record.end())));
}

// Fixes which keys are filled in for each kind of end. A rule outcome has a message and no error,
// a Failed one has an error and a null message, and in both the records are null.
TEST(RunJsonLine, OutcomesOtherThanCompleted)
{
    struct Row {
        const char* line;
        const char* outcome;
        const char* message; // nullptr: null
        bool hasError;
        // The last row expects 6: a design that fails part of the way through still reports the
        // labels it had reached, though its records stay null. The other rows stop before the
        // first label.
        std::size_t labels; // 0: null
    } rows[] = {
        {R"({"product": "RQ4870/RQ4871", "texts": ["150", "12", "1", ""]})", "InputVoltageTooHigh",
         "输入电压不得大于100V\uE4CF", false, 0},
        {R"({"texts": ["12", "-5", "1"]})", "OffTimeTooLong", "Toff_max Limit!", false, 0},
        {R"({"texts": ["24", "abc", "1", ""]})", "Failed", nullptr, true, 0},
        {R"({"texts": ["24", "12", "0", ""]})", "Failed", nullptr, true, 0},
        {R"({"texts": ["24", "-0.75", "1.4e308", ""]})", "Failed", nullptr, true, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const Json j = OneLineJson(row.line);
        EXPECT_EQ(j["outcome"], row.outcome);
        // A null message must be told apart from an empty string, so the missing case is checked
        // with is_null and not by comparing texts.
        if (row.message) {
            EXPECT_EQ(j["message"], row.message);
        } else {
            EXPECT_TRUE(j["message"].is_null());
        }
        EXPECT_EQ(j.contains("error"), row.hasError);
        EXPECT_TRUE(j["records"].is_null());
        if (row.labels) {
            EXPECT_EQ(j["labels"].size(), row.labels);
        } else {
            EXPECT_TRUE(j["labels"].is_null());
        }
    }
}

// Lines that are no usable request still get one answer each, the empty line included, so a caller
// can go on pairing answers with lines. The rows range from broken syntax to valid JSON of the
// wrong shape: two or five texts, numbers in place of strings, an unknown product and a byte that
// is not UTF-8.
TEST(RunJsonLine, MalformedLinesGiveAnErrorObject)
{
    const char* lines[] = {
        "",
        "not json",
        "[1, 2]",
        "{\"texts\": [\"24\", \"12\"]}",
        "{\"texts\": [\"24\", \"12\", \"1\", \"\", \"\"]}",
        "{\"texts\": [24, 12, 1]}",
        "{\"texts\": \"24 12 1\"}",
        "{\"product\": \"RQ4861\", \"texts\": [\"24\", \"12\", \"1\"]}",
        "{\"product\": 4860, \"texts\": [\"24\", \"12\", \"1\"]}",
        "{\"texts\": [\"24\", \"12\", \"1\"]} trailing",
        "{\"texts\": [\"\xff\", \"12\", \"1\"]}",
    };
    for (const char* line : lines) {
        const Json j = OneLineJson(line);
        // The error stands alone, without an "outcome". That is how a caller tells a bad line from
        // a design that was read correctly and then failed, which has both keys.
        EXPECT_EQ(j.size(), 1u) << line;
        EXPECT_TRUE(j["error"].is_string()) << line;
    }
}

// A NUL byte is no end of the line: anything after the object, the NUL
// included, makes the line invalid, wherever the NUL stands.
TEST(RunJsonLine, ANulByteIsNotJson)
{
    using namespace std::string_literals;
    // A complete and valid request by itself, so whatever is added around it in the rows is the
    // sole reason for the rejection.
    const std::string plain = R"({"texts": ["48", "36", "1.5"]})";
    // The same request with "48" written as two JSON escapes. The raw literal leaves the
    // backslashes in place, so it is the JSON parser that decodes them, not the C++ compiler.
    const std::string escaped = R"({"texts": ["\u0034\u0038", "36", "1.5"]})";
    const struct {
        const char* name;
        // A std::string and not a const char*, because a C string would end at the NUL and the
        // test would send only the part before it. For the same reason the literals holding a NUL
        // carry the s suffix, which keeps their full length.
        std::string line;
    } rows[] = {
        {"TextAfterTheObject", plain + " this is not JSON at all"},
        {"NulAndTextAfterTheObject", plain + "\0 this is not JSON at all"s},
        {"NulAtTheEnd", plain + "\0"s},
        {"NulAndTextAfterAnEscapedObject", escaped + "\0 trailing"s},
        {"NulBeforeTheObject", "\0"s + plain},
        {"NulBetweenMembers", R"({"product": "RQ4860",)"s + "\0"s + R"( "texts": ["48", "36", "1.5"]})"},
        {"NulInAText", R"({"texts": ["48)"s + "\0"s + R"(", "36", "1.5"]})"},
        {"NulAlone", "\0"s},
    };
    // The answer is compared byte for byte, which fixes its spacing and wording as well as the
    // fact that it is an error.
    for (const auto& row : rows)
        EXPECT_EQ(JsonAnswer(row.line), R"({"error":"line is not valid JSON"})") << row.name;
    // Written as an escape, a NUL is a character of the text like any other.
    EXPECT_EQ(OneLineJson(R"({"texts": ["48\u0000", "36", "1.5"]})")["outcome"], "Failed");
}

// The real executable, as a script would call it.
cli_process::RunResult RunProcess(std::vector<std::string> args, std::string input = {})
{
    // Only the arguments and the input are set; the remaining fields keep their defaults. Tests
    // that need a special output, input or signal setting fill in a Run themselves.
    cli_process::Run run;
    run.args = std::move(args);
    run.input = std::move(input);
    return cli_process::RunLedbuckCalc(run);
}

// The pairs of rows show which check comes first. "150" with the dimming text "abc" ends as a rule
// message, yet "24" with the same "abc" fails: the voltage rule stops the design before the
// dimming text matters. With --vin-min, 50 above a maximum of 48 is a usage error, as is giving
// the option twice, while 40 with 150 still ends in the ordinary rule message.
TEST(LedbuckCalcProcess, ExitStatusesOfTheExamples)
{
    struct Row {
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {{"24", "12", "0.35"}, kExitCompleted},      {{"100", "3", "1"}, kExitCompleted},
        {{"1e2", "3", "1", "20"}, kExitCompleted},   {{"150", "12", "1", "abc"}, kExitRuleMessage},
        {{"12", "11.75", "1"}, kExitRuleMessage},    {{"24", "12", "0.35", "20.5"}, kExitRuleMessage},
        {{"12", "-5", "1"}, kExitRuleMessage},       {{"24", "12", "0"}, kExitFailed},
        {{"--", "-0.5", "12", "1"}, kExitFailed},    {{"24", "12", "1", "abc"}, kExitFailed},
        {{"", "12", "1"}, kExitFailed},              {{"--help"}, kExitCompleted},
        {{"--version"}, kExitCompleted},             {{"24"}, kExitUsage},
        // With an operating envelope.
        {{"--vin-min", "+40", "48", "36", "1.5"}, kExitCompleted},
        {{"--vin-min", "40", "--", "48", "36", "-1.5"}, kExitNoEnvelope},
        {{"--vin-min", "50", "48", "36", "1.5"}, kExitUsage},
        {{"--vin-min", "40", "--vin-min", "40", "48", "36", "1.5"}, kExitUsage},
        {{"--vin-min", "40", "150", "12", "1"}, kExitRuleMessage},
    };
    for (const Row& row : rows) {
        const cli_process::RunResult r = RunProcess(row.args);
        // The arguments and standard error go into the failure message, since the status alone
        // would not tell which row failed or why.
        EXPECT_EQ(r.status, row.status) << testing::PrintToString(row.args) << r.err;
    }
}

// Values however they start are read as the window reads them; only the
// known options and "--" with a letter are options.
TEST(LedbuckCalcProcess, ArgumentsStartingWithADashAreValues)
{
    // Both texts are matched in part: out as the beginning of standard output, err anywhere in
    // standard error. An empty one matches whatever was printed, so the rows give only the stream
    // that matters to them.
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* out; // the start of standard output
        const char* err; // part of standard error
    } rows[] = {
        {{"-0.5", "12", "1"}, kExitFailed, "", "duty cycle"},
        {{"24", "12", "-\uFF11"}, kExitCompleted, "耐压: 40V\n", ""},
        {{"150", "12", "0.35", "-e1"}, kExitRuleMessage, "", "输入电压不得大于100V"},
        {{"24", "12", "0.35", "-"}, kExitFailed, "", "dimming frequency (FDIM) is not a number"},
        {{"24", "12", "0.35", "--1"}, kExitFailed, "", "dimming frequency (FDIM) is not a number"},
        {{"24", "12", "0.35", "-h"}, kExitCompleted, "Usage: ledbuck-calc", ""},
        {{"24", "12", "0.35", "--", "-h"}, kExitFailed, "", "dimming frequency (FDIM) is not a number"},
        {{"24", "12", "0.35", "--fast"}, kExitUsage, "", "unknown option '--fast'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.args));
        const cli_process::RunResult r = RunProcess(row.args);
        EXPECT_EQ(r.status, row.status) << r.err;
        EXPECT_TRUE(r.out.starts_with(row.out)) << r.out;
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
    }
}

// Fixes the layout in lines: 13 captions at 0 to 12, the blank line at 13 and 10 record lines from
// 14 to 23, which makes 24. Index 15 is thus the second line of the record.
TEST(LedbuckCalcProcess, PrintsCaptionsThenRecord)
{
    const cli_process::RunResult r = RunProcess({"--product", "RQ4870/RQ4871", "100", "3", "1"});
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> all = Lines(r.out);
    ASSERT_EQ(all.size(), 24u);
    EXPECT_EQ(all[2], "工作频率: 25kHz");
    EXPECT_EQ(all[5], "电感值: 231uH");
    EXPECT_EQ(all[13], "");
    EXPECT_EQ(all[15], "Vin: 100V");
}

// A worked example as a script gets it: every line but the two times,
// which come from the real clock.
TEST_P(WorkedExampleTest, ProcessPrintsItsLines)
{
    const examples::WorkedExample& worked = GetParam();
    const std::array<std::string, 4> texts = Texts(worked);
    // All four texts are passed, even when the last is empty. An empty argument counts as a value,
    // so the parser sees four values and not a gap.
    const cli_process::RunResult r = RunProcess(std::vector<std::string>(texts.begin(), texts.end()));
    ASSERT_EQ(r.status, kExitCompleted);
    const std::vector<std::string> expected = examples::OutputLines(worked);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), expected.size());
    // The enumerator's value is used as a line index, which holds only while ResultLabel lists the
    // labels in writing order.
    const std::size_t timeCaption = static_cast<std::size_t>(ResultLabel::Label15);
    // The captions take the indexes from 0 to size - 1 and the blank line takes size, so the
    // record's first line, the dated one, is at size + 1. With 13 captions that is 14.
    const std::size_t datedLine = worked.captions.size() + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != timeCaption && i != datedLine) {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i;
        }
    }
}

// More of the calculator window's examples, as a script would get them: the
// caption lines in writing order, then the record.
TEST(LedbuckCalcProcess, CaptionsOfTheExamples)
{
    struct Row {
        std::vector<std::string> args;
        std::vector<std::pair<std::size_t, const char*>> lines; // line index, text
    } rows[] = {
        {{"24", "12", "0.35", "0.2"}, {{7, "调光频率: 0.2kHz"}, {20, "调光频率: 0.2kHz"}}},
        {{"24", "12", "0.00001"}, {{9, "峰值电流: 1.25E-05A"}, {6, "耐流: 1.5E-05A"}}},
        {{"1e2", "3", "1"}, {{0, "耐压: 100V"}, {2, "工作频率: 25kHz"}, {5, "电感值: 231uH"}, {15, "Vin: 100V"}}},
        {{"90", "80", "3", "20"}, {{2, "工作频率: 69.78kHz"}, {5, "电感值: 64uH"}, {8, "最小占空比: 3.6%"}, {1, "耐流: 6A"}}},
        {{"12", "11.7", "1"}, {{2, "工作频率: 25kHz"}, {5, "电感值: 4uH"}}},
        {{"30", "12", "1"}, {{0, "耐压: 40V"}}},
        {{"31", "12", "1"}, {{0, "耐压: 60V"}}},
        {{"24", "12", "0.5"}, {{12, "输出电容: 47uF"}}},
        {{"24", "12", "2.00002"}, {{12, "输出电容: 470uF"}}},
        // Full-width digits reach the program intact on every platform.
        {{"\uFF14\uFF18", "36", "1.5"}, {{0, "耐压: 60V"}, {2, "工作频率: 181.89kHz"}, {15, "Vin: 48V"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.args));
        const cli_process::RunResult r = RunProcess(row.args);
        ASSERT_EQ(r.status, kExitCompleted);
        const std::vector<std::string> lines = Lines(r.out);
        // Has to come before the lookups below, which index the vector directly with the numbers
        // from the table.
        ASSERT_EQ(lines.size(), 24u);
        for (const auto& [at, expected] : row.lines)
            EXPECT_EQ(lines[at], expected) << "line " << at;
    }
}

// Sends far more input than pipes and buffers hold, so answers must flow while input is still
// arriving. The order is checked through position alone, as the requests repeat in a cycle of
// four.
TEST(LedbuckCalcProcess, JsonlStreamsOneLinePerLine)
{
    std::string input;
    const char* designs[] = {
        R"({"texts": ["24", "12", "0.35", ""]})",
        R"({"product": "RQ4870/RQ4871", "texts": ["150", "12", "1", ""]})",
        "garbage",
        R"({"texts": ["48", "36", "1.5", "0.2"]})",
    };
    // Divisible by four, so each of the four designs is sent 25000 times.
    constexpr int kLines = 100000;
    for (int i = 0; i < kLines; ++i)
        input += std::string(designs[i % 4]) + "\n";
    const cli_process::RunResult r = RunProcess({"--jsonl"}, input);
    ASSERT_EQ(r.status, 0);
    // Checked on the raw bytes: std::getline would leave a carriage return at the end of the line,
    // and the JSON parser would skip it as white space.
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << "lines end in LF alone";
    std::istringstream lines(r.out);
    int count = 0;
    for (std::string l; std::getline(lines, l); ++count) {
        const Json j = Json::parse(l);
        // The remainder tells which request an answer belongs to: 2 is "garbage" and 3 the design
        // with 48 V. One lost or doubled answer shifts the rest and fails here; the other two
        // remainders only have to parse.
        if (count % 4 == 2) {
            ASSERT_TRUE(j.contains("error")) << l;
        } else if (count % 4 == 3) {
            ASSERT_EQ(j["labels"]["Label4"], "工作频率: 181.89kHz") << l;
        }
    }
    EXPECT_EQ(count, kLines);
}

namespace process_streams {

using cli_process::Output;

// The newline comes from a second, ordinary literal, because inside a raw literal \n would be a
// backslash and an n. Tests below rely on it being the final character, and one cuts it off by
// length.
const char* const kDesignLine = R"({"texts": ["48", "36", "1.5", ""]})" "\n";

// Output that cannot be delivered is an error whatever the mode: status 3
// and one line on standard error, or the end SIGPIPE brings by default.
TEST(LedbuckCalcProcess, LostOutputIsAnError)
{
    // Windows has neither /dev/full nor SIGPIPE: a vanished reader fails
    // the write there as when SIGPIPE is ignored.
    const bool devFull = cli_process::HaveDevFull();
#ifdef _WIN32
    // False leaves out the rows that expect death by signal, so only the write error is expected
    // for a vanished reader.
    constexpr bool kSigpipe = false;
#else
    constexpr bool kSigpipe = true;
#endif
    struct Row {
        const char* name;
        std::vector<std::string> args;
        Output output;
        bool ignoreSigpipe;
        bool endlessInput;
        const char* reason; // nullptr: ended by SIGPIPE
    };
    // Filled at run time because the possible cases depend on the platform. With both /dev/full
    // and SIGPIPE there are four rows for each of the four modes and three endless ones, 19 in
    // all; with neither there are two for each mode and one endless, 9 in all.
    std::vector<Row> rows;
    const std::pair<const char*, std::vector<std::string>> modes[] = {
        {"Single", {"48", "36", "1.5"}}, {"Help", {"--help"}}, {"Version", {"--version"}}, {"Jsonl", {"--jsonl"}}};
    for (const auto& [mode, args] : modes) {
        if (devFull)
            rows.push_back({"DevFull", args, Output::DevFull, false, false, "No space left on device"});
        rows.push_back({"Closed", args, Output::Closed, false, false, "Bad file descriptor"});
        rows.push_back({"ReaderGoneSigpipeIgnored", args, Output::PipeWithoutReader, true, false, "Broken pipe"});
        if (kSigpipe)
            rows.push_back({"ReaderGoneSigpipeDefault", args, Output::PipeWithoutReader, false, false, nullptr});
    }
    // A stream that never ends must still stop once its reader has gone.
    rows.push_back({"EndlessJsonlReaderGoneSigpipeIgnored", {"--jsonl"}, Output::PipeWithoutReader, true, true, "Broken pipe"});
    if (kSigpipe)
        rows.push_back({"EndlessJsonlReaderGoneSigpipeDefault", {"--jsonl"}, Output::PipeWithoutReader, false, true, nullptr});
    if (devFull)
        rows.push_back({"EndlessJsonlDevFull", {"--jsonl"}, Output::DevFull, false, true, "No space left on device"});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + (" " + testing::PrintToString(row.args)));
        cli_process::Run run;
        run.args = row.args;
        run.input = kDesignLine;
        run.output = row.output;
        run.ignoreSigpipe = row.ignoreSigpipe;
        run.endlessInput = row.endlessInput;
        const cli_process::RunResult r = cli_process::RunLedbuckCalc(run);
        // Asserted first, because status and error text say nothing about a run that had to be
        // stopped. This is what catches an endless input that goes on being read after its reader
        // has gone.
        ASSERT_FALSE(r.timedOut);
        // With a reason the program must end by itself and print exactly one line, compared whole.
        // Without one it is expected to be killed, so there is no exit status to check, only the
        // signal.
        if (row.reason) {
            EXPECT_EQ(r.status, kExitOutputFailed);
            EXPECT_EQ(r.err, std::string("ledbuck-calc: write error: ") + row.reason + "\n");
        } else {
#ifdef SIGPIPE
            EXPECT_EQ(r.signal, SIGPIPE);
#endif
        }
    }
}

// Nothing is lost when nothing was to be written: a rule message goes to
// standard error, so a closed standard output does not matter.
TEST(LedbuckCalcProcess, ClosedOutputWithNothingToWriteKeepsTheStatus)
{
    // The counterpart of the "Closed" rows above: the same closed output, but a design whose only
    // text goes to standard error. The rule status must survive and no write error may be added.
    cli_process::Run run;
    run.args = {"150", "12", "1"};
    run.output = Output::Closed;
    const cli_process::RunResult r = cli_process::RunLedbuckCalc(run);
    EXPECT_EQ(r.status, kExitRuleMessage);
    EXPECT_EQ(r.err, "输入电压不得大于100V\n");
}

// A directory can be opened as standard input but not read. The run must report that with a status
// of its own and not take the failed read for the end of the input, which would look like success.
TEST(LedbuckCalcProcess, UnreadableInputIsAnError)
{
    cli_process::Run run;
    run.args = {"--jsonl"};
    run.inputIsDirectory = true;
    const cli_process::RunResult r = cli_process::RunLedbuckCalc(run);
    EXPECT_EQ(r.status, kExitInputFailed);
    EXPECT_EQ(r.err, "ledbuck-calc: read error: Is a directory\n");
}

// A huge line costs no more memory than a short one: it is skipped as it
// arrives. The bound leaves room for allocator noise, not for the line.
TEST(LedbuckCalcProcess, HugeLineKeepsMemoryBounded)
{
    // 50331648 bytes, 48 times the line limit of 1048576, so a program that stored the line would
    // stand out clearly against the allowed growth.
    constexpr std::size_t kHugeLine = 48u << 20;
    constexpr std::size_t kBlock = 1u << 16;
    // 8192 KiB, a sixth of the 49152 KiB the long line would need if it were kept.
    constexpr long kAllowedGrowthKiB = 8 * 1024;
    const std::string good = kDesignLine;
    // The baseline has three lines like the other run, so the two differ in the length of the
    // middle line and not in the number of answers.
    const cli_process::RunResult small = RunProcess({"--jsonl"}, good + good + good);
    cli_process::Run run;
    run.args = {"--jsonl"};
    run.input = good;
    // The line is described as one block of 65536 spaces repeated 768 times, so the test does not
    // build the whole line as a string either. The leading newline of the last piece ends it, and
    // a good request follows to show that reading resumes at the right place.
    run.repeatedInput = {{std::string(kBlock, ' '), kHugeLine / kBlock}, {"\n" + good, 1}};
    const cli_process::RunResult huge = cli_process::RunLedbuckCalc(run);

    ASSERT_EQ(small.status, kExitCompleted);
    ASSERT_EQ(huge.status, kExitCompleted);
    // A measurement of 0 would make the difference below meaningless, so the test fails here
    // first.
    ASSERT_GT(small.maxResidentKiB, 0) << "the peak memory of a run is measured";
    const std::vector<std::string> answers = Lines(huge.out);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(Json::parse(answers[0])["outcome"], "Completed");
    EXPECT_EQ(Json::parse(answers[1]), Json::parse(R"({"error": "line longer than 1048576 bytes"})"));
    EXPECT_EQ(Json::parse(answers[2])["outcome"], "Completed");
    EXPECT_LT(huge.maxResidentKiB - small.maxResidentKiB, kAllowedGrowthKiB)
        << small.maxResidentKiB << " KiB for short lines, " << huge.maxResidentKiB << " KiB with the huge one";
}

// Lines longer than the limit, of lengths around the reader's buffer, from
// a file and from a pipe: exactly one answer each, also as the last line
// without a newline, so the answers stay paired with their lines. Each long
// line ends in a valid request, which would be answered if any of its
// tail were taken for a line of its own.
TEST(LedbuckCalcProcess, EveryLongLineGetsOneAnswer)
{
    constexpr std::size_t kLimit = 1u << 20;
    constexpr std::size_t kBlock = 1u << 16;
    const std::string good = kDesignLine;
    // Without its newline, so it can close a long line and leave it to each case whether a newline
    // follows.
    const std::string request = good.substr(0, good.size() - 1);
    const Json tooLong = Json::parse(R"({"error": "line longer than 1048576 bytes"})");
    // The first is the shortest line that is too long, 1048577 bytes. The next two go past the
    // limit by exactly one block and by one byte more, where a mistake at a buffer's edge would
    // show; the last is 100 times the limit.
    const std::size_t lengths[] = {kLimit + 1, kLimit + kBlock, kLimit + kBlock + 1, 2 * kLimit, 100 * kLimit};
    for (const bool piped : {false, true}) {
        for (const std::size_t length : lengths) {
            for (const bool finalNewline : {true, false}) {
                SCOPED_TRACE(std::string(piped ? "pipe" : "file") + ", a line of " + std::to_string(length) +
                             (finalNewline ? " bytes, then a good line" : " bytes without a newline at the end"));
                // Spaces in front bring the line to its exact length. For 1048577 bytes and the
                // 34-byte request the padding is 1048543, which is 15 full blocks and 65503 spaces
                // more; together with the request that gives 1048577 again.
                const std::size_t padding = length - request.size();
                cli_process::Run run;
                run.args = {"--jsonl"};
                run.pipedInput = piped;
                run.input = good;
                run.repeatedInput = {{std::string(kBlock, ' '), padding / kBlock},
                                     {std::string(padding % kBlock, ' ') + request + (finalNewline ? "\n" + good : ""), 1}};
                const cli_process::RunResult r = cli_process::RunLedbuckCalc(run);
                ASSERT_EQ(r.status, kExitCompleted) << r.err;
                const std::vector<std::string> answers = Lines(r.out);
                // The good line sent first and the long line make two answers; the good line after
                // the newline makes a third. One more would mean that a piece of the long line was
                // read as a request. The output in the message is cut to 2000 characters to keep a
                // failure readable.
                ASSERT_EQ(answers.size(), finalNewline ? 3u : 2u) << r.out.substr(0, 2000);
                EXPECT_EQ(Json::parse(answers[0])["outcome"], "Completed");
                EXPECT_EQ(Json::parse(answers[1]), tooLong);
                if (finalNewline) {
                    EXPECT_EQ(Json::parse(answers[2])["outcome"], "Completed");
                }
            }
        }
    }
}

// A caller that sends one request and waits gets the answer without ending
// its input first, also when it left the pipes non-blocking.
TEST(LedbuckCalcProcess, InteractiveCallerGetsEachAnswerAtOnce)
{
    constexpr std::chrono::seconds kPatience{20}; // only reached when an answer is held back
    const char* const requests[] = {
        R"({"texts": ["24", "12", "0.35", ""]})",
        R"({"product": "RQ4870/RQ4871", "texts": ["150", "12", "1"]})",
        "not json",
        R"({"texts": ["48", "36", "1.5", "0.2"]})",
    };
    // Matches requests by index. A null pointer marks the line that is not JSON, for which an
    // error is expected and no outcome.
    const char* const outcomes[] = {"Completed", "InputVoltageTooHigh", nullptr, "Completed"};
    for (const bool nonBlocking : {false, true}) {
        SCOPED_TRACE(nonBlocking ? "non-blocking pipes" : "pipes");
        cli_process::Conversation calc({"--jsonl"}, nonBlocking);
        // All four requests go to the same process, each sent only after the previous answer has
        // been read. An answer left in a buffer until more input arrives would therefore never
        // come, and ReadLine would run out of patience.
        for (std::size_t i = 0; i < std::size(requests); ++i) {
            SCOPED_TRACE(requests[i]);
            ASSERT_TRUE(calc.Send(std::string(requests[i]) + "\n"));
            const std::optional<std::string> answer = calc.ReadLine(kPatience);
            ASSERT_TRUE(answer) << "no answer while the input stays open";
            const Json j = Json::parse(*answer);
            if (outcomes[i])
                EXPECT_EQ(j["outcome"], outcomes[i]);
            else
                EXPECT_TRUE(j.contains("error"));
        }
        // The rejected design and the invalid line were answered in the stream, so they do not
        // change the exit status: the conversation as a whole has completed.
        EXPECT_EQ(calc.Finish(), kExitCompleted);
    }
}

// A non-blocking standard output that fills up is waited for, not lost.
TEST(LedbuckCalcProcess, FullNonBlockingOutputIsWaitedFor)
{
    constexpr std::size_t kLines = 2000; // answers far beyond a pipe's buffer
    cli_process::Run run;
    run.args = {"--jsonl"};
    // One request line repeated 2000 times, so the expected number of answers equals the number of
    // repeats.
    run.repeatedInput = {{kDesignLine, kLines}};
    run.output = Output::SlowNonBlockingPipe;
    const cli_process::RunResult r = cli_process::RunLedbuckCalc(run);
    EXPECT_EQ(r.status, kExitCompleted) << r.err;
    // Each answer ends in one newline, so the count drops if a write that could not go through at
    // once was given up.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), static_cast<std::ptrdiff_t>(kLines));
}

} // namespace process_streams

} // namespace
