#pragma once

#include "windows/window_layout.h"

#include <QFont>

namespace ledbuck::ui {

// The layout's fonts on Linux: Arial by its metric twin Liberation Sans,
// the bold sans of the contact block likewise, and a CJK face for the
// Chinese texts and the dialog font.
QFont FontFor(FontStyle style);

// One line for standard error when no installed font covers simplified
// Chinese, naming packages that bring one; empty where a font does.
QString MissingChineseFontWarning();
// Prints that line, if any.
void WarnWithoutChineseFont();

} // namespace ledbuck::ui
