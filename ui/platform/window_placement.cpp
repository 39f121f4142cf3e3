/*
 * Works out where top-level windows go on a screen and moves them there. Places are computed as
 * frame rectangles, limited to the available area one axis at a time by KeptInside, which the
 * centring, beside-the-owner and moving functions share. PlaceFrame then turns the frame into the
 * client rectangle and ends with KeepPlaced, so that the native window agrees with the widget.
 */
#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ledbuck::ui {

namespace {

// The start of a span of this length placed at start, moved into
// [areaStart, areaStart + areaLength).
int KeptInside(int start, int length, int areaStart, int areaLength)
{
    // Comes before the end test, which would start an oversized span ahead of the area: length 120
    // in an area of 100 from 0 would give -20.
    if (length >= areaLength)
        return areaStart;
    if (start < areaStart)
        return areaStart;
    if (start + length > areaStart + areaLength)
        return areaStart + areaLength - length;
    return start;
}

} // namespace

QRect AvailableArea(const QScreen* screen)
{
    const QScreen* s = screen ? screen : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

QRect KeptInside(const QRect& frame, const QRect& area)
{
    // Without a screen the area is empty, and the frame stays put instead of being pulled to the
    // origin.
    if (area.isEmpty())
        return frame;
    return {QPoint(KeptInside(frame.x(), frame.width(), area.x(), area.width()),
                   KeptInside(frame.y(), frame.height(), area.y(), area.height())),
            frame.size()};
}

QPoint CentredTopLeft(QSize outer, const QScreen* screen)
{
    const QRect area = AvailableArea(screen);
    if (area.isEmpty())
        return {};
    const QPoint centred = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // A window as wide as the area needs this: for 1920 from 0 the centre is 959, so the start
    // comes out as -1 and is moved to 0.
    return KeptInside(QRect(centred, outer), area).topLeft();
}

QPoint BesideTopLeft(QSize outer, const QRect& owner, const QRect& keep, const QRect& area)
{
    const QList<QPoint> beside = {
        {owner.right() + 1, owner.top()},
        {owner.left() - outer.width(), owner.top()},
        {owner.left(), owner.bottom() + 1},
        {owner.left(), owner.top() - outer.height()},
    };
    // Each place is pulled inside the area before the test, and is passed over when that brings it
    // back over the owner.
    for (const QPoint& at : beside) {
        const QRect frame(at, outer);
        if (area.contains(KeptInside(frame, area)) && !KeptInside(frame, area).intersects(owner))
            return KeptInside(frame, area).topLeft();
    }
    // Kept inside the area: beside each side, and the area's corners.
    QList<QRect> tries;
    for (const QPoint& at : beside)
        tries += KeptInside(QRect(at, outer), area);
    for (const QPoint& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        tries += KeptInside(QRect(corner - QPoint(corner == area.topLeft() || corner == area.bottomLeft() ? 0 : outer.width(),
                                                  corner == area.topLeft() || corner == area.topRight() ? 0 : outer.height()),
                                  outer),
                            area);
    const auto covered = [&keep](const QRect& r) {
        const QRect both = r.intersected(keep);
        return both.isEmpty() ? 0LL : static_cast<long long>(both.width()) * both.height();
    };
    // The first of equal covers wins, so sides go before corners.
    return std::min_element(tries.begin(), tries.end(), [&](const QRect& a, const QRect& b) { return covered(a) < covered(b); })
        ->topLeft();
}

void PlaceFrame(QWidget& window, QPoint frameTopLeft, const QMargins& frame)
{
    const QScreen* screen = window.screen();
    const QRect kept = KeptInside(QRect(frameTopLeft, window.size().grownBy(frame)), AvailableArea(screen));
    // The client area starts inside the frame: margins of 1 left and 20 top put a frame at (100,
    // 100) with its client at (101, 120).
    window.setGeometry(QRect(kept.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
    KeepPlaced(window);
}

void KeepPlaced(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (handle && window.isWindow() && window.isVisible() && handle->geometry() != window.geometry())
        handle->setGeometry(window.geometry());
}

} // namespace ledbuck::ui
