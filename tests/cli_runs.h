#pragma once

// Single designs and --jsonl request lines run in memory as ledbuck-calc
// runs them, at TwoSecondClock's readings.

#include "fake_clock.h"
#include "jsonl_runner.h"
#include "window_products.h"
#include "single_run.h"

#include <nlohmann/json.hpp>

#include <array>
#include <sstream>
#include <string>
#include <string_view>

struct SingleRun {
    int status;
    std::string out, err;
};

inline SingleRun Single(const std::array<std::string, 4>& texts, const ledbuck::ProductWindow& window = Main01(),
                        bool suggest = false)
{
    SequenceClock clock = TwoSecondClock();
    std::ostringstream out, err;
    const int status = ledbuck::RunSingleDesign(window, texts, clock, out, err, suggest);
    return {status, out.str(), err.str()};
}

// The answer to one request line, for which Main01 is the default product.
inline std::string JsonAnswer(std::string_view line)
{
    SequenceClock clock = TwoSecondClock();
    return ledbuck::RunJsonLine(line, Main01(), clock);
}

inline nlohmann::json JsonRun(std::string_view line) { return nlohmann::json::parse(JsonAnswer(line)); }
