#pragma once

#include "platform/language.h"

#include <QFont>

namespace ledbuck::ui {

// The fonts a window's controls are set in.
enum class FontStyle {
    Dialog,   // the windows' default font
    Arial825, // Arial 8.25 pt, or its metric twin
    SansBold12,
};

// The layout's fonts: Arial (on Linux its metric twin Liberation Sans),
// the bold sans of the contact block likewise, and a CJK face for the
// Chinese texts and the dialog font: the system's own on Windows
// (Microsoft YaHei, SimSun), WenQuanYi Micro Hei on Linux.
QFont FontFor(FontStyle style);

// One line for the user when no installed font covers simplified Chinese,
// naming what brings one; empty where a font does. The English interface
// needs one too: the company names stay Chinese.
QString MissingChineseFontWarning(InterfaceLanguage language);
// Says that line, if any: on standard error, and on Windows, where a
// program started from the desktop has none, also in a message box of its
// own once the event loop runs.
void WarnWithoutChineseFont(InterfaceLanguage language);

} // namespace ledbuck::ui
