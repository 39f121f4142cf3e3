#pragma once

// The line reader against the plainest account of what it must do, shared
// by its tests and its fuzz target.

#include "byte_streams.h"
#include "line_reader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace line_split {

inline const std::string kTooLong = "<too long>";

// The input split at each newline, a last line without one included, each
// line longer than maxLine as kTooLong.
inline std::vector<std::string> SimpleSplit(const std::string& input, std::size_t maxLine)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < input.size()) {
        const std::size_t newline = std::min(input.find('\n', start), input.size());
        const std::size_t length = newline - start;
        items.push_back(length > maxLine ? kTooLong : input.substr(start, length));
        start = newline + 1;
    }
    return items;
}

// What the line reader hands out, read chunk bytes at a time, in the same
// form; it must stay at the end once there.
inline std::vector<std::string> ReadAll(const std::string& input, ledbuck::LineReader::Limits limits,
                                        std::size_t chunk)
{
    using ledbuck::LineReader;
    ledbuck::StringSource in(input, chunk);
    LineReader reader(in, limits);
    std::vector<std::string> items;
    for (;;) {
        const LineReader::Item item = reader.Next();
        switch (item.kind) {
        case LineReader::Kind::Line: items.emplace_back(item.text); break;
        case LineReader::Kind::TooLong: items.push_back(kTooLong); break;
        case LineReader::Kind::NeedInput:
            if (!reader.Fill())
                return {"<read failed>"};
            break;
        case LineReader::Kind::End:
            if (reader.Next().kind != LineReader::Kind::End)
                items.emplace_back("<more after the end>");
            return items;
        }
    }
}

} // namespace line_split
