#pragma once

namespace ledbuck::ui {

// Roles the toolkit does not give by itself: the program's top-level
// windows are frames to assistive technology (named by their titles), not
// fillers, and the warning sign is an alert. Installed once; safe to call
// again.
void InstallWindowAccessibility();

} // namespace ledbuck::ui
