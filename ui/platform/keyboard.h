#pragma once

class QWidget;

namespace ledbuck::ui {

// The keyboard of the desktop the windows' layout comes from, given to
// every text box that window holds now: a text box that loses the focus to
// another control shows the start of its text again, not the end where
// typing left it. A menu or another window taking the focus for a while
// leaves the box as it is. (Enter on a button: PressFocusedButtonOnEnter.)
void SetUpKeyboard(QWidget& window);

} // namespace ledbuck::ui
