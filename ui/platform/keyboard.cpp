/*
 * Moves the cursor of a text box back to the start after it loses the focus. One filter, owned by
 * the window, serves the line edits found when SetUpKeyboard runs.
 */
#include "platform/keyboard.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace ledbuck::ui {

namespace {

class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            auto* box = qobject_cast<QLineEdit*>(watched);
            const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
            // The queued call tests the focus again, as the box may have regained it meanwhile;
            // with box as its context, it is dropped if the box is destroyed first.
            if (box && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                // After the box's own handling of the focus change, which
                // may still commit an input method's text.
                QMetaObject::invokeMethod(
                    box, [box] { if (!box->hasFocus()) box->setCursorPosition(0); }, Qt::QueuedConnection);
            }
        }
        // False lets the box handle the event itself.
        return false;
    }
};

} // namespace

void SetUpKeyboard(QWidget& window)
{
    auto* filter = new KeyboardFilter(&window);
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        box->installEventFilter(filter);
}

} // namespace ledbuck::ui
