/*
 * Works out how far a window's contents must shrink to fit a screen, and applies a scale to
 * lengths, rectangles and fonts. FitContent yields the scale and the other functions take one as
 * an argument; they share no state.
 */
#include "windows/window_fit.h"

#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace ledbuck::ui {

ContentFit FitContent(QSize client, const QMargins& frame, const QRect& area)
{
    if (area.isEmpty() || client.isEmpty())
        return {};
    const QSize room = area.size().shrunkBy(frame);
    if (client.width() <= room.width() && client.height() <= room.height())
        return {};
    // The tighter side decides: a client of 1000 x 800 in a room of 900 x 600 gives min(0.9, 0.75)
    // = 0.75, which still needs no scrolling.
    const double scale = std::min(static_cast<double>(room.width()) / client.width(),
                                  static_cast<double>(room.height()) / client.height());
    if (scale < kMinimumContentScale)
        return {kMinimumContentScale, true};
    return {scale, false};
}

int ScaledDown(int pixels, double scale)
{
    // A hair of tolerance, so that a scale computed as room / size gives
    // back room itself rather than one pixel less.
    constexpr double kRoundingSlack = 1e-9;
    return static_cast<int>(std::floor(pixels * scale + kRoundingSlack));
}

QRect ScaledTwipsRect(int left, int top, int width, int height, double scale)
{
    if (scale == 1)
        return TwipsRect(left, top, width, height);
    const auto edge = [scale](int twips) {
        return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
    };
    // Only edges are rounded and the size is their difference, so a right edge and a neighbour's
    // equal left edge land on the same pixel.
    const int x = edge(left);
    const int y = edge(top);
    return {x, y, edge(left + width) - x, edge(top + height) - y};
}

QFont ScaledFont(QFont font, double scale)
{
    if (scale != 1)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace ledbuck::ui
