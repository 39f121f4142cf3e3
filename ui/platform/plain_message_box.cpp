#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace ledbuck::ui {

const char* ApplicationTitle() { return LEDBUCK_TITLE; }

void ShowPlainMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle()), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // some styles decorate it
    // Modal to the user, not to Qt, so that closing the window underneath
    // still ends the program (see UserModalFilter).
    ExecUserModal(box);
}

} // namespace ledbuck::ui
