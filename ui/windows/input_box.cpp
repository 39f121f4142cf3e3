#include "windows/input_box.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace ledbuck::ui {

namespace {

// What QLineEdit keeps between its contents rectangle and its text on each
// side, in pixels.
constexpr int kToolkitTextMargin = 2;
// Steps in which the font is made smaller, points.
constexpr double kPointStep = 0.25;

// A style option as the box paints itself with.
QStyleOptionFrame FrameOption(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

bool SamplesFit(const QFont& font, const QLineEdit& box, int room)
{
    const QFontMetricsF metrics(font, &box);
    for (const QString& sample : InputSampleTexts()) {
        // The box lays out its text in whole pixels and keeps one more for
        // the cursor after the last character.
        if (std::ceil(metrics.horizontalAdvance(sample)) + 1 > room)
            return false;
    }
    return true;
}

} // namespace

const QStringList& InputSampleTexts()
{
    static const QStringList samples = {QStringLiteral("12.345"), QStringLiteral("0.0125"),
                                        QString::fromUtf8("１．５"), QStringLiteral("88.888")};
    return samples;
}

QRect InputTextRoom(const QLineEdit& box)
{
    const QStyleOptionFrame option = FrameOption(box);
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    return contents.marginsRemoved(box.textMargins())
        .adjusted(kToolkitTextMargin, 0, -kToolkitTextMargin, 0);
}

void FitInputBox(QLineEdit& box, const QFont& base)
{
    // Negative margins give the text the toolkit's own margins back: the
    // text then starts right inside the frame.
    box.setTextMargins(-kToolkitTextMargin, 0, -kToolkitTextMargin, 0);
    const int room = InputTextRoom(box).width();
    QFont font = base;
    for (double size = base.pointSizeF(); size >= kSmallestInputPointSize; size -= kPointStep) {
        font.setPointSizeF(size);
        if (SamplesFit(font, box, room))
            break;
    }
    box.setFont(font);
}

} // namespace ledbuck::ui
