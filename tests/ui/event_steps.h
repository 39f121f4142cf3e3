#pragma once

// Helpers of the window tests that drive the event loop: typing into a box
// as a user does, and steps run from inside the loops that boxes run.

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

// Types text over what the box holds: ASCII key by key, anything else as
// an input method commits it.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(edit, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    }
}

// Runs step every few milliseconds from the event loop, also from the
// loops that boxes run, until it returns true. Whatever is waited on must
// end within a few seconds: after them the open popup is closed and every
// box, shown or hidden, is cancelled so that the loops end, and the steps
// count as failed instead of waiting under them for ever.
class Steps {
public:
    explicit Steps(std::function<bool()> step) : step_(std::move(step))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (deadline_.hasExpired()) {
                expired_ = true;
                timer_.stop();
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->hide();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w))
                        d->reject();
            } else if ((done_ = step_())) {
                timer_.stop();
            }
        });
        timer_.start(kStepMs);
    }
    bool finished() const { return done_ && !expired_; }

private:
    static constexpr int kStepMs = 10;
    std::function<bool()> step_;
    QTimer timer_;
    QDeadlineTimer deadline_{5000}; // milliseconds
    bool done_ = false;
    bool expired_ = false;
};
