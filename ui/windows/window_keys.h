#pragma once

class QWidget;

namespace ledbuck::ui {

// Shift+F10 anywhere in the window opens the context menu of the control
// that has the focus, as the Menu key does: laptops often have no Menu key.
void AddContextMenuKey(QWidget& window);

// F1 anywhere in the window opens the help and about dialog.
void AddHelpKey(QWidget& window);

// Enter and keypad Enter press the push button or tool button that has the
// focus anywhere in the window, once per press (a held key does not repeat
// the press), whenever the button was made. Enter on any other control is
// left to it; no button needs to be a default button.
void PressFocusedButtonOnEnter(QWidget& window);

// The control that has the focus shows it however the focus came to it
// (a click, the program, Tab): the styles draw their focus rings as after
// a Tab, which most draw only then.
void ShowFocusAlways(QWidget& window);

// A dotted ring, white dots on black, one pixel inside the control's edge
// while the control has the focus: for a control that draws none of its own
// where it has nothing current to draw it on (an empty list).
void RingWhileFocused(QWidget& control);

} // namespace ledbuck::ui
