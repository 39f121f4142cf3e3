#pragma once

namespace ledbuck {

// x rounded to n decimals (0 <= n <= 22), an exact half going to the even
// neighbour: nearest(x * 10^n) / 10^n in double arithmetic. A scaling that
// overflows gives a non-finite result, which callers treat as a failure.
double RoundToDecimals(double x, int n);

} // namespace ledbuck
