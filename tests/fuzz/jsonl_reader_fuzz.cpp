// The --jsonl reader on arbitrary bytes: one JSON object out for every line
// in, each an answer or an error, and the stream goes on after bad lines.
#include "fake_clock.h"
#include "fuzz_check.h"
#include "jsonl_runner.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Small reads, so that lines are split across them.
    ledbuck::StringSource in(input, 7);
    ledbuck::StringSink sink;
    ledbuck::OutputBuffer out(sink);
    SequenceClock clock = TwoSecondClock();
    const ledbuck::JsonlEnd end = ledbuck::RunJsonLines(in, out, ledbuck::ProductWindows().front(), clock);
    FUZZ_CHECK(end == ledbuck::JsonlEnd::EndOfInput && out.Finish(), "the run did not reach the end");

    // Lines as getline counts them: a last line needs no newline.
    std::size_t linesIn = 0;
    for (char c : input)
        linesIn += c == '\n';
    if (!input.empty() && input.back() != '\n')
        ++linesIn;

    std::istringstream requests(input);
    std::istringstream answers(sink.bytes());
    std::size_t linesOut = 0;
    for (std::string line; std::getline(answers, line); ++linesOut) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        FUZZ_CHECK(j.is_object() && (j.contains("error") || j.contains("outcome")), "answer '%s'", line.c_str());
        // A line that JSON allows is read, whatever its numbers. (The parser
        // would take a NUL byte for the end of the line.)
        std::string request;
        std::getline(requests, request);
        FUZZ_CHECK(line != R"({"error":"line is not valid JSON"})" || request.find('\0') != std::string::npos
                       || !nlohmann::json::accept(request),
                   "'%s' was taken for invalid JSON", request.c_str());
        // An envelope only with a completed design: its error, or its 21 points.
        if (j.is_object() && j.contains("envelope")) {
            const auto& e = j["envelope"];
            FUZZ_CHECK(j.value("outcome", "") == "Completed" && e.is_object()
                           && (e.contains("error") || (e.contains("points") && e["points"].size() == 21)),
                       "envelope in '%s'", line.c_str());
        }
    }
    FUZZ_CHECK(linesOut == linesIn, "%zu lines in, %zu out", linesIn, linesOut);
    return 0;
}
