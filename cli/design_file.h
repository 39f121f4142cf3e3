#pragma once

// The design document, a .ledbuck file: one UTF-8 JSON object holding a
// design's inputs as typed, read and written here for ledbuck-calc and the
// windows alike (no Qt).
//
//   {
//     "format": "ledbuck-design",
//     "version": 1,
//     "product": "RQ4860",
//     "texts": ["48", "36", "1.5", "0.2"],
//     "envelope": {"vinMinV": 40},       optional, as a --jsonl request has it
//     "losses": {},                      optional, likewise
//     "notes": "...",                    optional
//     ... members of other writers, kept as they are ...
//     "savedBy": {"program": "ledbuck", "version": "0.1.0"},
//     "results": {...}                   the --jsonl answer when saved
//   }
//
// The results are for readers of the file only: a design is always worked
// out again from its inputs.

#include "byte_streams.h"
#include "clock.h"
#include "envelope_json.h"
#include "losses.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ledbuck {

using OrderedJson = nlohmann::ordered_json;

inline constexpr std::string_view kDesignFormat = "ledbuck-design";
// The newest version of the document this program reads and writes.
inline constexpr int kDesignVersion = 1;
// The largest design file read, in bytes; a design takes a few kilobytes.
inline constexpr std::size_t kMaxDesignFileBytes = std::size_t{1} << 20;
// The deepest nesting of arrays and objects read (the document itself is
// level 1).
inline constexpr int kMaxDesignNesting = 64;

struct DesignDocument {
    std::string product;               // a name of the product registry
    std::array<std::string, 4> texts;  // VIN VLED ILED FDIM as typed; a file with three has FDIM empty
    std::optional<OrderedJson> envelope; // an object, as a --jsonl request's "envelope"
    std::optional<OrderedJson> losses;   // an object, as a --jsonl request's "losses"
    std::optional<std::string> notes;
    OrderedJson others = OrderedJson::object(); // members of other writers, in the file's order
    std::optional<OrderedJson> savedBy; // an object, as read
    std::optional<OrderedJson> results; // an object, as read

    bool operator==(const DesignDocument&) const = default;
};

// A document, or why there is none.
struct DesignRead {
    std::optional<DesignDocument> document;
    std::string error; // when there is no document: what is wrong, for a person
};

// The document in text: UTF-8 JSON, one object with the members above of
// the right types, the format's name and a version this program reads.
// Every member name once at every level.
DesignRead ParseDesignDocument(std::string_view text);

// The file at path read and parsed. Only a regular file of at most
// kMaxDesignFileBytes is read: a directory, a FIFO or a device is refused
// without being opened for reading where the system tells beforehand, and
// never waited on.
DesignRead ReadDesignFile(const std::filesystem::path& path);

// The envelope's inputs in the order of kEnvelopeInputKeys, in the units of
// their keys; none where the member is absent.
using EnvelopeInputValues = std::array<std::optional<double>, kEnvelopeInputKeys.size()>;

// A member of a document's "envelope" or "losses" object that the
// operating-range and losses windows cannot take.
struct ParameterProblem {
    enum class Kind {
        NotANumber,    // a string, true, false, an array, an object; null in "envelope"
        Unknown,       // no parameter of that name
        NotForProduct, // a parameter of a part the product does not have
    };
    Kind kind;
    std::string object; // "envelope" or "losses"
    std::string member; // the member's name
    std::string value;  // the member's value as compact JSON, cut after kShownValueBytes with "…"
};
inline constexpr std::size_t kShownValueBytes = 40;

// A document's parameters as the windows' boxes take them: each a number,
// none for a box left blank (an absent member, or a loss parameter's null,
// its default); the members that could not be taken are left out and
// named, in the file's order, the envelope's first.
struct DesignParameters {
    std::optional<EnvelopeInputValues> envelope; // when the document has "envelope"
    std::optional<LossParameterValues> losses;   // when it has "losses"
    std::vector<ParameterProblem> problems;
};
DesignParameters ParametersOf(const DesignDocument& doc);

// The objects a --jsonl request takes as "envelope" and "losses": the
// numbers given, in the order of their tables, a whole number written
// whole. Read by ParametersOf, they give the same values back.
OrderedJson EnvelopeObject(const EnvelopeInputValues& values);
OrderedJson LossesObject(const LossParameterValues& values);

// The --jsonl request line the document stands for (without newline): its
// product, texts, envelope and losses, so that its answer is that of
// --jsonl for the same request.
std::string RequestLineOf(const DesignDocument& doc);

// {"program": program, "version": version}
OrderedJson SavedBy(std::string_view program, std::string_view version);

// The document as a file holds it, indented, ending in a newline: the known
// members in the order above, the others after the notes in their order,
// then savedBy and, when given, the results (the answer line of
// RequestLineOf, parsed).
std::string DesignDocumentText(const DesignDocument& doc, const OrderedJson& savedBy,
                               const std::optional<OrderedJson>& results);

// Whether two answers to the same request agree but for the time they were
// worked out at (the time caption and the records' header lines).
bool SameResultsButTime(const OrderedJson& stored, const OrderedJson& fresh);

// Writes text to path in one step: into a new file in the same folder,
// flushed to the disk, then put in path's place. An existing file keeps its
// permissions, and is left as it was when anything fails. Returns why it
// failed, or nothing.
std::optional<std::string> WriteDesignFileAtomically(const std::filesystem::path& path, std::string_view text);

// A path from UTF-8 text, on every system.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// ledbuck-calc --design FILE...: for each file in turn one line on out,
// the --jsonl answer to its request, or {"file": FILE, "error": WHY} for a
// file that is not a design that can be read; a design whose saved results
// differ from those worked out now is named on err. Returns kExitCompleted
// when every file was a design, kExitInputFailed when any was not, and
// kExitOutputFailed (at once) when out failed.
int RunDesignFiles(std::span<const std::string> files, OutputBuffer& out, std::ostream& err, Clock& clock);

} // namespace ledbuck
