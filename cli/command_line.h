#pragma once

#include "product_window.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace ledbuck {

struct CommandLine {
    enum class Mode { Single, Jsonl, Help, Version, Usage };

    Mode mode = Mode::Usage;
    const ProductWindow* window = nullptr;  // the chosen or default product
    std::array<std::string, 4> texts;       // Single: VIN VLED ILED [FDIM]
    std::string error;                      // Usage: what is wrong
};

// Arguments after the program name. A word that starts with "-" and then a
// digit or a full stop is a number, not an option, so negative values need
// no "--".
CommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string HelpText();

} // namespace ledbuck
