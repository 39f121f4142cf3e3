#include "platform/keyboard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace ledbuck::ui {

namespace {

bool IsEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* button = qobject_cast<QPushButton*>(watched);
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (button && IsEnter(key)) {
                if (!key.isAutoRepeat())
                    button->click();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            auto* box = qobject_cast<QLineEdit*>(watched);
            const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
            if (box && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                // After the box's own handling of the focus change, which
                // may still commit an input method's text.
                QMetaObject::invokeMethod(
                    box, [box] { if (!box->hasFocus()) box->setCursorPosition(0); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

void SetUpKeyboard(QWidget& window)
{
    auto* filter = new KeyboardFilter(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->installEventFilter(filter);
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        box->installEventFilter(filter);
}

} // namespace ledbuck::ui
