/*
 * Reads the parameters of a loss calculation from JSON parse events, and writes the calculated
 * losses as JSON or as plain text. The reader is a small state machine: Begin starts a value,
 * depth_ follows the nesting, and the field_ chosen by Key says where the next value goes. After a
 * failure it goes on taking events, so that depth_ stays balanced until Ended, and keeps the first
 * reason. Both writers take names and values from the rows of kLossFields and kLossParameters, so
 * a new row shows up in the JSON and in the table.
 */
#include "losses_json.h"

#include "design_fields.h"
#include "fixed_key.h"
#include "json_text.h"

#include <cstring>

namespace ledbuck {

namespace {

void AppendNumberOrNull(std::string& out, const std::optional<double>& value)
{
    if (value)
        AppendJsonNumber(out, *value);
    else
        out += "null";
}

// The upper limit is included in both forms; only the lower one may be excluded. With low 0.5 and
// high 2 the text is "from 0.5 to 2", or "above 0.5 and at most 2" when lowExclusive is set.
std::string RangeText(const LossParameterRow& s)
{
    std::string text = s.lowExclusive ? "above " : "from ";
    AppendJsonNumber(text, s.low);
    text += s.lowExclusive ? " and at most " : " to ";
    AppendJsonNumber(text, s.high);
    return text;
}

} // namespace

void LossesRequestReader::Begin()
{
    present_ = true;
    depth_ = 0;
    field_ = nullptr;
    seen_ = {};
    values_ = {};
    error_.reset();
}

// Unlike Begin, this keeps error_, so the value that follows is walked to its end with the failure
// still standing.
void LossesRequestReader::Repeated()
{
    Fail("\"losses\" is given twice");
    depth_ = 0;
    field_ = nullptr;
}

// A value already refused can fail again further on; the first reason stands until Begin clears
// it.
void LossesRequestReader::Fail(std::string reason)
{
    if (!error_)
        error_ = std::move(reason);
}

// At depth 0 the whole value has the wrong type, at depth 1 the current parameter's. Deeper down
// nothing is added, as the container that led there has already failed. A null field_ at depth 1
// means an unknown key or an array in place of the object, both reported before.
void LossesRequestReader::NotANumber()
{
    if (depth_ == 0)
        Fail("\"losses\" must be an object");
    else if (depth_ == 1 && field_)
        Fail(std::string(field_->key) + " must be a number or null");
}

void LossesRequestReader::StartObject()
{
    // Only the outermost object is accepted. A nested one fails but is still counted: {"ambientC":
    // {}} takes depth_ through 1, 2, 1, 0, so Ended does not turn true at the inner brace.
    if (depth_ != 0)
        NotANumber();
    ++depth_;
}

void LossesRequestReader::EndObject() { --depth_; }

void LossesRequestReader::StartArray()
{
    NotANumber();
    ++depth_;
}

void LossesRequestReader::EndArray() { --depth_; }

void LossesRequestReader::Key(std::string_view name)
{
    // Names inside a nested object belong to a value already refused and must not replace field_.
    if (depth_ != 1)
        return;
    field_ = FindLossParameter(name);
    // An unknown name leaves field_ null, which makes the value events pass over whatever follows
    // it.
    if (!field_) {
        std::string reason = "unknown losses member ";
        AppendJsonString(reason, name);
        return Fail(std::move(reason));
    }
    const auto i = static_cast<std::size_t>(field_->parameter);
    // values_ alone cannot show a repeat, as null leaves its entry empty: {"ambientC": null,
    // "ambientC": 40} is caught only through seen_.
    if (seen_[i])
        Fail(std::string(name) + " is given twice");
    seen_[i] = true;
}

void LossesRequestReader::Number(double value)
{
    if (depth_ == 0)
        NotANumber();
    else if (depth_ == 1 && field_)
        values_[static_cast<std::size_t>(field_->parameter)] = value;
}

void LossesRequestReader::Null()
{
    // Null stands for a default only as a parameter's value; in place of the whole object it is
    // refused.
    if (depth_ == 0)
        NotANumber();
    else if (depth_ == 1 && field_)
        values_[static_cast<std::size_t>(field_->parameter)].reset(); // the default
}

void LossesRequestReader::OutOfRange(std::string_view text)
{
    if (depth_ == 0)
        NotANumber();
    else if (depth_ == 1 && field_)
        Fail(std::string(field_->key) + " " + std::string(text) + " is outside the double range");
}

void LossesRequestReader::OtherValue() { NotANumber(); }

std::string LossParameterErrorText(const LossParameterError& error, const LossParameterValues& given,
                                   std::string_view product)
{
    // error.key must name a row of the parameter table, as the result is dereferenced without a
    // test.
    const LossParameterRow& s = *FindLossParameter(error.key);
    std::string text(s.key);
    switch (error.kind) {
    case LossParameterError::Kind::NotForProduct:
        text.append(" is not a parameter of ").append(product).append(", which has no external MOSFET");
        break;
    case LossParameterError::Kind::OutOfRange: {
        const std::optional<double>& v = given[static_cast<std::size_t>(s.parameter)];
        text.append(" ");
        AppendNumberOrNull(text, v);
        text.append(" must be ").append(RangeText(s));
        break;
    }
    }
    return text;
}

void AppendLossesError(std::string& out, std::string_view reason)
{
    out += ",\"losses\":{\"error\":";
    AppendJsonString(out, reason);
    out += '}';
}

void AppendLossesMember(std::string& out, const LossAnalysis& a)
{
    // Every member's key, made once: the figures, the parameters, a point's.
    static constexpr std::string_view kMemberKey = ",\"losses\":";
    static constexpr FixedKey kVinKey = MakeFixedKey('{', "vinV");
    static constexpr auto kFieldKeys = [] {
        std::array<FixedKey, kLossFieldCount> k{};
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = MakeFixedKey(',', kLossFields[i].key);
        return k;
    }();
    static constexpr auto kParameterKeys = [] {
        std::array<FixedKey, kLossParameterCount> k{};
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = MakeFixedKey(',', kLossParameters[i].key);
        return k;
    }();
    static constexpr FixedKey kParametersKey = MakeFixedKey(',', "parameters");
    static constexpr FixedKey kEfficiencyMinKey = MakeFixedKey(',', "efficiencyMin");
    static constexpr FixedKey kPointsKey = MakeFixedKey(',', "points");
    // A point's members after its "vinV", by their fields.
    static constexpr auto kPointFields = [] {
        // Each key in kLossPointKeys must also be the key of a row in kLossFields: an unmatched
        // one leaves a null pointer here, which the loop over the points dereferences.
        std::array<const LossField*, kLossPointKeys.size()> f{};
        for (std::size_t i = 0; i < f.size(); ++i)
            for (const LossField& field : kLossFields)
                if (field.key == kLossPointKeys[i])
                    f[i] = &field;
        return f;
    }();
    static constexpr auto kPointKeys = [] {
        std::array<FixedKey, kLossPointKeys.size()> k{};
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = MakeFixedKey(',', kLossPointKeys[i]);
        return k;
    }();
    static_assert(FixedKeysFit(kFieldKeys) && FixedKeysFit(kParameterKeys) && FixedKeysFit(kPointKeys));

    constexpr std::size_t kMemberRoom = kFixedKeyRoom + kMaxJsonNumberChars;
    // Counted in the order written: vinV, the figures, "parameters" and its values,
    // "efficiencyMin" and "points", then each point's vinV and figures. Nothing below checks for
    // the end of buf, so a member added there must be counted here, and there may be at most
    // kEnvelopePointCount points. The buffer adds a comma and a brace for each point, and its last
    // 8 bytes cover the four remaining brackets.
    constexpr std::size_t kMembers = 1 + kLossFieldCount + 1 + kLossParameterCount + 2
        + kEnvelopePointCount * (1 + kLossPointKeys.size());
    std::array<char, kMemberKey.size() + kMembers * kMemberRoom + 2 * kEnvelopePointCount + 8> buf;
    char* at = buf.data();
    const auto number = [&at](const std::optional<double>& value) {
        if (value) {
            at = WriteJsonNumber(at, *value);
        } else {
            std::memcpy(at, "null", 4);
            at += 4;
        }
    };

    std::memcpy(at, kMemberKey.data(), kMemberKey.size());
    // kVinKey starts with '{', so it opens the losses object here and each point's object further
    // down.
    at = kVinKey.WriteAt(at + kMemberKey.size());
    at = WriteJsonNumber(at, a.atVinMax.vinV);
    for (std::size_t i = 0; i < kLossFieldCount; ++i) {
        at = kFieldKeys[i].WriteAt(at);
        number(LossValue(kLossFields[i], a.atVinMax));
    }
    at = kParametersKey.WriteAt(at);
    // The brace goes to the first parameter written, which need not be index 0, as mosfetOnly rows
    // may be skipped. At least one must be written, or the object would be closed without being
    // opened.
    char separator = '{';
    for (std::size_t i = 0; i < kLossParameterCount; ++i) {
        if (kLossParameters[i].mosfetOnly && !a.parameters.externalMosfet)
            continue;
        // The key's own comma, or the object's brace for the first.
        char* const keyAt = at;
        at = kParameterKeys[i].WriteAt(at);
        *keyAt = separator;
        separator = ',';
        at = WriteJsonNumber(at, a.parameters.values[i]);
    }
    *at++ = '}';
    if (a.points) {
        at = kEfficiencyMinKey.WriteAt(at);
        number(a.efficiencyMin);
        at = kPointsKey.WriteAt(at);
        *at++ = '[';
        for (std::size_t i = 0; i < a.points->size(); ++i) {
            const LossPoint& p = (*a.points)[i];
            if (i > 0)
                *at++ = ',';
            at = kVinKey.WriteAt(at);
            at = WriteJsonNumber(at, p.vinV);
            for (std::size_t k = 0; k < kPointKeys.size(); ++k) {
                at = kPointKeys[k].WriteAt(at);
                number(LossValue(*kPointFields[k], p));
            }
            *at++ = '}';
        }
        *at++ = ']';
    }
    *at++ = '}';
    out.append(buf.data(), static_cast<std::size_t>(at - buf.data()));
}

void AppendLossWarningNames(std::string& out, const LossAnalysis& analysis, bool& first)
{
    for (const LossWarning w : analysis.warnings) {
        // The flag is shared with the caller's other names: without warnings it stays as it was,
        // so the next name still gets the right separator.
        if (!first)
            out.push_back(',');
        first = false;
        AppendJsonString(out, LossWarningName(w));
    }
}

void PrintLossTable(std::ostream& out, const LossAnalysis& a)
{
    std::string line;
    const auto print = [&](std::string_view key, const std::optional<double>& value) {
        line.assign(key).append(": ");
        AppendNumberOrNull(line, value);
        out << line << '\n';
    };
    print("vinV", a.atVinMax.vinV);
    for (const LossField& f : kLossFields)
        print(f.key, LossValue(f, a.atVinMax));
    if (a.points)
        print("efficiencyMin", a.efficiencyMin);
    // The same test as in AppendLossesMember, so both outputs show the same parameters.
    for (const LossParameterRow& s : kLossParameters)
        if (!s.mosfetOnly || a.parameters.externalMosfet)
            print(s.key, a.parameters[s.parameter]);
}

} // namespace ledbuck
