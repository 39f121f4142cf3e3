/*
 * Batches output text into writes to a sink, latching the first failure, and serves reads and
 * writes from in-memory strings.
 */
#include "byte_streams.h"

#include <algorithm>
#include <cstring>

namespace ledbuck {

bool OutputBuffer::Flush()
{
    if (failed_)
        return false;
    if (!text_.empty() && !sink_.Write(text_))
        failed_ = true;
    // Cleared even when the write failed, so the same bytes are not offered to the sink again.
    text_.clear();
    return !failed_;
}

bool OutputBuffer::Finish()
{
    if (!Flush())
        return false;
    if (!sink_.Close())
        failed_ = true;
    return !failed_;
}

std::size_t StringSource::Read(std::span<char> buffer)
{
    const std::size_t n = std::min({buffer.size(), chunk_, rest_.size()});
    if (n > 0) {
        std::memcpy(buffer.data(), rest_.data(), n);
        rest_.remove_prefix(n);
    }
    return n;
}

bool StringSink::Write(std::string_view bytes)
{
    bytes_ += bytes;
    ++writes_;
    return true;
}

} // namespace ledbuck
