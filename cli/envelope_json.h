#pragma once

#include "operating_envelope.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ledbuck {

// The members of a request's "envelope" object: the inputs of
// EnvelopeInputs in its order, in volts, ohms, ohms, percent and percent.
inline constexpr std::array<std::string_view, 5> kEnvelopeInputKeys = {
    "vinMinV", "ledDynamicResistanceOhm", "coutEsrOhm", "senseResistorTolerancePercent",
    "senseThresholdTolerancePercent",
};

// The "envelope" member of a --jsonl request, {"vinMinV": 40, ...}, read
// from the parse events of its value. The request reader hands over every
// event from the member's value up to its end; the reader keeps the inputs
// or the first thing wrong with them.
class EnvelopeRequestReader {
public:
    // The member's name was read: forget any earlier envelope.
    void Begin();
    // The member's name was read once more in the same request: that is an
    // error, and the value that follows is read only for where it ends.
    void Repeated();
    // Events inside the member's value, the value itself included.
    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    void Key(std::string_view name);
    void Number(double value);
    // A number that no double holds ("1e400"), as written in the request.
    void OutOfRange(std::string_view text);
    void OtherValue(); // a string, true, false or null
    // The member's value has ended (its end event was handed over, or it
    // was a single value).
    bool Ended() const { return depth_ == 0; }

    bool present() const { return present_; }
    // Once the value has ended: the inputs, or why there are none. Ranges
    // that depend on the design are checked when the envelope is worked out.
    const std::optional<std::string>& error() const { return error_; }
    EnvelopeInputs Inputs() const;

private:
    void Fail(std::string reason);
    void NotANumber();

    enum class Field : std::uint8_t { VinMin, LedResistance, Esr, ResistorTolerance, ThresholdTolerance, Unknown };

    bool present_ = false;
    bool isObject_ = false;
    int depth_ = 0;
    Field field_ = Field::Unknown;   // the member whose value comes next
    unsigned seen_ = 0;              // a bit for each field read
    double values_[5] = {};          // in the order of Field
    std::optional<std::string> error_;
};

// ,"envelope":{...} for an answer whose design completed: the summary by
// name, null where there is none, and the points; or {"error":"..."}.
void AppendEnvelopeMember(std::string& out, const EnvelopeResult& result);
void AppendEnvelopeError(std::string& out, std::string_view reason);

// The names of the envelope's warnings for the answer's "warnings" array,
// each preceded by a comma unless first is set (and then cleared).
void AppendEnvelopeWarningNames(std::string& out, const OperatingEnvelope& envelope, bool& first);

// The summary for a single run, one "name: value" a line as with
// --suggest, null where there is none.
void PrintEnvelopeSummary(std::ostream& out, const OperatingEnvelope& envelope);

} // namespace ledbuck
