#include "windows/window_keys.h"

#include "windows/help_dialog.h"
#include "platform/plain_message_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWidget>

namespace ledbuck::ui {

namespace {

// Where a menu opened from the keyboard points: at the text cursor of a
// control that has one, else at the control's middle.
QPoint KeyboardMenuPoint(QWidget& focus)
{
    const QRect cursor = focus.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (cursor.isValid() && focus.rect().contains(cursor.center()))
        return cursor.bottomLeft();
    return focus.rect().center();
}

} // namespace

void AddContextMenuKey(QWidget& window)
{
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, [&window] {
        QWidget* focus = window.focusWidget();
        if (!focus || !focus->isVisible() || UserModalBoxOpen())
            return;
        const QPoint at = KeyboardMenuPoint(*focus);
        // Sent as the Menu key's event is: a control that has no menu of
        // its own passes it on to its parent.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
        QApplication::sendEvent(focus, &event);
    });
}

void AddHelpKey(QWidget& window)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, [&window] {
        if (!UserModalBoxOpen())
            ShowHelpDialog(window);
    });
}

} // namespace ledbuck::ui
