#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace ledbuck::ui {

// A fixed single frame with a title bar, system menu and close box only.
inline constexpr Qt::WindowFlags kFixedFrameWindowFlags = Qt::Window | Qt::CustomizeWindowHint
    | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Until the window manager has framed a window: a one-pixel border and a
// 20-pixel title bar, as common window managers' default themes draw them.
inline QMargins EstimatedWindowFrame() { return {1, 20, 1, 1}; }

// The available area (screen less panels and docks) of a screen, or of the
// primary screen when none is given; empty without any screen.
QRect AvailableArea(const QScreen* screen = nullptr);

// A window's frame rectangle moved just as far as needed to lie inside
// area. Along an axis where the frame is larger than the area it starts at
// the area's start, so that the title bar and the top-left corner stay in
// reach. The size never changes; a frame already inside stays where it is.
QRect KeptInside(const QRect& frame, const QRect& area);

// Where the top-left corner of a window of this outer size goes so that it
// sits in the middle of the screen's available area (the primary screen's
// when none is given), kept inside that area.
QPoint CentredTopLeft(QSize outer, const QScreen* screen = nullptr);

// Where the frame of a secondary window of this outer size goes, top-left
// corner, next to its owner's frame: to the right of it, else to the left,
// below or above, the first where it lies whole in area without covering
// the owner; where none does, the place kept inside area that covers the
// least of keep (the part of the owner that matters most, its inputs).
QPoint BesideTopLeft(QSize outer, const QRect& owner, const QRect& keep, const QRect& area);

// Moves a top-level window so that its frame (its client area grown by
// frame) has its top-left corner at frameTopLeft, kept inside the available
// area of the window's screen. The size stays as it is.
void PlaceFrame(QWidget& window, QPoint frameTopLeft, const QMargins& frame);

// Asks the window system again for a shown top-level window's client area
// where the widget has it. The toolkit resizes a window at the place the
// window manager last confirmed, so a resize that comes while a move is on
// its way (a busy machine, a slow window manager) would take the window
// back to where it was; nothing is asked when the two agree.
void KeepPlaced(QWidget& window);

} // namespace ledbuck::ui
