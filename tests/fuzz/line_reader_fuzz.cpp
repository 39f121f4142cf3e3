// The line reader with limits small enough that arbitrary input reaches
// every edge of its buffer: it must hand out what a plain split at the
// newlines gives, long lines reported as too long, nothing more or less.
#include "fuzz_check.h"
#include "line_split.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first three bytes choose the longest line, the reader's read size
    // and the source's chunk; the rest is the input.
    constexpr std::size_t kChoices = 3;
    if (size < kChoices)
        return 0;
    const ledbuck::LineReader::Limits limits{1u + data[0] % 64u, 1u + data[1] % 16u};
    const std::size_t chunk = 1u + data[2] % 32u;
    const std::string input(reinterpret_cast<const char*>(data + kChoices), size - kChoices);

    const auto read = line_split::ReadAll(input, limits, chunk);
    const auto expected = line_split::SimpleSplit(input, limits.maxLineBytes);
    FUZZ_CHECK(read == expected, "%zu items read, %zu expected (limit %zu, reads of %zu, chunks of %zu)", read.size(),
               expected.size(), limits.maxLineBytes, limits.readBytes, chunk);
    return 0;
}
