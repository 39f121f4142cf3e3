// The Chinese texts find a font wherever one is installed, and a system
// without any says so once. Each case starts this program again as a probe
// under a fontconfig set-up of its own: the system's fonts, the fonts with
// WenQuanYi Micro Hei under another family name (another CJK font and no
// WenQuanYi), or Liberation only (no CJK font at all).
#include "platform/fonts.h"

#include "self_probe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <cstdio>

using namespace ledbuck::ui;

namespace {

const QString kChinese = QStringLiteral("最高输入电压试算记录");

// In the probe: for each font style the families that draw kChinese and
// whether any character fell to the missing-glyph box; then the warning.
int Probe()
{
    const std::pair<const char*, FontStyle> styles[] = {
        {"dialog", FontStyle::Dialog}, {"arial", FontStyle::Arial825}, {"bold", FontStyle::SansBold12}};
    for (const auto& [name, style] : styles) {
        QTextLayout layout(kChinese, FontFor(style));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList families;
        bool missing = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            families.append(run.rawFont().familyName());
            for (quint32 glyph : run.glyphIndexes())
                missing = missing || glyph == 0;
        }
        families.removeDuplicates();
        std::printf("%s %s|%s\n", name, missing ? "boxes" : "drawn", qPrintable(families.join(',')));
    }
    std::printf("warning zh|%s\n", qPrintable(MissingChineseFontWarning(InterfaceLanguage::Chinese)));
    std::printf("warning en|%s\n", qPrintable(MissingChineseFontWarning(InterfaceLanguage::English)));
    return 0;
}

// A fontconfig configuration in dir: the given font folders, a cache of
// its own (so that renaming at scan time takes effect), and the family
// renames.
QString WriteFontConfig(const QTemporaryDir& dir, const QStringList& folders, bool renameWenQuanYi)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n");
    for (const QString& folder : folders)
        xml += QStringLiteral("  <dir>%1</dir>\n").arg(folder);
    xml += QStringLiteral("  <cachedir>%1</cachedir>\n").arg(dir.filePath(QStringLiteral("cache")));
    if (renameWenQuanYi) {
        const std::pair<const char*, const char*> renames[] = {{"WenQuanYi Micro Hei", "Other CJK Sans"},
                                                               {"WenQuanYi Micro Hei Mono", "Other CJK Mono"}};
        for (const auto& [from, to] : renames) {
            xml += QStringLiteral("  <match target=\"scan\"><test name=\"family\"><string>%1</string></test>"
                                  "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>%2</string></edit>"
                                  "</match>\n")
                       .arg(QString::fromLatin1(from), QString::fromLatin1(to));
        }
    }
    xml += QStringLiteral("</fontconfig>\n");
    const QString path = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(xml.toUtf8());
    return path;
}

const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation2");
const QString kWenQuanYi = QStringLiteral("/usr/share/fonts/truetype/wqy");

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chineseTextsFindAFont_data();
    void chineseTextsFindAFont();
};

void FontsTest::chineseTextsFindAFont_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("cjkFamily"); // empty: none installed

    QTest::newRow("WenQuanYi Micro Hei installed")
        << QStringList{kLiberation, kWenQuanYi} << false << "WenQuanYi Micro Hei";
    QTest::newRow("another CJK font only") << QStringList{kLiberation, kWenQuanYi} << true << "Other CJK";
    QTest::newRow("no CJK font") << QStringList{kLiberation} << false << "";
}

void FontsTest::chineseTextsFindAFont()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, rename);
    QFETCH(QString, cjkFamily);
    for (const QString& folder : folders)
        if (!QFileInfo(folder).isDir())
            QSKIP(qPrintable(folder + QStringLiteral(" is not installed (fonts-liberation2, fonts-wqy-microhei)")));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = WriteFontConfig(dir, folders, rename);
    QVERIFY(!config.isEmpty());
    const QMap<QString, QString> report = ledbuck::test::RunProbe({}, {{QStringLiteral("FONTCONFIG_FILE"), config}});
    QVERIFY(!report.isEmpty());

    for (const char* style : {"dialog drawn", "arial drawn", "bold drawn"}) {
        const QString name = QString::fromLatin1(style).section(' ', 0, 0);
        const auto found = std::find_if(report.keyBegin(), report.keyEnd(),
                                        [&](const QString& k) { return k.startsWith(name + ' '); });
        QVERIFY2(found != report.keyEnd(), style);
        if (cjkFamily.isEmpty())
            continue; // boxes, whatever the families
        QCOMPARE(*found, QString::fromLatin1(style));
        QVERIFY2(report.value(*found).split(',').contains(cjkFamily) || report.value(*found).startsWith(cjkFamily),
                 qPrintable(name + QStringLiteral(": ") + report.value(*found)));
    }
    // The English interface shows the Chinese company names: it needs the
    // warning as much.
    for (const char* key : {"warning zh", "warning en"}) {
        const QString warning = report.value(QString::fromLatin1(key));
        if (cjkFamily.isEmpty()) {
            QVERIFY2(warning.contains(QLatin1String("fonts-wqy-microhei")), qPrintable(warning));
            QVERIFY(!warning.contains('\n'));
        } else {
            QCOMPARE(warning, QString());
        }
    }
}

int main(int argc, char** argv)
{
    if (ledbuck::test::IsProbe(argc, argv)) {
        QApplication app(argc, argv);
        return Probe();
    }
    QApplication app(argc, argv);
    FontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
