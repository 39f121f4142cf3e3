/*
 * Catches a window manager's WM_DELETE_WINDOW request among the native X11 events and hands its
 * window to a callback while a modal window is open. The constructor looks up the two atoms once,
 * and the event filter compares client messages against them. Other events are left to Qt.
 */
#include "blocked_close_filter.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace ledbuck::ui {

namespace {

quint32 InternAtom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    // No reply gives 0, which is no valid atom; for WM_DELETE_WINDOW that leaves the filter
    // switched off.
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

} // namespace

BlockedCloseFilter::BlockedCloseFilter(std::function<bool(quintptr)> onClose) : onClose_(std::move(onClose))
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    wmProtocols_ = InternAtom(x11->connection(), "WM_PROTOCOLS");
    wmDeleteWindow_ = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
}

bool BlockedCloseFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (wmDeleteWindow_ == 0 || eventType != "xcb_generic_event_t" || !QGuiApplication::modalWindow())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as close requests are: 0x80 | 33 becomes
    // 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->format != 32 || client->type != wmProtocols_ || client->data.data32[0] != wmDeleteWindow_)
        return false;
    return onClose_(client->window);
}

} // namespace ledbuck::ui
