#pragma once

#include "byte_streams.h"
#include "clock.h"
#include "products.h"

#include <string>
#include <string_view>

namespace ledbuck {

// One request line, {"product": "RQ4860", "texts": ["24", "12", "0.35", ""]},
// run from a fresh zeroed record; returns one JSON object, without newline.
// "product" may be left out (defaultWindow is used) and "texts" may hold
// three texts (the dimming text is then empty). A line that is not such an
// object gives {"error": ...}.
std::string RunJsonLine(std::string_view line, const ProductWindow& defaultWindow, Clock& clock);

enum class JsonlEnd {
    EndOfInput,  // every line answered and handed to the output buffer
    ReadFailed,  // the input failed; in.error() says why
    WriteFailed, // the output failed; out.error() says why
};

// Answers every line of in on out, one line each, until the input ends or
// either stream fails. A line longer than LineReader::kMaxLineBytes gets an
// error answer without being held in memory. Output is flushed whenever the
// next read would wait for input, so a caller that sends one request and
// waits gets its answer; the caller flushes what is left at the end.
JsonlEnd RunJsonLines(ByteSource& in, OutputBuffer& out, const ProductWindow& defaultWindow,
                      Clock& clock);

} // namespace ledbuck
