#pragma once

#include <QRect>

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

// A rectangle given in twips, in pixels.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

} // namespace ledbuck::ui
