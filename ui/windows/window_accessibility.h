#pragma once

class QString;
class QWidget;

namespace ledbuck::ui {

// Roles the toolkit does not give by itself: the program's top-level
// windows are frames to assistive technology (named by their titles), not
// fillers, and the warning sign is an alert; an editable combo box with an
// accessible name keeps that name, its text being its value, and shows its
// list only while open. Installed once, before any such control is named;
// safe to call again.
void InstallWindowAccessibility();

// Says text quietly at a control, without a box and without moving
// anything: a tooltip just below the control, and the same text as the
// control's accessible description, announced as a change of it; both stay
// until the next key pressed in the window, or the next notice. The focus
// and the control's selection are left as they are.
void SayQuietly(QWidget& at, const QString& text);

// The notice now said at a control; empty without one.
QString QuietNoticeAt(const QWidget& at);

} // namespace ledbuck::ui
