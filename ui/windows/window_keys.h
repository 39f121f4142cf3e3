#pragma once

class QWidget;

namespace ledbuck::ui {

// Shift+F10 anywhere in the window opens the context menu of the control
// that has the focus, as the Menu key does: laptops often have no Menu key.
void AddContextMenuKey(QWidget& window);

// F1 anywhere in the window opens the help and about dialog.
void AddHelpKey(QWidget& window);

} // namespace ledbuck::ui
