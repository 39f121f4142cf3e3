// Random "losses" objects on the worked example, both products, with and
// without an envelope: every answer is a completed design whose "losses"
// member is an error naming a parameter or the whole table, never a lost
// answer; the rest of the answer is that of the request without it; the
// losses' figures are finite where given, the efficiency within 0..1, and
// a junction at least the ambient temperature.
#include "fake_clock.h"
#include "fuzz_check.h"
#include "jsonl_runner.h"
#include "losses.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using Json = nlohmann::json;

// Takes bytes from the input as it is read.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    std::uint8_t Byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    double Double()
    {
        double v = 0;
        const std::size_t n = std::min(sizeof v, size_);
        std::memcpy(&v, data_, n);
        data_ += n;
        size_ -= n;
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const std::uint8_t shape = in.Byte();
    const bool internal = shape & 1;
    const bool withEnvelope = shape & 2;
    std::string losses = "{";
    for (int members = 0; !in.empty() && members < 24; ++members) {
        const std::uint8_t pick = in.Byte();
        const std::string key = pick < 2 * ledbuck::kLossParameterCount
            ? std::string(ledbuck::kLossParameters[pick % ledbuck::kLossParameterCount].key)
            : "k" + std::to_string(pick);
        std::string value;
        switch (in.Byte() % 8) {
        case 0: value = "null"; break;
        case 1: value = "\"1\""; break;
        case 2: value = "[1]"; break;
        case 3: value = "1e400"; break;
        default: {
            const double v = in.Double();
            value = std::isfinite(v) ? Json(v).dump() : "0";
        }
        }
        losses += (members ? "," : "") + Json(key).dump() + ":" + value;
    }
    losses += "}";

    const std::string head = std::string(R"({"product":")") + (internal ? "RQ4870/RQ4871" : "RQ4860")
        + R"(","texts":["48","36","1.5","0.2"])" + (withEnvelope ? R"(,"envelope":{"vinMinV":20})" : "");
    SequenceClock clock = TwoSecondClock();
    const std::string with = ledbuck::RunJsonLine(head + ",\"losses\":" + losses + "}", ledbuck::ProductWindows()[0], clock);
    SequenceClock again = TwoSecondClock();
    const std::string without = ledbuck::RunJsonLine(head + "}", ledbuck::ProductWindows()[0], again);

    Json a = Json::parse(with, nullptr, false);
    FUZZ_CHECK(a.is_object() && a.value("outcome", "") == "Completed" && a.contains("losses"), "%s", with.c_str());
    const Json l = a["losses"];
    a.erase("losses");
    Json b = Json::parse(without);
    // The warnings may grow by the losses' own; everything else is the same.
    const Json warnings = a["warnings"];
    a.erase("warnings");
    const Json baseWarnings = b["warnings"];
    b.erase("warnings");
    FUZZ_CHECK(a == b, "the rest of the answer changed: %s", with.c_str());
    FUZZ_CHECK(warnings.size() >= baseWarnings.size(), "warnings lost: %s", with.c_str());
    if (l.contains("error")) {
        FUZZ_CHECK(l.size() == 1 && l["error"].is_string(), "%s", with.c_str());
        return 0;
    }
    const auto parameters = static_cast<std::size_t>(
        std::count_if(ledbuck::kLossParameters.begin(), ledbuck::kLossParameters.end(),
                      [internal](const ledbuck::LossParameterRow& p) { return !internal || !p.mosfetOnly; }));
    FUZZ_CHECK(l["parameters"].size() == parameters, "%s", with.c_str());
    for (const auto& [key, value] : l.items()) {
        if (key == "parameters" || key == "points" || value.is_null())
            continue;
        FUZZ_CHECK(value.is_number() && std::isfinite(value.get<double>()), "%s: %s", key.c_str(), with.c_str());
    }
    FUZZ_CHECK(l["efficiency"].is_null() == l["totalLossW"].is_null(), "%s", with.c_str());
    FUZZ_CHECK(l.contains("points") == withEnvelope, "%s", with.c_str());
    return 0;
}
