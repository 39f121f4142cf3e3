#pragma once

#include <optional>
#include <span>

namespace ledbuck {

// A series of preferred numbers: one decade's values as whole numbers of
// `digits` significant digits (E12 as 10, 12, ... 82), repeated in every
// decade by powers of ten.
struct PreferredSeries {
    int digits;
    std::span<const short> decade;
};

extern const PreferredSeries kE12;
extern const PreferredSeries kE24;
extern const PreferredSeries kE96;

// The series value nearest to x (the larger of two equally near), for a
// positive finite x; none when x is not, or when no finite value is near.
std::optional<double> NearestPreferredValue(const PreferredSeries& series, double x);

// The smallest series value at or above x, for a positive finite x; none
// when x is not, or when the next value is beyond the double range.
std::optional<double> PreferredValueAtOrAbove(const PreferredSeries& series, double x);

} // namespace ledbuck
