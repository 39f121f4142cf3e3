/*
 * Checks the loss figures where a user meets them: in the JSON answer to a request line and in the
 * text of a single run. The JSON tests splice a "losses" member into a worked request, run it
 * through RunJsonLine and inspect the parsed answer; the command line tests pass arguments through
 * ParseCommandLine and hand the parsed fields to RunSingleDesign with string streams. A fixed
 * clock drives both routes, so whole answers can be compared with one another. Expected errors are
 * matched word for word, which makes their wording part of what is tested.
 */
#include "command_line.h"
#include "design_fields.h"
#include "fake_clock.h"
#include "jsonl_runner.h"
#include "losses.h"
#include "window_products.h"
#include "single_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;

// A bare member without braces, so that Request can put other members on either side of it.
constexpr std::string_view kWorked = R"("texts": ["48", "36", "1.5", "0.2"])";

// Runs one request line and parses the reply. Main01 serves when the line names no product; a
// "product" member overrides it. Each call starts a fresh clock, so two calls differ only by their
// requests. A reply that is not JSON makes parse throw, which fails the test.
Json Answer(const std::string& line)
{
    SequenceClock clock = TwoSecondClock();
    const std::string out = ledbuck::RunJsonLine(line, Main01(), clock);
    return Json::parse(out);
}

// Builds the request by joining text, not through a Json object, so that a test can send duplicate
// keys or 1e400 unchanged. The argument more is either empty or starts with its own comma: `,
// "losses": {}` ends up between the texts and the closing brace.
std::string Request(std::string_view product, std::string_view more)
{
    return std::string(R"({"product": ")") + std::string(product) + "\", " + std::string(kWorked)
        + std::string(more) + "}";
}

// The worked example with every parameter at its default, through --jsonl:
// the figures as quoted, in their units, and the parameters used.
TEST(LossesRequest, WorkedExampleThroughJsonl)
{
    const Json a = Answer(Request("RQ4860", R"(, "losses": {})"));
    ASSERT_EQ(a.at("outcome"), "Completed");
    const Json& l = a.at("losses");
    EXPECT_EQ(l.at("vinV"), 48);
    // Each tolerance is half a unit of the last quoted digit or wider. The quoted figures agree
    // with each other: the five part losses below add up to 1.26521 W, and 54 / (54 + 1.26521) =
    // 0.977107.
    EXPECT_NEAR(l.at("efficiency").get<double>(), 0.977107, 5e-7);
    EXPECT_NEAR(l.at("totalLossW").get<double>(), 1.26521, 5e-6);
    EXPECT_NEAR(l.at("mosfetW").get<double>(), 0.42298, 5e-6);
    EXPECT_NEAR(l.at("mosfetJunctionC").get<double>(), 51.22, 5e-3);
    EXPECT_NEAR(l.at("diodeW").get<double>(), 0.19129, 5e-6);
    EXPECT_NEAR(l.at("diodeJunctionC").get<double>(), 40.30, 5e-3);
    EXPECT_NEAR(l.at("icW").get<double>(), 0.13531, 5e-6);
    EXPECT_NEAR(l.at("icJunctionC").get<double>(), 38.53, 5e-3);
    EXPECT_NEAR(l.at("inductorW").get<double>(), 0.22914, 5e-6);
    EXPECT_NEAR(l.at("senseResistorW").get<double>(), 0.28649, 5e-6);
    // Every field of the table, then the parameters; no points without an
    // envelope.
    std::vector<std::string> keys;
    for (const auto& [key, value] : l.items())
        keys.push_back(key);
    // The field table does not hold vinV, so it is added by hand. Comparing the full sorted lists
    // also catches a surplus member, which looking up single keys would miss.
    std::vector<std::string> expected = {"vinV"};
    for (const ledbuck::LossField& f : ledbuck::kLossFields)
        expected.emplace_back(f.key);
    expected.emplace_back("parameters");
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    // The full count holds because this product has an external MOSFET; without one, the MOSFET
    // parameters are left out.
    EXPECT_EQ(l.at("parameters").size(), ledbuck::kLossParameterCount);
    EXPECT_EQ(l.at("parameters").at("switchRiseTimeS"), 20e-9);
    EXPECT_EQ(a.at("warnings"), Json::array());
}

// Without an external MOSFET its figures are null and its parameters are
// not listed.
TEST(LossesRequest, TheInternalSwitchHasNoMosfet)
{
    const Json l = Answer(Request("RQ4870/RQ4871", R"(, "losses": {"ambientC": null})")).at("losses");
    EXPECT_TRUE(l.at("mosfetW").is_null());
    EXPECT_TRUE(l.at("mosfetJunctionC").is_null());
    EXPECT_TRUE(l.at("icGateDriveW").is_null());
    EXPECT_FALSE(l.at("parameters").contains("mosfetGateChargeC"));
    EXPECT_EQ(l.at("parameters").at("ambientC"), 25); // null is the default
    EXPECT_EQ(l.at("parameters").at("switchOnResistanceOhm"), 0.3);
}

// With an envelope: its 21 input voltages, each with the total, the
// efficiency and the junctions; the lowest efficiency; dropout points have
// only their voltage; the warnings of every point join the answer's once.
TEST(LossesRequest, OverTheEnvelopesPoints)
{
    // Starting at 30 V, below the 36 V of the LEDs, puts the first points in dropout. The high
    // thermal resistance heats the diode to about 25 + 600 × 0.19129 = 139.8 °C at 48 V, enough
    // for its warning.
    const Json a = Answer(Request(
        "RQ4860", R"(, "envelope": {"vinMinV": 30}, "losses": {"diodeThermalResistanceCPerW": 600})"));
    const Json& l = a.at("losses");
    const Json& points = l.at("points");
    // Must stop the test on failure, because the loop indexes the envelope's points by the same i.
    ASSERT_EQ(points.size(), 21u);
    double lowest = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Json& p = points[i];
        EXPECT_EQ(p.at("vinV"), a.at("envelope").at("points")[i].at("vinV"));
        // The count holds for dropout points too: their figures are present as null, not left out.
        EXPECT_EQ(p.size(), 6u);
        const bool dropout = a.at("envelope").at("points")[i].at("duty").get<double>() >= 1;
        EXPECT_EQ(p.at("efficiency").is_null(), dropout);
        EXPECT_EQ(p.at("diodeJunctionC").is_null(), dropout);
        if (!dropout)
            lowest = std::min(lowest, p.at("efficiency").get<double>());
    }
    // Exact equality works because both numbers are the same double, printed and parsed alike.
    EXPECT_EQ(l.at("efficiencyMin"), lowest);
    EXPECT_EQ(points.back().at("efficiency"), l.at("efficiency")); // the last point is Vin max
    const Json& w = a.at("warnings");
    EXPECT_EQ(std::count(w.begin(), w.end(), "diodeJunctionOverMaximum"), 1);
    // The envelope's own warning must survive when the loss warnings are added.
    EXPECT_NE(std::find(w.begin(), w.end(), "dropoutAtVinMin"), w.end());
}

// A wrong "losses" object is an error of that member alone, naming the
// parameter; the rest of the answer is as without it.
struct BadLosses {
    // Becomes the test's suffix, so it must be unique and made of letters and digits.
    const char* name;
    const char* product;
    // JSON text without the leading comma, which the test adds.
    const char* member;
    const char* error;
};

class BadLossesRequest : public testing::TestWithParam<BadLosses> {};

// Sends the same design with and without the bad member. Once "losses" is erased the two answers
// must be equal in full, so an error there can't disturb the outcome, the figures or the warnings.
TEST_P(BadLossesRequest, AnswersTheDesignAndTheError)
{
    const BadLosses& c = GetParam();
    Json with = Answer(Request(c.product, std::string(", ") + c.member));
    const Json without = Answer(Request(c.product, ""));
    // The inner braces make a one-member object, so nothing may stand beside "error". The outer
    // parentheses keep the macro from splitting at the comma.
    EXPECT_EQ(with.at("losses"), (Json{{"error", c.error}}));
    with.erase("losses");
    EXPECT_EQ(with, without);
}

// The rows cover shape, type, spelling, repetition, range and product. Keys are case-sensitive, as
// "ambientc" shows. The repeated keys must be noticed while the text is read, since a parsed
// object holds one value per key. 1e400 is valid JSON but exceeds the largest double, about
// 1.8e308, and is quoted as written.
INSTANTIATE_TEST_SUITE_P(
    Members, BadLossesRequest,
    testing::Values(
        BadLosses{"NotAnObject", "RQ4860", R"("losses": [1])", R"("losses" must be an object)"},
        BadLosses{"Text", "RQ4860", R"("losses": {"ambientC": "40"})", "ambientC must be a number or null"},
        BadLosses{"Nested", "RQ4860", R"("losses": {"diodeKneeVoltageV": {"v": 1}})",
                  "diodeKneeVoltageV must be a number or null"},
        BadLosses{"Unknown", "RQ4860", R"("losses": {"ambientc": 40})", R"(unknown losses member "ambientc")"},
        BadLosses{"GivenTwice", "RQ4860", R"("losses": {"ambientC": 40, "ambientC": 41})", "ambientC is given twice"},
        BadLosses{"MemberTwice", "RQ4860", R"("losses": {}, "losses": {})", R"("losses" is given twice)"},
        BadLosses{"BelowRange", "RQ4860", R"("losses": {"ambientC": -60})", "ambientC -60 must be from -55 to 150"},
        BadLosses{"ExclusiveFloor", "RQ4860", R"("losses": {"switchOnResistanceOhm": 0})",
                  "switchOnResistanceOhm 0 must be above 0 and at most 100"},
        BadLosses{"BeyondDoubles", "RQ4860", R"("losses": {"inductorDcrOhm": 1e400})",
                  "inductorDcrOhm 1e400 is outside the double range"},
        BadLosses{"MosfetKeyWithoutMosfet", "RQ4870/RQ4871", R"("losses": {"mosfetJunctionMaxC": 175})",
                  "mosfetJunctionMaxC is not a parameter of RQ4870/RQ4871, which has no external MOSFET"}),
    [](const testing::TestParamInfo<BadLosses>& info) { return info.param.name; });

// Only a completed design has losses; a rule message has none.
TEST(LossesRequest, OnlyACompletedDesignHasThem)
{
    const Json a = Answer(R"({"texts": ["101", "36", "1.5", ""], "losses": {}})");
    EXPECT_EQ(a.at("outcome"), "InputVoltageTooHigh");
    // The member is absent, neither null nor an error, although the request asked for it.
    EXPECT_FALSE(a.contains("losses"));
}

// Single runs: --losses prints the table after the record (and the
// envelope), --loss sets a parameter; misuse is wrong usage, naming the
// option and the value.
TEST(LossOptions, SingleRunPrintsTheTableAfterTheRecord)
{
    const std::vector<std::string_view> args = {"--losses", "--loss", "ambientC=40", "--vin-min", "40",
                                                "48",       "36",     "1.5",         "0.2"};
    const ledbuck::CommandLine c = ledbuck::ParseCommandLine(args);
    ASSERT_EQ(c.mode, ledbuck::CommandLine::Mode::Single) << c.error;
    ASSERT_TRUE(c.losses);
    SequenceClock clock = TwoSecondClock();
    std::ostringstream out, err;
    EXPECT_EQ(ledbuck::RunSingleDesign(*c.window, c.texts, clock, out, err, c.suggest, c.envelope, c.losses), 0);
    const std::string text = out.str();
    EXPECT_EQ(err.str(), "");
    // One string spanning the join shows that the loss table follows the inductorH line directly.
    // The output power is 36 V × 1.5 A = 54 W.
    EXPECT_NE(text.find("\ninductorH: 6.8e-05\nvinV: 48\noutputPowerW: 54\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nefficiencyMin: "), std::string::npos);
    EXPECT_NE(text.find("\nambientC: 40\n"), std::string::npos);
    // The warnings line closes the output, after the loss table and its parameters.
    EXPECT_TRUE(text.ends_with("\nwarnings: offTimeBelowMinimumAtVinMin\n")) << text;
}

TEST(LossOptions, MisuseNamesTheOptionAndTheValue)
{
    struct Row {
        const char* name;
        std::vector<std::string_view> args;
        const char* usage;  // ParseCommandLine's error; empty when it parses
        const char* runErr; // then the run's standard error, exit 64
    };
    // Misuse is caught in two stages. The parser refuses unknown keys, bad numbers and repeats;
    // range and product fit are judged in the run, so those rows have an empty usage. Their
    // messages quote the argument as typed, +200, and then the value as read, 200.
    const std::vector<Row> rows = {
        {"loss without losses", {"--loss", "ambientC=40", "48", "36", "1.5"}, "--loss needs --losses", ""},
        {"no equals", {"--losses", "--loss", "ambientC", "48", "36", "1.5"}, "--loss needs KEY=VALUE, not 'ambientC'",
         ""},
        {"unknown key", {"--losses", "--loss=ambient=40", "48", "36", "1.5"}, "--loss: unknown parameter 'ambient'", ""},
        {"not a number", {"--losses", "--loss", "ambientC=warm", "48", "36", "1.5"},
         "--loss ambientC needs a number, not 'warm'", ""},
        {"key twice", {"--losses", "--loss", "ambientC=40", "--loss", "ambientC=41", "48", "36", "1.5"},
         "--loss ambientC is given twice", ""},
        {"losses twice", {"--losses", "--losses", "48", "36", "1.5"}, "--losses is given twice", ""},
        {"with jsonl", {"--losses", "--jsonl"}, "--losses is for single designs; a --jsonl request carries a \"losses\" object",
         ""},
        {"out of range", {"--losses", "--loss", "ambientC=+200", "48", "36", "1.5"}, "",
         "ledbuck-calc: --loss ambientC=+200: ambientC 200 must be from -55 to 150\n"},
        {"not the product's", {"--product", "RQ4870/RQ4871", "--losses", "--loss", "mosfetGateChargeC=1e-9", "48", "36",
                               "1.5"},
         "",
         "ledbuck-calc: --loss mosfetGateChargeC=1e-9: mosfetGateChargeC is not a parameter of RQ4870/RQ4871, which "
         "has no external MOSFET\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ledbuck::CommandLine c = ledbuck::ParseCommandLine(row.args);
        // True for a non-empty string. Such a row ends here, since there is no single design to
        // run.
        if (*row.usage) {
            EXPECT_EQ(c.mode, ledbuck::CommandLine::Mode::Usage);
            EXPECT_EQ(c.error, row.usage);
            continue;
        }
        ASSERT_EQ(c.mode, ledbuck::CommandLine::Mode::Single) << c.error;
        SequenceClock clock = TwoSecondClock();
        std::ostringstream out, err;
        EXPECT_EQ(ledbuck::RunSingleDesign(*c.window, c.texts, clock, out, err, c.suggest, c.envelope, c.losses),
                  ledbuck::kExitUsage);
        // A refused parameter leaves standard output empty, without even the design's record.
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), row.runErr);
    }
}

} // namespace
