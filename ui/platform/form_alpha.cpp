/*
 * Turns a form's translucency settings into layered-window calls. SetFormAlpha picks the alpha,
 * the key and whether the key counts; SetLayeredAlpha then sets the layered style before the
 * attributes, because SetLayeredWindowAttributes refuses a window without it.
 */
#include "platform/form_alpha.h"

#include <stdexcept>

namespace ledbuck::ui {

namespace {

// A 16-bit value as an unsigned byte, with a range test: no wrap-around and
// no clamping.
std::uint8_t ToByte(std::int16_t value)
{
    if (value < 0 || value > 255)
        throw std::overflow_error("Overflow: alpha must lie in 0..255");
    return static_cast<std::uint8_t>(value);
}

} // namespace

bool SetLayeredAlpha(WindowHandle hWnd, std::uint32_t colourKey, std::uint8_t alpha, bool useColourKey)
{
    const std::int32_t style = GetWindowLongA(hWnd, GWL_EXSTYLE);
    SetWindowLongA(hWnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
    const std::uint32_t flags = useColourKey ? (LWA_COLORKEY | LWA_ALPHA) : LWA_ALPHA;
    return SetLayeredWindowAttributes(hWnd, colourKey, alpha, flags) != 0;
}

void SetFormAlpha(QWidget& form, std::int16_t translucent, std::int16_t customColour, std::int16_t alpha,
                  std::uint32_t colour)
{
    constexpr std::uint32_t kBlack = 0;
    if (translucent != 0) {
        if (customColour != 0) {
            const WindowHandle hWnd = WindowHandleOf(form);
            // ToByte runs while the arguments are evaluated, so an alpha of 256 throws before
            // SetLayeredAlpha has touched the style or the opacity.
            SetLayeredAlpha(hWnd, colour, ToByte(alpha), false);
        } else {
            const WindowHandle hWnd = WindowHandleOf(form);
            SetLayeredAlpha(hWnd, kBlack, ToByte(alpha), true);
        }
    } else {
        const WindowHandle hWnd = WindowHandleOf(form);
        // The caller's alpha is not read here, so one out of range does not throw.
        SetLayeredAlpha(hWnd, kBlack, ToByte(255), true);
    }
}

} // namespace ledbuck::ui
