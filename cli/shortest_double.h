#pragma once

#include <cstddef>

namespace ledbuck {

// Writes a finite double as std::to_chars(first, last, value) does, byte
// for byte: the fewest significant digits that read back as the same double
// (the nearest such decimal, an even last digit on a tie), in fixed or
// scientific notation, whichever is shorter, fixed on a tie ("0.2",
// "4.7e-05", "1e+300"). at has room for kShortestDoubleRoom bytes, of which
// the text takes at most 24 and the rest may be overwritten; returns the
// end of the text.
inline constexpr std::size_t kShortestDoubleRoom = 48;
char* WriteShortestDouble(char* at, double value);

} // namespace ledbuck
