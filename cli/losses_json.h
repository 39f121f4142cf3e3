#pragma once

#include "losses.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ledbuck {

// The "losses" member of a --jsonl request, {"ambientC": 40, ...}: every
// parameter optional, null for its default. Read from the parse events of
// its value, as the envelope's member is; keeps the parameters or the first
// thing wrong with them.
class LossesRequestReader {
public:
    void Begin();
    void Repeated();
    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    void Key(std::string_view name);
    void Number(double value);
    void Null();
    void OutOfRange(std::string_view text);
    void OtherValue(); // a string, true or false
    bool Ended() const { return depth_ == 0; }

    bool present() const { return present_; }
    const std::optional<std::string>& error() const { return error_; }
    // The parameters as given; their ranges and the product's own are
    // checked when the losses are worked out.
    const LossParameterValues& values() const { return values_; }

private:
    void Fail(std::string reason);
    void NotANumber();

    bool present_ = false;
    int depth_ = 0;
    const LossParameterRow* field_ = nullptr; // the parameter whose value comes next
    std::array<bool, kLossParameterCount> seen_{};
    LossParameterValues values_{};
    std::optional<std::string> error_;
};

// Why the parameters cannot be used, naming the parameter, its value and
// the product.
std::string LossParameterErrorText(const LossParameterError& error, const LossParameterValues& given,
                                   std::string_view product);

// ,"losses":{...} for an answer whose design completed: the losses at Vin
// max by name (null where there is none), the parameters used, and with an
// envelope the lowest efficiency and the points; or {"error":"..."}.
void AppendLossesMember(std::string& out, const LossAnalysis& analysis);
void AppendLossesError(std::string& out, std::string_view reason);

// The names of the losses' warnings for the answer's "warnings" array, each
// preceded by a comma unless first is set (and then cleared).
void AppendLossWarningNames(std::string& out, const LossAnalysis& analysis, bool& first);

// The loss table for a single run, one "name: value" a line, null where
// there is none, then the parameters used; the warnings are the caller's.
void PrintLossTable(std::ostream& out, const LossAnalysis& analysis);

} // namespace ledbuck
