#pragma once

class QString;
class QWidget;

namespace ledbuck::ui {

// The application's title, for windows that have none of their own.
const char* ApplicationTitle();

// Modal, OK only, no icon, titled with the application's title. Holds a
// UserModalScope while it is open.
void ShowPlainMessage(QWidget* parent, const QString& text);

// Marks a box modal to the user as open for the scope's lifetime. A box
// modal to the user swallows the user's input to the windows underneath,
// but not what reaches them some other way (an assistive technology's
// action, a queued click): those ask UserModalBoxOpen() first.
class UserModalScope {
public:
    UserModalScope();
    ~UserModalScope();
    UserModalScope(const UserModalScope&) = delete;
    UserModalScope& operator=(const UserModalScope&) = delete;
};

// Whether a box is open that the windows underneath must not act under:
// one held by a UserModalScope, or one modal to the toolkit.
bool UserModalBoxOpen();

} // namespace ledbuck::ui
