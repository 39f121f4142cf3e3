#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

namespace ledbuck::ui {

// Makes a box modal to the user without making it modal to Qt. While the
// filter lives, the user's input (mouse, keys, wheel, touch, drops) to
// every window but the box's is swallowed, and activating another window
// brings the box back to the front. Qt's own modality would also drop the
// window manager's close request to the windows underneath; here it still
// reaches their closeEvent, so closing a window ends the program whatever
// box is open. Windows of the box's own (its popups, a question it asks)
// take input as the box does; so does every popup or tooltip window shown
// while the filter lives, parent or none (a completer's list has none):
// with input to the other windows swallowed, only the box can open one,
// and a popup takes all input while it is open. Works alike on every
// platform.
class UserModalFilter : public QObject {
public:
    // Installs itself on the application; box must outlive it.
    explicit UserModalFilter(QWidget* box);
    ~UserModalFilter() override;
    UserModalFilter(const UserModalFilter&) = delete;
    UserModalFilter& operator=(const UserModalFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToBox(QObject* watched) const;
    bool isBoxPopup(const QWidget* window) const;
    void bringBoxForward();

    QWidget* box_;
    // Popup and tooltip windows shown since the filter was made.
    QList<QPointer<QWidget>> popups_;
};

// Shows dialog modal to the user (see UserModalFilter) and waits until it
// is finished; returns its result. When the program ends meanwhile (a close
// request to a window underneath), the wait ends too and the result is that
// of a dialog not accepted, unless it was accepted already.
int ExecUserModal(QDialog& dialog);

} // namespace ledbuck::ui
