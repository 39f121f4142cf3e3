#pragma once

class QValueAxis;

namespace ledbuck::ui {

// The value axes of the operating range's and the losses' plots: round
// steps, grid lines at them, and labels with only the decimals the steps
// need.

// Grid lines of a value axis, before its range is rounded to them.
inline constexpr int kValueTicks = 5;

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts low..high into
// about kValueTicks - 1 parts: the smallest such step at least as long as
// one part. With nearest, the step of 1, 2 or 5 times a power of ten
// nearest to one part (by ratio) instead.
double RoundStep(double low, double high, bool nearest = false);
// The decimals that the multiples of step need, no more.
int DecimalsOf(double step);
// Labels with DecimalsOf(step) decimals.
void SetLabelDecimals(QValueAxis* axis, double step);
// The range from low to high widened to whole steps, a grid line and a
// label at each.
void SetNiceRange(QValueAxis* axis, double low, double high);
// Exactly low..high, which need not begin at a round value; grid lines and
// labels at the round values inside it (an input voltage axis).
void SetRoundTicks(QValueAxis* axis, double low, double high);

} // namespace ledbuck::ui
