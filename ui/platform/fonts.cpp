/*
 * Builds the controls' fonts from family lists chosen per platform, and warns when the font
 * database holds no family for simplified Chinese. FontFor mostly decides the order of the two
 * lists: Qt looks for a character in the first family and falls back to the later ones.
 * WarnWithoutChineseFont takes its line from MissingChineseFontWarning, prints it where standard
 * error reaches someone and, on Windows, queues a message box as well.
 */
#include "platform/fonts.h"

#include "platform/console_output.h"
#include "platform/plain_message_box.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QMessageBox>
#include <QTimer>
#endif

#include <cstdio>

namespace ledbuck::ui {

namespace {
#ifdef Q_OS_WIN
// Every Windows since Vista has them, whatever its display language.
const QStringList kCjk = {QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")};
const QStringList kSans = {QStringLiteral("Arial")};
const char* const kWhereToGetOne = "add the Chinese (Simplified) supplemental fonts in Windows' optional features";
#else
const QStringList kCjk = {QStringLiteral("WenQuanYi Micro Hei")};
const QStringList kSans = {QStringLiteral("Liberation Sans")};
const char* const kWhereToGetOne = "install fonts-wqy-microhei or fonts-noto-cjk";
#endif
} // namespace

QFont FontFor(FontStyle style)
{
    QFont font;
    switch (style) {
    case FontStyle::Dialog:
        // A Chinese desktop's dialog font is a 9 pt CJK face.
        font.setFamilies(kCjk + kSans);
        font.setPointSizeF(9);
        break;
    // With the sans face first, Latin text keeps its widths, and only characters it lacks come
    // from the CJK face.
    case FontStyle::Arial825:
        font.setFamilies(kSans + kCjk);
        font.setPointSizeF(8.25);
        break;
    case FontStyle::SansBold12:
        font.setFamilies(kSans + kCjk);
        font.setPointSizeF(12);
        font.setBold(true);
        break;
    }
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString MissingChineseFontWarning(InterfaceLanguage language)
{
    // The test is for the writing system, not for the names in kCjk, so one font of another name
    // that covers simplified Chinese is enough to keep the warning away.
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return {};
    const char* const what = language == InterfaceLanguage::Chinese ? "the captions" : "the Chinese company names";
    return QStringLiteral("ledbuck: no installed font covers Chinese, so %1 show as boxes; %2")
        .arg(QLatin1String(what), QLatin1String(kWhereToGetOne));
}

void WarnWithoutChineseFont(InterfaceLanguage language)
{
    const QString warning = MissingChineseFontWarning(language);
    if (warning.isEmpty())
        return;
    if (HasConsole(OutputStream::Error))
        std::fprintf(stderr, "%s\n", qPrintable(warning));
#ifdef Q_OS_WIN
    // In English whatever the interface language: without the font a
    // Chinese text would be boxes too.
    QTimer::singleShot(0, [warning] {
        // On the heap, since show returns at once and the box must outlive this call;
        // WA_DeleteOnClose frees it. The section call cuts the leading program name, which the
        // title already gives.
        auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(ApplicationTitle()),
                                    warning.section(QStringLiteral("ledbuck: "), 1), QMessageBox::Ok);
        box->setObjectName(QStringLiteral("missingFontWarning"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        // This box left open must not keep the application running once its other windows are
        // closed.
        box->setAttribute(Qt::WA_QuitOnClose, false);
        box->show();
    });
#endif
}

} // namespace ledbuck::ui
