// The --jsonl stream in memory: line bounds, when output is handed on, how
// failures end the run, the JSON it writes and the "values" object.
#include "byte_streams.h"
#include "design_fields.h"
#include "fake_clock.h"
#include "json_text.h"
#include "jsonl_runner.h"
#include "line_reader.h"
#include "line_split.h"
#include "window_products.h"
#include "round_to_decimals.h"
#include "text_lines.h"
#include "value_text.h"
#include "worked_examples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ledbuck;
using Json = nlohmann::json;

// The request that the stream tests repeat. It is 35 bytes long, has four texts as its one member
// and completes in the first window, so any answer with another outcome shows that the stream
// handling damaged the line.
const std::string kGood = R"({"texts": ["24", "12", "0.35", ""]})";
// Compared with the answer byte for byte, so both the wording and the number are fixed here. The
// number has to agree with LineReader::kMaxLineBytes, from which the tests below build their long
// lines.
const std::string kTooLong = R"({"error":"line longer than 1048576 bytes"})";

// What one run leaves behind: how it ended, its answers split into lines, and how many separate
// writes reached the sink. The last tells batched output from output written line by line.
struct StreamResult {
    JsonlEnd end;
    std::vector<std::string> answers;
    std::size_t writes;
};

// Runs the whole request loop on a string, with chunk as the read size given to the source. A
// small chunk splits lines across reads, and the result should not depend on it.
StreamResult Stream(const std::string& input, std::size_t chunk = 64 * 1024)
{
    StringSource in(input, chunk);
    StringSink sink;
    OutputBuffer out(sink);
    SequenceClock clock = TwoSecondClock();
    const JsonlEnd end = RunJsonLines(in, out, Main01(), clock);
    // Finish hands on whatever the buffer still holds, so it has to come before the sink is looked
    // at. Without it the last answers would be missing from both the bytes and the count of
    // writes.
    EXPECT_TRUE(out.Finish());
    return {end, Lines(sink.bytes()), sink.writes()};
}

// A valid request padded with blanks to exactly size bytes.
std::string PaddedRequest(std::size_t size)
{
    std::string line = kGood;
    // Blanks after the object are JSON whitespace, so the request stays valid at any length. The
    // size must be at least that of kGood, since the unsigned subtraction would wrap below that.
    line.append(size - line.size(), ' ');
    return line;
}

TEST(JsonlStream, LinesLongerThanTheLimitGetAnErrorAndTheNextIsRead)
{
    constexpr std::size_t kLimit = LineReader::kMaxLineBytes;
    // The limit is on the bytes before the newline: exactly kLimit is read, and one more is
    // refused. A carriage return counts as one of them, so a request of kLimit bytes ending in CR
    // LF is one byte too long. Each refused line still gets its own answer, in its place.
    struct Row {
        const char* name;
        std::string input;
        std::vector<bool> completed; // per answer: Completed, else the too-long error
    } rows[] = {
        {"TwoMiBBetweenGoodLines", kGood + "\n" + std::string(2 * kLimit, 'x') + "\n" + kGood + "\n", {true, false, true}},
        {"ExactlyTheLimitIsRead", PaddedRequest(kLimit) + "\n" + kGood + "\n", {true, true}},
        {"OneByteMore", PaddedRequest(kLimit + 1) + "\n" + kGood + "\n", {false, true}},
        {"CarriageReturnCounts", PaddedRequest(kLimit) + "\r\n" + kGood + "\n", {false, true}},
        {"LongLastLineWithoutNewline", kGood + "\n" + std::string(kLimit + 1, '{'), {true, false}},
        {"LastLineWithoutNewline", kGood + "\n" + kGood, {true, true}},
        {"TwoLongLinesInARow", std::string(kLimit + 1, ' ') + "\n" + std::string(3 * kLimit, ' ') + "\n" + kGood,
         {false, false, true}},
    };
    for (const Row& row : rows) {
        // Reads of 7 bytes spread even a short request over several reads, while the input's own
        // size lets the source offer everything at once. The answers must be the same for each.
        for (const std::size_t chunk : {std::size_t{7}, std::size_t{64 * 1024}, row.input.size()}) {
            SCOPED_TRACE(std::string(row.name) + ", reads of " + std::to_string(chunk));
            const StreamResult r = Stream(row.input, chunk);
            EXPECT_EQ(r.end, JsonlEnd::EndOfInput);
            // An assertion that stops the test here, because the loop below uses the same index
            // for both vectors.
            ASSERT_EQ(r.answers.size(), row.completed.size());
            for (std::size_t i = 0; i < r.answers.size(); ++i) {
                if (row.completed[i])
                    EXPECT_EQ(Json::parse(r.answers[i])["outcome"], "Completed") << i;
                else
                    EXPECT_EQ(r.answers[i], kTooLong) << i;
            }
        }
    }
}

// A valid request after blanks, exactly size bytes: a line that is answered
// if any tail of it is taken for a line.
std::string RequestAfterBlanks(std::size_t size) { return std::string(size - kGood.size(), ' ') + kGood; }

// Long lines of lengths around the reader's buffer (the limit, its newline
// and one read), as a middle line and as the last one without a newline.
TEST(JsonlStream, LongLinesAtTheBufferBoundariesGetOneAnswerEach)
{
    constexpr std::size_t kLimit = LineReader::kMaxLineBytes;
    constexpr std::size_t kRead = LineReader::kReadBytes;
    // With a buffer of kLimit + 1 + kRead bytes, these lengths end just after the limit, just
    // before, at and just after the buffer's end, and a further read beyond it. Those are the
    // places where dropping a long line could lose its newline or keep a piece of it.
    for (const std::size_t length : {kLimit + 1, kLimit + 2, kLimit + kRead - 1, kLimit + kRead, kLimit + kRead + 1,
                                     kLimit + kRead + 2, kLimit + 2 * kRead + 1, 2 * kLimit}) {
        for (const bool last : {false, true}) {
            const std::string input = kGood + "\n" + RequestAfterBlanks(length) + (last ? "" : "\n" + kGood + "\n");
            // 4093 is odd, so the ends of the reads drift against sizes that are powers of two
            // instead of meeting the same offsets each time.
            for (const std::size_t chunk : {std::size_t{4093}, kRead, input.size()}) {
                SCOPED_TRACE(std::to_string(length) + (last ? " bytes, last line" : " bytes") + ", reads of " +
                             std::to_string(chunk));
                const StreamResult r = Stream(input, chunk);
                EXPECT_EQ(r.end, JsonlEnd::EndOfInput);
                // The count is the main check. If the tail of the long line were taken for a line
                // of its own, the request at its end would complete and add an answer.
                ASSERT_EQ(r.answers.size(), last ? 2u : 3u);
                EXPECT_EQ(Json::parse(r.answers[0])["outcome"], "Completed");
                EXPECT_EQ(r.answers[1], kTooLong);
                if (!last) {
                    EXPECT_EQ(Json::parse(r.answers[2])["outcome"], "Completed");
                }
            }
        }
    }
}

// Every input of up to three lines of every length up to past two buffers,
// with and without a last newline, read with small limits and reads, so
// every place a line can start and end relative to the buffer is met.
TEST(LineReader, SplitsAsASimpleSplitWouldAtEveryBoundary)
{
    for (const std::size_t maxLine : {1, 2, 3, 5}) {
        for (const std::size_t readBytes : {1, 2, 3}) {
            // Two full buffers and one byte more. With maxLine 1 and readBytes 1 that is 2 * 3 + 1
            // = 7, and with 5 and 3 it is 2 * 9 + 1 = 19, so a long line can fill the buffer more
            // than once.
            const std::size_t longest = 2 * (maxLine + 1 + readBytes) + 1;
            for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, readBytes + 1}) {
                for (std::size_t a = 0; a <= longest; ++a) {
                    // The step thins out the combinations: when a is a multiple of 3 every b is
                    // tried, otherwise every second or third one. The lengths of the first line
                    // are all tried.
                    for (std::size_t b = 0; b <= longest; b += 1 + a % 3) {
                        for (const bool lastNewline : {false, true}) {
                            // Letters by place, so a piece of a line met twice or out of place shows.
                            std::string input;
                            for (std::size_t i = 0; i < a; ++i)
                                input += char('a' + i % 26);
                            input += '\n';
                            for (std::size_t i = 0; i < b; ++i)
                                input += char('A' + i % 26);
                            input += "\n0123456789"; // a third line, cut to a's length
                            // Cuts the digits to min(a, 10), so a = 3 leaves "012" and a = 0
                            // leaves an empty third line. The string is at least this long
                            // already, so resize does not pad it with NUL bytes.
                            input.resize(a + 1 + b + 1 + std::min<std::size_t>(a, 10));
                            if (lastNewline)
                                input += '\n';
                            const LineReader::Limits limits{maxLine, readBytes};
                            // SimpleSplit is the reference, working on the whole string without a
                            // buffer. The assertion stops at the first difference, as one mistake
                            // at a boundary would otherwise be reported for a great many inputs.
                            ASSERT_EQ(line_split::ReadAll(input, limits, chunk), line_split::SimpleSplit(input, maxLine))
                                << "limit " << maxLine << ", reads of " << readBytes << " and " << chunk << ", input '"
                                << input << "'";
                        }
                    }
                }
            }
        }
    }
}

TEST(JsonlStream, EveryLineGetsOneAnswer)
{
    // Callers pair answers with requests by position, so a blank line has to be answered too, and
    // no input at all gives no answer. With CR LF the carriage return is whitespace to JSON and
    // does not make a line of its own.
    const struct {
        const char* name;
        std::string input;
        std::size_t answers;
    } rows[] = {
        {"Empty", "", 0},
        {"OneNewline", "\n", 1},
        {"BlankLines", "\n\n\n", 3},
        {"CrLf", kGood + "\r\n" + kGood + "\r\n", 2},
    };
    for (const auto& row : rows) {
        const StreamResult r = Stream(row.input);
        EXPECT_EQ(r.answers.size(), row.answers) << row.name;
        for (const std::string& a : r.answers)
            EXPECT_TRUE(Json::parse(a).is_object()) << row.name;
    }
}

// Input that never has to be waited for (a file, a full pipe) is answered
// in large writes, not one per line.
TEST(JsonlStream, InputThatNeverWaitsIsAnsweredInLargeWrites)
{
    std::string input;
    constexpr int kLines = 1000;
    for (int i = 0; i < kLines; ++i)
        input += kGood + "\n";
    // A request with its newline is 36 bytes, so a read of 512 holds 14 whole lines and 8 bytes of
    // the next. Answers therefore have to be gathered across reads as well as within one.
    const StreamResult r = Stream(input, 512);
    ASSERT_EQ(r.answers.size(), std::size_t{kLines});
    const std::size_t bytes = [&] {
        std::size_t n = 0;
        // The added byte is the newline that splitting into lines took away, so the sum is what
        // was really written.
        for (const std::string& a : r.answers)
            n += a.size() + 1;
        return n;
    }();
    // If all writes but the last carry at least kWriteBytes, there are no more than bytes /
    // kWriteBytes of them, and the 2 leaves room for the remainder. One write per answer would
    // make 1000.
    EXPECT_LE(r.writes, bytes / OutputBuffer::kWriteBytes + 2);
}

// Input handed out in pieces; before some pieces the caller pauses, and
// the answers to everything sent so far must already have been written.
class PausingSource final : public ByteSource {
public:
    // One piece is one read. The flag tells of the time before the piece: WouldWait reports it
    // while the piece is still next in line.
    struct Piece {
        std::string bytes;
        bool afterPause;
    };
    // The sink is kept by reference and looked into at each read, so it must outlive the source
    // and be the same one that the run writes to.
    PausingSource(std::vector<Piece> pieces, const StringSink& sink) : pieces_(std::move(pieces)), sink_(sink) {}

    std::size_t Read(std::span<char> buffer) override
    {
        // Returning 0 without setting an error means the end of input. It comes before the
        // recording below, so the final read adds no entry.
        if (next_ == pieces_.size())
            return 0;
        const Piece& p = pieces_[next_++];
        // Recorded on entry, before the new bytes are given out: the answers that a caller could
        // have seen at the moment the reader came back for more input.
        linesWrittenAtRead_.push_back(Lines(sink_.bytes()).size());
        // A piece is handed out whole and no remainder is kept for the next read, so the pieces in
        // a test have to be smaller than the reader's buffer.
        EXPECT_LE(p.bytes.size(), buffer.size());
        std::memcpy(buffer.data(), p.bytes.data(), p.bytes.size());
        return p.bytes.size();
    }
    // Looks at the next piece without taking it, so asking repeatedly gives the same reply. After
    // the last piece there is nothing to wait for.
    bool WouldWait() override { return next_ < pieces_.size() && pieces_[next_].afterPause; }

    const std::vector<std::size_t>& linesWrittenAtRead() const { return linesWrittenAtRead_; }

private:
    std::vector<Piece> pieces_;
    const StringSink& sink_;
    std::size_t next_ = 0;
    std::vector<std::size_t> linesWrittenAtRead_;
};

TEST(JsonlStream, AnswersAreWrittenBeforeWaitingForInput)
{
    StringSink sink;
    const std::string line = kGood + "\n";
    // The two halves of the cut line show that an unfinished line neither gets an answer nor holds
    // back the finished ones before it.
    PausingSource in({{line, true},
                      {line + line, true},                    // two at once
                      {line.substr(0, 10), true},             // half a line: nothing to write yet
                      {line.substr(10) + line, false},        // no pause: may be held
                      {line, true}},
                     sink);
    OutputBuffer out(sink);
    SequenceClock clock = TwoSecondClock();
    EXPECT_EQ(RunJsonLines(in, out, Main01(), clock), JsonlEnd::EndOfInput);
    EXPECT_TRUE(out.Finish());
    // One entry per piece. Before the second read 1 answer is out, before the third 1 + 2 = 3, and
    // still 3 before the fourth, as half a line adds none. The fourth piece ends that line and
    // brings another, giving 5 before the last pause.
    EXPECT_EQ(in.linesWrittenAtRead(), (std::vector<std::size_t>{0, 1, 3, 3, 5}));
    EXPECT_EQ(Lines(sink.bytes()).size(), 6u);
}

// Standard input with no end, as from `yes`.
class EndlessSource final : public ByteSource {
public:
    // Fills the buffer with whole lines and leaves the rest unused. It does not report an end, so
    // a test with this source finishes only if the run stops for another reason.
    std::size_t Read(std::span<char> buffer) override
    {
        ++reads;
        const std::string line = kGood + "\n";
        std::size_t n = 0;
        for (; n + line.size() <= buffer.size(); n += line.size())
            std::memcpy(buffer.data() + n, line.data(), line.size());
        return n;
    }
    bool WouldWait() override { return false; }
    std::size_t reads = 0;
};

// Accepts a given number of writes and fails from then on, as a pipe does once its reader has
// gone.
class FailingSink final : public ByteSink {
public:
    explicit FailingSink(std::size_t goodWrites) : goodWrites_(goodWrites) {}
    bool Write(std::string_view) override
    {
        // Counts attempts, the failed ones included, so that a test can see whether anything was
        // tried again after a failure.
        ++writes;
        if (writes <= goodWrites_)
            return true;
        error_ = "Broken pipe";
        return false;
    }
    std::size_t writes = 0;

private:
    std::size_t goodWrites_;
};

TEST(JsonlStream, AFailedWriteEndsTheRunAtOnce)
{
    for (const std::size_t goodWrites : {0, 1, 5}) {
        SCOPED_TRACE(goodWrites);
        EndlessSource in;
        FailingSink sink(goodWrites);
        OutputBuffer out(sink);
        SequenceClock clock = TwoSecondClock();
        EXPECT_EQ(RunJsonLines(in, out, Main01(), clock), JsonlEnd::WriteFailed);
        // The accepted writes and the single one that failed. A larger count would mean that the
        // run went on, or tried again, after the failure.
        EXPECT_EQ(sink.writes, goodWrites + 1);
        EXPECT_EQ(out.error(), "Broken pipe");
        // The failure sticks: nothing more is written.
        out.text() = "more\n";
        // Finish has to keep reporting the failure even with new text in the buffer, and the
        // unchanged count shows that the sink was not called for it.
        EXPECT_FALSE(out.Finish());
        EXPECT_EQ(sink.writes, goodWrites + 1);
    }
}

class FailingSource final : public ByteSource {
public:
    std::size_t Read(std::span<char> buffer) override
    {
        if (first_) {
            first_ = false;
            // Two whole lines and the first 5 bytes of a third, so the failure comes in the middle
            // of a line.
            const std::string lines = kGood + "\n" + kGood + "\n" + kGood.substr(0, 5);
            std::memcpy(buffer.data(), lines.data(), lines.size());
            return lines.size();
        }
        // The return value is 0 here as at the end of input, and the error text is what tells the
        // two apart.
        error_ = "Input/output error";
        return 0;
    }
    bool WouldWait() override { return false; }

private:
    bool first_ = true;
};

TEST(JsonlStream, AFailedReadEndsTheRunAfterTheWholeLines)
{
    FailingSource in;
    StringSink sink;
    OutputBuffer out(sink);
    SequenceClock clock = TwoSecondClock();
    EXPECT_EQ(RunJsonLines(in, out, Main01(), clock), JsonlEnd::ReadFailed);
    EXPECT_EQ(in.error(), "Input/output error");
    EXPECT_TRUE(out.Finish());
    // The cut third line gets no answer. At a proper end of input a last line without its newline
    // is answered, but after a failed read its remainder is unknown.
    EXPECT_EQ(Lines(sink.bytes()).size(), 2u);
}

// Strings of every length up to a few words with one special character at
// every place, so each byte position of the word-at-a-time test is met.
TEST(JsonText, StringsReadBackUnchanged)
{
    // The NUL needs the constructor with a count, since a plain literal would end at it and give
    // an empty string. 0x1f is the last control character that JSON requires to be escaped, and
    // 0x7f needs no escape. The longer entries check that bytes above 0x7f pass through whole.
    const std::string specials[] = {"\"", "\\", "\n", "\t", std::string(1, '\0'), "\x1f", "\x7f", "耐", "\xEE\x93\x8F"};
    for (const std::string& special : specials) {
        for (std::size_t length = 0; length <= 20; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::string text(length, 'a');
                text.insert(at, special);
                std::string json;
                AppendJsonString(json, text);
                const Json parsed = Json::parse(json);
                ASSERT_EQ(parsed.get<std::string>(), text) << json;
            }
        }
    }
    // Long texts are escaped in pieces; characters and escapes straddle
    // the pieces' ends.
    std::string longText;
    // Seven rounds add 2 + 6 * 8 = 50 bytes, mixing characters that need escapes with three-byte
    // ones, so a border between pieces can fall inside either kind.
    for (int i = 0; longText.size() < 3000; ++i)
        longText += i % 7 == 0 ? "\"\n" : "耐压ab";
    std::string longJson;
    AppendJsonString(longJson, longText);
    EXPECT_EQ(Json::parse(longJson).get<std::string>(), longText);
    std::string json;
    AppendJsonString(json, "a\"b\\c\x01");
    // Reading back would accept any valid escape, so this one string fixes the spelling that is
    // written.
    EXPECT_EQ(json, R"("a\"b\\c\u0001")");
}

TEST(JsonText, NumbersReadBackAsTheSameDouble)
{
    // The large integers lie around 2^53, beyond which not every integer is a double. 0.1 + 0.2
    // needs 17 digits to read back exactly, and the smallest denormal and the largest double are
    // the ends of the range.
    const double numbers[] = {0, -0.0, 1, -40, 181890, 0.2, 4.7e-05, 0.16666666666666666, 9007199254740991.0,
                              9007199254740992.0, 9007199254740994.0, -9007199254740996.0, 1e300, -1e-300,
                              std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                              0.1 + 0.2};
    for (const double x : numbers) {
        std::string json;
        AppendJsonNumber(json, x);
        const Json parsed = Json::parse(json);
        ASSERT_TRUE(parsed.is_number()) << json;
        EXPECT_EQ(parsed.get<double>(), x) << json;
        // Zero and minus zero compare equal, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(parsed.get<double>()), std::signbit(x)) << json;
    }
    // JSON has no spelling for infinity or NaN, and writing one would make the whole answer
    // unreadable.
    for (const double x : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        std::string json;
        AppendJsonNumber(json, x);
        EXPECT_EQ(json, "null");
    }
}

// The usual request is read without the general parser; requests that say
// the same thing in other JSON must get the same answer.
TEST(RunJsonLine, RequestsThatSayTheSameGetTheSameAnswer)
{
    // Where a row is about a bad request, the plain form is the shortest one with the same
    // mistake: "{" for a line that is not JSON, an empty list for bad texts, the number 1 for a
    // product that is not a string. Both must then give the same error.
    const struct {
        const char* name;
        const char* line;
        const char* same; // the plainest form of the same request
    } rows[] = {
        {"MembersSwapped", R"({"texts":["24","12","0.35",""],"product":"RQ4870/RQ4871"})",
         R"({"product":"RQ4870/RQ4871","texts":["24","12","0.35",""]})"},
        {"Blanks", " \t{ \"texts\" : [ \"24\" , \"12\" , \"0.35\" ] } \r",
         R"({"texts":["24","12","0.35"]})"},
        {"EscapedTexts", R"({"texts":["\u0032\u0034","12","0.35",""]})", R"({"texts":["24","12","0.35",""]})"},
        {"EscapedKey", R"({"\u0074exts":["24","12","0.35",""]})", R"({"texts":["24","12","0.35",""]})"},
        {"FullWidthDigits", "{\"texts\":[\"\uFF12\uFF14\",\"12\",\"0.35\",\"\"]}", R"({"texts":["24","12","0.35",""]})"},
        {"OtherMember", R"({"texts":["24","12","0.35",""],"note":{"a":[1,2]}})", R"({"texts":["24","12","0.35",""]})"},
        {"LastTextsWins", R"({"texts":["1","2"],"texts":["24","12","0.35"]})", R"({"texts":["24","12","0.35"]})"},
        {"LastProductWins", R"({"product":"RQ4861","product":"RQ4860","texts":["150","12","1"]})",
         R"({"texts":["150","12","1"]})"},
        {"LastTextsWinsAndIsBad", R"({"texts":["24","12","0.35"],"texts":5})", R"({"texts":5})"},
        {"FiveTexts", R"({"texts":["24","12","0.35","","x"]})", R"({"texts":[]})"},
        {"NestedText", R"({"texts":[["24"],"12","0.35"]})", R"({"texts":[]})"},
        {"ProductNotString", R"({"product":["RQ4860"],"texts":["24","12","0.35"]})", R"({"product":1})"},
        {"NoTexts", R"({"product":"RQ4860"})", R"({})"},
        {"TrailingComma", R"({"texts":["24","12","0.35",],})", "{"},
        {"TwoObjects", R"({"texts":["24","12","0.35"]}{})", "{"},
        // A number that no double holds counts against its member alone.
        {"BeyondDoublesInOtherMember", R"({"texts":["24","12","0.35",""],"note":1e400})",
         R"({"texts":["24","12","0.35",""]})"},
        {"BeyondDoublesDeepInOtherMembers",
         R"({"note":[-1e400,{"a\"1e400":"2e999\\","b":-2E+999}],"texts":["24","12","0.35"],"n":1e999999999999})",
         R"({"texts":["24","12","0.35"]})"},
        {"BelowDoublesIsZero", R"({"texts":["24","12","0.35"],"note":1e-400})", R"({"texts":["24","12","0.35"]})"},
        {"BeyondDoublesInTexts", R"({"texts":["24","12",1e400]})", R"({"texts":[]})"},
        {"BeyondDoublesAsProduct", R"({"product":1e400,"texts":["24","12","0.35"]})", R"({"product":1})"},
        {"BeyondDoublesAndALeadingZero", R"({"texts":["24","12","0.35"],"note":[1e400,01]})", "{"},
        {"BeyondDoublesAndTwoPoints", R"({"texts":["24","12","0.35"],"note":[1e400,1.2.3]})", "{"},
        {"BeyondDoublesAndNoEnd", R"({"texts":["24","12","0.35"],"note":1e400)", "{"},
    };
    for (const auto& row : rows) {
        // Each run gets a fresh clock, so both see the same times from the start and a difference
        // in the answers can come only from the requests.
        SequenceClock a = TwoSecondClock(), b = TwoSecondClock();
        EXPECT_EQ(RunJsonLine(row.line, Main01(), a), RunJsonLine(row.same, Main01(), b)) << row.name;
    }
}

// Each value is the unrounded number behind its caption, so rounding it as
// the caption does gives the caption's text.
void ExpectValuesMatchCaptions(const Json& values, const Json& labels, const ProductWindow& window)
{
    // Says how to get from a value in SI units to the number in its caption. For an inductance of
    // 131.545e-6 H, dividing by 1e-6 gives 131.545, which rounds to 132 with no decimals.
    struct Member {
        const char* name;
        const char* label;
        double toCaptionUnit; // the caption's unit in SI units
        int decimals;         // the caption's rounding; -1: none
    };
    const Member members[] = {
        {"diodeVoltageRatingV", "Label2", 1, -1},   {"diodeCurrentRatingA", "Label3", 1, -1},
        {"switchingFrequencyHz", "Label4", 1e3, 2}, {"mosfetVoltageRatingV", "Label8", 1, -1},
        {"senseResistanceOhm", "Label9", 1, 3},     {"inductanceH", "Label5", 1e-6, 0},
        {"inductorCurrentRatingA", "Label6", 1, -1}, {"dimmingFrequencyHz", "Label12", 1e3, 2},
        {"minimumDutyPercent", "Label13", 1, 2},    {"peakCurrentA", "Label14", 1, -1},
        {"sensePowerW", "Label10", 1, 3},           {"outputCapacitanceF", "Label16", 1e-6, 0},
    };
    // One member for each field of the table that the product has and the
    // answers carry.
    const auto carried = std::count_if(kDesignFields.begin(), kDesignFields.end(), [&](const DesignField& f) {
        return !f.jsonKey.empty() && HasField(window, f);
    });
    // The loop below skips members that the answer lacks, because the products differ, so a
    // missing value would go unnoticed there. This count from the field table catches it.
    EXPECT_EQ(values.size(), static_cast<std::size_t>(carried));
    EXPECT_EQ(values.contains("mosfetVoltageRatingV"), window.externalMosfet);
    for (const Member& m : members) {
        if (!values.contains(m.name))
            continue;
        SCOPED_TRACE(m.name);
        const double inCaptionUnit = values[m.name].get<double>() / m.toCaptionUnit;
        const double shown = m.decimals < 0 ? inCaptionUnit : RoundToDecimals(inCaptionUnit, m.decimals);
        const std::string caption = labels[m.label];
        // The text is looked for after a colon and a blank, so digits elsewhere in the caption,
        // such as in a part's name, do not count as a match.
        EXPECT_NE(caption.find(": " + NumberToText(shown)), std::string::npos)
            << caption << " from " << values[m.name];
    }
    // Seconds, within one period of the lowest frequency searched.
    const double on = values["onTimeS"], off = values["offTimeS"];
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);
    // 1 / 25000 s is 40 microseconds. The factor allows for rounding when the two times are added,
    // as their sum may come out a little above the exact period.
    EXPECT_LE(on + off, 1 / 25000.0 * (1 + 1e-12));
}

// Takes texts as a ready JSON array and puts it into the line unquoted. The product is named in
// the request, so the answer is for the given window although Main01 is passed as the default.
Json Answer(const ProductWindow& window, const std::string& texts)
{
    SequenceClock clock = TwoSecondClock();
    const std::string line = R"({"product": ")" + std::string(window.product) + R"(", "texts": )" + texts + "}";
    return Json::parse(RunJsonLine(line, Main01(), clock));
}

TEST(RunJsonLine, ValuesAgreeWithTheWorkedExamples)
{
    for (const examples::WorkedExample& worked : examples::kWorkedExamples) {
        // These captions come from the worked examples and not from the answer, so a mistake
        // shared by the answer's values and its own captions would still show.
        Json labels = Json::object();
        for (const auto& [name, caption] : examples::LabelledCaptions(worked))
            labels[name] = caption;
        const Json texts(std::vector<std::string>(worked.texts.begin(), worked.texts.end()));
        for (const ProductWindow* window : {&Main01(), &Main02()}) {
            SCOPED_TRACE(std::string(worked.name) + " in " + std::string(window->product));
            const Json j = Answer(*window, texts.dump());
            ASSERT_EQ(j["outcome"], "Completed");
            ExpectValuesMatchCaptions(j["values"], labels, *window);
        }
    }
}

// Edges of the search, the bands and the text forms, against the answer's
// own captions.
TEST(RunJsonLine, ValuesAgreeWithTheCaptionsAtTheEdges)
{
    // Some rows leave out the fourth text and one gives a number with an exponent. There are no
    // expected figures here: the values only have to agree with the captions of the same answer.
    const char* const texts[] = {
        R"(["24", "12", "0.35", "0.2"])", R"(["90", "80", "3", "20"])",   R"(["100", "3", "1"])",
        R"(["12", "11.7", "1"])",         R"(["24", "12", "0.00001"])",   R"(["24", "12", "2.00002"])",
        R"(["30", "12", "1"])",           R"(["1e2", "3", "1", "20"])",
    };
    for (const ProductWindow* window : {&Main01(), &Main02()}) {
        for (const char* t : texts) {
            SCOPED_TRACE(std::string(window->product) + " " + t);
            const Json j = Answer(*window, t);
            ASSERT_EQ(j["outcome"], "Completed");
            ExpectValuesMatchCaptions(j["values"], j["labels"], *window);
        }
    }
}

TEST(RunJsonLine, ValuesOfTheFirstExample)
{
    SequenceClock clock = TwoSecondClock();
    const Json v = Json::parse(RunJsonLine(kGood, Main01(), clock))["values"];
    EXPECT_EQ(v["switchingFrequencyHz"], 230000.0); // 250 kHz accepted, shown 20 kHz lower
    // Scaled to microhenries and rounded to three decimals, so the check does not depend on the
    // last bits of the calculation.
    EXPECT_EQ(RoundToDecimals(v["inductanceH"].get<double>() * 1e6, 3), 131.545);
    // The share of the period that the switch is on, worked out from the two times. It is the same
    // fraction that the sense power below is multiplied by.
    EXPECT_DOUBLE_EQ(v["onTimeS"].get<double>() / (v["onTimeS"].get<double>() + v["offTimeS"].get<double>()),
                     0.5204081632653061);
    EXPECT_EQ(v["dimmingFrequencyHz"], 0.2);
    EXPECT_DOUBLE_EQ(v["outputCapacitanceF"].get<double>(), 47e-6);
    // The LED current of 0.35 from the request, times 0.25, times the on share: about 0.0455 W
    // before the caption's rounding to three decimals.
    EXPECT_DOUBLE_EQ(v["sensePowerW"].get<double>(), 0.35 * 0.25 * 0.5204081632653061);
}

TEST(RunJsonLine, OnlyCompletedAnswersHaveValues)
{
    // One line for each way a request can end without a completed design. Several of them fail
    // after calculation has begun, where values left over from the unfinished design could
    // otherwise slip into the answer.
    const char* const lines[] = {
        R"({"texts": ["150", "12", "1"]})",          // rule message
        R"({"texts": ["24", "12", "0"]})",           // calculation failed
        R"({"texts": ["24", "-0.75", "1.4e308"]})",  // failed while writing labels
        R"({"texts": ["24", "abc", "1"]})",          // not a number
        "not json",
    };
    for (const char* line : lines) {
        SequenceClock clock = TwoSecondClock();
        EXPECT_FALSE(Json::parse(RunJsonLine(line, Main01(), clock)).contains("values")) << line;
    }
}

} // namespace
