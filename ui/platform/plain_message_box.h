#pragma once

class QString;
class QWidget;

namespace ledbuck::ui {

// The application's title, for windows that have none of their own.
const char* ApplicationTitle();

// Modal, OK only, no icon, titled with the application's title.
void ShowPlainMessage(QWidget* parent, const QString& text);

} // namespace ledbuck::ui
