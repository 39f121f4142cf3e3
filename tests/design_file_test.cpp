// Design files: what is refused and why, the answers being those of --jsonl,
// what a saved document keeps, atomic writes, and ledbuck-calc --design.
#include "byte_streams.h"
#include "cli_process.h"
#include "command_line.h"
#include "design_file.h"
#include "fake_clock.h"
#include "jsonl_runner.h"
#include "single_run.h"
#include "window_products.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using namespace ledbuck;
namespace fs = std::filesystem;

// Ends in a comma and a space, so at least one more member has to follow. It stands before
// kGoodDesign because strings at namespace scope are initialised in the order of their
// definitions, and kGoodDesign is built from it.
const std::string kHead = R"("format": "ledbuck-design", "version": 1, )";
const std::string kGoodDesign = "{" + kHead + R"("product": "RQ4860", "texts": ["24", "12", "0.35", ""]})";

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    // Needs a running test: outside one, current_test_info() is null. The random number keeps
    // apart several runs of the same test at one time.
    ScratchFolder()
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "ledbuck-design-" + std::string(test->test_suite_name()) + "-" + test->name() + "-"
            + std::to_string(std::random_device{}());
        // Names of parameterized tests contain slashes, which would make nested folders out of one
        // name.
        std::replace(name.begin(), name.end(), '/', '-');
        path_ = fs::temp_directory_path() / name;
        fs::create_directories(path_);
    }
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the whole test program. If removal fails, the folder simply stays behind.
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // The object owns the folder: the destructor of a copy would delete it while the first object
    // still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    // Binary mode keeps the bytes as given, with no line end translation on Windows. The stream is
    // a temporary, so the file is already flushed and closed when the path is returned.
    fs::path Write(const std::string& name, std::string_view bytes) const
    {
        const fs::path p = path_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Sorted, because directory iteration has no fixed order; two calls can then be compared to
    // see whether files were added, removed or left behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RefusedCase {
    const char* name;
    // A std::string, not a character pointer, so that the row with a NUL byte keeps that byte and
    // its full length.
    std::string text;
    std::string reason; // the error contains it
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }

class RefusedDocumentTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDocumentTest, SaysWhatIsWrong)
{
    const RefusedCase& c = GetParam();
    const DesignRead read = ParseDesignDocument(c.text);
    EXPECT_FALSE(read.document);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
}

std::string Design(const std::string& members) { return "{" + kHead + members + "}"; }
const std::string kTexts = R"("texts": ["24", "12", "0.35", ""])";
// Ends in a comma while kTexts does not, so the two fit together in the order kProduct + kTexts,
// and further members bring their own leading comma.
const std::string kProduct = R"("product": "RQ4860", )";

// Builds a document that is valid apart from its depth. The enclosing object counts as a level
// too, so Nested(64) is 65 levels deep and refused, while Nested(63) reaches exactly 64 and is
// read.
std::string Nested(int levels)
{
    return Design(kProduct + kTexts + R"(, "deep": )" + std::string(levels, '[') + std::string(levels, ']'));
}

// Rows pin down the wording and also the order of checks: NewerVersion has a product of the wrong
// type as well, yet the version is what gets reported. HugeVersion is 2^64 - 1, which must count
// as newer and not turn into -1. In NotUtf8 the bytes before the bad one are 43 for the brace and
// kHead, 21 for kProduct and 31 for the texts up to the open quote, 95 in all, so 0xC0 is byte 96,
// counted from one. TooLarge reaches the limit with its notes alone, and the rest takes it over.
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDocumentTest,
    testing::Values(
        RefusedCase{"Empty", "", "not JSON: parse error at line 1, column 1"},
        RefusedCase{"NotJsonNamesLineAndColumn", "{\n  \"format\": \"ledbuck-design\",\n  oops\n}",
                    "not JSON: parse error at line 3, column 3"},
        RefusedCase{"TrailingText", kGoodDesign + " x", "not JSON"},
        RefusedCase{"NumberBeyondDoubles", Design(kProduct + kTexts + R"(, "envelope": {"vinMinV": 1e400})"),
                    "number overflow parsing '1e400'"},
        RefusedCase{"NotUtf8", Design(kProduct + R"("texts": ["24", "12", "0.35", ")" + "\xC0\xAF" + R"("])"),
                    "not UTF-8 text: byte 96 is no part of a UTF-8 character"},
        RefusedCase{"NulByte", kGoodDesign + std::string(1, '\0'), "NUL"},
        RefusedCase{"Array", "[1, 2]", "not a design: the file holds array, not an object"},
        RefusedCase{"NoFormat", R"({"version": 1, "product": "RQ4860"})", "it has no \"format\" member"},
        RefusedCase{"OtherFormat", R"({"format": "other", "version": 1})", "\"format\" is \"other\", not \"ledbuck-design\""},
        RefusedCase{"FormatNotAString", R"({"format": 7, "version": 1})", "\"format\" is 7"},
        RefusedCase{"NoVersion", R"({"format": "ledbuck-design"})", "\"version\" is missing"},
        RefusedCase{"NewerVersion", R"({"format": "ledbuck-design", "version": 2, "product": 5})",
                    "version 2 is newer than this program reads version 1"},
        RefusedCase{"HugeVersion", R"({"format": "ledbuck-design", "version": 18446744073709551615})", "is newer"},
        RefusedCase{"VersionZero", R"({"format": "ledbuck-design", "version": 0})", "\"version\" 0 is no version"},
        RefusedCase{"VersionNotWhole", R"({"format": "ledbuck-design", "version": 1.5})",
                    "\"version\" must be a whole number, not 1.5"},
        RefusedCase{"VersionAString", R"({"format": "ledbuck-design", "version": "1"})", "must be a whole number"},
        RefusedCase{"NoProduct", Design(kTexts), "\"product\" is missing"},
        RefusedCase{"ProductNotAString", Design(R"("product": ["RQ4860"], )" + kTexts),
                    "\"product\" must be a string, not array"},
        RefusedCase{"UnknownProduct", Design(R"("product": "RQ1", )" + kTexts), "unknown product \"RQ1\"; expected"},
        RefusedCase{"NoTexts", Design(R"("product": "RQ4860")"), "\"texts\" is missing"},
        RefusedCase{"TwoTexts", Design(kProduct + R"("texts": ["24", "12"])"), "\"texts\" must be an array of 3 or 4"},
        RefusedCase{"FiveTexts", Design(kProduct + R"("texts": ["1", "2", "3", "4", "5"])"), "3 or 4 strings"},
        RefusedCase{"TextNotAString", Design(kProduct + R"("texts": ["24", 12, "0.35"])"), "item 2 is number"},
        RefusedCase{"TextsAnObject", Design(kProduct + R"("texts": {"vin": "24"})"), "3 or 4 strings"},
        RefusedCase{"EnvelopeNotAnObject", Design(kProduct + kTexts + R"(, "envelope": 40)"),
                    "\"envelope\" must be an object, not number"},
        RefusedCase{"LossesNull", Design(kProduct + kTexts + R"(, "losses": null)"),
                    "\"losses\" must be an object, not null"},
        RefusedCase{"NotesNotAString", Design(kProduct + kTexts + R"(, "notes": ["a"])"),
                    "\"notes\" must be a string, not array"},
        RefusedCase{"ResultsNotAnObject", Design(kProduct + kTexts + R"(, "results": "fine")"),
                    "\"results\" must be an object"},
        RefusedCase{"SavedByNotAnObject", Design(kProduct + kTexts + R"(, "savedBy": "me")"),
                    "\"savedBy\" must be an object"},
        RefusedCase{"ProductTwice", Design(kProduct + kProduct + kTexts), "member \"product\" is given twice"},
        RefusedCase{"EnvelopeMemberTwice", Design(kProduct + kTexts + R"(, "envelope": {"vinMinV": 40, "vinMinV": 30})"),
                    "member \"vinMinV\" is given twice"},
        RefusedCase{"NestedTooDeep", Nested(kMaxDesignNesting), "nested deeper than 64 levels"},
        RefusedCase{"TooLarge", Design(kProduct + kTexts + R"(, "notes": ")" + std::string(kMaxDesignFileBytes, 'x') + "\""),
                    "more than the 1048576 a design may have"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(DesignDocument, NestingUpToTheLimitIsRead)
{
    const DesignRead read = ParseDesignDocument(Nested(kMaxDesignNesting - 1));
    EXPECT_TRUE(read.document) << read.error;
}

// The same request as a document and as a --jsonl line: the same bytes.
struct SameAnswerCase {
    const char* name;
    std::string members; // of the document after its format and version
    std::string request; // the --jsonl line
};

std::ostream& operator<<(std::ostream& os, const SameAnswerCase& c) { return os << c.name; }

class DesignAnswerTest : public testing::TestWithParam<SameAnswerCase> {};

// The --design output for the documents, at TwoRunClock's readings.
struct DesignRun {
    int status;
    std::string out, err;
};

// Runs the files in this process, with output and errors collected in memory. Each call starts a
// new TwoRunClock, so two calls see the same times. Finish comes before sink.bytes() is read, so
// that the complete output is returned.
DesignRun RunDesigns(const std::vector<std::string>& files)
{
    StringSink sink;
    OutputBuffer out(sink);
    std::ostringstream err;
    SequenceClock clock = TwoRunClock();
    const int status = RunDesignFiles(files, out, err, clock);
    EXPECT_TRUE(out.Finish());
    return {status, sink.bytes(), err.str()};
}

TEST_P(DesignAnswerTest, IsTheJsonlAnswerToTheSameRequest)
{
    const SameAnswerCase& c = GetParam();
    const ScratchFolder folder;
    const fs::path file = folder.Write("a.ledbuck", "{" + kHead + c.members + "}");
    // A second clock from the same function gives this request the readings the document will get
    // inside RunDesigns; otherwise the time in the answers could differ.
    SequenceClock clock = TwoRunClock();
    const std::string expected = RunJsonLine(c.request, Main01(), clock) + "\n";
    const DesignRun run = RunDesigns({file.string()});
    EXPECT_EQ(run.out, expected);
    // Holds for the rows Failed and RuleMessage too: a calculation that fails or ends in a rule's
    // message is still an answered request.
    EXPECT_EQ(run.status, kExitCompleted);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DesignAnswerTest,
    testing::Values(
        SameAnswerCase{"Plain", R"("product": "RQ4860", "texts": ["24", "12", "0.35", ""])",
                       R"({"product": "RQ4860", "texts": ["24", "12", "0.35", ""]})"},
        SameAnswerCase{"ThreeTexts", R"("product": "RQ4860", "texts": ["48", "36", "1.5"])",
                       R"({"texts": ["48", "36", "1.5"]})"},
        SameAnswerCase{"OtherProduct", R"("product": "RQ4870/RQ4871", "texts": ["24", "12", "0.35", "0.2"])",
                       R"({"product": "RQ4870/RQ4871", "texts": ["24", "12", "0.35", "0.2"]})"},
        SameAnswerCase{"RuleMessage", R"("product": "RQ4860", "texts": ["150", "12", "1", "abc"])",
                       R"({"texts": ["150", "12", "1", "abc"]})"},
        SameAnswerCase{"Failed", R"("product": "RQ4860", "texts": ["24", "12", "0", ""])",
                       R"({"texts": ["24", "12", "0", ""]})"},
        SameAnswerCase{"TextsAsTyped", R"("product": "RQ4860", "texts": ["４８", " 36", "1.5e0", "\u0030.2"])",
                       R"({"texts": ["４８", " 36", "1.5e0", "0.2"]})"},
        SameAnswerCase{"EnvelopeAndLosses",
                       R"("product": "RQ4860", "texts": ["48", "36", "1.5", "0.2"], "envelope": {"vinMinV": 40, "esrOhm": 0.05}, "losses": {"ambientC": 40, "diodeKneeVoltageV": null})",
                       R"({"texts": ["48", "36", "1.5", "0.2"], "losses": {"ambientC": 40.0, "diodeKneeVoltageV": null}, "envelope": {"vinMinV": 4e1, "esrOhm": 0.050}})"},
        SameAnswerCase{"EnvelopeOutOfRange",
                       R"("product": "RQ4860", "texts": ["48", "36", "1.5", "0.2"], "envelope": {"vinMinV": 50, "extra": [1]})",
                       R"({"texts": ["48", "36", "1.5", "0.2"], "envelope": {"vinMinV": 50, "extra": [1]}})"},
        SameAnswerCase{"LossesOfAnotherProduct",
                       R"("product": "RQ4870/RQ4871", "texts": ["24", "12", "0.35", ""], "losses": {"mosfetGateChargeC": 1e-8})",
                       R"({"product": "RQ4870/RQ4871", "texts": ["24", "12", "0.35", ""], "losses": {"mosfetGateChargeC": 1e-8}})"},
        SameAnswerCase{"NotesAndOtherMembersIgnored",
                       R"("notes": "for the hall", "product": "RQ4860", "texts": ["24", "12", "0.35", ""], "colour": "blue", "savedBy": {"program": "x"})",
                       R"({"texts": ["24", "12", "0.35", ""]})"}),
    [](const testing::TestParamInfo<SameAnswerCase>& info) { return std::string(info.param.name); });

// The path is taken as UTF-8, since one built from a plain string would be read in the platform's
// own narrow encoding on Windows.
fs::path ExampleDesign() { return PathFromUtf8(LEDBUCK_EXAMPLE_DESIGN); }

TEST(DesignDocument, ShippedExampleIsTheWorkedExample)
{
    const DesignRead read = ReadDesignFile(ExampleDesign());
    ASSERT_TRUE(read.document) << read.error;
    // The request line is compact and leaves out what the calculation does not need; an empty
    // losses object is kept, as it differs from having none.
    EXPECT_EQ(RequestLineOf(*read.document),
              R"({"product":"RQ4860","texts":["48","36","1.5","0.2"],"envelope":{"vinMinV":40},"losses":{}})");
    const DesignRun run = RunDesigns({LEDBUCK_EXAMPLE_DESIGN});
    // parse throws on anything after the first JSON value but white space, so this also shows that
    // one file gives a single answer.
    const auto answer = nlohmann::json::parse(run.out);
    EXPECT_EQ(answer["outcome"], "Completed");
    EXPECT_EQ(answer["values"]["switchingFrequencyHz"], 181890);
    EXPECT_EQ(answer["envelope"]["points"].size(), 21u);
    EXPECT_FALSE(answer["envelope"].contains("error"));
    EXPECT_FALSE(answer["losses"].contains("error"));
}

// A document written and read again is the same document; what the file
// had of other writers stays, in its order, and the program's own members
// stand where they belong.
TEST(DesignDocument, WrittenTextReadsBackWithOthersKeptInOrder)
{
    const std::string text = Design(
        R"("zeta": 1, "product": "RQ4870/RQ4871", "alpha": {"b": 2, "a": [true, null]}, "texts": ["24", "12", "0.35"], )"
        R"("notes": "灯带 \"A\"\n第二行", "envelope": {"vinMinV": 20, "unknownOfANewerEnvelope": "x"}, "losses": {}, )"
        R"("savedBy": {"program": "ledbuck", "version": "0.0.9"}, "results": {"outcome": "Completed"}, "middle": "m")");
    const DesignRead read = ParseDesignDocument(text);
    ASSERT_TRUE(read.document) << read.error;
    const DesignDocument& doc = *read.document;
    // The fourth text was left out of the file and is filled with an empty string, so a design in
    // memory has four texts.
    EXPECT_EQ(doc.texts, (std::array<std::string, 4>{"24", "12", "0.35", ""}));
    // Just unknown members of the top level go to others. The unknown name inside envelope is not
    // among them; it stays with its object, where ParametersOf can report it.
    EXPECT_EQ(doc.others.dump(), R"({"zeta":1,"alpha":{"b":2,"a":[true,null]},"middle":"m"})");

    const OrderedJson savedBy = SavedBy("ledbuck", "0.1.0");
    SequenceClock clock = TwoSecondClock();
    const OrderedJson results = OrderedJson::parse(RunJsonLine(RequestLineOf(doc), Main01(), clock));
    const std::string written = DesignDocumentText(doc, savedBy, results);
    EXPECT_TRUE(written.ends_with("}\n"));
    // OrderedJson keeps the members in the order of the text, where nlohmann::json would sort them
    // by name and hide a wrong order.
    const auto order = OrderedJson::parse(written);
    std::vector<std::string> names;
    for (const auto& [name, value] : order.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"format", "version", "product", "texts", "envelope", "losses", "notes",
                                               "zeta", "alpha", "middle", "savedBy", "results"}));

    const DesignRead again = ParseDesignDocument(written);
    ASSERT_TRUE(again.document) << again.error;
    // The stored savedBy and results are replaced by the ones passed to DesignDocumentText; the
    // rest must survive, including the escaped quote and line break in notes and the non-ASCII
    // letters.
    DesignDocument expected = doc;
    expected.savedBy = savedBy;
    expected.results = results;
    EXPECT_EQ(*again.document, expected);
    // Written again unchanged, the text is the same to the byte.
    EXPECT_EQ(DesignDocumentText(*again.document, savedBy, results), written);
}

struct ParametersCase {
    const char* name;
    std::string members;  // of a design of the product
    std::string product;
    // "none" means that the document has no such object, {} that it has one from which no number
    // was taken.
    std::string envelope; // EnvelopeObject of what was taken, or "none"
    std::string losses;   // LossesObject of it, or "none"
    std::vector<std::string> problems; // "object.member kind value"
};

std::ostream& operator<<(std::ostream& os, const ParametersCase& c) { return os << c.name; }

class ParametersTest : public testing::TestWithParam<ParametersCase> {};

// What the windows take of a document's envelope and losses, and the
// members they cannot take, named with their values; what they take,
// written as members, is the --jsonl request's form in table order.
TEST_P(ParametersTest, TakesNumbersAndNamesTheRest)
{
    const ParametersCase& c = GetParam();
    const DesignRead read = ParseDesignDocument(
        "{" + kHead + "\"product\": \"" + c.product + "\", " + kTexts + (c.members.empty() ? "" : ", " + c.members) + "}");
    ASSERT_TRUE(read.document) << read.error;
    const DesignParameters p = ParametersOf(*read.document);
    EXPECT_EQ(p.envelope ? EnvelopeObject(*p.envelope).dump() : "none", c.envelope);
    EXPECT_EQ(p.losses ? LossesObject(*p.losses).dump() : "none", c.losses);
    std::vector<std::string> problems;
    for (const ParameterProblem& problem : p.problems) {
        // Indexed by the numeric value of problem.kind, so the names must stay in the order of
        // that enumeration.
        static constexpr const char* kKinds[] = {"NotANumber", "Unknown", "NotForProduct"};
        problems.push_back(problem.object + "." + problem.member + " " + kKinds[int(problem.kind)] + " " + problem.value);
    }
    EXPECT_EQ(problems, c.problems);
}

// In losses a null asks for the default and is passed over without a problem, even for a MOSFET
// member on a product without one; in envelope a null is reported. Names are case-sensitive, so
// Ambientc is unknown. A -0.0 is written as 0. In the last row the opening quote and 38 letters
// take 39 bytes; the three-byte character after them is dropped whole and an ellipsis marks the
// cut, so the shown value remains valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    DesignDocument, ParametersTest,
    testing::Values(
        ParametersCase{"Neither", "", "RQ4860", "none", "none", {}},
        ParametersCase{"EmptyObjects", R"("envelope": {}, "losses": {})", "RQ4860", "{}", "{}", {}},
        ParametersCase{"InTableOrderWholeNumbersWhole",
                       R"("envelope": {"coutEsrOhm": 0.05, "vinMinV": 40.0}, "losses": {"switchRiseTimeS": 1.5e-8, "ambientC": 4e1, "icJunctionMaxC": -0.0})",
                       "RQ4860", R"({"vinMinV":40,"coutEsrOhm":0.05})",
                       R"({"ambientC":40,"switchRiseTimeS":1.5e-08,"icJunctionMaxC":0})", {}},
        ParametersCase{"LossNullIsTheDefault", R"("losses": {"ambientC": null, "diodeKneeVoltageV": 0.4})", "RQ4860", "none",
                       R"({"diodeKneeVoltageV":0.4})", {}},
        ParametersCase{"EnvelopeNullIsNoNumber", R"("envelope": {"vinMinV": null})", "RQ4860", "{}", "none",
                       {"envelope.vinMinV NotANumber null"}},
        ParametersCase{"WrongTypesAndUnknownNames",
                       R"("envelope": {"vinMinV": "40", "esrOhm": 1, "ledDynamicResistanceOhm": 2}, "losses": {"ambientC": [30], "Ambientc": 30, "inductorDcrOhm": true})",
                       "RQ4860", R"({"ledDynamicResistanceOhm":2})", "{}",
                       {"envelope.vinMinV NotANumber \"40\"", "envelope.esrOhm Unknown 1", "losses.ambientC NotANumber [30]",
                        "losses.Ambientc Unknown 30", "losses.inductorDcrOhm NotANumber true"}},
        ParametersCase{"MosfetOfAProductWithout",
                       R"("losses": {"mosfetGateChargeC": 1e-8, "mosfetJunctionMaxC": null, "ambientC": 30})", "RQ4870/RQ4871",
                       "none", R"({"ambientC":30})", {"losses.mosfetGateChargeC NotForProduct 1e-08"}},
        ParametersCase{"MosfetOfAProductWithOne", R"("losses": {"mosfetGateChargeC": 1e-8})", "RQ4860", "none",
                       R"({"mosfetGateChargeC":1e-08})", {}},
        ParametersCase{"LongValueCutOnACharacter", R"("envelope": {"vinMinV": ")" + std::string(38, 'x') + "电压\"}", "RQ4860", "{}",
                       "none", {"envelope.vinMinV NotANumber \"" + std::string(38, 'x') + "\u2026"}}),
    [](const testing::TestParamInfo<ParametersCase>& info) { return std::string(info.param.name); });

TEST(DesignDocument, ResultsCompareButForTheTime)
{
    const std::string line = R"({"texts": ["48", "36", "1.5", "0.2"], "envelope": {"vinMinV": 40}})";
    SequenceClock early = TwoSecondClock();
    SequenceClock late({{2030, 5, 6, 7, 8, 9}});
    const OrderedJson stored = OrderedJson::parse(RunJsonLine(line, Main01(), early));
    const OrderedJson fresh = OrderedJson::parse(RunJsonLine(line, Main01(), late));
    // Makes sure the clocks left a difference; if the two answers were equal, the check after it
    // would prove nothing.
    ASSERT_NE(stored, fresh);
    EXPECT_TRUE(SameResultsButTime(stored, fresh));
    OrderedJson changed = stored;
    // One hertz away from the 181890 Hz this design gives: numbers have to agree exactly, with no
    // tolerance.
    changed["values"]["switchingFrequencyHz"] = 181891;
    EXPECT_FALSE(SameResultsButTime(changed, fresh));
    OrderedJson recaptioned = stored;
    // Displayed texts count as results as well, so a changed caption is a difference even with
    // equal values.
    recaptioned["labels"]["Label4"] = "工作频率: 181.9kHz";
    EXPECT_FALSE(SameResultsButTime(recaptioned, fresh));
}

// Saved results that differ from those worked out now are named once on
// standard error; the answer is the new one all the same.
TEST(DesignFiles, SavedResultsThatDifferAreNamed)
{
    const ScratchFolder folder;
    SequenceClock clock({{2020, 1, 1, 0, 0, 0}});
    const std::string request = R"({"product":"RQ4860","texts":["24","12","0.35",""]})";
    OrderedJson results = OrderedJson::parse(RunJsonLine(request, Main01(), clock));
    DesignDocument doc = *ParseDesignDocument(kGoodDesign).document;
    const fs::path same = folder.Write("same.ledbuck", DesignDocumentText(doc, SavedBy("ledbuck", "0.1.0"), results));
    // Changed after same.ledbuck was written, so the two files differ in this one value.
    results["values"]["peakCurrentA"] = 1;
    const fs::path other = folder.Write("other.ledbuck", DesignDocumentText(doc, SavedBy("ledbuck", "0.1.0"), results));

    const DesignRun run = RunDesigns({same.string(), other.string()});
    EXPECT_EQ(run.status, kExitCompleted);
    EXPECT_EQ(run.err, "ledbuck-calc: " + other.string()
                           + ": the results saved in the file differ from those worked out now\n");
    SequenceClock again = TwoRunClock();
    // Kept in a variable because the operands of + are evaluated in no fixed order; with both
    // calls in one expression the second line could get the first reading of the clock.
    const std::string first = RunJsonLine(request, Main01(), again);
    EXPECT_EQ(run.out, first + "\n" + RunJsonLine(request, Main01(), again) + "\n");
}

// Files that are no designs each get an error line naming them; the
// others are answered, and nothing is changed.
TEST(DesignFiles, BadFilesGetAnErrorLineAndTheOthersGoOn)
{
    const ScratchFolder folder;
    struct Bad {
        std::string name, bytes, error;
    };
    // The last row is a good design behind ten million spaces, so its size alone is wrong. It
    // holds 10000098 bytes, and the expected 10000 are the leading digits of that count.
    const std::vector<Bad> bad = {
        {"not-json.ledbuck", "hello", "not JSON: parse error at line 1, column 1"},
        {"format.ledbuck", R"({"format": "csv", "version": 1})", "\"format\" is \"csv\""},
        {"newer.ledbuck", R"({"format": "ledbuck-design", "version": 3})", "version 3 is newer"},
        {"types.ledbuck", Design(R"("product": "RQ4860", "texts": "24 12 0.35")"), "\"texts\" must be"},
        {"huge.ledbuck", std::string(10'000'000, ' ') + kGoodDesign, "10000"},
    };
    std::vector<std::string> files = {folder.Write("good.ledbuck", kGoodDesign).string()};
    for (const Bad& b : bad)
        files.push_back(folder.Write(b.name, b.bytes).string());
    files.push_back(folder.path().string());
    files.push_back((folder.path() / "missing.ledbuck").string());
#ifndef _WIN32
    // Opening a FIFO for reading normally waits until someone writes, so a program that opened it
    // before looking at its type would hang here.
    const fs::path fifo = folder.path() / "fifo.ledbuck";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    files.push_back(fifo.string());
#endif
    // The good design closes the list too, which shows that the run goes on after the failures and
    // that a file may be named twice.
    files.push_back(files.front());
    std::vector<std::string> before;
    for (const Bad& b : bad)
        before.push_back(ReadAll(folder.path() / b.name));
    const std::vector<std::string> names = folder.Names();

    const DesignRun run = RunDesigns(files);
    // One file that cannot be used decides the exit status, although the others were answered.
    EXPECT_EQ(run.status, kExitInputFailed);
    std::istringstream lines(run.out);
    std::vector<OrderedJson> answers;
    for (std::string line; std::getline(lines, line);)
        answers.push_back(OrderedJson::parse(line));
    // A file gets one line, bad or good, in the order of the arguments. The positions are used
    // below, so a wrong count ends the test.
    ASSERT_EQ(answers.size(), files.size());
    EXPECT_EQ(answers.front()["outcome"], "Completed");
    EXPECT_EQ(answers.back()["outcome"], "Completed");
    std::vector<std::string> errors = {"a folder, not a design file", "No such file or directory"};
#ifndef _WIN32
    errors.push_back("a FIFO (named pipe), not a design file");
#endif
    // Skips the good files at both ends. With five entries in bad, answers 1 to 5 belong to bad[0]
    // to bad[4]; from 6 on the index goes into errors, 6 for the folder, 7 for the missing file
    // and 8 for the FIFO, so errors has to keep the order in which the paths were added.
    for (std::size_t i = 1; i + 1 < files.size(); ++i) {
        const OrderedJson& a = answers[i];
        // Nothing but file and error: a refused file must not carry parts of an answer.
        EXPECT_EQ(a.size(), 2u) << a;
        EXPECT_EQ(a.value("file", ""), files[i]);
        const std::string expected = i <= bad.size() ? bad[i - 1].error : errors[i - 1 - bad.size()];
        EXPECT_NE(a.value("error", "").find(expected), std::string::npos) << a << " wants " << expected;
    }
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(ReadAll(folder.path() / bad[i].name), before[i]) << bad[i].name;
    EXPECT_EQ(folder.Names(), names);
}

TEST(DesignFiles, FileNamesOfAnyBytesGiveValidJson)
{
    // 0xFF and 0xFE occur nowhere in UTF-8. Each is replaced by one U+FFFD, so the line can be
    // parsed; a raw copy of the bytes would make parse throw. The file does not have to exist, as
    // its error line names it too.
    const DesignRun run = RunDesigns({"/no/such/\xFF\xFE.ledbuck"});
    const OrderedJson answer = OrderedJson::parse(run.out);
    EXPECT_EQ(answer["file"], "/no/such/\uFFFD\uFFFD.ledbuck");
}

TEST(DesignFiles, WriteAtomicallyReplacesAndLeavesNothingElse)
{
    const ScratchFolder folder;
    const fs::path file = folder.path() / "design.ledbuck";
    // An empty result means success; otherwise it holds the error text.
    EXPECT_EQ(WriteDesignFileAtomically(file, "first\n"), std::nullopt);
    EXPECT_EQ(ReadAll(file), "first\n");
#ifndef _WIN32
    // A new file moved over the old one would come with its own mode, so a mode set earlier has to
    // be carried over explicitly; 0640 makes that visible.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
#endif
    EXPECT_EQ(WriteDesignFileAtomically(file, kGoodDesign), std::nullopt);
    EXPECT_EQ(ReadAll(file), kGoodDesign);
    // A temporary file used for the write must be gone by now.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"design.ledbuck"});
#ifndef _WIN32
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
#endif

    // Failed writes return a reason instead of throwing, make no missing parent folder and, as the
    // last two checks show, leave the existing design alone.
    const auto intoFolder = WriteDesignFileAtomically(folder.path(), "x");
    ASSERT_TRUE(intoFolder);
    EXPECT_EQ(*intoFolder, "a folder, not a design file");
    const auto nowhere = WriteDesignFileAtomically(folder.path() / "missing" / "a.ledbuck", "x");
    ASSERT_TRUE(nowhere);
    EXPECT_EQ(*nowhere, "No such file or directory");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"design.ledbuck"});
    EXPECT_EQ(ReadAll(file), kGoodDesign);
}

struct DesignOptionCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string error; // empty: a Design command line
};

std::ostream& operator<<(std::ostream& os, const DesignOptionCase& c) { return os << c.name; }

class DesignOptionTest : public testing::TestWithParam<DesignOptionCase> {};

TEST_P(DesignOptionTest, ParsesOrSaysWhy)
{
    const DesignOptionCase& c = GetParam();
    const CommandLine cl = ParseCommandLine(c.args);
    if (c.error.empty()) {
        EXPECT_EQ(cl.mode, CommandLine::Mode::Design) << cl.error;
        // Both accepted rows must give these two files, in this order and without the options.
        EXPECT_EQ(cl.files, (std::vector<std::string>{"a.ledbuck", "-b.ledbuck"}));
    } else {
        EXPECT_EQ(cl.mode, CommandLine::Mode::Usage);
        EXPECT_EQ(cl.error, c.error);
    }
}

// A name with one leading dash is taken as a file even without --; the -- row shows that it is
// accepted there as well and that an option may follow a file. Options for single designs are
// refused with a hint at the member of the design file that replaces them.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DesignOptionTest,
    testing::Values(
        DesignOptionCase{"Files", {"--design", "a.ledbuck", "-b.ledbuck"}, ""},
        DesignOptionCase{"FilesAfterEndOfOptions", {"a.ledbuck", "--design", "--", "-b.ledbuck"}, ""},
        DesignOptionCase{"NoFile", {"--design"}, "--design needs at least one design FILE"},
        DesignOptionCase{"Twice", {"--design", "a", "--design"}, "--design is given twice"},
        DesignOptionCase{"WithJsonl", {"--design", "--jsonl", "a"}, "--design and --jsonl cannot be used together"},
        DesignOptionCase{"WithProduct", {"--product", "RQ4860", "--design", "a"},
                         "--product is not for --design; a design file names its product"},
        DesignOptionCase{"WithEnvelope", {"--design", "--vin-min", "40", "a"},
                         "--vin-min is for single designs; a design file carries an \"envelope\" object"},
        DesignOptionCase{"WithLosses", {"--design", "--losses", "a"},
                         "--losses is for single designs; a design file carries a \"losses\" object"}),
    [](const testing::TestParamInfo<DesignOptionCase>& info) { return std::string(info.param.name); });

// The shipped example opens from the command line, and its answer is that
// of --jsonl for the same request, but for the time; a bad file among the
// files makes the status 74.
TEST(LedbuckCalcProcess, DesignAnswersAsJsonlDoes)
{
    cli_process::Run design;
    design.args = {"--design", LEDBUCK_EXAMPLE_DESIGN, "/no/such.ledbuck"};
    const cli_process::RunResult r = cli_process::RunLedbuckCalc(design);
    EXPECT_EQ(r.status, kExitInputFailed) << r.err;
    // The failure of the second file is reported in its output line and the exit status, so
    // standard error stays empty.
    EXPECT_EQ(r.err, "");
    cli_process::Run jsonl;
    jsonl.args = {"--jsonl"};
    // The input has no line end; a last line without one is answered as well.
    jsonl.input = R"({"product": "RQ4860", "texts": ["48", "36", "1.5", "0.2"], "envelope": {"vinMinV": 40}, "losses": {}})";
    const cli_process::RunResult j = cli_process::RunLedbuckCalc(jsonl);
    ASSERT_EQ(j.status, kExitCompleted);

    const std::size_t end = r.out.find('\n');
    ASSERT_NE(end, std::string::npos);
    EXPECT_TRUE(SameResultsButTime(OrderedJson::parse(r.out.substr(0, end)), OrderedJson::parse(j.out)));
    // Everything after the first line is compared byte for byte, so extra output of whatever kind
    // would show.
    EXPECT_EQ(r.out.substr(end + 1), "{\"file\":\"/no/such.ledbuck\",\"error\":\"No such file or directory\"}\n");
}

} // namespace
