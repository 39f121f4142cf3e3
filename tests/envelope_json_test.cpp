/*
 * Tests the operating envelope from its inputs to its output: the reader of a request's "envelope"
 * object, the JSON member and text summary written from the result, whole JSON lines, and the
 * command-line options. Most cases build on one worked example, 48 V in, 36 V LED and 1.5 A, and
 * change the lowest input voltage. The end-to-end tests run a design with and without an envelope
 * and require the design's own output to stay the same but for added warnings. Each run gets a
 * fresh clock, since such comparisons are made on whole texts.
 */
#include "calculate_design.h"
#include "envelope_json.h"
#include "command_line.h"
#include "fake_clock.h"
#include "json_text.h"
#include "jsonl_runner.h"
#include "single_run.h"
#include "window_products.h"
#include "value_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ledbuck::EnvelopeInputs;
using ledbuck::EnvelopeRequestReader;
using Json = nlohmann::json;

// Hands the parse events of a JSON value to the reader, as the request
// reader does with the value of a request's "envelope" member.
class Forward final : public nlohmann::json_sax<Json> {
public:
    // Begin() resets the reader, so making a new Forward is what lets one reader serve another
    // value. The reader is held by reference and has to outlive this object.
    explicit Forward(EnvelopeRequestReader& r) : r_(r) { r_.Begin(); }
    // The comma expression calls the reader and then yields true, which tells the parser to go on.
    // The reader keeps its own error, so a bad envelope does not stop the parse.
    bool null() override { return r_.OtherValue(), true; }
    bool boolean(bool) override { return r_.OtherValue(), true; }
    // The parser reports -1 here, 40 as unsigned and 4e1 as a float. All three reach the reader as
    // double, so the way a number is spelt makes no difference.
    bool number_integer(number_integer_t v) override { return r_.Number(static_cast<double>(v)), true; }
    bool number_unsigned(number_unsigned_t v) override { return r_.Number(static_cast<double>(v)), true; }
    bool number_float(number_float_t v, const string_t&) override { return r_.Number(v), true; }
    bool string(string_t&) override { return r_.OtherValue(), true; }
    bool binary(binary_t&) override { return r_.OtherValue(), true; }
    bool start_object(std::size_t) override { return r_.StartObject(), true; }
    bool key(string_t& k) override { return r_.Key(k), true; }
    bool end_object() override { return r_.EndObject(), true; }
    bool start_array(std::size_t) override { return r_.StartArray(), true; }
    bool end_array() override { return r_.EndArray(), true; }
    // Returning false ends the parse and makes sax_parse return false, so malformed test text is
    // reported by the caller and not taken for a reader error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    EnvelopeRequestReader& r_;
};

EnvelopeRequestReader Read(const std::string& value)
{
    EnvelopeRequestReader reader;
    Forward forward(reader);
    EXPECT_TRUE(Json::sax_parse(value, &forward)) << value;
    // The reader must see the end of the value by itself, from the events alone, for plain numbers
    // as well as for nested arrays and objects.
    EXPECT_TRUE(reader.Ended());
    return reader;
}

struct BadObject {
    const char* name;
    const char* value;
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const BadObject& c) { return os << c.name; }

class BadEnvelopeObject : public testing::TestWithParam<BadObject> {};

TEST_P(BadEnvelopeObject, NamesWhatIsWrong)
{
    const EnvelopeRequestReader r = Read(GetParam().value);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(r.error().has_value());
    EXPECT_EQ(*r.error(), GetParam().error);
}

// A missing vinMinV can be known only at the end of the object, while the other faults are found
// on the way. In MisspeltNested the inner vinMinV must not count as a second one: the unknown "x"
// is the error, not "given twice". Keys are escaped again when they are quoted in a message.
INSTANTIATE_TEST_SUITE_P(
    Requests, BadEnvelopeObject,
    testing::Values(
        BadObject{"Number", "40", "\"envelope\" must be an object"},
        BadObject{"Array", "[{\"vinMinV\": 40}]", "\"envelope\" must be an object"},
        BadObject{"Null", "null", "\"envelope\" must be an object"},
        BadObject{"Empty", "{}", "vinMinV is missing"},
        BadObject{"OnlyOptional", "{\"coutEsrOhm\": 0.1}", "vinMinV is missing"},
        BadObject{"VinMinText", "{\"vinMinV\": \"40\"}", "vinMinV must be a number"},
        BadObject{"VinMinNull", "{\"vinMinV\": null}", "vinMinV must be a number"},
        BadObject{"VinMinArray", "{\"vinMinV\": [40]}", "vinMinV must be a number"},
        BadObject{"VinMinObject", "{\"vinMinV\": {\"v\": 40}}", "vinMinV must be a number"},
        BadObject{"EsrBoolean", "{\"vinMinV\": 40, \"coutEsrOhm\": true}", "coutEsrOhm must be a number"},
        BadObject{"UnknownKey", "{\"vinMinV\": 40, \"vinMaxV\": 48}", "unknown envelope member \"vinMaxV\""},
        BadObject{"UnknownKeyNeedingEscapes", "{\"vinMinV\": 40, \"a\\\"b\\n\": 1}",
                  "unknown envelope member \"a\\\"b\\n\""},
        BadObject{"MisspeltNested", "{\"vinMinV\": 40, \"x\": {\"vinMinV\": 1}}", "unknown envelope member \"x\""},
        BadObject{"Twice", "{\"vinMinV\": 40, \"vinMinV\": 41}", "vinMinV is given twice"},
        // The first fault is the one named.
        BadObject{"FirstOfTwo", "{\"coutEsrOhm\": \"0\", \"vinMinV\": \"40\"}", "coutEsrOhm must be a number"}),
    [](const testing::TestParamInfo<BadObject>& info) { return info.param.name; });

TEST(EnvelopeRequest, ReadsEveryInput)
{
    // Mixes the number forms on purpose of coverage: 4e1 and 0.05 arrive as floats, 2 and 1 as
    // unsigned integers.
    const EnvelopeRequestReader all =
        Read(R"({"vinMinV": 4e1, "ledDynamicResistanceOhm": 2, "coutEsrOhm": 0.05,
                 "senseResistorTolerancePercent": 1, "senseThresholdTolerancePercent": 3.5})");
    ASSERT_FALSE(all.error());
    const EnvelopeInputs in = all.Inputs();
    EXPECT_EQ(in.vinMinV, 40);
    EXPECT_EQ(in.ledDynamicResistanceOhm, 2);
    EXPECT_EQ(in.coutEsrOhm, 0.05);
    EXPECT_EQ(in.senseResistorTolerancePercent, 1);
    EXPECT_EQ(in.senseThresholdTolerancePercent, 3.5);

    // Left out: none, and no ESR.
    const EnvelopeRequestReader some = Read(R"({"vinMinV": 40})");
    ASSERT_FALSE(some.error());
    EXPECT_FALSE(some.Inputs().ledDynamicResistanceOhm);
    // The ESR differs from the other optional inputs: left out, it is the number 0 and not an
    // empty optional.
    EXPECT_EQ(some.Inputs().coutEsrOhm, 0);
    EXPECT_FALSE(some.Inputs().senseResistorTolerancePercent);
    EXPECT_FALSE(some.Inputs().senseThresholdTolerancePercent);

    // A reader used again forgets the earlier request.
    EnvelopeRequestReader reused = Read("{}");
    {
        // The reader holds the error "vinMinV is missing" from "{}" at this point, and the
        // constructor of Forward has to clear it.
        Forward forward(reused);
        ASSERT_TRUE(Json::sax_parse(std::string(R"({"vinMinV": 41})"), &forward));
    }
    EXPECT_FALSE(reused.error());
    EXPECT_EQ(reused.Inputs().vinMinV, 41);
}

ledbuck::EnvelopeResult WorkedExample(const EnvelopeInputs& inputs)
{
    // The same inputs as the OffTimeDecides design, which switches at 181890 Hz. Callers vary the
    // envelope inputs only, so their numbers can be compared with each other.
    const ledbuck::Design design = ledbuck::DesignFor(Main01(), {48, 36, 1.5, ledbuck::DimmingInput::Number(0.2)});
    EXPECT_EQ(design.outcome, ledbuck::DesignOutcome::Completed);
    return ledbuck::ComputeOperatingEnvelope(ledbuck::EnvelopeDesignOf(design).value(), inputs);
}

// The answer's member, read back by a JSON parser: every summary value by
// name, null where there is none, every number the very double.
TEST(EnvelopeAnswer, WritesSummaryAndPoints)
{
    // The LED resistance is given and the tolerances are not, so the ripple below has a value
    // while both LED current limits are null.
    const ledbuck::EnvelopeResult result = WorkedExample({.vinMinV = 40, .ledDynamicResistanceOhm = 2});
    ASSERT_TRUE(result.envelope);
    const ledbuck::OperatingEnvelope& e = *result.envelope;
    // AppendEnvelopeMember writes its own leading comma, so the text needs a member before it to
    // be valid JSON.
    std::string out = "{\"before\":1";
    ledbuck::AppendEnvelopeMember(out, result);
    out += '}';
    const Json answer = Json::parse(out);
    const Json& j = answer.at("envelope");

    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    const std::vector<std::string> expectedKeys = {
        "dutyAtVinMin", "dutyAtVinMax", "onTimeAtVinMaxS", "offTimeAtVinMinS", "rippleAtVinMinA",
        "rippleAtVinMaxA", "peakCurrentMaxA", "inductorRmsMaxA", "inputCapacitorRmsMaxA", "vinMinForOffTimeV",
        "rangeFrequencyHz", "rangeInductorE12H", "ledRippleA", "ledCurrentMinA", "ledCurrentMaxA",
        "switchingFrequencyHz", "inductorH", "points"};
    std::vector<std::string> sortedExpected = expectedKeys;
    std::sort(sortedExpected.begin(), sortedExpected.end()); // nlohmann::json sorts its members
    EXPECT_EQ(keys, sortedExpected);
    // In the order written.
    std::size_t last = 0;
    // The parser sorts the members, so the order of writing can be seen only in the raw text. The
    // quotes and the colon in the search keep a key from matching inside a longer one.
    for (const std::string& key : expectedKeys) {
        const std::size_t at = out.find("\"" + key + "\":");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }

    // Exact comparison after parsing: the numbers must be written with enough digits to give back
    // the same double.
    EXPECT_EQ(j.at("offTimeAtVinMinS").get<double>(), e.offTimeAtVinMinS);
    EXPECT_EQ(j.at("vinMinForOffTimeV").get<double>(), *e.vinMinForOffTimeV);
    EXPECT_EQ(j.at("rangeFrequencyHz").get<double>(), *e.rangeFrequencyHz);
    EXPECT_EQ(j.at("rangeInductorE12H").get<double>(), 180e-6);
    EXPECT_EQ(j.at("ledRippleA").get<double>(), *e.ledRippleA);
    EXPECT_TRUE(j.at("ledCurrentMinA").is_null());
    EXPECT_TRUE(j.at("ledCurrentMaxA").is_null());
    EXPECT_EQ(j.at("switchingFrequencyHz"), 181890);

    const Json& points = j.at("points");
    ASSERT_EQ(points.size(), ledbuck::kEnvelopePointCount);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const Json& p = points[i];
        EXPECT_EQ(p.size(), ledbuck::kEnvelopePointFieldCount);
        EXPECT_EQ(p.at("vinV").get<double>(), e.points[i].vinV);
        EXPECT_EQ(p.at("duty").get<double>(), e.points[i].duty);
        EXPECT_EQ(p.at("inductorRmsA").get<double>(), e.points[i].inductorRmsA);
        // Dereferenced without a check, which holds because the example is not in dropout at 40 V:
        // its duty there is about 0.907, below 1.
        EXPECT_EQ(p.at("inputCapacitorRmsA").get<double>(), *e.points[i].inputCapacitorRmsA);
    }
    EXPECT_EQ(points.back().at("vinV"), 48);

    // The flag says whether a name is the first in the array. It decides on the comma and is
    // cleared once a name is written.
    bool first = true;
    std::string warnings;
    ledbuck::AppendEnvelopeWarningNames(warnings, e, first);
    EXPECT_EQ(warnings, "\"offTimeBelowMinimumAtVinMin\"");
    EXPECT_FALSE(first);
}

TEST(EnvelopeAnswer, DropoutHasNoInputCapacitorCurrentAtVinMin)
{
    // With the LED voltage also at 36 V the converter is just in dropout: the ratio that gives
    // 36.75 / 40.5 = 0.907 at 40 V gives 36.75 / 36.5 here, slightly above 1.
    const ledbuck::EnvelopeResult result = WorkedExample({.vinMinV = 36});
    ASSERT_TRUE(result.envelope);
    std::string out = "{\"before\":1";
    ledbuck::AppendEnvelopeMember(out, result);
    out += '}';
    const Json j = Json::parse(out).at("envelope");
    EXPECT_TRUE(j.at("points").front().at("inputCapacitorRmsA").is_null());
    EXPECT_TRUE(j.at("rangeFrequencyHz").is_null());
    EXPECT_TRUE(j.at("rangeInductorE12H").is_null());

    // Starting from false makes the first name carry a comma too, as the second expected text
    // shows.
    bool first = false; // after the design's own warnings
    std::string warnings;
    ledbuck::AppendEnvelopeWarningNames(warnings, *result.envelope, first);
    EXPECT_EQ(warnings, R"(,"dropoutAtVinMin","noFrequencyForRange")");
}

TEST(EnvelopeAnswer, OutOfRangeInputIsAnError)
{
    std::string out;
    // 49 V is above the design's 48 V. An out-of-range input takes the place of the whole summary:
    // the member holds nothing but the error.
    ledbuck::AppendEnvelopeMember(out, WorkedExample({.vinMinV = 49}));
    EXPECT_EQ(out, R"(,"envelope":{"error":"vinMinV must be above 0 and at most the maximum input voltage"})");
    out.clear();
    ledbuck::AppendEnvelopeMember(out, WorkedExample({.vinMinV = 40, .senseThresholdTolerancePercent = 60}));
    EXPECT_EQ(out, R"(,"envelope":{"error":"senseThresholdTolerancePercent must be from 0 to 50"})");
}

TEST(EnvelopeAnswer, SingleRunSummaryLines)
{
    const ledbuck::EnvelopeResult result =
        WorkedExample({.vinMinV = 40, .senseResistorTolerancePercent = 1, .senseThresholdTolerancePercent = 3});
    ASSERT_TRUE(result.envelope);
    std::ostringstream out;
    ledbuck::PrintEnvelopeSummary(out, *result.envelope);
    const std::string text = out.str();
    // The duty is 36.75 / 40.5. The off-time two lines down follows from it: (1 - 0.9074074) /
    // 181890 Hz is about 5.09e-07 s.
    EXPECT_EQ(text.substr(0, text.find('\n')), "dutyAtVinMin: 0.9074074074074074");
    EXPECT_NE(text.find("\noffTimeAtVinMinS: 5.090581812776544e-07\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nledRippleA: null\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nledCurrentMinA: 1.455145514551455\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nswitchingFrequencyHz: 181890\n"), std::string::npos) << text;
    // One line for each summary value, null ones included, so the points are not printed here.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(ledbuck::kEnvelopeSummaryCount));
}

// A request's "envelope" through ledbuck-calc --jsonl: answers with it are
// the answers without it plus the member and the envelope's warnings.
std::string Answer(const std::string& line)
{
    // A new clock for each line, so that two answers carry the same readings and can be compared
    // as text.
    SequenceClock clock = TwoSecondClock();
    return ledbuck::RunJsonLine(line, Main01(), clock);
}

// Left open on purpose of reuse: callers add either the closing brace or further members and then
// the brace.
constexpr const char* kWorkedRequest = R"({"product": "RQ4860", "texts": ["48", "36", "1.5", "0.2"])";

TEST(EnvelopeRequest, WorkedExampleThroughJsonl)
{
    const std::string plain = Answer(std::string(kWorkedRequest) + "}");
    const std::string with =
        Answer(std::string(kWorkedRequest) + R"(, "envelope": {"vinMinV": 40, "ledDynamicResistanceOhm": 2,
                                                              "coutEsrOhm": 0.05, "senseResistorTolerancePercent": 1,
                                                              "senseThresholdTolerancePercent": 3}})");
    const Json j = Json::parse(with);
    EXPECT_EQ(j.at("warnings"), Json::array({"offTimeBelowMinimumAtVinMin"}));
    const Json& e = j.at("envelope");
    // These numbers fit together. The duty of 0.9074 leaves 0.0926 of a cycle off, which is 0.509
    // us at 181890 Hz and would be 1.2 us at 77160 Hz. At 46.51 V the off-time at 181890 Hz also
    // comes to 1.2 us, as 1 - 36.75 / 47.01 is about 0.218.
    EXPECT_NEAR(e.at("offTimeAtVinMinS").get<double>(), 0.509e-6, 0.0005e-6);
    EXPECT_NEAR(e.at("vinMinForOffTimeV").get<double>(), 46.51, 0.005);
    EXPECT_NEAR(e.at("rangeFrequencyHz").get<double>(), 77.16e3, 5);
    EXPECT_EQ(e.at("rangeInductorE12H"), 180e-6);
    EXPECT_NEAR(e.at("ledRippleA").get<double>(), 0.01725305097461122, 1e-15);
    EXPECT_NEAR(e.at("ledCurrentMinA").get<double>(), 1.455145514551455, 1e-15);
    EXPECT_EQ(e.at("points").size(), 21u);

    // Everything before the envelope is the answer without one, byte for
    // byte, but for the warnings it adds.
    const std::size_t at = with.find(",\"envelope\":");
    ASSERT_NE(at, std::string::npos);
    // The envelope is the last member, so cutting before its comma and closing the object gives a
    // complete answer again.
    std::string before = with.substr(0, at) + "}";
    const std::string added = R"("offTimeBelowMinimumAtVinMin")";
    // The warning stands alone in its array here, so removing the name without a comma is enough.
    // If it were absent, erase() would throw for a position past the end.
    before.erase(before.find(added), added.size());
    EXPECT_EQ(before, plain);
}

// The design's own warning and the envelope's in one array.
TEST(EnvelopeRequest, WarningsJoinTheDesigns)
{
    // The design alone already warns at 100 V and 3 V, since no frequency qualifies. Its warning
    // comes first and the envelope's two follow in the same array.
    const Json j = Json::parse(Answer(R"({"texts": ["100", "3", "1"], "envelope": {"vinMinV": 90}})"));
    EXPECT_EQ(j.at("warnings"),
              Json::array({"noFrequencyMeetsMinimumTimes", "onTimeBelowMinimumAtVinMax", "noFrequencyForRange"}));
}

// Every number of a JSON value, with where it stands.
void CollectNumbers(const Json& j, const std::string& at, std::vector<std::pair<std::string, double>>& numbers)
{
    // Nulls, texts and booleans fall through all the branches and are not collected, so a value
    // replaced by null passes the sign check. The path built on the way reads like
    // ".envelope.points[3].duty" and names the place in a failure.
    if (j.is_number()) {
        numbers.emplace_back(at, j.get<double>());
    } else if (j.is_object()) {
        for (const auto& [key, value] : j.items())
            CollectNumbers(value, at + "." + key, numbers);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            CollectNumbers(j[i], at + "[" + std::to_string(i) + "]", numbers);
    }
}

// From 1 V the worked example is in dropout over most of the range: such a
// point has its input voltage and duty and nothing of a switching cycle, so
// no negative off-time or ripple stands anywhere, nor in the summary's
// values read at Vin min.
TEST(EnvelopeRequest, DropoutPointsHaveNoSwitchingCycle)
{
    const Json j = Json::parse(
        Answer(R"({"product":"RQ4860","texts":["48","36","1.5","0.2"],"envelope":{"vinMinV":1}})"));
    std::vector<std::pair<std::string, double>> numbers;
    CollectNumbers(j, "", numbers);
    // Runs over the whole answer, the design's own values included, not just over the envelope.
    for (const auto& [at, value] : numbers)
        EXPECT_GE(value, 0) << at;

    const Json& e = j.at("envelope");
    // The duty is still reported in dropout, far above 1: 36.75 / 1.5 is 24.5 at 1 V.
    EXPECT_GT(e.at("dutyAtVinMin").get<double>(), 1);
    EXPECT_TRUE(e.at("offTimeAtVinMinS").is_null());
    EXPECT_TRUE(e.at("rippleAtVinMinA").is_null());
    EXPECT_EQ(j.at("warnings"), Json::array({"dropoutAtVinMin", "noFrequencyForRange"}));
    std::size_t dropouts = 0;
    for (const Json& p : e.at("points")) {
        SCOPED_TRACE(p.dump());
        const bool dropout = p.at("duty").get<double>() >= 1;
        // Adds 1 for a dropout point and 0 otherwise.
        dropouts += dropout;
        EXPECT_TRUE(p.at("vinV").is_number());
        // Comparing is_null() with dropout checks both directions: a dropout point must have null
        // for these keys, and a switching point must not.
        for (const char* key : {"onTimeS", "offTimeS", "rippleA", "peakCurrentA", "inductorRmsA", "inputCapacitorRmsA"})
            EXPECT_EQ(p.at(key).is_null(), dropout) << key;
    }
    // The range has to contain both kinds of point, or one side of the comparison above would
    // never be tried.
    EXPECT_GT(dropouts, 1u);
    EXPECT_LT(dropouts, ledbuck::kEnvelopePointCount);

    // The single run's summary likewise.
    SequenceClock clock = TwoSecondClock();
    std::ostringstream out, err;
    ASSERT_EQ(ledbuck::RunSingleDesign(Main01(), {"48", "36", "1.5", "0.2"}, clock, out, err, false,
                                       ledbuck::EnvelopeRequest{.inputs = {.vinMinV = 1}}),
              ledbuck::kExitCompleted);
    const std::string text = out.str();
    // Cut at the start of the summary, so that the search for ": -" below looks for negative
    // values there and not in the design record before it.
    const std::string summary = text.substr(text.find("\ndutyAtVinMin: "));
    EXPECT_NE(summary.find("\noffTimeAtVinMinS: null\nrippleAtVinMinA: null\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find(": -"), std::string::npos) << summary;
    EXPECT_TRUE(summary.ends_with("\nwarnings: dropoutAtVinMin, noFrequencyForRange\n")) << summary;
}

struct BadRequest {
    const char* name;
    // Pasted into the request as raw text. A row can therefore close its value and add a second
    // "envelope" member, as the GivenTwice rows do.
    const char* envelope; // the member's value
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const BadRequest& c) { return os << c.name; }

class BadEnvelopeRequest : public testing::TestWithParam<BadRequest> {};

// A bad envelope object is named in the envelope member; the rest of the
// answer is as without it.
TEST_P(BadEnvelopeRequest, AnswersTheDesignAndTheError)
{
    const std::string plain = Answer(std::string(kWorkedRequest) + "}");
    const std::string with = Answer(std::string(kWorkedRequest) + ", \"envelope\": " + GetParam().envelope + "}");
    // Built with the JSON writer's own escaping, because some messages contain quotes. The final
    // "}}" closes the envelope and then the answer.
    std::string expectedEnd = ",\"envelope\":{\"error\":";
    ledbuck::AppendJsonString(expectedEnd, GetParam().error);
    expectedEnd += "}}";
    // Guards the unsigned subtraction below: a shorter answer would wrap around to a huge
    // position.
    ASSERT_GT(with.size(), expectedEnd.size());
    EXPECT_EQ(with.substr(with.size() - expectedEnd.size()), expectedEnd);
    EXPECT_EQ(with.substr(0, with.size() - expectedEnd.size()) + "}", plain);
}

// A number too large for a double is named as it was written, 1e400 or -1E+309. One too small
// becomes 0 and so fails the range rule instead. The fault in the structure has priority over the
// overflow: 1e400 under an unknown key or inside an array is reported as the unknown key or the
// wrong type. A repeated member is an error even when both are good, unless the first was already
// bad.
INSTANTIATE_TEST_SUITE_P(
    Requests, BadEnvelopeRequest,
    testing::Values(
        BadRequest{"Missing", "{}", "vinMinV is missing"},
        BadRequest{"NotANumber", R"({"vinMinV": "40"})", "vinMinV must be a number"},
        BadRequest{"NotAnObject", "[40]", "\"envelope\" must be an object"},
        BadRequest{"UnknownKey", R"({"vinMinV": 40, "vinmin": 40})", "unknown envelope member \"vinmin\""},
        BadRequest{"AboveVinMax", R"({"vinMinV": 48.5})", "vinMinV must be above 0 and at most the maximum input voltage"},
        BadRequest{"Zero", R"({"vinMinV": 0})", "vinMinV must be above 0 and at most the maximum input voltage"},
        BadRequest{"RdZero", R"({"vinMinV": 40, "ledDynamicResistanceOhm": 0})", "ledDynamicResistanceOhm must be above 0"},
        BadRequest{"EsrNegative", R"({"vinMinV": 40, "coutEsrOhm": -1})", "coutEsrOhm must be 0 or more"},
        BadRequest{"ToleranceAbove50", R"({"vinMinV": 40, "senseResistorTolerancePercent": 50.01})",
                   "senseResistorTolerancePercent must be from 0 to 50"},
        BadRequest{"ThresholdNegative", R"({"vinMinV": 40, "senseThresholdTolerancePercent": -0.5})",
                   "senseThresholdTolerancePercent must be from 0 to 50"},
        // Numbers that no double holds.
        BadRequest{"VinMinBeyondDoubles", R"({"vinMinV": 1e400})", "vinMinV 1e400 is outside the double range"},
        BadRequest{"EsrBeyondDoubles", R"({"vinMinV": 40, "coutEsrOhm": -1E+309})",
                   "coutEsrOhm -1E+309 is outside the double range"},
        BadRequest{"VinMinBelowDoubles", R"({"vinMinV": 1e-400})",
                   "vinMinV must be above 0 and at most the maximum input voltage"},
        BadRequest{"NumberBeyondDoubles", "1e400", "\"envelope\" must be an object"},
        BadRequest{"UnknownKeyBeyondDoubles", R"({"vinMinV": 40, "x": 1e400})", "unknown envelope member \"x\""},
        BadRequest{"NestedBeyondDoubles", R"({"vinMinV": [1e400]})", "vinMinV must be a number"},
        // The member given twice; the first fault is the one named.
        BadRequest{"GivenTwice", R"({"vinMinV": 40}, "envelope": {"vinMinV": 45})", "\"envelope\" is given twice"},
        BadRequest{"GivenTwiceSecondNested", R"({"vinMinV": 40}, "envelope": [{"vinMinV": 45}, 1e400])",
                   "\"envelope\" is given twice"},
        BadRequest{"GivenTwiceFirstBad", R"({}, "envelope": {"vinMinV": 45})", "vinMinV is missing"}),
    [](const testing::TestParamInfo<BadRequest>& info) { return info.param.name; });

// A design that does not complete has no envelope, good or bad; and the
// envelope's place in the request does not matter.
TEST(EnvelopeRequest, OnlyACompletedDesignHasOne)
{
    // The three lines cover a rule that rejects the design, a text that does not convert, and an
    // envelope that is itself malformed. In none of them may even an error member appear.
    for (const char* line : {R"({"texts": ["12", "11.75", "1"], "envelope": {"vinMinV": 10}})",
                             R"({"texts": ["24", "12", "x"], "envelope": {"vinMinV": 10}})",
                             R"({"texts": ["12", "11.75", "1"], "envelope": 5})"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Json::parse(Answer(line)).contains("envelope"));
    }
    // The envelope comes before the texts here, so it cannot be computed while it is being read;
    // the design it depends on is known only after the whole line.
    const Json first = Json::parse(Answer(R"({"envelope": {"vinMinV": 40}, "texts": ["48", "36", "1.5", "0.2"]})"));
    const Json last = Json::parse(Answer(std::string(kWorkedRequest) + R"(, "envelope": {"vinMinV": 40}})"));
    EXPECT_EQ(first, last);
    // Members after the envelope are read as usual.
    const Json product = Json::parse(
        Answer(R"({"envelope": {"vinMinV": 40, "x": [1, {"y": 2}]}, "product": "RQ4870/RQ4871", "texts": ["48", "36", "1.5"]})"));
    EXPECT_EQ(product.at("envelope").at("error"), "unknown envelope member \"x\"");
    // The missing MOSFET rating shows that the product named after the nested envelope value was
    // still read and used.
    EXPECT_FALSE(product.at("values").contains("mosfetVoltageRatingV"));
    // Also after an envelope given twice.
    const Json twice = Json::parse(Answer(R"({"envelope": {"vinMinV": 40}, "envelope": [1, {"y": 2}],
                                              "product": "RQ4870/RQ4871", "texts": ["48", "36", "1.5"]})"));
    EXPECT_EQ(twice.at("envelope").at("error"), "\"envelope\" is given twice");
    EXPECT_FALSE(twice.at("values").contains("mosfetVoltageRatingV"));
}

// The envelope's options of a single run: numbers read as the window's
// boxes read them, --vin-min required with any of them, none with --jsonl,
// none given twice.
TEST(EnvelopeOptions, ParsedFromTheCommandLine)
{
    struct Row {
        const char* name;
        std::vector<std::string_view> args;
        // Compared with the parser's message in full, so a change of wording has to be made here
        // as well.
        std::string error; // empty when the line is fine
    };
    // The rows without an error must use a lowest voltage of 40 and start their texts with "48",
    // because the loop checks those values for them. The first row must stay first: it is parsed
    // again after the loop for its other options. SecondBadValue shows that a repeated option is
    // refused before its value is read.
    const std::vector<Row> rows = {
        {"AllSpaced", {"--vin-min", "40", "--led-resistance", "2", "--esr", "0.05", "--resistor-tolerance", "1",
                       "--threshold-tolerance", "3", "48", "36", "1.5"}, ""},
        {"Joined", {"--vin-min=4e1", "--esr=0", "48", "36", "1.5"}, ""},
        {"NotANumber", {"--vin-min", "40V", "48", "36", "1.5"}, "--vin-min needs a number, not '40V'"},
        {"Empty", {"--vin-min=", "48", "36", "1.5"}, "--vin-min needs a number, not ''"},
        {"NoValue", {"48", "36", "1.5", "--vin-min"}, "--vin-min needs a number"},
        {"WithoutVinMin", {"--threshold-tolerance", "3", "48", "36", "1.5"}, "--threshold-tolerance needs --vin-min"},
        {"WithJsonl", {"--jsonl", "--vin-min", "40"}, "--vin-min is for single designs; a --jsonl request carries an \"envelope\" object"},
        {"Misspelt", {"--vin_min", "40", "48", "36", "1.5"}, "unknown option '--vin_min'"},
        {"VinMinTwice", {"--vin-min", "40", "48", "36", "1.5", "--vin-min=41"}, "--vin-min is given twice"},
        {"VinMinTwiceAlike", {"--vin-min", "40", "--vin-min", "40", "48", "36", "1.5"}, "--vin-min is given twice"},
        {"EsrTwice", {"--vin-min", "40", "--esr=0", "--esr", "0.1", "48", "36", "1.5"}, "--esr is given twice"},
        {"SecondBadValue", {"--vin-min", "40", "--vin-min=x", "48", "36", "1.5"}, "--vin-min is given twice"},
        {"ProductTwice", {"--product", "RQ4860", "--vin-min", "40", "--product=RQ4870/RQ4871", "48", "36", "1.5"},
         "--product is given twice"},
        {"SuggestTwice", {"--suggest", "--vin-min", "40", "48", "36", "1.5", "--suggest"}, "--suggest is given twice"},
        {"JsonlTwice", {"--jsonl", "--jsonl"}, "--jsonl is given twice"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ledbuck::CommandLine c = ledbuck::ParseCommandLine(row.args);
        EXPECT_EQ(c.error, row.error);
        if (!row.error.empty())
            continue;
        EXPECT_EQ(c.mode, ledbuck::CommandLine::Mode::Single);
        ASSERT_TRUE(c.envelope);
        EXPECT_EQ(c.envelope->inputs.vinMinV, 40);
        EXPECT_EQ(c.texts[0], "48");
    }
    const ledbuck::CommandLine all = ledbuck::ParseCommandLine(rows[0].args);
    ASSERT_TRUE(all.envelope);
    EXPECT_EQ(all.envelope->inputs.ledDynamicResistanceOhm, 2);
    EXPECT_EQ(all.envelope->inputs.coutEsrOhm, 0.05);
    EXPECT_EQ(all.envelope->inputs.senseResistorTolerancePercent, 1);
    EXPECT_EQ(all.envelope->inputs.senseThresholdTolerancePercent, 3);
    // Without any of the options there is no request at all, which is different from a request
    // with default inputs.
    EXPECT_FALSE(ledbuck::ParseCommandLine(std::vector<std::string_view>{"48", "36", "1.5"}).envelope);
}

// After the record: the summary, then one warnings line (the aids' first
// with --suggest); nothing on standard output when an input is out of range.
TEST(EnvelopeOptions, SingleRunPrintsTheSummaryAfterTheRecord)
{
    const std::array<std::string, 4> texts = {"100", "3", "1", ""};
    // Runs the same design with a clock of its own each time and hands back both streams, so that
    // the outputs can be compared as prefixes of each other.
    const auto run = [&texts](bool suggest, std::optional<EnvelopeInputs> envelope, std::string& out, std::string& err) {
        SequenceClock clock = TwoSecondClock();
        std::ostringstream o, e;
        std::optional<ledbuck::EnvelopeRequest> request;
        if (envelope)
            request = ledbuck::EnvelopeRequest{.inputs = *envelope};
        const int status = ledbuck::RunSingleDesign(Main01(), texts, clock, o, e, suggest, request);
        out = o.str();
        err = e.str();
        return status;
    };
    std::string plain, suggested, out, err;
    ASSERT_EQ(run(false, std::nullopt, plain, err), 0);
    ASSERT_EQ(run(true, std::nullopt, suggested, err), 0);

    ASSERT_EQ(run(false, EnvelopeInputs{.vinMinV = 90}, out, err), 0);
    // The record must come out unchanged, with the envelope's lines simply added after it.
    ASSERT_TRUE(out.starts_with(plain));
    std::string tail = out.substr(plain.size());
    // The first value is 3.75 / 90.5, the duty at 90 V.
    EXPECT_TRUE(tail.starts_with("dutyAtVinMin: 0.04143646408839779\n")) << tail;
    EXPECT_TRUE(tail.ends_with("\ninductorH: 0.00027\nwarnings: onTimeBelowMinimumAtVinMax, noFrequencyForRange\n"))
        << tail;
    // One more than the summary has values: the warnings line.
    EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), static_cast<long>(ledbuck::kEnvelopeSummaryCount + 1));

    ASSERT_EQ(run(true, EnvelopeInputs{.vinMinV = 90}, out, err), 0);
    // With --suggest the output already has a warnings line. It is cut off before the comparison,
    // because the envelope's names join it and the summary is printed ahead of it.
    const std::string aids = suggested.substr(0, suggested.rfind("warnings:"));
    ASSERT_TRUE(out.starts_with(aids));
    EXPECT_TRUE(out.ends_with(
        "\nwarnings: noFrequencyMeetsMinimumTimes, onTimeBelowMinimumAtVinMax, noFrequencyForRange\n"))
        << out;

    // 101 V is above the design's 100 V. The check comes before any printing, so not even the
    // record appears on standard output.
    EXPECT_EQ(run(false, EnvelopeInputs{.vinMinV = 101}, out, err), ledbuck::kExitUsage);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "ledbuck-calc: --vin-min 101 V: must be above 0 and at most the maximum input voltage, 100 V\n");
}

// A single run from its arguments, at TwoSecondClock's readings.
struct ArgumentsRun {
    int status;
    std::string out, err;
};

ArgumentsRun RunArguments(const std::vector<std::string_view>& args)
{
    const ledbuck::CommandLine c = ledbuck::ParseCommandLine(args);
    // Not fatal, but the parse has to succeed for the rest to make sense: the window is
    // dereferenced below. The parser's message is shown with the failure.
    EXPECT_EQ(c.mode, ledbuck::CommandLine::Mode::Single) << c.error;
    SequenceClock clock = TwoSecondClock();
    std::ostringstream out, err;
    const int status = ledbuck::RunSingleDesign(*c.window, c.texts, clock, out, err, c.suggest, c.envelope);
    return {status, out.str(), err.str()};
}

// An input out of its range is wrong usage, named by its option and its
// value as given, with the design's VIN where the range depends on it.
TEST(EnvelopeOptions, OutOfRangeNamesTheOptionAndTheValues)
{
    const struct {
        const char* name;
        std::vector<std::string_view> options;
        // The text between the program's prefix and the line end, which the loop adds.
        const char* err;
    } rows[] = {
        {"AboveVin", {"--vin-min", "50"}, "--vin-min 50 V: must be above 0 and at most the maximum input voltage, 48 V"},
        {"BelowDoubles", {"--vin-min=1e-400"},
         "--vin-min 1e-400 V: must be above 0 and at most the maximum input voltage, 48 V"},
        {"Zero", {"--vin-min", "-0"}, "--vin-min -0 V: must be above 0 and at most the maximum input voltage, 48 V"},
        {"Resistance", {"--vin-min", "40", "--led-resistance", "0"}, "--led-resistance 0 ohm: must be above 0"},
        {"Esr", {"--vin-min", "40", "--esr", "-1"}, "--esr -1 ohm: must be 0 or more"},
        {"ResistorTolerance", {"--vin-min", "40", "--resistor-tolerance=60"}, "--resistor-tolerance 60%: must be from 0 to 50"},
        {"ThresholdTolerance", {"--vin-min", "40", "--threshold-tolerance", "-0.5"},
         "--threshold-tolerance -0.5%: must be from 0 to 50"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, since the row is constant. The design's texts go after the options, and each
        // option's value follows it directly, so a value such as -0.5 is taken as a number and not
        // as an option.
        std::vector<std::string_view> args = row.options;
        args.insert(args.end(), {"48", "36", "1.5", "0.2"});
        const ArgumentsRun r = RunArguments(args);
        EXPECT_EQ(r.status, ledbuck::kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ledbuck-calc: " + std::string(row.err) + "\n");
    }
}

// A design that completes but gives the envelope nothing to work with (no
// sense resistor for a negative current) is printed as without --vin-min,
// with its own status and the reason on standard error.
TEST(EnvelopeOptions, ACompletedDesignWithoutAnEnvelopeIsPrinted)
{
    for (const bool suggest : {false, true}) {
        SCOPED_TRACE(suggest ? "--suggest" : "without --suggest");
        // The "--" ends the options, so that -1.5 is read as the current. Everything added below
        // is therefore inserted at the front, before it.
        std::vector<std::string_view> plain = {"--", "48", "36", "-1.5"};
        if (suggest)
            plain.insert(plain.begin(), "--suggest");
        std::vector<std::string_view> with = plain;
        with.insert(with.begin(), {"--vin-min", "40", "--esr", "0.1"});
        const ArgumentsRun without = RunArguments(plain);
        // The run without an envelope must complete first; it is the reference for the output
        // below.
        ASSERT_EQ(without.status, ledbuck::kExitCompleted) << without.err;
        const ArgumentsRun r = RunArguments(with);
        // The status differs from both a completed run and wrong usage, while standard output
        // stays the same as in the plain run.
        EXPECT_EQ(r.status, ledbuck::kExitNoEnvelope);
        EXPECT_EQ(r.out, without.out);
        EXPECT_EQ(r.err, "ledbuck-calc: no operating envelope: "
                             "the design has no inductor, sense resistor or output capacitor to work with\n");
    }
}

// An option's number is read as the calculator window reads its boxes: the
// same texts are numbers, with the same values.
TEST(EnvelopeOptions, NumbersAreReadAsTheWindowReadsThem)
{
    // Mixes forms such as full-width digits and a full-width plus sign, surrounding white space,
    // units, hexadecimal and out-of-range exponents. The list does not say which are numbers:
    // TextToNumber decides that below, and the parser has to agree.
    for (const std::string_view text : {"40", "+40", "4e1", " 40\t", "\uFF14\uFF10", "\uFF0B40", "40.", "+.4e2",
                                        "1e-400", "-0", "40V", "4,0", "0x28", "nan", "inf", "+", "1e400", "--40"}) {
        SCOPED_TRACE(text);
        const ledbuck::CommandLine c = ledbuck::ParseCommandLine(std::vector<std::string_view>{
            "--vin-min", text, "--esr", text, "48", "36", "1.5"});
        const std::optional<double> number = ledbuck::TextToNumber(text);
        // Parsing looks at the form of the number and not at its range, so -0 passes here although
        // a run would refuse it as the lowest voltage.
        ASSERT_EQ(c.mode == ledbuck::CommandLine::Mode::Single, number.has_value()) << c.error;
        if (number) {
            EXPECT_EQ(c.envelope->inputs.vinMinV, *number);
            EXPECT_EQ(c.envelope->inputs.coutEsrOhm, *number);
        } else {
            // Both options carry the same bad text, and the error names --vin-min because it comes
            // first.
            EXPECT_EQ(c.error, "--vin-min needs a number, not '" + std::string(text) + "'");
        }
    }
}

} // namespace
