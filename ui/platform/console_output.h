#pragma once

#include <QString>

namespace ledbuck::ui {

enum class OutputStream { Out, Error };

// Text for whoever started the program. On Linux the standard streams are
// always there. A Windows GUI program has them only when started with its
// output redirected; started from a console window, it writes to that
// console; started from the desktop (Start menu, Explorer) it has neither,
// and then a message box shows the text. text ends with a new line.
void TellUser(OutputStream stream, const QString& text);

// Whether the stream reaches anyone (a terminal, a console, a file or a
// pipe); on Windows it attaches to the console of the parent process if
// there is one and the stream is not redirected.
bool HasConsole(OutputStream stream);

} // namespace ledbuck::ui
