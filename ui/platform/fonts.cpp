#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdio>

namespace ledbuck::ui {

namespace {
const QString kCjk = QStringLiteral("WenQuanYi Micro Hei");
const QString kSans = QStringLiteral("Liberation Sans");
} // namespace

QFont FontFor(FontStyle style)
{
    QFont font;
    switch (style) {
    case FontStyle::Dialog:
        // A Chinese desktop's dialog font is a 9 pt CJK face.
        font.setFamilies({kCjk, kSans});
        font.setPointSizeF(9);
        break;
    case FontStyle::Arial825:
        font.setFamilies({kSans, kCjk});
        font.setPointSizeF(8.25);
        break;
    case FontStyle::SansBold12:
        font.setFamilies({kSans, kCjk});
        font.setPointSizeF(12);
        font.setBold(true);
        break;
    }
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString MissingChineseFontWarning()
{
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        return {};
    return QStringLiteral("ledbuck: no installed font covers Chinese, so the captions show as boxes; "
                          "install fonts-wqy-microhei or fonts-noto-cjk");
}

void WarnWithoutChineseFont()
{
    const QString warning = MissingChineseFontWarning();
    if (!warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
}

} // namespace ledbuck::ui
