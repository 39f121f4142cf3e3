#include "losses_json.h"

#include "design_fields.h"
#include "json_text.h"

#include <cstring>

namespace ledbuck {

namespace {

constexpr std::string_view kMemberName = "losses";

// "name": of a member whose name is an ASCII identifier.
void AppendKey(std::string& out, std::string_view name)
{
    out.push_back('"');
    out += name;
    out += "\":";
}

void AppendNumberOrNull(std::string& out, const std::optional<double>& value)
{
    if (value)
        AppendJsonNumber(out, *value);
    else
        out += "null";
}

// The losses of a point by the field table's keys, after "vinV".
void AppendPointMembers(std::string& out, const LossPoint& p)
{
    out += "\"vinV\":";
    AppendJsonNumber(out, p.vinV);
    for (const LossField& f : kLossFields) {
        out.push_back(',');
        AppendKey(out, f.key);
        AppendNumberOrNull(out, LossValue(f, p));
    }
}

std::string RangeText(const LossParameterSpec& s)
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

void LossesRequestReader::Repeated()
{
    Fail("\"losses\" is given twice");
    depth_ = 0;
    field_ = nullptr;
}

void LossesRequestReader::Fail(std::string reason)
{
    if (!error_)
        error_ = std::move(reason);
}

void LossesRequestReader::NotANumber()
{
    if (depth_ == 0)
        Fail("\"losses\" must be an object");
    else if (depth_ == 1 && field_)
        Fail(std::string(field_->key) + " must be a number or null");
}

void LossesRequestReader::StartObject()
{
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
    if (depth_ != 1)
        return;
    field_ = FindLossParameter(name);
    if (!field_) {
        std::string reason = "unknown losses member ";
        AppendJsonString(reason, name);
        return Fail(std::move(reason));
    }
    const auto i = static_cast<std::size_t>(field_->parameter);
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
    const LossParameterSpec& s = *FindLossParameter(error.key);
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
    out += ",\"";
    out += kMemberName;
    out += "\":{";
    AppendPointMembers(out, a.atVinMax);
    out += ",\"parameters\":{";
    bool first = true;
    for (const LossParameterSpec& s : kLossParameters) {
        if (s.mosfetOnly && !a.parameters.externalMosfet)
            continue;
        if (!first)
            out.push_back(',');
        first = false;
        AppendKey(out, s.key);
        AppendJsonNumber(out, a.parameters[s.parameter]);
    }
    out.push_back('}');
    if (a.points) {
        out += ",\"efficiencyMin\":";
        AppendNumberOrNull(out, a.efficiencyMin);
        out += ",\"points\":[";
        for (std::size_t i = 0; i < a.points->size(); ++i) {
            const LossPoint& p = (*a.points)[i];
            if (i > 0)
                out.push_back(',');
            out += "{\"vinV\":";
            AppendJsonNumber(out, p.vinV);
            for (const std::string_view key : kLossPointKeys) {
                out.push_back(',');
                AppendKey(out, key);
                for (const LossField& f : kLossFields)
                    if (f.key == key)
                        AppendNumberOrNull(out, LossValue(f, p));
            }
            out.push_back('}');
        }
        out.push_back(']');
    }
    out.push_back('}');
}

void AppendLossWarningNames(std::string& out, const LossAnalysis& analysis, bool& first)
{
    for (const LossWarning w : analysis.warnings) {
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
    for (const LossParameterSpec& s : kLossParameters)
        if (!s.mosfetOnly || a.parameters.externalMosfet)
            print(s.key, a.parameters[s.parameter]);
}

} // namespace ledbuck
