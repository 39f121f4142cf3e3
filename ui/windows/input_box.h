#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class QLineEdit;

namespace ledbuck::ui {

// Texts of six characters as they are typed into the input boxes: a box
// shows each of them whole. Half-width digits and point, full-width ones
// (as Chinese input methods give them).
const QStringList& InputSampleTexts();

// The room a line edit leaves for its text: the inside of its frame less
// its text margins and the toolkit's own two pixels on each side.
QRect InputTextRoom(const QLineEdit& box);

// Makes the box show every sample text whole without changing its outer
// size: text margins that cancel the toolkit's own, and the largest size of
// base, in quarter points, at which each sample fits the room (never
// smaller than kSmallestInputPointSize).
void FitInputBox(QLineEdit& box, const QFont& base);

inline constexpr double kSmallestInputPointSize = 5;

} // namespace ledbuck::ui
