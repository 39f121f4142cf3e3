// The design-file reader on arbitrary bytes: a document or a reason, never
// both; a document's request is a JSON object that --jsonl answers, and a
// document written out reads back as the same document, written the same.
// Its parameters as the windows take them, written as members again, read
// back as the same parameters with nothing left out.
#include "design_file.h"
#include "fake_clock.h"
#include "fuzz_check.h"
#include "jsonl_runner.h"
#include "products.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ledbuck::DesignRead read = ledbuck::ParseDesignDocument(text);
    FUZZ_CHECK(read.document.has_value() == read.error.empty(), "document and error '%s'", read.error.c_str());
    if (!read.document)
        return 0;
    const ledbuck::DesignDocument& doc = *read.document;

    const std::string request = ledbuck::RequestLineOf(doc);
    const auto parsed = nlohmann::json::parse(request, nullptr, false);
    FUZZ_CHECK(parsed.is_object() && parsed.contains("product") && parsed["texts"].size() == 4, "request '%s'",
               request.c_str());
    SequenceClock clock = TwoSecondClock();
    const auto answer =
        nlohmann::json::parse(ledbuck::RunJsonLine(request, ledbuck::ProductWindows().front(), clock), nullptr, false);
    FUZZ_CHECK(answer.is_object() && answer.contains("outcome"), "no outcome for '%s'", request.c_str());

    const ledbuck::OrderedJson savedBy = doc.savedBy ? *doc.savedBy : ledbuck::SavedBy("ledbuck", "0");
    const std::string written = ledbuck::DesignDocumentText(doc, savedBy, doc.results);
    const ledbuck::DesignRead again = ledbuck::ParseDesignDocument(written);
    FUZZ_CHECK(again.document.has_value(), "written text refused: %s", again.error.c_str());
    ledbuck::DesignDocument expected = doc;
    expected.savedBy = savedBy;
    FUZZ_CHECK(*again.document == expected, "another document read back from '%s'", written.c_str());
    FUZZ_CHECK(ledbuck::DesignDocumentText(*again.document, savedBy, again.document->results) == written,
               "written twice, two texts");

    const ledbuck::DesignParameters parameters = ledbuck::ParametersOf(doc);
    ledbuck::DesignDocument members = doc;
    members.envelope.reset();
    members.losses.reset();
    if (parameters.envelope)
        members.envelope = ledbuck::EnvelopeObject(*parameters.envelope);
    if (parameters.losses)
        members.losses = ledbuck::LossesObject(*parameters.losses);
    const ledbuck::DesignParameters back = ledbuck::ParametersOf(members);
    FUZZ_CHECK(back.problems.empty() && back.envelope == parameters.envelope && back.losses == parameters.losses,
               "parameters written as '%s' read back otherwise", ledbuck::RequestLineOf(members).c_str());
    return 0;
}
