#pragma once

#include "window_layout.h"

#include <QFont>

namespace ledbuck::ui {

// The layout's fonts on Linux: Arial by its metric twin Liberation Sans,
// the bold sans of the contact block likewise, and a CJK face for the
// Chinese texts and the dialog font.
QFont FontFor(FontStyle style);

} // namespace ledbuck::ui
