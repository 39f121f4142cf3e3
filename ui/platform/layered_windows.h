#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// A small stand-in for the layered-window calls of the Windows API, over
// Qt's top-level windows: an extended style kept per window handle, and a
// whole-window alpha and colour key applied at once.
namespace ledbuck::ui {

using WindowHandle = std::uint32_t;

inline constexpr std::int32_t GWL_EXSTYLE = -20;
inline constexpr std::int32_t WS_EX_LAYERED = 0x80000;
inline constexpr std::uint32_t LWA_ALPHA = 1;
inline constexpr std::uint32_t LWA_COLORKEY = 2;

// The handle of a top-level widget, assigned on first use; 0 is none.
WindowHandle WindowHandleOf(QWidget& window);
QWidget* WindowFromHandle(WindowHandle hWnd);

// The extended style; 0 for an unknown handle or another index.
std::int32_t GetWindowLongA(WindowHandle hWnd, std::int32_t index);
// Replaces the extended style and returns the previous one (0 on failure).
// Dropping WS_EX_LAYERED makes the window plain and opaque again.
std::int32_t SetWindowLongA(WindowHandle hWnd, std::int32_t index, std::int32_t newLong);

// On a layered window: LWA_ALPHA gives the whole window the opacity
// alpha / 255; LWA_COLORKEY makes the pixels of exactly colourKey
// (0x00BBGGRR) transparent, matched against the window's content as it is
// painted when the key is set or the window resized. Returns non-zero on
// success, 0 for an unknown handle or a window that is not layered.
std::int32_t SetLayeredWindowAttributes(WindowHandle hWnd, std::uint32_t colourKey, std::uint8_t alpha,
                                        std::uint32_t flags);

struct LayeredAttributes {
    std::uint32_t colourKey = 0;
    std::uint8_t alpha = 255;
    std::uint32_t flags = 0;
};

// What SetLayeredWindowAttributes last applied to the window, if anything.
std::optional<LayeredAttributes> CurrentLayeredAttributes(WindowHandle hWnd);

// Called after every successful SetLayeredWindowAttributes; for tests.
using LayeredAttributesObserver = std::function<void(WindowHandle, const LayeredAttributes&)>;
void SetLayeredAttributesObserver(LayeredAttributesObserver observer);

} // namespace ledbuck::ui
