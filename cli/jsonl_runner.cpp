#include "jsonl_runner.h"

#include "result_labels.h"
#include "design_aids.h"
#include "envelope_json.h"
#include "losses_json.h"
#include "design_fields.h"
#include "json_text.h"
#include "line_reader.h"
#include "run_calculation.h"
#include "value_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace ledbuck {

namespace {

using Json = nlohmann::json;

// A number of a request line that no double holds ("1e400"): its place
// among the line's numbers, counted from 0, and its text.
struct OutOfRangeNumber {
    std::size_t index;
    std::string text;
};

// Whether text is a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// The line with every number that no double holds written as 0, and those
// numbers in found. A number stands where JSON puts one: outside strings, a
// run of number characters from a digit or '-'. Counting every such run
// counts the parser's numbers of a line that is JSON; anything else in the
// line is left as it is, so that a line that is not JSON stays so.
std::string WithOutOfRangeNumbersAsZero(std::string_view line, std::vector<OutOfRangeNumber>& found)
{
    const auto isNumberCharacter = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    std::string out;
    out.reserve(line.size());
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < line.size() && line[end] != '"')
                end += line[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, line.size());
            out.append(line.substr(i, end - i));
            i = end;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < line.size() && isNumberCharacter(line[end]))
                ++end;
            const std::string_view number = line.substr(i, end - i);
            if (IsJsonNumber(number) && !TextToNumber(number)) {
                found.push_back({numbers, std::string(number)});
                out += '0';
            } else {
                out.append(number);
            }
            ++numbers;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// A request line is read as a stream of parse events: nothing but the two
// known members is kept.
class RequestReader final : public nlohmann::json_sax<Json> {
public:
    enum class Member { Absent, Valid, Invalid };

    bool topIsObject = false;
    // The product and texts point into the line where the plain reading
    // took them, else into the copies below, which the parser's events fill.
    Member product = Member::Absent;
    std::string_view productName;
    Member texts = Member::Absent;
    std::array<std::string_view, 4> textValues;
    std::size_t textCount = 0;
    EnvelopeRequestReader envelope; // present() when the request has one
    LossesRequestReader losses;     // likewise

    // False when the line is not valid JSON.
    bool Read(std::string_view line)
    {
        Reset();
        if (ReadPlain(line))
            return true;
        // The parser takes a NUL byte for the end of its input and would
        // ignore what follows; JSON allows none outside a string, nor raw
        // inside one.
        if (line.find('\0') != std::string_view::npos)
            return false;
        Reset();
        if (Json::sax_parse(line.begin(), line.end(), this))
            return true;
        if (!numberOverflowed_)
            return false;
        // The parser gives up on the whole line at a number that no double
        // holds. Read again with every such number written as 0 and known
        // by its place among the numbers, so that it counts against its
        // member alone.
        std::vector<OutOfRangeNumber> outOfRange;
        std::string rewritten = WithOutOfRangeNumbersAsZero(line, outOfRange);
        if (outOfRange.empty())
            return false;
        Reset();
        outOfRange_ = std::move(outOfRange);
        nextOutOfRange_ = outOfRange_.front().index;
        return Json::sax_parse(rewritten.begin(), rewritten.end(), this);
    }

    bool null() override
    {
        return InMember([this] { envelope.OtherValue(); }, [this] { losses.Null(); }) || OtherValue();
    }
    bool boolean(bool) override { return InMember([this] { envelope.OtherValue(); }, [this] { losses.OtherValue(); }) || OtherValue(); }
    bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Number(v); }
    bool binary(binary_t&) override
    {
        return InMember([this] { envelope.OtherValue(); }, [this] { losses.OtherValue(); }) || OtherValue();
    }

    bool string(string_t& value) override
    {
        if (InMember([this] { envelope.OtherValue(); }, [this] { losses.OtherValue(); }))
            return true;
        if (depth_ == 1 && key_ == Key::Product) {
            product = Member::Valid;
            productCopy_ = value;
            productName = productCopy_;
        } else if (InTextsArray()) {
            if (textCount < textValues.size()) {
                textCopies_[textCount] = value;
                textValues[textCount] = textCopies_[textCount];
            }
            ++textCount;
        } else {
            return OtherValue();
        }
        return true;
    }

    bool start_object(std::size_t) override
    {
        if (InMember([this] { envelope.StartObject(); }, [this] { losses.StartObject(); })) {
            ++depth_;
            return true;
        }
        if (depth_ == 0)
            topIsObject = true;
        else
            OtherValue();
        ++depth_;
        return true;
    }

    bool key(string_t& name) override
    {
        if (inEnvelope_) {
            envelope.Key(name);
        } else if (inLosses_) {
            losses.Key(name);
        } else if (depth_ == 1) {
            key_ = name == "product" ? Key::Product
                : name == "texts"    ? Key::Texts
                : name == "envelope" ? Key::Envelope
                : name == "losses"   ? Key::Losses
                                     : Key::Other;
            if (key_ == Key::Envelope) {
                if (envelope.present())
                    envelope.Repeated();
                else
                    envelope.Begin();
                inEnvelope_ = true;
            } else if (key_ == Key::Losses) {
                if (losses.present())
                    losses.Repeated();
                else
                    losses.Begin();
                inLosses_ = true;
            }
        }
        return true;
    }

    bool end_object() override
    {
        --depth_;
        InMember([this] { envelope.EndObject(); }, [this] { losses.EndObject(); });
        return true;
    }

    bool start_array(std::size_t) override
    {
        if (InMember([this] { envelope.StartArray(); }, [this] { losses.StartArray(); })) {
            ++depth_;
            return true;
        }
        if (depth_ == 1 && key_ == Key::Texts) {
            texts = Member::Valid;
            textCount = 0;
            inTexts_ = true;
        } else {
            OtherValue();
        }
        ++depth_;
        return true;
    }

    bool end_array() override
    {
        --depth_;
        if (InMember([this] { envelope.EndArray(); }, [this] { losses.EndArray(); }))
            return true;
        if (depth_ == 1 && inTexts_) {
            inTexts_ = false;
            if (textCount < 3 || textCount > 4)
                texts = Member::Invalid;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        numberOverflowed_ = e.id == kNumberOverflowId;
        return false;
    }

private:
    enum class Key { Product, Texts, Envelope, Losses, Other };

    // The parser's error id for a number beyond the double range.
    static constexpr int kNumberOverflowId = 406;
    static constexpr std::size_t kNoNumber = std::numeric_limits<std::size_t>::max();

    bool Number(double value)
    {
        if (numberCount_++ == nextOutOfRange_) {
            const std::string_view text = outOfRange_[outOfRangeSeen_++].text;
            nextOutOfRange_ = outOfRangeSeen_ < outOfRange_.size() ? outOfRange_[outOfRangeSeen_].index : kNoNumber;
            return InMember([&] { envelope.OutOfRange(text); }, [&] { losses.OutOfRange(text); }) || OtherValue();
        }
        return InMember([&] { envelope.Number(value); }, [&] { losses.Number(value); }) || OtherValue();
    }

    std::string productCopy_;
    std::array<std::string, 4> textCopies_;

    void Reset()
    {
        depth_ = 0;
        topIsObject = false;
        product = texts = Member::Absent;
        key_ = Key::Other;
        inTexts_ = false;
        inEnvelope_ = false;
        inLosses_ = false;
        if (envelope.present())
            envelope = {};
        if (losses.present())
            losses = {};
        numberOverflowed_ = false;
        numberCount_ = 0;
        outOfRange_.clear();
        outOfRangeSeen_ = 0;
        nextOutOfRange_ = kNoNumber;
    }

    // Hands an event inside the envelope's or the losses' member value to
    // its reader, and notes where that value ends; false for an event
    // outside both.
    template <typename EnvelopeEvent, typename LossesEvent>
    bool InMember(EnvelopeEvent envelopeEvent, LossesEvent lossesEvent)
    {
        if (inEnvelope_) {
            envelopeEvent();
            inEnvelope_ = !envelope.Ended();
            return true;
        }
        if (inLosses_) {
            lossesEvent();
            inLosses_ = !losses.Ended();
            return true;
        }
        return false;
    }

    // The usual request, {"product": "...", "texts": ["...", ...]} in either
    // order, with strings of printable ASCII and no escapes, read without the
    // general parser. False for anything else, which the parser then reads.
    bool ReadPlain(std::string_view line)
    {
        std::size_t i = 0;
        const auto skipBlanks = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'))
                ++i;
        };
        const auto take = [&](char c) {
            skipBlanks();
            if (i >= line.size() || line[i] != c)
                return false;
            ++i;
            return true;
        };
        const auto plainString = [&](std::string_view& text) {
            if (!take('"'))
                return false;
            const std::size_t start = i;
            for (; i < line.size() && line[i] != '"'; ++i) {
                const auto c = static_cast<unsigned char>(line[i]);
                if (c < 0x20 || c > 0x7E || c == '\\')
                    return false;
            }
            if (i >= line.size())
                return false;
            text = line.substr(start, i++ - start);
            return true;
        };

        // A number as JSON writes it that reads as the general parser reads
        // it: every form std::from_chars takes to the same double, but "-0",
        // which the parser takes for the integer 0.
        const auto plainNumber = [&](double& value) {
            skipBlanks();
            const std::size_t start = i;
            while (i < line.size()
                   && ((line[i] >= '0' && line[i] <= '9') || line[i] == '-' || line[i] == '+' || line[i] == '.'
                       || line[i] == 'e' || line[i] == 'E'))
                ++i;
            const std::string_view text = line.substr(start, i - start);
            if (text == "-0" || !IsJsonNumber(text))
                return false;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            return ec == std::errc() && end == text.data() + text.size();
        };
        // {"name": number, ...}, or with nulls too, handed to a member's
        // reader as the parser's events would be.
        const auto plainNumbers = [&](auto& reader, bool nulls) {
            if (!take('{'))
                return false;
            reader.StartObject();
            skipBlanks();
            if (i < line.size() && line[i] == '}') {
                ++i;
                reader.EndObject();
                return true;
            }
            do {
                std::string_view key;
                if (!plainString(key) || !take(':'))
                    return false;
                reader.Key(key);
                skipBlanks();
                double value = 0;
                if (nulls && line.substr(i, 4) == "null") {
                    i += 4;
                    if constexpr (requires { reader.Null(); })
                        reader.Null();
                } else if (plainNumber(value)) {
                    reader.Number(value);
                } else {
                    return false;
                }
            } while (take(','));
            if (!take('}'))
                return false;
            reader.EndObject();
            return true;
        };

        if (!take('{'))
            return false;
        do {
            std::string_view name, value;
            if (!plainString(name) || !take(':'))
                return false;
            if (name == "product") {
                if (!plainString(value))
                    return false;
                product = Member::Valid;
                productName = value;
            } else if (name == "texts") {
                if (!take('['))
                    return false;
                textCount = 0;
                do {
                    if (textCount == textValues.size() || !plainString(value))
                        return false;
                    textValues[textCount++] = value;
                } while (take(','));
                if (!take(']') || textCount < 3)
                    return false;
                texts = Member::Valid;
            } else if (name == "envelope" && !envelope.present()) {
                envelope.Begin();
                if (!plainNumbers(envelope, false))
                    return false;
            } else if (name == "losses" && !losses.present()) {
                losses.Begin();
                if (!plainNumbers(losses, true))
                    return false;
            } else {
                return false;
            }
        } while (take(','));
        if (!take('}'))
            return false;
        skipBlanks();
        topIsObject = true;
        return i == line.size();
    }

    bool InTextsArray() const { return inTexts_ && depth_ == 2; }

    // Any value but a text of the product or of the texts array makes that
    // member invalid; values of other members are ignored.
    bool OtherValue()
    {
        if (depth_ == 1 && key_ == Key::Product)
            product = Member::Invalid;
        else if (depth_ == 1 && key_ == Key::Texts)
            texts = Member::Invalid;
        else if (InTextsArray())
            texts = Member::Invalid;
        return true;
    }

    int depth_ = 0;
    Key key_ = Key::Other;
    bool inTexts_ = false;    // the texts array is open
    bool inEnvelope_ = false; // within the envelope member's value
    bool inLosses_ = false;   // within the losses member's value
    bool numberOverflowed_ = false; // the parser stopped at a number beyond the double range
    // The numbers of the line read so far, and those of them that no double
    // holds, with the place of the next one.
    std::size_t numberCount_ = 0;
    std::vector<OutOfRangeNumber> outOfRange_;
    std::size_t outOfRangeSeen_ = 0;
    std::size_t nextOutOfRange_ = kNoNumber;
};

// "name": for a member name of letters and digits, kept in a fixed-size
// array so that it is copied in one piece of that size.
class PaddedKey {
public:
    static constexpr std::size_t kRoom = 32; // the room a write needs at its place

    PaddedKey() = default;
    explicit PaddedKey(std::string_view name)
    {
        std::string key;
        AppendJsonKey(key, name);
        assert(key.size() <= kRoom);
        size_ = std::min(key.size(), kRoom);
        std::memcpy(bytes_.data(), key.data(), size_);
    }
    std::size_t size() const { return size_; }
    char* WriteAt(char* at) const
    {
        std::memcpy(at, bytes_.data(), kRoom);
        return at + size_;
    }

private:
    std::array<char, kRoom> bytes_{};
    std::size_t size_ = 0;
};

// "Label2": and so on, made once.
const PaddedKey& LabelKey(ResultLabel label)
{
    static const auto keys = [] {
        std::array<PaddedKey, kResultLabelCount> k;
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = PaddedKey(ResultLabelName(static_cast<ResultLabel>(i)));
        return k;
    }();
    return keys[static_cast<std::size_t>(label)];
}

// The reason for a product that is none of the registry's, made once.
const std::string& UnknownProductError()
{
    static const std::string reason = "unknown product; expected " + ProductNamesText("\"");
    return reason;
}

void AppendErrorAnswer(std::string& out, std::string_view reason)
{
    out += "{\"error\":";
    AppendJsonString(out, reason);
    out += '}';
}

// "diodeVoltageRatingV": and so on, for the rows of the field table that
// have a JSON key, in table order, made once.
constexpr std::size_t kValueCount = JsonFieldCount();

const std::array<const DesignField*, kValueCount>& ValueFields()
{
    static const auto fields = [] {
        std::array<const DesignField*, kValueCount> f{};
        std::size_t n = 0;
        for (const DesignField& field : kDesignFields)
            if (!field.jsonKey.empty())
                f[n++] = &field;
        return f;
    }();
    return fields;
}

const std::array<PaddedKey, kValueCount>& ValueKeys()
{
    static const auto keys = [] {
        std::array<PaddedKey, kValueCount> k;
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = PaddedKey(ValueFields()[i]->jsonKey);
        return k;
    }();
    return keys;
}

// What a number object does with a value that is missing.
enum class Missing { LeftOut, Null };

// {"name":number,...} for valueAt(0) to valueAt(N - 1), each a
// std::optional<double>, named by the keys in order, written into one
// buffer: the member names are fixed and need no escapes.
template <Missing kMissing, std::size_t N, typename ValueAt>
void AppendNumberObject(std::string& out, const std::array<PaddedKey, N>& keys, ValueAt valueAt)
{
    static_assert(sizeof "null" - 1 <= kMaxJsonNumberChars);
    char buf[N * (1 + PaddedKey::kRoom + kMaxJsonNumberChars) + 1];
    char* at = buf;
    char separator = '{';
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<double>& value = valueAt(i);
        if (kMissing == Missing::LeftOut && !value)
            continue;
        *at++ = separator;
        separator = ',';
        at = keys[i].WriteAt(at);
        if (kMissing == Missing::LeftOut || value) {
            at = WriteJsonNumber(at, *value);
        } else {
            std::memcpy(at, "null", 4);
            at += 4;
        }
    }
    *at++ = '}';
    out.append(buf, static_cast<std::size_t>(at - buf));
}

// The values by name, full precision; a field that the product does not
// have (the MOSFET's rating without an external MOSFET) is left out.
void AppendValues(std::string& out, const Design& design, const ProductWindow& window)
{
    std::array<std::optional<double>, kValueCount> values;
    for (std::size_t i = 0; i < kValueCount; ++i)
        if (const DesignField& f = *ValueFields()[i]; HasField(window, f))
            values[i] = design.*f.value;
    AppendNumberObject<Missing::LeftOut>(out, ValueKeys(),
                                         [&values](std::size_t i) -> const auto& { return values[i]; });
}

// "senseResistorE96Ohm": and so on, in the order of NamedSuggestions, made
// once.
const std::array<PaddedKey, kSuggestionCount>& SuggestionKeys()
{
    static const auto keys = [] {
        std::array<PaddedKey, kSuggestionCount> k;
        const auto named = NamedSuggestions(DesignAids{});
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = PaddedKey(named[i].name);
        return k;
    }();
    return keys;
}

// The design aids: the suggestions by name, null where the design has no
// such part, and the names of the warnings that apply, the envelope's (if
// any) after the design's.
void AppendAids(std::string& out, const DesignAids& aids, const OperatingEnvelope* envelope,
                const LossAnalysis* losses)
{
    const auto named = NamedSuggestions(aids);
    AppendNumberObject<Missing::Null>(out, SuggestionKeys(),
                                      [&named](std::size_t i) -> const auto& { return named[i].value; });
    out += ",\"warnings\":[";
    bool first = true;
    for (const std::string_view name : WarningNames(aids)) {
        if (!first)
            out.push_back(',');
        first = false;
        AppendJsonString(out, name);
    }
    if (envelope)
        AppendEnvelopeWarningNames(out, *envelope, first);
    if (losses)
        AppendLossWarningNames(out, *losses, first);
    out.push_back(']');
}

// The envelope of a completed design for the request's envelope object.
EnvelopeResult EnvelopeFor(const Design& design, const EnvelopeRequestReader& request)
{
    const std::optional<EnvelopeDesign> d = EnvelopeDesignOf(design);
    if (!d)
        return {EnvelopeError::Design, std::nullopt};
    return ComputeOperatingEnvelope(*d, request.Inputs());
}

// The losses of a completed design for the request's losses object, at its
// envelope's points too when there is one, made in analysis; left empty,
// with why in error, when the request or the design cannot give them.
void LossesFor(std::optional<LossAnalysis>& analysis, const Design& design, const ProductWindow& window,
               const LossesRequestReader& request, const OperatingEnvelope* envelope, std::string& error)
{
    if (request.error()) {
        error = *request.error();
        return;
    }
    const LossParametersResult parameters = ResolveLossParameters(request.values(), window.externalMosfet);
    if (parameters.error) {
        error = LossParameterErrorText(*parameters.error, request.values(), window.product);
        return;
    }
    const std::optional<LossDesign> d = LossDesignOf(design);
    if (!d) {
        error = "the design has no inductor or sense resistor to work with";
        return;
    }
    // Made in place: the analysis with its points is some kilobytes.
    struct Analysed {
        const LossDesign& d;
        const ResolvedLossParameters& p;
        const OperatingEnvelope* envelope;
        operator LossAnalysis() const { return AnalyseLosses(d, p, envelope); }
    };
    analysis.emplace(Analysed{*d, *parameters.parameters, envelope});
}

// {"Label2":"...",...} of the captions written, and ["...",...] of the
// record's lines. Each is written whole into a buffer on the stack with
// room for the longest, then appended in one copy: room made in out would
// be cleared first, and a copy for each caption costs a library call each.
constexpr std::size_t kShownJsonRoom = 1 + PaddedKey::kRoom + JsonStringRoom(kShownTextRoom); // ',' included

void AppendLabels(std::string& out, const RunResult& report)
{
    char buf[2 + kResultLabelCount * kShownJsonRoom];
    char* at = buf;
    *at++ = '{';
    for (int i = 0; i < report.captionCount; ++i) {
        if (i > 0)
            *at++ = ',';
        at = WriteJsonString(LabelKey(static_cast<ResultLabel>(i)).WriteAt(at),
                             report.captions[static_cast<std::size_t>(i)].text());
    }
    *at++ = '}';
    out.append(buf, static_cast<std::size_t>(at - buf));
}

void AppendRecord(std::string& out, const RunResult& report)
{
    char buf[2 + kRecordLineCount * kShownJsonRoom];
    char* at = buf;
    *at++ = '[';
    for (std::size_t i = 0; i < report.record.size(); ++i) {
        if (i > 0)
            *at++ = ',';
        at = WriteJsonString(at, report.record[i].text());
    }
    *at++ = ']';
    out.append(buf, static_cast<std::size_t>(at - buf));
}

// The aids, then the envelope's and the losses' members of a request that
// asked for either. Apart from the plain answer's path: the results it
// holds on its stack are some kilobytes, which the plain answer need not
// clear for every line.
[[gnu::noinline]] void AppendAidsAndMembers(std::string& out, const RunResult& report, const ProductWindow& window,
                                            const EnvelopeRequestReader& envelope, const LossesRequestReader& losses)
{
    std::optional<EnvelopeResult> envelopeResult;
    if (envelope.present() && !envelope.error())
        envelopeResult = EnvelopeFor(report.design, envelope);
    const OperatingEnvelope* worked = envelopeResult && envelopeResult->envelope ? &*envelopeResult->envelope : nullptr;
    std::optional<LossAnalysis> lossAnalysis;
    std::string lossError;
    if (losses.present())
        LossesFor(lossAnalysis, report.design, window, losses, worked, lossError);
    AppendAids(out, report.design.aids, worked, lossAnalysis ? &*lossAnalysis : nullptr);
    if (envelope.present()) {
        if (envelopeResult)
            AppendEnvelopeMember(out, *envelopeResult);
        else
            AppendEnvelopeError(out, *envelope.error());
    }
    if (losses.present()) {
        if (lossAnalysis)
            AppendLossesMember(out, *lossAnalysis);
        else
            AppendLossesError(out, lossError);
    }
}

// The answer to a request that was run: every member of the answer object
// is written here, in this order.
void AppendRunAnswer(std::string& out, const RunResult& report,
                     const ProductWindow& window, const EnvelopeRequestReader& envelope,
                     const LossesRequestReader& losses)
{
    const bool completed = report.end == RunEnd::Completed;
    const bool ruled = report.end == RunEnd::RuleMessage;

    out += "{\"outcome\":";
    AppendJsonString(out, OutcomeName(completed || ruled ? report.outcome : DesignOutcome::Failed));
    out += ",\"message\":";
    if (ruled)
        AppendJsonString(out, report.message);
    else
        out += "null";
    out += ",\"labels\":";
    if (completed || report.end == RunEnd::DisplayFailed)
        AppendLabels(out, report);
    else
        out += "null";
    out += ",\"records\":";
    if (completed)
        AppendRecord(out, report);
    else
        out += "null";
    if (completed) {
        out += ",\"values\":";
        AppendValues(out, report.design, window);
        out += ",\"suggestions\":";
        if (envelope.present() || losses.present())
            AppendAidsAndMembers(out, report, window, envelope, losses);
        else
            AppendAids(out, report.design.aids, nullptr, nullptr);
    }
    if (!completed && !ruled) {
        out += ",\"error\":";
        AppendJsonString(out, DescribeRunFailure(report));
    }
    out += '}';
}

// Parser and view live as long as the runner, so their buffers are reused.
struct LineRunner {
    RequestReader request;

    void Answer(std::string& out, std::string_view line, const ProductWindow& defaultWindow, Clock& clock)
    {
        if (!request.Read(line))
            return AppendErrorAnswer(out, "line is not valid JSON");
        if (!request.topIsObject)
            return AppendErrorAnswer(out, "line is not a JSON object");

        const ProductWindow* window = &defaultWindow;
        if (request.product == RequestReader::Member::Invalid)
            return AppendErrorAnswer(out, "\"product\" is not a string");
        if (request.product == RequestReader::Member::Valid) {
            window = FindProductWindow(request.productName);
            if (!window)
                return AppendErrorAnswer(out, UnknownProductError());
        }
        if (request.texts != RequestReader::Member::Valid)
            return AppendErrorAnswer(out, "\"texts\" must be an array of 3 or 4 strings");

        std::array<std::string_view, kInputBoxCount> texts{};
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = i < request.textCount ? request.textValues[i] : std::string_view();
        DesignVariables dv;
        const RunResult report = RunCalculation(*window, texts, clock, dv);
        AppendRunAnswer(out, report, *window, request.envelope, request.losses);
    }
};

} // namespace

std::string RunJsonLine(std::string_view line, const ProductWindow& defaultWindow, Clock& clock)
{
    std::string out;
    LineRunner runner;
    runner.Answer(out, line, defaultWindow, clock);
    return out;
}

JsonlEnd RunJsonLines(ByteSource& in, OutputBuffer& out, const ProductWindow& defaultWindow,
                      Clock& clock)
{
    LineReader reader(in);
    LineRunner runner;
    for (;;) {
        const LineReader::Item item = reader.Next();
        switch (item.kind) {
        case LineReader::Kind::Line:
            runner.Answer(out.text(), item.text, defaultWindow, clock);
            break;
        case LineReader::Kind::TooLong:
            AppendErrorAnswer(out.text(), "line longer than " + std::to_string(LineReader::kMaxLineBytes) + " bytes");
            break;
        case LineReader::Kind::NeedInput:
            if (out.HasPending() && in.WouldWait() && !out.Flush())
                return JsonlEnd::WriteFailed;
            if (!reader.Fill())
                return JsonlEnd::ReadFailed;
            continue;
        case LineReader::Kind::End:
            return JsonlEnd::EndOfInput;
        }
        out.text() += '\n';
        if (!out.FlushIfFull())
            return JsonlEnd::WriteFailed;
    }
}

} // namespace ledbuck
