#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ledbuck::ui {

namespace {

// The start of a span of this length placed at start, moved into
// [areaStart, areaStart + areaLength).
int KeptInside(int start, int length, int areaStart, int areaLength)
{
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
    return KeptInside(QRect(centred, outer), area).topLeft();
}

void PlaceFrame(QWidget& window, QPoint frameTopLeft, const QMargins& frame)
{
    const QScreen* screen = window.screen();
    const QRect kept = KeptInside(QRect(frameTopLeft, window.size().grownBy(frame)), AvailableArea(screen));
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
