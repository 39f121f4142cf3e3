#pragma once

#include "clock.h"
#include "product_window.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace ledbuck {

// One request line, {"product": "RQ4860", "texts": ["24", "12", "0.35", ""]},
// run from a fresh zeroed record; returns one JSON object, without newline.
// "product" may be left out (defaultWindow is used) and "texts" may hold
// three texts (the dimming text is then empty). A line that is not such an
// object gives {"error": ...}.
std::string RunJsonLine(std::string_view line, const ProductWindow& defaultWindow, Clock& clock);

// Every line of in, one output line per input line, flushed as it goes.
void RunJsonLines(std::istream& in, std::ostream& out, const ProductWindow& defaultWindow,
                  Clock& clock);

} // namespace ledbuck
