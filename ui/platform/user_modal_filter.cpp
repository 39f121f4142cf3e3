#include "platform/user_modal_filter.h"

#include "platform/plain_message_box.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ledbuck::ui {

namespace {

// What a user does to a window; everything else (paint, resize, close
// requests, timers) still reaches the windows under the box.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

UserModalFilter::UserModalFilter(QWidget* box) : box_(box) { qApp->installEventFilter(this); }

UserModalFilter::~UserModalFilter() { qApp->removeEventFilter(this); }

bool UserModalFilter::isBoxPopup(const QWidget* window) const
{
    return std::any_of(popups_.cbegin(), popups_.cend(),
                       [window](const QPointer<QWidget>& popup) { return popup == window; });
}

bool UserModalFilter::belongsToBox(QObject* watched) const
{
    // The box's window, any window that has it as a parent, and the popups
    // shown while it is open, with their own windows.
    const QWidget* const boxWindow = box_->window();
    if (const auto* widget = qobject_cast<QWidget*>(watched)) {
        for (; widget; widget = widget->parentWidget())
            if (widget == boxWindow || (widget->isWindow() && isBoxPopup(widget)))
                return true;
        return false;
    }
    if (const auto* window = qobject_cast<QWindow*>(watched)) {
        const QWindow* const boxHandle = boxWindow->windowHandle();
        for (; window; window = window->transientParent() ? window->transientParent() : window->parent()) {
            if (window == boxHandle)
                return true;
            for (const QPointer<QWidget>& popup : popups_)
                if (popup && popup->windowHandle() == window)
                    return true;
        }
        return false;
    }
    return true; // not a window or a widget: nothing the user aims at
}

void UserModalFilter::bringBoxForward()
{
    // Queued: the window manager finishes the activation it is busy with.
    // The box is the timer's context: gone first, it takes the call with it.
    QTimer::singleShot(0, box_, [box = box_] {
        if (box->isVisible()) {
            box->raise();
            box->activateWindow();
        }
    });
}

bool UserModalFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: its type is looked at first.
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && !isBoxPopup(widget) &&
            (widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)) {
            popups_.removeAll(nullptr);
            popups_.append(widget);
        }
        return false;
    }
    if (type == QEvent::WindowActivate) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && !belongsToBox(watched))
            bringBoxForward();
        return false;
    }
    if (!IsUserInput(type) || belongsToBox(watched))
        return false;
    if (type == QEvent::MouseButtonPress)
        bringBoxForward();
    return true;
}

int ExecUserModal(QDialog& dialog)
{
    // The windows underneath ask this before they act on anything.
    const UserModalScope open;
    dialog.setWindowModality(Qt::NonModal);
    const UserModalFilter modal(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.activateWindow();
    loop.exec();
    return dialog.result();
}

} // namespace ledbuck::ui
