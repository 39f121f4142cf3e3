// Every number ledbuck-calc answers with is named with its unit, so that a
// script can tell volts from millivolts without the manual: each key of a
// value ends in one of the SI unit suffixes, or is one of the few named
// here that have none. The answers are walked whole, so a key added
// anywhere, in a table or by hand, is checked.
#include "design_fields.h"
#include "fake_clock.h"
#include "jsonl_runner.h"
#include "window_products.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::json;

// Longer suffixes first, so that "Ohm" is not taken for "H" or "m".
constexpr std::array<std::string_view, 11> kUnitSuffixes = {
    "Percent", "Ratio", "Ohm", "Hz", "V", "A", "H", "F", "W", "S", "C",
};

// Keys of numbers without a unit, each with why.
constexpr std::array<std::string_view, 6> kUnitlessNumberKeys = {
    "duty",           // a fraction of the period
    "dutyAtVinMin",   // likewise
    "dutyAtVinMax",   // likewise
    "rippleRatioE12", // ripple over LED current: a ratio named before its series
    "efficiency",     // output over input power, a fraction
    "efficiencyMin",  // likewise
};

// Keys of the answer's structure (objects, arrays, texts), which hold no
// number of their own.
const std::set<std::string, std::less<>> kStructureKeys = {
    "outcome", "message", "labels", "records", "values", "suggestions", "envelope", "points", "warnings", "error",
    "losses", "parameters",
};

bool EndsInUnit(std::string_view key)
{
    return std::any_of(kUnitSuffixes.begin(), kUnitSuffixes.end(), [key](std::string_view suffix) {
        // The unit follows a lower-case letter or a digit: "vinV", "inductorE12H".
        return key.size() > suffix.size() && key.ends_with(suffix);
    });
}

// Every key of a number (or null where a number may be), anywhere in j.
void NumberKeys(const Json& j, std::set<std::string>& keys)
{
    if (j.is_array()) {
        for (const Json& e : j)
            NumberKeys(e, keys);
        return;
    }
    if (!j.is_object())
        return;
    for (const auto& [key, value] : j.items()) {
        if (key == "labels")
            continue; // captions by label name, texts
        if (value.is_number() || value.is_null())
            keys.insert(key);
        NumberKeys(value, keys);
    }
}

TEST(JsonUnits, EveryNumberKeyEndsInItsUnit)
{
    SequenceClock clock = TwoSecondClock();
    const ledbuck::ProductWindow& first = ledbuck::ProductWindows().front();
    std::set<std::string> keys;
    // Every product, a completed design with every optional envelope input
    // (so every member is there) and the losses, one in dropout at Vin min
    // (the nulls), and a rule message.
    for (const ledbuck::ProductWindow& product : ledbuck::ProductWindows()) {
        for (const std::string_view envelope :
             {R"({"vinMinV": 40, "ledDynamicResistanceOhm": 2, "coutEsrOhm": 0.05,)"
              R"( "senseResistorTolerancePercent": 1, "senseThresholdTolerancePercent": 2})",
              R"({"vinMinV": 1})"}) {
            const Json request = {{"product", product.product}, {"texts", {"48", "36", "1.5", "0.2"}}};
            std::string line = request.dump();
            line.pop_back();
            line.append(R"(,"envelope":)").append(envelope).append(R"(,"losses":{})").append("}");
            const Json answer = Json::parse(ledbuck::RunJsonLine(line, first, clock));
            ASSERT_EQ(answer.at("outcome"), "Completed") << line;
            ASSERT_FALSE(answer.at("envelope").contains("error")) << line;
            NumberKeys(answer, keys);
        }
    }
    NumberKeys(Json::parse(ledbuck::RunJsonLine(R"({"texts": ["101", "36", "1.5", ""]})", first, clock)), keys);

    ASSERT_GT(keys.size(), 40u); // the values, suggestions and envelope were all reached
    for (const std::string& key : keys) {
        const bool unitless = std::find(kUnitlessNumberKeys.begin(), kUnitlessNumberKeys.end(), key)
            != kUnitlessNumberKeys.end();
        EXPECT_TRUE(EndsInUnit(key) || unitless || kStructureKeys.contains(key)) << key << " names no unit";
        EXPECT_FALSE(EndsInUnit(key) && unitless) << key << " is listed as unitless but ends in a unit";
    }
    // The unitless list names only keys that answers carry.
    for (const std::string_view key : kUnitlessNumberKeys)
        EXPECT_TRUE(keys.contains(std::string(key))) << key << " is listed but no answer has it";
}

// The manual's table of an answer's "values" (README.md, "| member | unit |
// caption it belongs to |") names each member the answers carry, once, and
// no other: a field added to the table, or taken from it, is described.
TEST(JsonUnits, TheManualDescribesEveryValue)
{
    std::ifstream readme(LEDBUCK_README);
    ASSERT_TRUE(readme) << LEDBUCK_README;
    std::multiset<std::string> described;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| member | unit | caption it belongs to |")) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (!line.starts_with("|"))
            break;
        // Each `name` of the first column.
        const std::string firstColumn = line.substr(0, line.find('|', 1));
        for (std::size_t open = firstColumn.find('`'); open != std::string::npos;) {
            const std::size_t close = firstColumn.find('`', open + 1);
            if (close == std::string::npos)
                break;
            described.insert(firstColumn.substr(open + 1, close - open - 1));
            open = firstColumn.find('`', close + 1);
        }
    }
    std::multiset<std::string> carried;
    for (const ledbuck::DesignField& field : ledbuck::kDesignFields)
        if (!field.jsonKey.empty())
            carried.insert(std::string(field.jsonKey));
    EXPECT_EQ(described, carried);
}

} // namespace
