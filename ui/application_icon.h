#pragma once

#include <QIcon>

namespace ledbuck::ui {

// Every size of the application icon, for window and taskbar.
QIcon ApplicationIcon();

} // namespace ledbuck::ui
