#pragma once

namespace ledbuck::ui {

// For start-up benchmarks: with LEDBUCK_REPORT_FIRST_PAINT set in the
// environment, the first call prints "first-paint NS RSS_KIB" (wall clock in
// nanoseconds, resident memory) and ends the process at once. Otherwise it
// does nothing.
void ReportFirstPaintIfAsked();

} // namespace ledbuck::ui
