#pragma once

#include <string>
#include <vector>

// The names of the design aids' suggestions, in the order NamedSuggestions
// gives them and ledbuck-calc's answers write them.
inline const std::vector<std::string> kSuggestionNames = {
    "senseResistorE96Ohm",       "senseResistorE24Ohm",      "ledCurrentE96A",
    "ledCurrentE24A",            "ledCurrentErrorE96Percent", "ledCurrentErrorE24Percent",
    "senseResistorPowerE96W",    "senseResistorRatingE96W",  "inductorE12H",
    "rippleE12A",                "rippleRatioE12",           "peakCurrentE12A",
    "inductorCurrentRatingE12A", "contrastRatio"};
