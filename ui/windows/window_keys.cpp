/*
 * Adds keyboard shortcuts, Enter handling and visible focus to a window through small helpers
 * attached to it. The two shortcuts act only while no user-modal box is open. Enter and the focus
 * ring work through event filters, one on the window and one on the ringed control, while the
 * forced focus display listens to the application's focus changes. The helper objects are children
 * of the window or of the control's parent, so Qt deletes them with it.
 */
#include "windows/window_keys.h"

#include "windows/help_dialog.h"
#include "platform/plain_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

namespace ledbuck::ui {

namespace {

// Where a menu opened from the keyboard points: at the text cursor of a
// control that has one, else at the control's middle.
QPoint KeyboardMenuPoint(QWidget& focus)
{
    // A control without a text cursor gives an invalid rectangle here; a cursor scrolled out of
    // the control is turned down too, so the menu does not open away from what is visible.
    const QRect cursor = focus.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (cursor.isValid() && focus.rect().contains(cursor.center()))
        return cursor.bottomLeft();
    return focus.rect().center();
}

// Keypad Enter carries KeypadModifier by itself, so that one is masked out; Enter with Shift, Ctrl
// or Alt does not count.
bool IsEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A push button without default-button duties passes Enter on to its
// parents; the window sees it here, wherever the button lies in it.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        auto* window = qobject_cast<QWidget*>(watched);
        auto* button = window ? qobject_cast<QAbstractButton*>(window->focusWidget()) : nullptr;
        // Check boxes and radio buttons are abstract buttons as well, but Enter must not toggle
        // them, so their event goes on unhandled.
        if (!button || !IsEnter(key) || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            return false;
        if (!key.isAutoRepeat() && button->isEnabled())
            button->click();
        // Repeats of a held key, and Enter on a disabled button, are swallowed without a click
        // rather than handed on to the window.
        return true;
    }
};

// An overlay that is a sibling of its control, not a child, so the control's geometry can be used
// unchanged; the control must therefore have a parent widget. It filters the control's events but
// consumes none of them.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget& control) : QWidget(control.parentWidget()), control_(control)
    {
        setObjectName(control.objectName() + QStringLiteral("FocusRing"));
        // The ring covers the whole control, so clicks have to pass through it to reach the
        // control.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        control.installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's size: for 100 x 20
        // the frame is 97 x 17 at (1, 1) and paints columns 1 to 98 and rows 1 to 18, leaving one
        // pixel free on each side.
        const QRect frame = rect().adjusted(1, 1, -2, -2);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(frame);
        p.setPen(QPen(Qt::white, 0, Qt::DotLine));
        p.drawRect(frame);
    }

private:
    void follow()
    {
        setGeometry(control_.geometry());
        const bool shown = control_.hasFocus() && control_.isVisible();
        setVisible(shown);
        // Raised at each showing, as a sibling raised since then, the control included, would
        // cover the ring.
        if (shown)
            raise();
    }

    QWidget& control_;
};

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

void PressFocusedButtonOnEnter(QWidget& window) { window.installEventFilter(new EnterPressesButton(&window)); }

void ShowFocusAlways(QWidget& window)
{
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    QObject::connect(qApp, &QApplication::focusChanged, &window, [&window](QWidget*, QWidget* now) {
        // A focus change can leave the attribute off again, as Qt tracks by it whether the
        // keyboard moved the focus. The newly focused control is then repainted, since it may
        // already have drawn itself without a ring.
        if (now && now->window() == &window && !window.testAttribute(Qt::WA_KeyboardFocusChange)) {
            window.setAttribute(Qt::WA_KeyboardFocusChange);
            now->update();
        }
    });
}

void RingWhileFocused(QWidget& control) { new FocusRing(control); }

} // namespace ledbuck::ui
