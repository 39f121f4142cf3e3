#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QScreen;

namespace ledbuck::ui {

// A fixed single frame with a title bar, system menu and close box only.
inline constexpr Qt::WindowFlags kFixedFrameWindowFlags = Qt::Window | Qt::CustomizeWindowHint
    | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Until the window manager has framed a window: a one-pixel border and a
// 20-pixel title bar, as common window managers' default themes draw them.
inline QMargins EstimatedWindowFrame() { return {1, 20, 1, 1}; }

// Where the top-left corner of a window of this outer size goes so that it
// sits in the middle of the screen's available area (the primary screen's
// when none is given).
QPoint CentredTopLeft(QSize outer, const QScreen* screen = nullptr);

} // namespace ledbuck::ui
