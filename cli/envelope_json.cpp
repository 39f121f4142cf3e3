/*
 * Turns JSON parser events into envelope inputs, and an envelope result into JSON or plain lines.
 * For each request the reader starts with Begin, then follows the value's events, tracking nesting
 * depth, the current field and a bit set of the members seen. Only the first error is kept, and
 * reading goes on after it, so the inputs are meaningful only once the object has ended without
 * one. On the way out, the field tables drive both the JSON member and the printed summary, so
 * names and order come from one place.
 */
#include "envelope_json.h"

#include "design_fields.h"
#include "fixed_key.h"
#include "json_text.h"

#include <array>
#include <cstring>
#include <span>
#include <utility>

namespace ledbuck {

namespace {

// The request's member names, in the order of the reader's fields.
constexpr const auto& kInputNames = kEnvelopeInputKeys;

// {"name": of each first member, ,"name": of the others.
template <const auto& Fields, std::size_t... I>
constexpr auto MakeKeys(std::index_sequence<I...>)
{
    return std::array<FixedKey, sizeof...(I)>{MakeFixedKey(I == 0 ? '{' : ',', Fields[I].key)...};
}

template <const auto& Fields>
inline constexpr auto kKeys = MakeKeys<Fields>(std::make_index_sequence<Fields.size()>());

static_assert(FixedKeysFit(kKeys<kEnvelopeSummaryFields>) && FixedKeysFit(kKeys<kEnvelopePointFields>));

// Room for one named number: its key's copy and the number or null.
constexpr std::size_t kMemberRoom = kFixedKeyRoom + kMaxJsonNumberChars;
constexpr std::string_view kPointsKey = ",\"points\":[";

// Returns the position just past what it wrote. There is no bounds check here, so the caller must
// have kMemberRoom bytes left for each member.
template <const auto& Fields, std::size_t I, typename Of>
char* WriteNumberMember(char* at, const Of& of)
{
    static_assert(sizeof "null" - 1 <= kMaxJsonNumberChars);
    constexpr const FixedKey& key = kKeys<Fields>[I];
    // A constant accessor: called directly, and inlined.
    constexpr auto value = Fields[I].value;
    at = key.WriteAt(at);
    if (const std::optional<double> v = value(of))
        return WriteJsonNumber(at, *v);
    // Four characters without a terminator, since the length is carried by the returned pointer.
    std::memcpy(at, "null", 4);
    return at + 4;
}

// Writes {"name":number,... of the fields of of at at, null for a missing
// number, without the closing brace; returns the end. at has room for
// Fields.size() x kMemberRoom bytes.
template <const auto& Fields, typename Of, std::size_t... I>
char* WriteNumberMembers(char* at, const Of& of, std::index_sequence<I...>)
{
    ((at = WriteNumberMember<Fields, I>(at, of)), ...);
    return at;
}

template <const auto& Fields, typename Of>
char* WriteNumberMembers(char* at, const Of& of)
{
    return WriteNumberMembers<Fields>(at, of, std::make_index_sequence<Fields.size()>());
}

} // namespace

// values_ is not cleared: resetting seen_ is what keeps an earlier request's numbers from being
// taken as given.
void EnvelopeRequestReader::Begin()
{
    present_ = true;
    isObject_ = false;
    depth_ = 0;
    field_ = Field::Unknown;
    seen_ = 0;
    error_.reset();
}

void EnvelopeRequestReader::Repeated()
{
    Fail("\"envelope\" is given twice");
    depth_ = 0;
    field_ = Field::Unknown;
}

// Later errors often follow from the first, so the first reason stays.
void EnvelopeRequestReader::Fail(std::string reason)
{
    if (!error_)
        error_ = std::move(reason);
}

// At depth 0 the envelope itself has the wrong type; at depth 1 a known member has. Anything
// deeper, or under an unknown name, is passed over because its enclosing member has already been
// reported.
void EnvelopeRequestReader::NotANumber()
{
    if (depth_ == 0)
        Fail("\"envelope\" must be an object");
    else if (depth_ == 1 && field_ != Field::Unknown)
        Fail(std::string(kInputNames[static_cast<std::size_t>(field_)]) + " must be a number");
}

void EnvelopeRequestReader::StartObject()
{
    if (depth_ == 0)
        isObject_ = true;
    else
        NotANumber();
    // Raised even after a failure, so that the matching end event brings the depth back to where
    // it was.
    ++depth_;
}

void EnvelopeRequestReader::EndObject()
{
    // Checked only when the outermost object closes. The shift binds tighter than the &, so this
    // tests vinMinV's bit.
    if (--depth_ == 0 && !(seen_ & 1u << static_cast<unsigned>(Field::VinMin)))
        Fail("vinMinV is missing");
}

void EnvelopeRequestReader::StartArray()
{
    NotANumber();
    ++depth_;
}

void EnvelopeRequestReader::EndArray() { --depth_; }

void EnvelopeRequestReader::Key(std::string_view name)
{
    // Names inside nested values are not envelope members: in {"vinMinV":{"x":1}} the x is
    // ignored, the object itself having failed already.
    if (depth_ != 1)
        return;
    field_ = Field::Unknown;
    for (std::size_t i = 0; i < kInputNames.size(); ++i) {
        if (name != kInputNames[i])
            continue;
        // Bit i stands for kInputNames[i] and for the Field of value i, so the names and the
        // enumerators must keep the same order.
        const unsigned bit = 1u << i;
        if (seen_ & bit)
            Fail(std::string(name) + " is given twice");
        // Set on the name, before the value is known, so a member with a bad value is not also
        // reported as missing.
        seen_ |= bit;
        field_ = static_cast<Field>(i);
        return;
    }
    std::string reason = "unknown envelope member ";
    AppendJsonString(reason, name);
    Fail(std::move(reason));
}

void EnvelopeRequestReader::Number(double value)
{
    if (depth_ == 0)
        NotANumber();
    else if (depth_ == 1 && field_ != Field::Unknown)
        values_[static_cast<std::size_t>(field_)] = value;
}

// Takes the number's text, as no double can hold it: 1e999 for vinMinV gives "vinMinV 1e999 is
// outside the double range".
void EnvelopeRequestReader::OutOfRange(std::string_view text)
{
    if (depth_ == 0)
        NotANumber();
    else if (depth_ == 1 && field_ != Field::Unknown)
        Fail(std::string(kInputNames[static_cast<std::size_t>(field_)]) + " " + std::string(text)
             + " is outside the double range");
}

void EnvelopeRequestReader::OtherValue() { NotANumber(); }

EnvelopeInputs EnvelopeRequestReader::Inputs() const
{
    const auto given = [this](Field f) -> std::optional<double> {
        const auto i = static_cast<std::size_t>(f);
        return (seen_ & (1u << i)) ? std::optional(values_[i]) : std::nullopt;
    };
    EnvelopeInputs in;
    // Read without testing its bit, which relies on EndObject having failed the request when
    // vinMinV is absent.
    in.vinMinV = values_[static_cast<std::size_t>(Field::VinMin)];
    in.ledDynamicResistanceOhm = given(Field::LedResistance);
    // A missing ESR counts as 0, while the other optional inputs stay empty.
    in.coutEsrOhm = given(Field::Esr).value_or(0);
    in.senseResistorTolerancePercent = given(Field::ResistorTolerance);
    in.senseThresholdTolerancePercent = given(Field::ThresholdTolerance);
    return in;
}

void AppendEnvelopeError(std::string& out, std::string_view reason)
{
    out += ",\"envelope\":{\"error\":";
    AppendJsonString(out, reason);
    out += '}';
}

void AppendEnvelopeMember(std::string& out, const EnvelopeResult& result)
{
    if (!result.envelope)
        return AppendEnvelopeError(out, EnvelopeErrorText(result.error));
    const OperatingEnvelope& e = *result.envelope;

    constexpr std::string_view kMemberKey = ",\"envelope\":";
    // The largest possible size: each point adds 2 for its comma and closing brace, and the last 2
    // are for the final "]}". A new piece of output must be counted here too, as the writes below
    // are unchecked.
    constexpr std::size_t kRoom = kMemberKey.size() + kEnvelopeSummaryCount * kMemberRoom + kPointsKey.size()
        + kEnvelopePointCount * (kEnvelopePointFieldCount * kMemberRoom + 2) + 2;
    std::array<char, kRoom> buf;
    char* at = buf.data();
    std::memcpy(at, kMemberKey.data(), kMemberKey.size());
    // The first key brings the opening brace, and the object stays open so that the points become
    // its last member.
    at = WriteNumberMembers<kEnvelopeSummaryFields>(at + kMemberKey.size(), e);
    std::memcpy(at, kPointsKey.data(), kPointsKey.size());
    at += kPointsKey.size();
    for (std::size_t i = 0; i < e.points.size(); ++i) {
        if (i > 0)
            *at++ = ',';
        at = WriteNumberMembers<kEnvelopePointFields>(at, e.points[i]);
        *at++ = '}';
    }
    *at++ = ']';
    *at++ = '}';
    out.append(buf.data(), static_cast<std::size_t>(at - buf.data()));
}

// The caller owns first, so one comma-separated list can run on across several calls; an envelope
// without warnings leaves it unchanged.
void AppendEnvelopeWarningNames(std::string& out, const OperatingEnvelope& envelope, bool& first)
{
    for (const EnvelopeWarning w : envelope.warnings) {
        if (!first)
            out.push_back(',');
        first = false;
        AppendJsonString(out, EnvelopeWarningName(w));
    }
}

void PrintEnvelopeSummary(std::ostream& out, const OperatingEnvelope& envelope)
{
    std::string line;
    for (const EnvelopeField<OperatingEnvelope>& field : kEnvelopeSummaryFields) {
        line.assign(field.key).append(": ");
        if (const std::optional<double> value = field.value(envelope))
            AppendJsonNumber(line, *value);
        else
            line += "null";
        out << line << '\n';
    }
}

} // namespace ledbuck
