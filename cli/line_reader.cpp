#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace ledbuck {

LineReader::LineReader(ByteSource& source, Limits limits)
    : source_(source)
    , maxLineBytes_(limits.maxLineBytes)
    , readBytes_(limits.readBytes)
    , capacity_(maxLineBytes_ + 1 + readBytes_)
{
}

LineReader::Item LineReader::Next()
{
    if (buffer_.empty())
        return {ended_ ? Kind::End : Kind::NeedInput, {}};
    const char* const data = buffer_.data();
    const void* const newline = std::memchr(data + scanned_, '\n', end_ - scanned_);
    if (newline) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(newline) - data);
        const std::string_view line(data + begin_, at - begin_);
        begin_ = scanned_ = at + 1;
        if (skipping_ || line.size() > maxLineBytes_) {
            skipping_ = false;
            return {Kind::TooLong, {}};
        }
        return {Kind::Line, line};
    }
    scanned_ = end_;

    // A line found too long is dropped as it arrives, every byte of it up
    // to its newline or the end of the input.
    if (skipping_ || end_ - begin_ > maxLineBytes_) {
        skipping_ = true;
        begin_ = end_ = scanned_ = 0;
    }
    if (!ended_)
        return {Kind::NeedInput, {}};
    if (skipping_) {
        skipping_ = false;
        return {Kind::TooLong, {}};
    }
    if (begin_ < end_) {
        const std::string_view line(data + begin_, end_ - begin_);
        begin_ = scanned_ = end_;
        return {Kind::Line, line};
    }
    return {Kind::End, {}};
}

bool LineReader::Fill()
{
    // Keeps the unfinished line at the front; it is at most maxLineBytes_,
    // so at least readBytes_ stay free after it.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < readBytes_) {
        const std::size_t grown = std::min(capacity_, std::max(2 * buffer_.size(), 2 * readBytes_));
        // Reserved first, as resize alone may allocate up to twice as much.
        buffer_.reserve(grown);
        buffer_.resize(grown);
    }
    const std::size_t n = source_.Read({buffer_.data() + end_, readBytes_});
    end_ += n;
    if (n == 0) {
        ended_ = true;
        return source_.error().empty();
    }
    return true;
}

} // namespace ledbuck
