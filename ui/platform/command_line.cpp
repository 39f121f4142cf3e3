#include "platform/command_line.h"
#include "platform/console_output.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ledbuck::ui {

namespace {

// The options QGuiApplication and QApplication take out of the command
// line themselves; known to the parser so that they are no error.
void AddQtOptions(QCommandLineParser& parser)
{
    const char* withValue[] = {"style", "stylesheet", "qmljsdebugger", "platform", "platformpluginpath",
                               "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
                               "session", "display", "geometry", "dialogs", "fontengine"};
    const char* flags[] = {"widgetcount", "reverse"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The value of a Qt option given as "-name value" or "-name=value".
QString QtOptionValue(int argc, char** argv, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] != '-')
            continue;
        a += a[1] == '-' ? 2 : 1;
        if (std::strncmp(a, name, length) != 0)
            continue;
        if (a[length] == '=')
            return QString::fromLocal8Bit(a + length + 1);
        if (a[length] == '\0' && i + 1 < argc)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

// The platform plugin Qt starts when none is asked for.
#ifdef Q_OS_WIN
constexpr char kDefaultPlatform[] = "windows";
#else
constexpr char kDefaultPlatform[] = "xcb";
#endif

// What the failure message names, worked out before Qt starts.
struct DisplayTarget {
    QString platform; // the plugin's name, without its arguments
    QString display;  // X11: the display asked for, or empty
};

DisplayTarget WhatWillBeTried(int argc, char** argv)
{
    DisplayTarget target;
    QString platform = QtOptionValue(argc, argv, "platform");
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = QString::fromLatin1(kDefaultPlatform);
    target.platform = platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    target.display = QtOptionValue(argc, argv, "display");
    if (target.display.isEmpty())
        target.display = qEnvironmentVariable("DISPLAY");
    return target;
}

// Standard output was closed when the program started: whatever it writes
// there is lost.
bool g_outputClosed = false;

// A standard output closed at the start is held open on the null device,
// so that no file the program opens takes its place (and the help is
// written into that file); it still counts as closed.
void HoldClosedStandardOutput()
{
#ifdef Q_OS_UNIX
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return;
    g_outputClosed = true;
    const int fd = ::open("/dev/null", O_WRONLY);
    if (fd >= 0 && fd != STDOUT_FILENO) {
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
#endif
}

void ReportLostOutput(int error)
{
    std::fprintf(stderr, "ledbuck: write error: %s\n", std::strerror(error));
    std::fflush(stderr);
}

// Hands what is buffered for standard output to the system: false when
// anything written to it since the start was lost.
bool FlushStandardOutput(int& error)
{
    if (g_outputClosed) {
        error = EBADF;
        return false;
    }
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    error = errno;
    return flushed && !std::ferror(stdout);
}

// Text for standard output, then the status: 0, or kExitOutputFailed when
// it did not get there.
int Print(const QString& text)
{
    if (!HasConsole(OutputStream::Out)) { // started from Windows' desktop
        TellUser(OutputStream::Out, text);
        return 0;
    }
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    int error = 0;
    if (FlushStandardOutput(error))
        return 0;
    ReportLostOutput(error);
    return kExitOutputFailed;
}

// QCommandLineParser prints the help with Qt's options itself and ends the
// program with 0; this turns that end into kExitOutputFailed when the help
// was lost.
void CheckOutputAtExit()
{
    int error = 0;
    if (FlushStandardOutput(error))
        return;
    ReportLostOutput(error);
    std::_Exit(kExitOutputFailed);
}

struct HeldMessage {
    QtMsgType type;
    int line;
    QByteArray category, file, function;
    QString text;
};

// The guard's state; one start-up per process.
struct GuardState {
    DisplayTarget target;
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
};
GuardState* g_guard = nullptr;

QString FailureLine(const DisplayTarget& target)
{
    if (target.platform == QLatin1String("xcb")) {
        if (target.display.isEmpty())
            return QStringLiteral("ledbuck: no X display to connect to (DISPLAY is not set)");
        return QStringLiteral("ledbuck: cannot connect to the X display '%1'").arg(target.display);
    }
    return QStringLiteral("ledbuck: cannot start the display platform '%1'").arg(target.platform);
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt cannot go on; nothing is open, nothing to save.
        TellUser(OutputStream::Error, FailureLine(g_guard->target) + u'\n');
        std::_Exit(kExitNoDisplay);
    }
    g_guard->held.append({type, context.line, context.category, context.file, context.function, text});
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv, QString& designFile, QList<ReportJob>& reports)
{
    HoldClosedStandardOutput();
    if (argc <= 1)
        return std::nullopt; // nothing to read: no need for an application object
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Design calculator for step-down converters that drive LEDs at constant current."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.ledbuck"),
                                 QStringLiteral("A design to open in its product's calculator window."),
                                 QStringLiteral("[FILE.ledbuck]"));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Write the report of the design FILE.ledbuck to the -o file that "
                                                   "follows, a PDF or an HTML file by its suffix, and show no window; "
                                                   "may be given more than once."),
                                    QStringLiteral("FILE.ledbuck"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Where the report of the --report before it goes: OUT.pdf or "
                                                   "OUT.html."),
                                    QStringLiteral("OUT"));
    parser.addOption(report);
    parser.addOption(output);
    AddQtOptions(parser);

    if (!parser.parse(QCoreApplication::arguments())) {
        TellUser(OutputStream::Error,
                 QStringLiteral("ledbuck: %1\nTry 'ledbuck --help'.\n").arg(parser.errorText()));
        return kExitUsage;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        std::atexit(CheckOutputAtExit);
        parser.process(core); // prints the help with Qt's options and exits with 0
    }
    if (parser.isSet(help))
        return Print(parser.helpText());
    if (parser.isSet(version))
        return Print(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                     QLatin1Char('\n'));
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(report) || parser.isSet(output)) {
        const auto usage = [](const QString& text) {
            TellUser(OutputStream::Error, QStringLiteral("ledbuck: %1\nTry 'ledbuck --help'.\n").arg(text));
            return kExitUsage;
        };
        if (!files.isEmpty())
            return usage(QStringLiteral("unexpected argument '%1' beside --report").arg(files.constFirst()));
        // The options in the order given: each --report, then its -o.
        const QStringList designs = parser.values(report);
        const QStringList outputs = parser.values(output);
        QStringList order;
        for (const QString& name : parser.optionNames())
            if (name == QLatin1String("report") || name == QLatin1String("o") || name == QLatin1String("output"))
                order += name == QLatin1String("report") ? name : QStringLiteral("o");
        qsizetype d = 0;
        qsizetype o = 0;
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (order[i] == QLatin1String("report")) {
                if (i + 1 >= order.size() || order[i + 1] != QLatin1String("o"))
                    return usage(QStringLiteral("--report '%1' has no -o OUT after it").arg(designs.at(d)));
                reports.append({designs.at(d++), outputs.at(o++)});
                ++i;
            } else {
                return usage(QStringLiteral("-o '%1' follows no --report").arg(outputs.at(o)));
            }
        }
        return std::nullopt;
    }
    if (files.size() > 1) {
        TellUser(OutputStream::Error, QStringLiteral("ledbuck: unexpected argument '%1'\nTry 'ledbuck --help'.\n")
                                          .arg(files.at(1)));
        return kExitUsage;
    }
    if (!files.isEmpty())
        designFile = files.constFirst();
    return std::nullopt;
}

DisplayStartGuard::DisplayStartGuard(int argc, char** argv)
{
    g_guard = new GuardState{WhatWillBeTried(argc, argv), nullptr, {}};
    g_guard->previous = qInstallMessageHandler(HoldOrFail);
}

DisplayStartGuard::~DisplayStartGuard()
{
    GuardState* state = g_guard;
    qInstallMessageHandler(state->previous);
    g_guard = nullptr;
    for (const HeldMessage& m : state->held) {
        QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                   m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    delete state;
}

} // namespace ledbuck::ui
