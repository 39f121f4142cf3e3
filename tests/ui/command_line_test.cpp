// ledbuck started from a shell: help, version, wrong usage and a missing
// display, each run as a process of its own. None of the cases needs a
// display; those about the display make sure there is none.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

// A display number with no X server behind it.
QString AbsentDisplay()
{
    // Takes the first number from 937 on that has no socket file: if X937 exists and X938 does
    // not, the result is :938.
    for (int n = 937; n < 1000; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
    return QStringLiteral(":999");
}

} // namespace
#endif

// A table-driven test with one child process per row. The expected exit status is 0 for help and
// version, 64 for wrong usage and 1 when no display can be used.
class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpFromTheShell_data();
    void startUpFromTheShell();
};

void CommandLineTest::startUpFromTheShell_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value; NAME= removes it
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // pattern for standard output
    QTest::addColumn<QString>("err");  // pattern for standard error, a single line or empty
    QTest::addColumn<QString>("output"); // "": a pipe read here, "/dev/full", or "closed"

    const QStringList noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
    const QString usage =
        QStringLiteral(R"(^Usage: \S*ledbuck(\.exe)? \[options\] \[FILE\.ledbuck\]\r?\n(.|\n)*-h, --help(.|\n)*-v, --version(.|\n)*FILE\.ledbuck)");
    const QString version = QStringLiteral(R"(^ledbuck \d+\.\d+\.\d+\r?\n$)");

    QTest::newRow("--help") << QStringList{"--help"} << noDisplay << 0 << usage << "" << "";
    QTest::newRow("-h") << QStringList{"-h"} << noDisplay << 0 << usage << "" << "";
    QTest::newRow("--version") << QStringList{"--version"} << noDisplay << 0 << version << "" << "";
    QTest::newRow("-v") << QStringList{"-v"} << noDisplay << 0 << version << "" << "";
    QTest::newRow("--help after a Qt option") << QStringList{"-style", "fusion", "--help"} << noDisplay << 0 << usage
                                              << "" << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << noDisplay << 64 << "^$"
                                    << "^ledbuck: Unknown option 'frobnicate'\\." << "";
    QTest::newRow("unknown single-dash option") << QStringList{"-x"} << noDisplay << 64 << "^$"
                                                << "^ledbuck: Unknown option 'x'\\." << "";
    QTest::newRow("a second argument") << QStringList{"a.ledbuck", "b.ledbuck"} << noDisplay << 64 << "^$"
                                       << "^ledbuck: unexpected argument 'b.ledbuck'" << "";
    // Output that cannot be written is an error, as for ledbuck-calc.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        QTest::newRow("--help to a full disk") << QStringList{"--help"} << noDisplay << 3 << "^$"
                                               << "^ledbuck: write error: " + QString::fromLocal8Bit(strerror(ENOSPC)) + "$"
                                               << "/dev/full";
        QTest::newRow("--help-all to a full disk") << QStringList{"--help-all"} << noDisplay << 3 << "^$"
                                                   << "^ledbuck: write error: " + QString::fromLocal8Bit(strerror(ENOSPC)) + "$"
                                                   << "/dev/full";
    }
#ifndef Q_OS_WIN // a closed output and X11's displays
    QTest::newRow("--version to a closed output") << QStringList{"--version"} << noDisplay << 3 << "^$"
                                                  << "^ledbuck: write error: " + QString::fromLocal8Bit(strerror(EBADF)) + "$"
                                                  << "closed";
    QTest::newRow("--help to a closed output") << QStringList{"-h"} << noDisplay << 3 << "^$"
                                               << "^ledbuck: write error: " + QString::fromLocal8Bit(strerror(EBADF)) + "$"
                                               << "closed";
    QTest::newRow("no DISPLAY") << QStringList{} << noDisplay << 1 << "^$"
                                << "^ledbuck: no X display to connect to \\(DISPLAY is not set\\)$" << "";
    QTest::newRow("a display that is not there")
        << QStringList{} << QStringList{"DISPLAY=" + AbsentDisplay(), "QT_QPA_PLATFORM=xcb"} << 1 << "^$"
        << "^ledbuck: cannot connect to the X display '" + AbsentDisplay() + "'$" << "";
    // A design file is read once the windows are up: without a display,
    // the display is what fails, not the command line.
    QTest::newRow("a design without a display") << QStringList{"design.ledbuck"} << noDisplay << 1 << "^$"
                                               << "^ledbuck: no X display to connect to \\(DISPLAY is not set\\)$" << "";
    QTest::newRow("-display that is not there")
        << QStringList{"-display", AbsentDisplay()} << noDisplay << 1 << "^$"
        << "^ledbuck: cannot connect to the X display '" + AbsentDisplay() + "'$" << "";
#endif
    // Named without X11's words wherever the platform is not xcb.
    QTest::newRow("a platform that is not there")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nosuchplatform"} << 1 << "^$"
        << "^ledbuck: cannot start the display platform 'nosuchplatform'$" << "";
}

void CommandLineTest::startUpFromTheShell()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, output);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment) {
        const QString name = setting.section('=', 0, 0);
        const QString value = setting.section('=', 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess ledbuck;
    ledbuck.setProcessEnvironment(env);
#ifdef Q_OS_UNIX
    if (output == QLatin1String("closed"))
        ledbuck.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    else
#endif
    if (!output.isEmpty())
        ledbuck.setStandardOutputFile(output);
    ledbuck.start(QStringLiteral(LEDBUCK_EXE), arguments);
    QVERIFY(ledbuck.waitForFinished(30000));
    const QString stdOut = QString::fromLocal8Bit(ledbuck.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(ledbuck.readAllStandardError());
    QCOMPARE(ledbuck.exitStatus(), QProcess::NormalExit); // no abort
    QCOMPARE(ledbuck.exitCode(), status);
    QVERIFY2(QRegularExpression(out).match(stdOut).hasMatch(), qPrintable(stdOut));
    if (err.isEmpty()) {
        QCOMPARE(stdErr, QString());
    } else {
        QVERIFY2(QRegularExpression(err).match(stdErr.trimmed().section('\n', 0, 0)).hasMatch(), qPrintable(stdErr));
        // One line naming the problem, and for wrong usage where to look.
        QVERIFY2(stdErr.count('\n') <= (status == 64 ? 2 : 1), qPrintable(stdErr));
    }
}

// The guiless main creates no QApplication, so the test itself can run where there is no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
