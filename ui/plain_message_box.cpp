/*
 * Shows a message under the application's title and blocks until it is dismissed.
 */
#include "plain_message_box.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace ledbuck::ui {

const char* ApplicationTitle() { return LEDBUCK_TITLE; }

void ShowPlainMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle()), text, QMessageBox::Ok, parent);
    // Qt's default guesses the format, so text with tags could render as HTML.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // some styles decorate it
    box.exec();
}

} // namespace ledbuck::ui
