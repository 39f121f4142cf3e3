/*
 * Keeps a registry from handles to windows with their style and attributes, and carries out alpha
 * and colour key through Qt's window opacity and widget mask. WindowHandleOf enters a window at
 * its first use, and the other calls look it up through Find. The layered bit has to be set with
 * SetWindowLongA before SetLayeredWindowAttributes is accepted, and clearing it undoes both
 * effects. All of this is one process-wide state that works on widgets, so it belongs to the GUI
 * thread.
 */
#include "platform/layered_windows.h"

#include <QBitmap>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <unordered_map>

namespace ledbuck::ui {

namespace {

struct WindowEntry {
    QPointer<QWidget> widget;
    std::int32_t exStyle = 0;
    // Empty until attributes are first applied, and again after the layered style is dropped.
    std::optional<LayeredAttributes> attributes;
    // The colour key as last matched, and the size it was matched at.
    std::optional<std::uint32_t> maskedKey;
    QSize maskedSize;
};

struct Registry {
    std::unordered_map<WindowHandle, WindowEntry> windows;
    WindowHandle next = 0x10010; // handles look like the platform's: non-zero, 4-aligned
    LayeredAttributesObserver observer;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

WindowEntry* Find(WindowHandle hWnd)
{
    auto& windows = TheRegistry().windows;
    const auto it = windows.find(hWnd);
    // An entry whose widget is already gone counts as unknown, so callers may dereference widget
    // without a test of their own.
    if (it == windows.end() || !it->second.widget)
        return nullptr;
    return &it->second;
}

QRgb KeyColour(std::uint32_t bgr)
{
    // The key holds red in its lowest byte, QRgb in its third: 0x000000FF becomes 0xFFFF0000. qRgb
    // sets the top byte to 0xFF, as in the pixels of the RGB32 image that ApplyColourKey compares
    // it with.
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

void ApplyColourKey(WindowEntry& e, std::optional<std::uint32_t> key)
{
    QWidget& w = *e.widget;
    if (!key) {
        if (e.maskedKey)
            w.clearMask();
        e.maskedKey.reset();
        return;
    }
    // Rendering and scanning the window is costly, so a fade that changes only the alpha keeps the
    // mask it has. Content repainted at the same size and key does not renew the mask either.
    if (e.maskedKey == key && e.maskedSize == w.size())
        return;
    const QImage content = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb colour = KeyColour(*key);
    bool anyKeyed = false;
    for (int y = 0; y < content.height() && !anyKeyed; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(content.constScanLine(y));
        for (int x = 0; x < content.width(); ++x)
            anyKeyed = anyKeyed || line[x] == colour;
    }
    // A mask "in" the key colour, as a widget mask, leaves those pixels out.
    if (anyKeyed)
        w.setMask(QBitmap::fromImage(content.createMaskFromColor(colour, Qt::MaskInColor)));
    else
        w.clearMask();
    // Remembered even when no pixel matched, so that the next call with this key and size does not
    // scan again.
    e.maskedKey = key;
    e.maskedSize = w.size();
}

// Platforms without window opacity (offscreen, minimal) say so at every
// change of a window's opacity, hundreds of lines for one fade. Their
// line is dropped while the opacity is set here; the platform may still
// say it once, when a window is created already translucent.
constexpr char kNoOpacityWarning[] = "This plugin does not support setting window opacity";
// The message handler that SetOpacity displaced, to which the other messages go while the opacity
// is set.
QtMessageHandler g_passOn = nullptr;

void DropNoOpacityWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == QLatin1String(kNoOpacityWarning))
        return;
    g_passOn(type, context, text);
}

void SetOpacity(QWidget& window, qreal opacity)
{
    g_passOn = qInstallMessageHandler(DropNoOpacityWarning);
    window.setWindowOpacity(opacity);
    // Put back straight away, so the filter sees only messages from the time of the opacity
    // change.
    qInstallMessageHandler(g_passOn);
}

void MakePlain(WindowEntry& e)
{
    e.attributes.reset();
    SetOpacity(*e.widget, 1.0);
    ApplyColourKey(e, std::nullopt);
}

} // namespace

WindowHandle WindowHandleOf(QWidget& window)
{
    Registry& r = TheRegistry();
    // The handle is stored on the widget itself, so later calls return the same one without a
    // search by pointer.
    const QVariant stored = window.property("ledbuckWindowHandle");
    if (stored.isValid())
        return stored.value<WindowHandle>();
    const WindowHandle hWnd = r.next;
    // The first window gets 0x10010, the next 0x10014. The counter does not go back when a window
    // is destroyed, so an old handle does not come to mean a newer window.
    r.next += 4;
    r.windows[hWnd].widget = &window;
    window.setProperty("ledbuckWindowHandle", QVariant::fromValue(hWnd));
    QObject::connect(&window, &QObject::destroyed, &window, [hWnd] { TheRegistry().windows.erase(hWnd); });
    return hWnd;
}

QWidget* WindowFromHandle(WindowHandle hWnd)
{
    WindowEntry* e = Find(hWnd);
    return e ? e->widget.data() : nullptr;
}

std::int32_t GetWindowLongA(WindowHandle hWnd, std::int32_t index)
{
    const WindowEntry* e = Find(hWnd);
    return e && index == GWL_EXSTYLE ? e->exStyle : 0;
}

std::int32_t SetWindowLongA(WindowHandle hWnd, std::int32_t index, std::int32_t newLong)
{
    WindowEntry* e = Find(hWnd);
    if (!e || index != GWL_EXSTYLE)
        return 0;
    const std::int32_t previous = e->exStyle;
    e->exStyle = newLong;
    // Only the change from layered to not layered resets the window; setting the bit again leaves
    // its opacity and mask alone.
    if ((previous & WS_EX_LAYERED) && !(newLong & WS_EX_LAYERED))
        MakePlain(*e);
    return previous;
}

std::int32_t SetLayeredWindowAttributes(WindowHandle hWnd, std::uint32_t colourKey, std::uint8_t alpha,
                                        std::uint32_t flags)
{
    WindowEntry* e = Find(hWnd);
    if (!e || !(e->exStyle & WS_EX_LAYERED))
        return 0;
    // An alpha of 128 gives 128 / 255, about 0.5. The flags describe the whole state, not a change
    // to it: without LWA_ALPHA the window turns opaque, and without LWA_COLORKEY an earlier mask
    // is removed.
    SetOpacity(*e->widget, (flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
    ApplyColourKey(*e, (flags & LWA_COLORKEY) ? std::optional(colourKey) : std::nullopt);
    // Stored before the observer runs, so CurrentLayeredAttributes called from there already gives
    // the new values.
    e->attributes = LayeredAttributes{colourKey, alpha, flags};
    if (const auto& observer = TheRegistry().observer)
        observer(hWnd, *e->attributes);
    return 1;
}

std::optional<LayeredAttributes> CurrentLayeredAttributes(WindowHandle hWnd)
{
    const WindowEntry* e = Find(hWnd);
    return e ? e->attributes : std::nullopt;
}

void SetLayeredAttributesObserver(LayeredAttributesObserver observer)
{
    TheRegistry().observer = std::move(observer);
}

} // namespace ledbuck::ui
