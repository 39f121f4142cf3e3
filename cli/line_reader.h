#pragma once

#include "byte_streams.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace ledbuck {

// Splits a byte source into lines of at most maxLineBytes, in a buffer of
// fixed size: a longer line is reported and skipped without being kept.
// Lines end with "\n" (not part of the line); a last line needs none.
class LineReader {
public:
    static constexpr std::size_t kMaxLineBytes = 1024 * 1024;
    static constexpr std::size_t kReadBytes = 64 * 1024;

    // The longest line kept, and the most bytes asked of the source at once;
    // both at least 1. Tests and fuzzing use small ones to reach the edges.
    struct Limits {
        std::size_t maxLineBytes = kMaxLineBytes;
        std::size_t readBytes = kReadBytes;
    };

    enum class Kind {
        Line,      // text holds the line, valid until the next call
        TooLong,   // a line longer than maxLineBytes, skipped
        NeedInput, // no whole line is buffered: call Fill
        End,       // the input has ended
    };
    struct Item {
        Kind kind;
        std::string_view text;
    };

    explicit LineReader(ByteSource& source) : LineReader(source, Limits{}) {}
    LineReader(ByteSource& source, Limits limits);

    // The next line from the buffer, without reading.
    Item Next();
    // Reads once from the source, waiting if it has nothing yet; false when
    // the source failed (its error() says why).
    bool Fill();

private:
    ByteSource& source_;
    const std::size_t maxLineBytes_;
    const std::size_t readBytes_;
    const std::size_t capacity_; // the longest line, its newline and one read
    // Bytes [begin_, end_) are not yet handed out. Its size grows with the
    // longest line, up to capacity_.
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t scanned_ = 0;  // no newline in [begin_, scanned_)
    bool skipping_ = false;    // inside a line already found too long
    bool ended_ = false;       // the source reported its end
};

} // namespace ledbuck
