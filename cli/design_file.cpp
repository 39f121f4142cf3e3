/*
 * Reads, checks and writes design files and works out the answers to them. A file passes through
 * ReadDesignFile, which looks at it, loads it within a size limit and hands the bytes to
 * ParseDesignDocument; there a Refusal thrown at any depth becomes the error of a DesignRead.
 * RunDesignFiles turns each document into a request line for RunJsonLine and compares the answer
 * with the results saved in the file. In the other direction DesignDocumentText forms the text and
 * WriteDesignFileAtomically puts it in place by way of a temporary file and a rename.
 */
#include "design_file.h"

#include "jsonl_runner.h"
#include "json_text.h"
#include "products.h"
#include "single_run.h"
#include "record_export.h"
#include "result_labels.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ledbuck {

namespace {

// A reason to refuse the document found while it is parsed.
struct Refusal {
    // The struct is not derived from std::exception, so it passes the handler for the JSON
    // library's errors in ParseJson and reaches ParseDesignDocument.
    std::string reason;
};

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The place of the first byte that does not belong to well-formed UTF-8
// (no overlong forms, no surrogates, nothing beyond U+10FFFF), or nothing.
std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text)
{
    // Unsigned, because the comparisons below need bytes from 0x80 up to be greater than ASCII,
    // not negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // Only the second byte has a range that depends on the lead byte; later ones always lie in
        // 0x80 to 0xBF.
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        // 0xC0 and 0xC1 are left out, since they could only begin overlong forms of ASCII
        // characters.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above
            // 0x9F would be a surrogate.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one above
            // 0x8F would lie beyond U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        // The length is tested first, so no byte past the end is read. The place returned is that
        // of the lead byte: in "a" followed by E2 82 and the end of the text it is 1.
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
            return i;
        for (std::size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
                return i;
        i += length;
    }
    return std::nullopt;
}

// The parser's message without its identifier and without the text it last
// read, which may be long: "parse error at line 1, column 2: syntax error
// while parsing value - invalid literal; expected ...".
std::string ParserMessage(const nlohmann::json::exception& e)
{
    std::string message = e.what();
    if (message.starts_with("[json.exception.")) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos)
            message.erase(0, end + 2);
    }
    // Cuts the quoted input out and keeps what was expected: "invalid literal; last read: 'nulx';
    // expected '['" becomes "invalid literal; expected '['".
    constexpr std::string_view kLastRead = "; last read: '";
    if (const std::size_t from = message.find(kLastRead); from != std::string::npos) {
        constexpr std::string_view kExpected = "'; expected ";
        // Searched from the end, because the quoted input may itself contain these words.
        const std::size_t expected = message.rfind(kExpected);
        // The comparison makes sure that the closing quote found lies behind the opening one. One
        // is added to the place so that the quote goes too and the semicolon stays.
        if (expected != std::string::npos && expected >= from + kLastRead.size())
            message.erase(from, expected + 1 - from);
        else
            message.erase(from);
    }
    return message;
}

// The document's text as JSON, every member name once at each level and no
// deeper than kMaxDesignNesting.
OrderedJson ParseJson(std::string_view text)
{
    // A stack with one set for each object still open, so the same name may occur in different
    // objects but not twice in one.
    std::vector<std::set<std::string, std::less<>>> names; // of each object open
    const auto check = [&](int depth, OrderedJson::parse_event_t event, OrderedJson& parsed) {
        using Event = OrderedJson::parse_event_t;
        // The outermost value has depth 0, so exactly kMaxDesignNesting levels pass. Throwing at
        // the start of a level stops the parser before it goes deeper.
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDesignNesting)
            throw Refusal{"arrays and objects are nested deeper than " + std::to_string(kMaxDesignNesting)
                          + " levels"};
        if (event == Event::object_start) {
            names.emplace_back();
        } else if (event == Event::object_end) {
            names.pop_back();
        } else if (event == Event::key) {
            const auto& name = parsed.get_ref<const std::string&>();
            // insert reports false in second when the name is already there. An object can hold a
            // name once only, so without this check one of the two values would be lost silently.
            if (!names.empty() && !names.back().insert(name).second)
                throw Refusal{"member " + Quoted(name) + " is given twice"};
        }
        // True keeps the value; the callback refuses by throwing and leaves nothing out.
        return true;
    };
    try {
        return OrderedJson::parse(text.begin(), text.end(), check);
    } catch (const nlohmann::json::exception& e) {
        throw Refusal{"not JSON: " + ParserMessage(e)};
    }
}

std::string TypeName(const OrderedJson& value) { return value.type_name(); }

// The member's value when it is an object, or nothing when it is absent.
std::optional<OrderedJson> OptionalObject(const OrderedJson& top, std::string_view name)
{
    // Only absence gives nothing. A member that is there but null is refused like any other value
    // that is no object.
    const auto it = top.find(name);
    if (it == top.end())
        return std::nullopt;
    if (!it->is_object())
        throw Refusal{Quoted(name) + " must be an object, not " + TypeName(*it)};
    return *it;
}

// Returns a reference into top, so top has to outlive its use. Only presence is checked; the type
// is left to the caller.
const OrderedJson& Required(const OrderedJson& top, std::string_view name)
{
    const auto it = top.find(name);
    if (it == top.end())
        throw Refusal{Quoted(name) + " is missing"};
    return *it;
}

// The format comes first, so that JSON of another kind is called no design before anything is said
// of its version.
void CheckFormatAndVersion(const OrderedJson& top)
{
    const auto format = top.find("format");
    if (format == top.end())
        throw Refusal{"not a design: it has no \"format\" member"};
    if (!format->is_string() || format->get_ref<const std::string&>() != kDesignFormat)
        throw Refusal{"not a design: \"format\" is " + format->dump(-1, ' ', false, OrderedJson::error_handler_t::replace)
                      + ", not \"" + std::string(kDesignFormat) + "\""};
    const OrderedJson& version = Required(top, "version");
    const std::string reads = "this program reads version " + std::to_string(kDesignVersion);
    // A number written with a fraction or an exponent, such as 1.0, is held as floating point and
    // refused here.
    if (!version.is_number_integer())
        throw Refusal{"\"version\" must be a whole number, not " + version.dump()};
    // The parser holds whole numbers without a minus sign as unsigned. Read as signed,
    // 18446744073709551615 would turn into -1 and be reported as no version, where it is a newer
    // one.
    if (version.is_number_unsigned() ? version.get<std::uint64_t>() > std::uint64_t(kDesignVersion)
                                     : version.get<std::int64_t>() > kDesignVersion)
        throw Refusal{"version " + version.dump() + " is newer than " + reads
                      + "; it needs a newer ledbuck"};
    // What gets this far is at most kDesignVersion, so it fits the signed type; zero and negative
    // numbers remain to be refused.
    if (version.get<std::int64_t>() < 1)
        throw Refusal{"\"version\" " + version.dump() + " is no version of the design file; " + reads};
}

// Checks the members in a fixed order and throws at the first that does not fit, so a file with
// several mistakes reports one at a time.
DesignDocument DocumentOf(const OrderedJson& top)
{
    if (!top.is_object())
        throw Refusal{"not a design: the file holds " + TypeName(top) + ", not an object"};
    CheckFormatAndVersion(top);

    DesignDocument doc;
    const OrderedJson& product = Required(top, "product");
    if (!product.is_string())
        throw Refusal{"\"product\" must be a string, not " + TypeName(product)};
    doc.product = product.get<std::string>();
    if (!FindProductWindow(doc.product))
        throw Refusal{"\"product\": unknown product " + product.dump(-1, ' ', false, OrderedJson::error_handler_t::replace)
                      + "; expected " + ProductNamesText("\"")};

    const OrderedJson& texts = Required(top, "texts");
    if (!texts.is_array() || texts.size() < 3 || texts.size() > doc.texts.size())
        throw Refusal{"\"texts\" must be an array of 3 or 4 strings"};
    // With three texts the fourth keeps its initial value. Items are counted from 1 in the
    // message.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].is_string())
            throw Refusal{"\"texts\" must be an array of 3 or 4 strings; item " + std::to_string(i + 1) + " is "
                          + TypeName(texts[i])};
        doc.texts[i] = texts[i].get<std::string>();
    }

    // Only that these are objects is settled here; their members are judged by ParametersOf, so an
    // unknown key does not make the file unreadable.
    doc.envelope = OptionalObject(top, "envelope");
    doc.losses = OptionalObject(top, "losses");
    if (const auto notes = top.find("notes"); notes != top.end()) {
        if (!notes->is_string())
            throw Refusal{"\"notes\" must be a string, not " + TypeName(*notes)};
        doc.notes = notes->get<std::string>();
    }
    doc.savedBy = OptionalObject(top, "savedBy");
    doc.results = OptionalObject(top, "results");

    // Members outside this list are kept in others, and DesignDocumentText writes them back, so
    // that reading and saving a file does not drop them. A new member of the format has to be
    // added here too, or it would land in others as well.
    static constexpr std::array<std::string_view, 9> kKnown = {
        "format", "version", "product", "texts", "envelope", "losses", "notes", "savedBy", "results"};
    for (const auto& [name, value] : top.items())
        if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end())
            doc.others[name] = value;
    return doc;
}

// An indent of -1 puts everything on one line, and line breaks within strings are escaped, which
// the one-line requests rely on. The error handler replaces invalid UTF-8, where the library would
// otherwise throw.
std::string DumpCompact(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

} // namespace

// The checks run from cheap to costly and each clears the way for the next: the size, the
// encoding, NUL bytes, the JSON, then the members. Places in the messages count from 1.
DesignRead ParseDesignDocument(std::string_view text)
{
    try {
        if (text.size() > kMaxDesignFileBytes)
            throw Refusal{"the text is " + std::to_string(text.size()) + " bytes, more than the "
                          + std::to_string(kMaxDesignFileBytes) + " a design may have"};
        if (const auto bad = FirstNonUtf8Byte(text))
            throw Refusal{"not UTF-8 text: byte " + std::to_string(*bad + 1) + " is no part of a UTF-8 character"};
        // The parser would take a NUL for the end of the text; JSON allows
        // none outside strings nor raw within them.
        if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
            throw Refusal{"not JSON: byte " + std::to_string(nul + 1) + " is a NUL"};
        return {DocumentOf(ParseJson(text)), {}};
    } catch (const Refusal& r) {
        return {std::nullopt, r.reason};
    }
}

namespace {

// The value as compact JSON, cut on a character's boundary.
std::string ShownValue(const OrderedJson& value)
{
    std::string text = DumpCompact(value);
    if (text.size() <= kShownValueBytes)
        return text;
    // text[end] is the first byte to be dropped. While it is a continuation byte (10xxxxxx) the
    // cut would split a character, so the end moves back to that character's lead byte and the
    // whole character goes.
    std::size_t end = kShownValueBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text + "\u2026";
}

// A number for a parameter's member: whole numbers that a double holds
// exactly as integers ("40", not "40.0"; -0 as 0, which a box shows it
// as), others as the shortest text that reads back the same.
OrderedJson ParameterNumber(double value)
{
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    // The limit also guards the conversion, which is undefined for doubles beyond the integer's
    // range. 40.0 becomes 40, while 0.35 and 1e300 stay doubles.
    if (std::trunc(value) == value && std::abs(value) < kExactWhole)
        return static_cast<std::int64_t>(value);
    return value;
}

} // namespace

// Collects every problem and goes on, unlike the reading of the document, which stops at the
// first. A member with a problem leaves its value unset.
DesignParameters ParametersOf(const DesignDocument& doc)
{
    DesignParameters out;
    const auto problem = [&](ParameterProblem::Kind kind, std::string_view object, const std::string& member,
                             const OrderedJson& value) {
        out.problems.push_back({kind, std::string(object), member, ShownValue(value)});
    };
    if (doc.envelope) {
        // An object that is there but empty still gives a set of values, all unset, which differs
        // from having no envelope.
        EnvelopeInputValues& values = out.envelope.emplace();
        for (const auto& [name, value] : doc.envelope->items()) {
            // The place of the key in kEnvelopeInputKeys is also the index of its value. A null is
            // no number here, whereas among the losses it is accepted.
            const auto key = std::find(kEnvelopeInputKeys.begin(), kEnvelopeInputKeys.end(), name);
            if (key == kEnvelopeInputKeys.end())
                problem(ParameterProblem::Kind::Unknown, "envelope", name, value);
            else if (!value.is_number())
                problem(ParameterProblem::Kind::NotANumber, "envelope", name, value);
            else
                values[static_cast<std::size_t>(key - kEnvelopeInputKeys.begin())] = value.get<double>();
        }
    }
    if (doc.losses) {
        const ProductWindow* product = FindProductWindow(doc.product);
        // A product that is not found counts as one with an external MOSFET, so that no parameter
        // is reported as foreign to it.
        const bool externalMosfet = !product || product->externalMosfet;
        LossParameterValues& values = out.losses.emplace();
        for (const auto& [name, value] : doc.losses->items()) {
            // A null passes for any known parameter, even one the product does not have, and
            // leaves the value unset.
            const LossParameterRow* row = FindLossParameter(name);
            if (!row)
                problem(ParameterProblem::Kind::Unknown, "losses", name, value);
            else if (!value.is_number() && !value.is_null())
                problem(ParameterProblem::Kind::NotANumber, "losses", name, value);
            else if (row->mosfetOnly && !externalMosfet && value.is_number())
                problem(ParameterProblem::Kind::NotForProduct, "losses", name, value);
            else if (value.is_number())
                values[static_cast<std::size_t>(row->parameter)] = value.get<double>();
        }
    }
    return out;
}

OrderedJson EnvelopeObject(const EnvelopeInputValues& values)
{
    OrderedJson object = OrderedJson::object();
    // Tests whether a value is set, not what it is, so 0 is written and an unset one is left out.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i])
            object[std::string(kEnvelopeInputKeys[i])] = ParameterNumber(*values[i]);
    return object;
}

OrderedJson LossesObject(const LossParameterValues& values)
{
    OrderedJson object = OrderedJson::object();
    for (const LossParameterRow& s : kLossParameters)
        if (const std::optional<double>& v = values[static_cast<std::size_t>(s.parameter)])
            object[std::string(s.key)] = ParameterNumber(*v);
    return object;
}

// Carries only what the calculation needs; notes, saved results and unknown members stay behind.
// The envelope and the losses go in as the file has them, so mistakes in them are met where the
// request is answered.
std::string RequestLineOf(const DesignDocument& doc)
{
    OrderedJson request = OrderedJson::object();
    request["product"] = doc.product;
    request["texts"] = doc.texts;
    if (doc.envelope)
        request["envelope"] = *doc.envelope;
    if (doc.losses)
        request["losses"] = *doc.losses;
    return DumpCompact(request);
}

// Each inner pair starts with a string, which makes the library build an object from the list and
// not an array.
OrderedJson SavedBy(std::string_view program, std::string_view version)
{
    return {{"program", program}, {"version", version}};
}

// The known members come first in a fixed order, then the unknown ones, and last who saved the
// file and the results.
std::string DesignDocumentText(const DesignDocument& doc, const OrderedJson& savedBy,
                               const std::optional<OrderedJson>& results)
{
    OrderedJson top = OrderedJson::object();
    top["format"] = kDesignFormat;
    top["version"] = kDesignVersion;
    top["product"] = doc.product;
    top["texts"] = doc.texts;
    if (doc.envelope)
        top["envelope"] = *doc.envelope;
    if (doc.losses)
        top["losses"] = *doc.losses;
    if (doc.notes)
        top["notes"] = *doc.notes;
    // An unknown member cannot replace one already written. The two names tested apart are written
    // only after this loop, so contains would not find them yet.
    for (const auto& [name, value] : doc.others.items())
        if (!top.contains(name) && name != "savedBy" && name != "results")
            top[name] = value;
    top["savedBy"] = savedBy;
    // Without new results none are written; those the document was read with are not carried over.
    if (results)
        top["results"] = *results;
    return top.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + '\n';
}

bool SameResultsButTime(const OrderedJson& stored, const OrderedJson& fresh)
{
    // Takes a copy, since it removes parts that the caller's values must keep.
    const auto withoutTime = [](OrderedJson answer) {
        if (!answer.is_object())
            return answer;
        if (const auto labels = answer.find("labels"); labels != answer.end() && labels->is_object())
            labels->erase(std::string(ResultLabelName(ResultLabel::Label15)));
        // Header lines become null and are not removed, so the number of lines and the places of
        // the headers still count in the comparison.
        if (const auto records = answer.find("records"); records != answer.end() && records->is_array())
            for (OrderedJson& line : *records)
                if (line.is_string() && IsRecordHeader(line.get_ref<const std::string&>()))
                    line = nullptr;
        return answer;
    };
    return withoutTime(stored) == withoutTime(fresh);
}

std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    // A path made from char8_t text is read as UTF-8; one made from plain char would follow the
    // system's narrow encoding, which on Windows need not be UTF-8.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

namespace {

// Copied into a string at once, as a later call of strerror may overwrite the text.
std::string SystemErrorText(int error) { return std::strerror(error); }

// Why path cannot be read as a design, from what the system tells of it
// before it is opened; nothing for a regular file of a size that may be read.
std::optional<std::string> RefusedBeforeOpening(const std::filesystem::path& path)
{
    std::error_code error;
    // Follows symbolic links, so a link to a regular file is accepted. The overload with an error
    // code reports a failure without throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error)
        return error.default_error_condition().message();
    switch (status.type()) {
    case std::filesystem::file_type::regular: break;
    case std::filesystem::file_type::directory: return "a folder, not a design file";
    case std::filesystem::file_type::fifo: return "a FIFO (named pipe), not a design file";
    case std::filesystem::file_type::socket: return "a socket, not a design file";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return "a device, not a design file";
    default: return "not a regular file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size that cannot be had is no reason to refuse; ReadBytes keeps to the limit by itself.
    if (!error && size > kMaxDesignFileBytes)
        return std::to_string(size) + " bytes, more than the " + std::to_string(kMaxDesignFileBytes)
            + " a design file may have";
    return std::nullopt;
}

// Gives no actual size, because reading stops one byte past the limit and the rest is not counted.
std::string TooLarge()
{
    return "more than the " + std::to_string(kMaxDesignFileBytes) + " bytes a design file may have";
}

// The file's bytes, at most kMaxDesignFileBytes of them, into bytes; why
// not otherwise.
std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::string& bytes)
{
#ifdef _WIN32
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return SystemErrorText(errno ? errno : EIO);
    // One byte more than allowed: if that byte gets filled, the file is too large, and no more of
    // it has to be read to know.
    bytes.resize(kMaxDesignFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end of a shorter file sets the fail and end flags, which is the usual case;
    // only the bad flag means that reading went wrong.
    if (in.bad())
        return SystemErrorText(EIO);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
#else
    // Not waiting to open a FIFO put in the file's place since it was
    // looked at; what was opened is looked at again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return SystemErrorText(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        return S_ISREG(info.st_mode) ? SystemErrorText(error) : "not a regular file";
    }
    bytes.resize(kMaxDesignFileBytes + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        // A read may return less than asked for, so the loop goes on until the end of the file or
        // a full buffer.
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Kept before the file is closed, because close may change errno.
            const int error = errno;
            ::close(fd);
            return SystemErrorText(error);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
#endif
    if (bytes.size() > kMaxDesignFileBytes)
        return TooLarge();
    return std::nullopt;
}

} // namespace

// Each of the three stages runs only if the one before had no complaint, and all report in the
// same form.
DesignRead ReadDesignFile(const std::filesystem::path& path)
{
    if (auto refused = RefusedBeforeOpening(path))
        return {std::nullopt, std::move(*refused)};
    std::string bytes;
    if (auto failed = ReadBytes(path, bytes))
        return {std::nullopt, std::move(*failed)};
    return ParseDesignDocument(bytes);
}

namespace {

// A name for a new file beside the design, unlikely to be taken:
// ".NAME.XXXXXXXX.tmp".
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path)
{
    // Letters and digits only, so each can be cast to char8_t as it is.
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr int kRandomLetters = 8;
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::u8string name = u8".";
    name += path.filename().u8string();
    name += u8'.';
    for (int i = 0; i < kRandomLetters; ++i)
        name += static_cast<char8_t>(kLetters[pick(random)]);
    name += u8".tmp";
    // In the design's own folder, hence on the same file system, where a rename can replace the
    // file in one step.
    return path.parent_path() / std::filesystem::path(name);
}

constexpr int kTemporaryNameAttempts = 16;

#ifdef _WIN32
using FileHandle = int;
int OpenNew(const std::filesystem::path& p)
{
    // _O_EXCL makes the call fail with EEXIST if the name is taken, and _O_BINARY keeps line ends
    // from being translated.
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // _write returns an int, so a chunk of at most 2^30 bytes keeps the count within its
        // range.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int n = ::_write(fd, bytes.data(), chunk);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
bool SyncAndClose(int fd)
{
    const bool synced = ::_commit(fd) == 0;
    const int error = errno;
    const bool closed = ::_close(fd) == 0;
    if (!synced)
        errno = error;
    return synced && closed;
}
// Nothing is done for permissions or the folder on Windows; the empty functions let
// WriteDesignFileAtomically be the same on both systems.
void KeepPermissions(int, const std::filesystem::path&) {}
void SyncFolder(const std::filesystem::path&) {}
#else
int OpenNew(const std::filesystem::path& p)
{
    // Made here, never an existing file opened; the umask applies.
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure too, or the loop could go round without getting
        // anywhere.
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
// Closes the file in any case. close can report a late write error as well, so the data counts as
// written only if both calls succeed.
bool SyncAndClose(int fd)
{
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    // Restores the reason of the failed sync, which close may have overwritten.
    if (!synced)
        errno = error;
    return synced && closed;
}
// The design's old permissions for the file that takes its place.
void KeepPermissions(int fd, const std::filesystem::path& old)
{
    struct stat info {};
    // The mask leaves out the bits for the file type. With no old file the new one keeps the
    // permissions it was made with, and a failing fchmod does not stop the save.
    if (::stat(old.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        (void)::fchmod(fd, info.st_mode & 07777);
}
// Puts the rename itself on the disk.
void SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}
#endif

} // namespace

// The old file stays as it is until the rename, so a failed save leaves it untouched. The order
// matters: write everything, sync and close, then rename; renaming earlier could leave the
// design's name on incomplete data after a power failure.
std::optional<std::string> WriteDesignFileAtomically(const std::filesystem::path& path, std::string_view text)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return "a folder, not a design file";
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        temporary = TemporaryPathBeside(path);
        errno = 0;
        fd = OpenNew(temporary);
        // Another name helps only if this one was taken; a missing folder or a lack of rights
        // would fail the same way each time.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return SystemErrorText(errno ? errno : EEXIST);
    // Before the contents go in, so that they are not readable under wider permissions than the
    // old file had.
    KeepPermissions(fd, path);
    errno = 0;
    const bool written = WriteAll(fd, text);
    // Taken before SyncAndClose, which may change errno. The file has to be closed even after a
    // failed write, and the reason for that write outranks a later one.
    int failure = errno;
    const bool synced = SyncAndClose(fd);
    if (written && !synced)
        failure = errno;
    if (!written || !synced) {
        std::filesystem::remove(temporary, error);
        return SystemErrorText(failure ? failure : EIO);
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // The message is formed first, because the removal below reuses error.
        const std::string why = error.default_error_condition().message();
        std::filesystem::remove(temporary, error);
        return why;
    }
    SyncFolder(path.parent_path());
    return std::nullopt;
}

namespace {

// The text with each byte that is no part of a UTF-8 character as U+FFFD,
// so that a file name of any bytes can go into a JSON string.
std::string ValidUtf8(std::string_view text)
{
    std::string out;
    // Each round replaces one byte and goes on behind it: "a", FF, "b" gives "a", U+FFFD, "b", and
    // a character cut short after two bytes gives two replacements.
    while (const auto bad = FirstNonUtf8Byte(text)) {
        out.append(text.substr(0, *bad)).append("\uFFFD");
        text.remove_prefix(*bad + 1);
    }
    return out.append(text);
}

} // namespace

// Returns the exit status. Output below the buffer's limit may still be pending in out on return,
// so the caller has to finish it.
int RunDesignFiles(std::span<const std::string> files, OutputBuffer& out, std::ostream& err, Clock& clock)
{
    int status = kExitCompleted;
    for (const std::string& file : files) {
        // A name the system cannot take (bytes that are no UTF-8, where
        // names are wide) is a file that cannot be read like any other.
        DesignRead read;
        try {
            read = ReadDesignFile(PathFromUtf8(file));
        } catch (const std::exception&) {
            read.error = "the name is not one the system can open";
        }
        std::string& text = out.text();
        if (read.document) {
            const std::string answer = RunJsonLine(RequestLineOf(*read.document), ProductWindows().front(), clock);
            // A difference is only reported on err; the new answer is printed all the same and the
            // status does not change.
            if (read.document->results
                && !SameResultsButTime(*read.document->results, OrderedJson::parse(answer)))
                err << "ledbuck-calc: " << file << ": the results saved in the file differ from those worked out now\n";
            text += answer;
        } else {
            text += "{\"file\":";
            AppendJsonString(text, ValidUtf8(file));
            text += ",\"error\":";
            AppendJsonString(text, ValidUtf8(read.error));
            text += '}';
            // Stays set for the rest of the run: files that can be read afterwards are answered
            // but do not reset it.
            status = kExitInputFailed;
        }
        text += '\n';
        // Once the output has failed no further answer could be delivered, so the remaining files
        // are skipped, and this status takes the place of any earlier one.
        if (!out.FlushIfFull())
            return kExitOutputFailed;
    }
    return status;
}

} // namespace ledbuck
