#pragma once

#include "envelope_options.h"
#include "single_run.h"
#include "products.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ledbuck {

struct CommandLine {
    enum class Mode { Single, Jsonl, Design, Help, Version, Usage };

    Mode mode = Mode::Usage;
    const ProductWindow* window = nullptr;  // the chosen or default product
    std::array<std::string, 4> texts;       // Single: VIN VLED ILED [FDIM]
    bool suggest = false;                   // Single: print the design aids too
    std::optional<EnvelopeRequest> envelope; // Single: print the operating envelope too
    std::optional<LossRequest> losses;       // Single: print the loss table too
    std::vector<std::string> files;         // Design: the design files, in order
    std::string error;                      // Usage: what is wrong
};

// Arguments after the program name. Options are the known ones (--product
// NAME, --product=NAME, --jsonl, --design, --suggest, --help, -h, --version, and the
// envelope's --vin-min V, --led-resistance OHM, --esr OHM,
// --resistor-tolerance PERCENT, --threshold-tolerance PERCENT, each also as
// --option=VALUE, its number read as the calculator window reads a box,
// --losses, and --loss KEY=VALUE, repeatable for different keys) and
// any other word of "--" and a letter, which is an unknown option; every
// other word is a value, however it starts ("-5", "-e1", "-", "--1"), and
// "--" ends the options; with --design the values are design files. An option given twice is wrong usage. -h or --help
// before "--" gives Help whatever else is there.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string HelpText();

} // namespace ledbuck
