#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace ledbuck::ui {

// Window managers ask a window to close with WM_DELETE_WINDOW, and Qt drops
// that request while a modal box blocks the window. Where closing must end
// the program whatever is open, the request is caught here first: onClose
// gets the native window and returns whether it acted. X11 only; elsewhere
// it never fires.
class BlockedCloseFilter : public QAbstractNativeEventFilter {
public:
    explicit BlockedCloseFilter(std::function<bool(quintptr window)> onClose);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<bool(quintptr)> onClose_;
    quint32 wmProtocols_ = 0;
    quint32 wmDeleteWindow_ = 0;
};

} // namespace ledbuck::ui
