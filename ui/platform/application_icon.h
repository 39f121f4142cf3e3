#pragma once

#include <QIcon>

namespace ledbuck::ui {

// Every size of the application icon, for window and taskbar. Reading it
// loads Qt's image format plugins, so it is made once the splash is up.
QIcon ApplicationIcon();

} // namespace ledbuck::ui
