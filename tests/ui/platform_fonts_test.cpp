// The windows' fonts are the platform's own faces, and on Windows a system
// without any Chinese font is told so where a user of the desktop sees it.
#include "platform/fonts.h"

#include "self_probe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace ledbuck::ui;

Q_DECLARE_METATYPE(FontStyle)

namespace {

// In the probe: the warning as a Windows user meets it, a box of its own.
int Probe()
{
    WarnWithoutChineseFont(InterfaceLanguage::English);
    QString text;
    for (int i = 0; i < 50 && text.isEmpty(); ++i) {
        QTest::qWait(20);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                text = box->objectName() + u':' + box->text();
        }
    }
    std::printf("box|%s\n", qPrintable(text));
    return 0;
}

} // namespace

class PlatformFontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void facesAreThisPlatformsOwn_data();
    void facesAreThisPlatformsOwn();
    void windowsShowsTheMissingFontWarning();
};

void PlatformFontsTest::facesAreThisPlatformsOwn_data()
{
    QTest::addColumn<FontStyle>("style");
    QTest::addColumn<QString>("first"); // the face asked for first
    QTest::newRow("dialog") << FontStyle::Dialog
#ifdef Q_OS_WIN
                            << "Microsoft YaHei";
#else
                            << "WenQuanYi Micro Hei";
#endif
    for (const auto& [name, style] : {std::pair{"Arial 8.25", FontStyle::Arial825}, {"bold 12", FontStyle::SansBold12}})
        QTest::newRow(name) << style
#ifdef Q_OS_WIN
                            << "Arial";
#else
                            << "Liberation Sans";
#endif
}

void PlatformFontsTest::facesAreThisPlatformsOwn()
{
    QFETCH(FontStyle, style);
    QFETCH(QString, first);
    const QStringList families = FontFor(style).families();
    QCOMPARE(families.value(0), first);
#ifdef Q_OS_WIN
    const QStringList own = {"Microsoft YaHei", "SimSun", "Arial"};
    const QStringList foreign = {"WenQuanYi Micro Hei", "Liberation Sans"};
#else
    const QStringList own = {"WenQuanYi Micro Hei", "Liberation Sans"};
    const QStringList foreign = {"Microsoft YaHei", "SimSun", "Arial"};
#endif
    for (const QString& face : own)
        QVERIFY2(families.contains(face), qPrintable(face + QStringLiteral(" missing from ") + families.join(u',')));
    for (const QString& face : foreign)
        QVERIFY2(!families.contains(face), qPrintable(face + QStringLiteral(" named in ") + families.join(u',')));
}

// Started from the desktop a Windows program has no standard error: the
// warning comes in a box, in English, since Chinese would be boxes too.
void PlatformFontsTest::windowsShowsTheMissingFontWarning()
{
#ifndef Q_OS_WIN
    QSKIP("Windows only: on Linux the warning goes to standard error (fonts_test)");
#else
    // Qt's offscreen platform on Windows takes its fonts from a folder: one
    // with a Latin face only.
    const QDir fonts(qEnvironmentVariable("QT_QPA_FONTDIR"));
    const QString latin = fonts.filePath(QStringLiteral("LiberationSans-Regular.ttf"));
    if (!QFile::exists(latin))
        QSKIP("no LiberationSans-Regular.ttf in QT_QPA_FONTDIR (scripts/test-windows sets it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(latin, dir.filePath(QStringLiteral("LiberationSans-Regular.ttf"))));
    const QMap<QString, QString> report =
        ledbuck::test::RunProbe({}, {{QStringLiteral("QT_QPA_FONTDIR"), dir.path()}});
    const QString box = report.value(QStringLiteral("box"));
    QVERIFY2(box.startsWith(QLatin1String("missingFontWarning:")), qPrintable(box));
    QVERIFY2(box.contains(QLatin1String("no installed font covers Chinese")), qPrintable(box));
#endif
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (ledbuck::test::IsProbe(argc, argv))
        return Probe();
    PlatformFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "platform_fonts_test.moc"
