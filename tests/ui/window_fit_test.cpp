// The calculator windows stay on screens of today's sizes and scale
// factors: each case starts this program again as a probe on an offscreen
// screen of the given size with the given scale factor (both are fixed when
// the application starts), opens the window as the product selection does,
// completes a calculation and reports the frame rectangles.
#include "windows/calculator_window.h"
#include "platform/window_placement.h"

#include "calculator_windows.h"
#include "self_probe.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// In the probe: the "area", "compact" and "expanded" rectangles.
int Probe(const char* product)
{
    const ProductWindow& window = *FindProductWindow(product);
    DesignVariables record;
    CalculatorWindow calc(LayoutOf(window), window, record);
    calc.setMessagePresenter([](QWidget*, const QString&) {});
    calc.SetOuterHeight(2415);
    calc.SetOuterWidth(2355);
    calc.show();
    if (!QTest::qWaitForWindowExposed(&calc))
        return 2;
    const QRect compact = calc.frameGeometry();
    SetTexts(calc, Texts(examples::kTypical));
    calc.calculate();
    std::printf("area|%s\ncompact|%s\nexpanded|%s\n", qPrintable(RectText(AvailableArea(calc.screen()))),
                qPrintable(RectText(compact)), qPrintable(RectText(calc.frameGeometry())));
    return 0;
}

QRect ParseRect(const QString& text)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[, x]")));
    if (parts.size() != 4)
        return {};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptInside_data();
    void keptInside();
    void enlargedWindowStaysOnScreen_data();
    void enlargedWindowStaysOnScreen();
};

void WindowFitTest::keptInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");

    const QRect area(0, 0, 1024, 768);
    QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << area << QRect(10, 20, 300, 200);
    QTest::newRow("touching every edge stays") << QRect(0, 0, 1024, 768) << area << QRect(0, 0, 1024, 768);
    QTest::newRow("past right and bottom") << QRect(900, 700, 300, 200) << area << QRect(724, 568, 300, 200);
    QTest::newRow("past left and top") << QRect(-5, -30, 300, 200) << area << QRect(0, 0, 300, 200);
    QTest::newRow("wider than the area") << QRect(500, 367, 1100, 437) << area << QRect(0, 331, 1100, 437);
    QTest::newRow("taller than the area") << QRect(500, 367, 300, 900) << area << QRect(500, 0, 300, 900);
    QTest::newRow("area below a top panel") << QRect(100, 0, 300, 200) << QRect(0, 28, 1024, 740)
                                            << QRect(100, 28, 300, 200);
    QTest::newRow("second screen to the right") << QRect(1800, 500, 400, 300) << QRect(1920, 0, 1366, 768)
                                                << QRect(1920, 468, 400, 300);
}

void WindowFitTest::keptInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(KeptInside(frame, area), expected);
}

void WindowFitTest::enlargedWindowStaysOnScreen_data()
{
    QTest::addColumn<QSize>("screen");  // device pixels
    QTest::addColumn<double>("scale");  // QT_SCALE_FACTOR
    QTest::addColumn<QString>("product");
    QTest::addColumn<QRect>("expected"); // frame after the first calculation

    // The enlarged frames are 1007 x 437 (Main01) and 1007 x 442 (main02) at
    // 500, 367; screens are given in device pixels, windows placed in
    // device-independent ones.
    struct Case {
        int width, height;
        double scale;
        QRect main01, main02;
    };
    const Case cases[] = {
        {1024, 768, 1, {17, 331, 1007, 437}, {17, 326, 1007, 442}},
        {1024, 768, 1.5, {0, 75, 1007, 437}, {0, 70, 1007, 442}},
        {1024, 768, 2, {0, 0, 1007, 437}, {0, 0, 1007, 442}},
        {1366, 768, 1, {359, 331, 1007, 437}, {359, 326, 1007, 442}},
        {1366, 768, 1.5, {0, 75, 1007, 437}, {0, 70, 1007, 442}},
        {1366, 768, 2, {0, 0, 1007, 437}, {0, 0, 1007, 442}},
        // Where the window fits, place and size are the usual ones.
        {1920, 1080, 1, {500, 367, 1007, 437}, {500, 367, 1007, 442}},
        {1920, 1080, 1.25, {500, 367, 1007, 437}, {500, 367, 1007, 442}},
        {1920, 1080, 1.5, {273, 283, 1007, 437}, {273, 278, 1007, 442}},
        {1920, 1080, 2, {0, 103, 1007, 437}, {0, 98, 1007, 442}},
    };
    for (const Case& c : cases) {
        for (const char* product : {"RQ4860", "RQ4870/RQ4871"}) {
            const bool first = std::strcmp(product, "RQ4860") == 0;
            QTest::addRow("%dx%d at %g %s", c.width, c.height, c.scale, product)
                << QSize(c.width, c.height) << c.scale << QString::fromLatin1(product)
                << (first ? c.main01 : c.main02);
        }
    }
}

void WindowFitTest::enlargedWindowStaysOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(QString, product);
    QFETCH(QRect, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "probe", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();

    const QMap<QString, QString> lines = test::RunProbe(
        {product}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config},
                    {QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale)}});
    QVERIFY(!lines.isEmpty());
    QMap<QString, QRect> rects;
    for (auto it = lines.begin(); it != lines.end(); ++it)
        rects.insert(it.key(), ParseRect(it.value()));

    const QRect area = rects.value(QStringLiteral("area"));
    const QSize logical(qRound(screen.width() / scale), qRound(screen.height() / scale));
    QCOMPARE(area.size(), logical);
    // The compact window opens centred and wholly on screen at its size.
    QCOMPARE(rects.value(QStringLiteral("compact")).size(), QSize(157, 161));
    QVERIFY(area.contains(rects.value(QStringLiteral("compact"))));
    QCOMPARE(rects.value(QStringLiteral("expanded")), expected);
}

int main(int argc, char** argv)
{
    if (argc == 3 && test::IsProbe(argc, argv)) {
        QApplication app(argc, argv);
        return Probe(argv[2]);
    }
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_fit_test.moc"
