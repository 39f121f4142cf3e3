#pragma once

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace ledbuck::ui {

// Smallest share of its designed size a window's contents are scaled to so
// that the window fits its screen; below it text would no longer be easy
// to read, and the contents scroll instead.
inline constexpr double kMinimumContentScale = 0.75;

// How a window's contents are shown on a screen: at scale (1 where the
// window fits) and, when even kMinimumContentScale is too large, in a
// scroll area at that scale.
struct ContentFit {
    double scale = 1;
    bool scrolls = false;

    friend bool operator==(const ContentFit&, const ContentFit&) = default;
};

// The fit of a window whose client area at full size is client (pixels)
// inside frame, on a screen whose available area is area. A window whose
// frame fits the area keeps scale 1 and does not scroll; an empty area (no
// screen) changes nothing. The scale never makes the scaled client area,
// rounded down to whole pixels, larger than the room the area leaves.
ContentFit FitContent(QSize client, const QMargins& frame, const QRect& area);

// A length in pixels at a scale, rounded down: the scaled client area.
int ScaledDown(int pixels, double scale);

// A rectangle given in twips, in pixels at a scale. Its edges are scaled
// and rounded, so neighbouring controls stay neighbours; at scale 1 it is
// TwipsRect's.
QRect ScaledTwipsRect(int left, int top, int width, int height, double scale);

// A font at a scale of its size.
QFont ScaledFont(QFont font, double scale);

} // namespace ledbuck::ui
