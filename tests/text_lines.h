#pragma once

#include <sstream>
#include <string>
#include <vector>

// The lines of a program's output, without their line ends; a last line
// without one counts too.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}
