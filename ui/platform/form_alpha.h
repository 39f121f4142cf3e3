#pragma once

#include "platform/layered_windows.h"

#include <cstdint>

class QWidget;

namespace ledbuck::ui {

// Makes hWnd layered (keeping its other extended style bits) and applies
// the colour key and alpha: alpha alone, or alpha and colour key when
// useColourKey. The style is re-applied on every call. True when the
// attributes took effect.
bool SetLayeredAlpha(WindowHandle hWnd, std::uint32_t colourKey, std::uint8_t alpha, bool useColourKey);

// Gives form a constant opacity:
//   translucent, customColour: alpha only (colour has no effect);
//   translucent only:          alpha, with black as the colour key;
//   not translucent:           opaque, with black as the colour key.
// An alpha outside 0..255 where one is used throws std::overflow_error
// before anything about the window changes.
void SetFormAlpha(QWidget& form, std::int16_t translucent, std::int16_t customColour, std::int16_t alpha,
                  std::uint32_t colour);

} // namespace ledbuck::ui
