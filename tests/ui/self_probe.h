#pragma once

// Tests whose cases need a fresh application (a screen, a scale factor or a
// font set-up that Qt reads once at start) run their own executable again
// as a probe with an environment of the case's own. The probe prints
// "key|value" lines; the test reads them back.

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <cstring>

namespace ledbuck::test {

inline constexpr const char* kProbeArgument = "--probe";

// Whether this run is a probe: its first argument is kProbeArgument.
inline bool IsProbe(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], kProbeArgument) == 0; }

// Runs the probe with the given arguments after kProbeArgument and the
// environment changed by the given settings; its lines by key. Fails the
// calling test (and gives an empty map) when the probe does not end well.
inline QMap<QString, QString> RunProbe(const QStringList& arguments, const QMap<QString, QString>& settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(kProbeArgument)} + arguments);
    QMap<QString, QString> lines;
    const bool finished = probe.waitForFinished(60000);
    [&] {
        QVERIFY2(finished, "the probe did not finish");
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
    }();
    if (QTest::currentTestFailed())
        return {};
    // Windows' standard output ends its lines with "\r\n".
    const QString out = QString::fromUtf8(probe.readAllStandardOutput()).remove(u'\r');
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        lines.insert(line.section('|', 0, 0), line.section('|', 1));
    return lines;
}

} // namespace ledbuck::test
