// The calculator windows on a real X display with openbox, whose screen
// size and scale factor the test's environment sets: the compact window
// opens centred on the screen, and the frame the window manager draws
// around the enlarged one lies where the expected rectangle says, wholly on
// the screen. Run through tests/e2e/with-xvfb with XVFB_SCREEN set.
#include "windows/calculator_window.h"
#include "platform/window_placement.h"

#include "calculator_windows.h"

#include <QApplication>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>

using namespace ledbuck;
using namespace ledbuck::ui;

class WindowFitXvfbTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enlargedFrameOnScreen_data();
    void enlargedFrameOnScreen();
};

void WindowFitXvfbTest::enlargedFrameOnScreen_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QRect>("expected");
    // "x,y,width,height" for each product, from the environment.
    const auto rect = [](const char* variable) {
        const QStringList v = qEnvironmentVariable(variable).split(',');
        return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
    };
    QTest::newRow("RQ4860") << "RQ4860" << rect("EXPECTED_MAIN01_FRAME");
    QTest::newRow("RQ4870/RQ4871") << "RQ4870/RQ4871" << rect("EXPECTED_MAIN02_FRAME");
}

void WindowFitXvfbTest::enlargedFrameOnScreen()
{
    QFETCH(QString, product);
    QFETCH(QRect, expected);
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs a real X display");
    QVERIFY2(expected.isValid(), "the expected frames come from the environment");

    DesignVariables record;
    const ProductWindow& window = *FindProductWindow(product.toStdString());
    CalculatorWindow calc(LayoutOf(window), window, record);
    calc.setMessagePresenter([](QWidget*, const QString&) {});
    calc.setCloseHandler([] {});
    calc.SetOuterHeight(2415);
    calc.SetOuterWidth(2355);
    calc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calc));
    const auto margins = [](const QMargins& m) {
        return QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    };
    QTRY_VERIFY2(!calc.windowHandle()->frameMargins().isNull()
                     && calc.outerFrame() == calc.windowHandle()->frameMargins(),
                 qPrintable(QStringLiteral("window's frame %1, window manager's %2")
                                .arg(margins(calc.outerFrame()), margins(calc.windowHandle()->frameMargins()))));
    // The frame as the window manager draws it; QWidget's own copy of the
    // frame can lag behind when the window manager re-frames a window.
    const auto frame = [&calc] { return calc.windowHandle()->frameGeometry(); };
    QTRY_COMPARE(frame().size(), QSize(157, 161));
    const QRect area = AvailableArea(calc.screen());
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Centred, up to the difference between the frame as estimated before
    // the window manager framed the window and the frame it drew; the
    // toolkit's position can pass through the frame's origin meanwhile.
    constexpr int kCentringTolerance = 16; // pixels
    const auto centred = [&] {
        const QPoint off = frame().center() - area.center();
        return std::abs(off.x()) <= kCentringTolerance && std::abs(off.y()) <= kCentringTolerance;
    };
    QTRY_VERIFY2(centred(), qPrintable(QStringLiteral("frame %1, area %2").arg(rect(frame()), rect(area))));

    SetTexts(calc, Texts(examples::kTypical));
    calc.calculate();
    QTRY_COMPARE(frame(), expected);
    QVERIFY2(area.contains(frame()), qPrintable(QStringLiteral("frame %1, area %2").arg(rect(frame()), rect(area))));
}

QTEST_MAIN(WindowFitXvfbTest)
#include "window_fit_xvfb_test.moc"
