#pragma once

#include <cmath>

namespace ledbuck::ui {

// Layout positions are in twips; one device-independent pixel is 15 twips,
// so with high-DPI scaling the labels stay on their components at any
// screen density.
inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel; twips that are no multiple of 15 (15100) round.
inline int TwipsToPixels(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

} // namespace ledbuck::ui
