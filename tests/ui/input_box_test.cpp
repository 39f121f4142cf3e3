// The input boxes show what was typed: each of six-character texts whole,
// in both languages and at scale factors 1, 1.5 and 2, in boxes of the
// layout's outer size and place. Each case starts this program again as a
// probe with the scale factor, which Qt reads once at start.
#include "windows/calculator_window.h"
#include "windows/input_box.h"
#include "calculator_windows.h"
#include "platform/language.h"
#include "platform/twips.h"
#include "self_probe.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// Device-pixel columns of an image that hold ink (darker than mid-grey)
// between left and right: first and one past the last, or {0, 0}.
QPair<int, int> InkColumns(const QImage& image, int left, int right)
{
    int first = -1, last = -1;
    for (int x = left; x < right; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? QPair<int, int>{0, 0} : QPair<int, int>{first, last + 1};
}

// Ink width of the text drawn freely in the box's font, device pixels.
int FreeInkWidth(const QLineEdit& box, const QString& text, qreal ratio)
{
    QImage image((QSize(box.width() * 4, box.height() * 2) * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(box.font());
    p.setPen(Qt::black);
    p.drawText(QPoint(box.width(), box.height()), text);
    p.end();
    const auto [first, end] = InkColumns(image, 0, image.width());
    return end - first;
}

// In the probe: "Text1|x,y,w,h" for each box, and "clipped|" with each box
// and text that does not show whole.
int Probe(const char* window, const char* language)
{
    if (std::strcmp(language, "en") == 0)
        InstallTranslations(*qApp, InterfaceLanguage::English);
    const QString name = QString::fromLatin1(window);
    DesignVariables record;
    CalculatorWindow calc(LayoutOf(name), ProductOf(name), record);
    calc.show();
    if (!QTest::qWaitForWindowExposed(&calc))
        return 2;
    QStringList clipped;
    for (int i = 1; i <= 4; ++i) {
        QLineEdit* box = TextBox(calc, i);
        std::printf("Text%d|%d,%d,%d,%d\n", i, box->x(), box->y(), box->width(), box->height());
        const qreal ratio = box->devicePixelRatioF();
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const int inside = box->width() - 2 * frame; // the frame's inside, device-independent
        for (const QString& text : InputSampleTexts()) {
            box->setText(text);
            box->setCursorPosition(0);
            const QImage shown = box->grab().toImage();
            const auto [first, end] = InkColumns(shown, qCeil(frame * ratio), qFloor((box->width() - frame) * ratio));
            const bool whole = end - first >= FreeInkWidth(*box, text, ratio) - 1;
            const bool measured = QFontMetricsF(box->font(), box).horizontalAdvance(text) <= inside;
            if (!whole || !measured)
                clipped.append(QStringLiteral("Text%1 %2 (%3 of %4 px, %5 pt)")
                                   .arg(i)
                                   .arg(text)
                                   .arg(end - first)
                                   .arg(FreeInkWidth(*box, text, ratio))
                                   .arg(box->font().pointSizeF()));
        }
    }
    std::printf("clipped|%s\n", qPrintable(clipped.join(QStringLiteral("; "))));
    return 0;
}

} // namespace

class InputBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sixCharactersShowWhole_data();
    void sixCharactersShowWhole();
};

void InputBoxTest::sixCharactersShowWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("scale");
    for (const char* window : {"Main01", "main02"})
        for (const char* language : {"zh", "en"})
            for (double scale : {1.0, 1.5, 2.0})
                QTest::addRow("%s %s at %g", window, language, scale)
                    << QString::fromLatin1(window) << QString::fromLatin1(language) << scale;
}

void InputBoxTest::sixCharactersShowWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, language);
    QFETCH(double, scale);
    const QMap<QString, QString> lines =
        test::RunProbe({window, language}, {{QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale)}});
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.value(QStringLiteral("clipped")), QString());
    // The boxes keep the layout's outer size and place.
    const WindowLayout& layout = LayoutOf(window);
    for (int i = 0; i < kInputBoxCount; ++i) {
        const ControlRow* row = FindRow(layout.controls, InputRole(static_cast<InputBox>(i)));
        const QRect r = TwipsRect(row->left, row->top, row->width, row->height);
        QCOMPARE(lines.value(QStringLiteral("Text%1").arg(i + 1)),
                 QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && test::IsProbe(argc, argv))
        return Probe(argv[2], argv[3]);
    InputBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "input_box_test.moc"
