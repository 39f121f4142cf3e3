/*
 * Works out a centred window's top-left corner, falling back to the primary screen, then to (0,
 * 0).
 */
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace ledbuck::ui {

QPoint CentredTopLeft(QSize outer, const QScreen* screen)
{
    const QScreen* s = screen ? screen : QGuiApplication::primaryScreen();
    if (!s)
        return {};
    // For an area of 1920 by 1080 at (0, 0), center() is (959, 539); a 400 by 300 window goes to
    // (759, 389).
    return s->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
}

} // namespace ledbuck::ui
