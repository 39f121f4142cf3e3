#pragma once

namespace ledbuck::ui {

// Registers the compiled-in pictures and icons; safe to call repeatedly.
void EnsureAssetsLoaded();

} // namespace ledbuck::ui
