#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace ledbuck::ui {

namespace {
// Boxes held open by a UserModalScope now; they nest, one in another's wait.
int openBoxes = 0;
} // namespace

const char* ApplicationTitle() { return LEDBUCK_TITLE; }

UserModalScope::UserModalScope() { ++openBoxes; }
UserModalScope::~UserModalScope() { --openBoxes; }

bool UserModalBoxOpen() { return openBoxes > 0 || QApplication::activeModalWidget() != nullptr; }

void ShowPlainMessage(QWidget* parent, const QString& text)
{
    const UserModalScope open;
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle()), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // some styles decorate it
    // Modal to the user, not to Qt, so that closing the window underneath
    // still ends the program (see UserModalFilter).
    ExecUserModal(box);
}

} // namespace ledbuck::ui
