#pragma once

class QWidget;

namespace ledbuck::ui {

// The keyboard of the desktop the windows' layout comes from, given to
// every push button and text box that window holds now:
// - Enter and keypad Enter click the focused push button, once per press
//   (a held key does not repeat the click). No button is a default button,
//   so Enter anywhere else does nothing.
// - A text box that loses the focus to another control shows the start of
//   its text again, not the end where typing left it. A menu or another
//   window taking the focus for a while leaves the box as it is.
void SetUpKeyboard(QWidget& window);

} // namespace ledbuck::ui
