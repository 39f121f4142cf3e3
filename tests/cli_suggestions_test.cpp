// ledbuck-calc's design aids: "suggestions" and "warnings" in --jsonl
// answers, and --suggest for single designs.
#include "cli_process.h"
#include "cli_runs.h"
#include "command_line.h"
#include "suggestion_names.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace ledbuck;
using Json = nlohmann::json;

// One command line and how it is read. The suggest member is compared only where the mode is not
// Usage; in the WithJsonl row its false has no effect, because there the error text is checked for
// the option's name.
struct SuggestParse {
    const char* name;
    std::vector<std::string_view> args;
    CommandLine::Mode mode;
    bool suggest;
};

std::ostream& operator<<(std::ostream& os, const SuggestParse& c) { return os << c.name; }

class SuggestOption : public testing::TestWithParam<SuggestParse> {};

TEST_P(SuggestOption, IsForSingleDesignsOnly)
{
    const SuggestParse& c = GetParam();
    const CommandLine cl = ParseCommandLine(c.args);
    ASSERT_EQ(cl.mode, c.mode) << cl.error;
    if (c.mode == CommandLine::Mode::Usage)
        EXPECT_NE(cl.error.find("--suggest"), std::string::npos) << cl.error;
    else
        EXPECT_EQ(cl.suggest, c.suggest);
}

using M = CommandLine::Mode;
// The option counts wherever it stands among the values and takes no value's place: 24, --suggest,
// 12, 0.35, 0.2 still gives four values. After "--" the same word is the third value, so the flag
// stays false.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SuggestOption,
    testing::Values(SuggestParse{"NotAsked", {"24", "12", "0.35"}, M::Single, false},
                    SuggestParse{"First", {"--suggest", "24", "12", "0.35"}, M::Single, true},
                    SuggestParse{"AmongValues", {"24", "--suggest", "12", "0.35", "0.2"}, M::Single, true},
                    SuggestParse{"AfterDoubleDashIsAValue", {"24", "12", "--", "--suggest"}, M::Single, false},
                    SuggestParse{"WithJsonl", {"--jsonl", "--suggest"}, M::Usage, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The aids follow the record unchanged, one "name: value" a line with the
// numbers of the --jsonl answers.
TEST(SuggestSingleDesign, PrintsTheAidsAfterTheRecord)
{
    // Each call of Single starts its own TwoSecondClock, so both runs print the same times and the
    // plain output can be an exact prefix of the suggested one.
    const SingleRun plain = Single({"24", "12", "0.35", ""});
    const SingleRun suggested = Single({"24", "12", "0.35", ""}, Main01(), true);
    ASSERT_EQ(suggested.status, kExitCompleted);
    ASSERT_TRUE(suggested.out.starts_with(plain.out));
    // The numbers hang together: 0.25 / 0.715 gives 0.34965 A, 0.0999 % below the 0.35 A asked
    // for. The peak is 0.35 plus half the ripple, 0.42673 A, and the inductor's rating is 1.2
    // times that, 0.51208 A. With no warning the last line ends at its colon.
    EXPECT_EQ(suggested.out.substr(plain.out.size()),
              "senseResistorE96Ohm: 0.715\n"
              "senseResistorE24Ohm: 0.68\n"
              "ledCurrentE96A: 0.3496503496503497\n"
              "ledCurrentE24A: 0.3676470588235294\n"
              "ledCurrentErrorE96Percent: -0.09990009990008225\n"
              "ledCurrentErrorE24Percent: 5.042016806722687\n"
              "senseResistorPowerE96W: 0.04549022406165264\n"
              "senseResistorRatingE96W: 0.1\n"
              "inductorE12H: 0.00015\n"
              "rippleE12A: 0.15346938775510202\n"
              "rippleRatioE12: 0.43848396501457726\n"
              "peakCurrentE12A: 0.426734693877551\n"
              "inductorCurrentRatingE12A: 0.5120816326530612\n"
              "contrastRatio: 100\n"
              "warnings:\n");
}

TEST(SuggestSingleDesign, NamesTheWarningAndMissingParts)
{
    struct Row {
        const char* name;
        std::array<std::string, 4> texts;
        const char* line; // one line of the aids
    } rows[] = {
        {"OnTimeShort", {"100", "3", "1", ""}, "warnings: noFrequencyMeetsMinimumTimes"},
        {"OffTimeShort", {"12", "11.7", "1", ""}, "warnings: noFrequencyMeetsMinimumTimes"},
        {"NoRatingUpTo3W", {"24", "12", "100", ""}, "senseResistorRatingE96W: null"},
        {"NoInductorWithoutLedVoltage", {"24", "0", "1", ""}, "inductorE12H: null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SingleRun r = Single(row.texts, Main01(), true);
        ASSERT_EQ(r.status, kExitCompleted);
        const std::vector<std::string> lines = Lines(r.out);
        // The aids are the last 15 lines, 14 suggestions and the warnings, so the search starts
        // there and no line of the captions or record can match. A completed run has more lines
        // than that, which keeps end() - 15 inside the vector.
        EXPECT_NE(std::find(lines.end() - 15, lines.end(), row.line), lines.end()) << r.out;
    }
    // A broken rule prints no aids.
    const SingleRun ruled = Single({"150", "12", "1", ""}, Main01(), true);
    EXPECT_EQ(ruled.status, kExitRuleMessage);
    EXPECT_EQ(ruled.out, "");
}

TEST(JsonlSuggestions, CompletedAnswersCarryEverySuggestionInOrder)
{
    // Order is checked on the raw text because a parsed nlohmann::json object keeps its keys
    // sorted. Each search starts at the previous hit, so a member written too early is not found.
    const std::string answer = JsonAnswer(R"({"texts": ["24", "12", "0.35", ""]})");
    // The members follow "values", in their fixed order.
    std::size_t at = answer.find("\"values\":");
    ASSERT_NE(at, std::string::npos);
    at = answer.find("\"suggestions\":{", at);
    ASSERT_NE(at, std::string::npos) << answer;
    for (const std::string& name : kSuggestionNames) {
        at = answer.find('"' + name + "\":", at);
        ASSERT_NE(at, std::string::npos) << name;
    }
    EXPECT_NE(answer.find("},\"warnings\":[]}", at), std::string::npos) << answer;

    const Json j = Json::parse(answer);
    EXPECT_EQ(j["suggestions"].size(), kSuggestionNames.size());
    EXPECT_EQ(j["suggestions"]["senseResistorE96Ohm"].get<double>(), 0.715);
    EXPECT_EQ(j["suggestions"]["senseResistorE24Ohm"].get<double>(), 0.68);
    EXPECT_EQ(j["suggestions"]["inductorE12H"].get<double>(), 150e-6);
    EXPECT_EQ(j["suggestions"]["senseResistorRatingE96W"].get<double>(), 0.1);
    // The doubles are compared exactly: the answer has to carry enough digits for the parsed value
    // to be the very double that 0.25 / 0.715 gives.
    EXPECT_EQ(j["suggestions"]["ledCurrentE96A"].get<double>(), 0.25 / 0.715);
}

TEST(JsonlSuggestions, WarningsAndMissingParts)
{
    // Nulls must appear exactly where nullPart says: "RatingE96" picks senseResistorRatingE96W but
    // not senseResistorPowerE96W, and "E12" picks the inductor with its ripple, peak and rating
    // figures. Going from 100 V to 99.5 V at 3 V and 1 A is enough to clear the warning.
    struct Row {
        const char* name;
        const char* request;
        Json warnings;
        const char* nullPart; // the members whose names hold it are null; or nullptr
    } rows[] = {
        {"OnTimeShort", R"({"texts": ["100", "3", "1"]})", Json::array({"noFrequencyMeetsMinimumTimes"}), nullptr},
        {"OffTimeShort", R"({"product": "RQ4870/RQ4871", "texts": ["12", "11.7", "1"]})",
         Json::array({"noFrequencyMeetsMinimumTimes"}), nullptr},
        {"AcceptedAtLowestFrequency", R"({"texts": ["99.5", "3", "1"]})", Json::array(), nullptr},
        {"NoRatingUpTo3W", R"({"texts": ["24", "12", "100"]})", Json::array(), "RatingE96"},
        {"NoInductorWithoutLedVoltage", R"({"texts": ["24", "0", "1"]})",
         Json::array({"noFrequencyMeetsMinimumTimes"}), "E12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Json j = JsonRun(row.request);
        // On a const Json, operator[] needs the key to exist, so the test stops here if the design
        // did not complete and has no suggestions to read.
        ASSERT_EQ(j["outcome"], "Completed");
        EXPECT_EQ(j["warnings"], row.warnings);
        ASSERT_EQ(j["suggestions"].size(), kSuggestionNames.size());
        for (const std::string& name : kSuggestionNames)
            EXPECT_EQ(j["suggestions"][name].is_null(), row.nullPart && name.find(row.nullPart) != std::string::npos)
                << name;
    }
}

TEST(JsonlSuggestions, OnlyCompletedDesignsHaveThem)
{
    // Four ways to end early: a rule message, a zero current, a sense resistance that overflows
    // (0.25 / 1e-310 is past the largest double) and a request of the wrong shape. The members
    // have to be absent, not null.
    for (const char* request : {R"({"texts": ["150", "12", "1"]})", R"({"texts": ["24", "12", "0"]})",
                                R"({"texts": ["24", "0", "1e-310"]})", R"({"texts": 5})"}) {
        const Json j = JsonRun(request);
        EXPECT_FALSE(j.contains("suggestions")) << request;
        EXPECT_FALSE(j.contains("warnings")) << request;
    }
}

TEST(LedbuckCalcProcess, SuggestOptionAndExitStatus)
{
    cli_process::Run run;
    run.args = {"--suggest", "100", "3", "1"};
    const cli_process::RunResult r = cli_process::RunLedbuckCalc(run);
    ASSERT_EQ(r.status, kExitCompleted) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Captions, blank line and record fill 24 lines, then come the 15 aids, so index 24 is the
    // first aid: 0.25 / 1 A gives 0.25 ohm, and 0.249 is the nearest E96 value.
    ASSERT_EQ(lines.size(), 24u + 15u);
    EXPECT_EQ(lines[24], "senseResistorE96Ohm: 0.249");
    EXPECT_EQ(lines.back(), "warnings: noFrequencyMeetsMinimumTimes");

    run.args = {"--suggest", "--jsonl"};
    EXPECT_EQ(cli_process::RunLedbuckCalc(run).status, kExitUsage);
}

} // namespace
