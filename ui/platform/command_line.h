#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ledbuck::ui {

// Exit statuses of the start-up: a display that cannot be reached gives
// the plain failure status, a wrong command line sysexits.h's EX_USAGE.
inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitOutputFailed = 3; // the help or version could not be written, as for ledbuck-calc
inline constexpr int kExitUsage = 64;       // EX_USAGE

// The command line, read before any window and without a display:
// --help and --version print to standard output and give 0, or
// kExitOutputFailed after one line on standard error when that output is
// lost (a full disk, a closed standard output); a wrong option or an
// argument gives kExitUsage after one line on standard error.
// Qt's own options (-platform, -display, -style, ...) pass untouched to the
// application. One argument is a design file to open, put in designFile
// (it is read once the windows can say what is wrong with it); a second
// is a usage error. --report FILE.ledbuck -o OUT, as many times as wanted,
// asks for reports instead of windows, put in reports in their order; each
// --report takes the -o after it, and a --report without one, an -o
// without one, or a design file to open beside them is a usage error.
// Without a value the program goes on.
struct ReportJob {
    QString design; // FILE.ledbuck
    QString output; // OUT.pdf or OUT.html
};
std::optional<int> HandleCommandLine(int argc, char** argv, QString& designFile, QList<ReportJob>& reports);

// While it lives, a failure of Qt to reach the display (the platform plugin
// cannot start) ends the program with one line naming the display and
// status kExitNoDisplay, instead of Qt's abort. Qt's messages of that time
// are held back and passed on, unless the start fails.
class DisplayStartGuard {
public:
    DisplayStartGuard(int argc, char** argv);
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

} // namespace ledbuck::ui
