#pragma once

#include <QObject>

class QWidget;

namespace ledbuck::ui {

// Makes a box modal to the user without making it modal to Qt. While the
// filter lives, the user's input (mouse, keys, wheel, touch, drops) to
// every window but the box's is swallowed, and activating another window
// brings the box back to the front. Qt's own modality would also drop the
// window manager's close request to the windows underneath; here it still
// reaches their closeEvent, so closing a window ends the program whatever
// box is open. Works alike on every platform.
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
    void bringBoxForward();

    QWidget* box_;
};

} // namespace ledbuck::ui
