// The calculator windows stay on screens of today's sizes and scale
// factors: each case starts this program again as a probe on an offscreen
// screen of the given size with the given scale factor (both are fixed when
// the application starts), opens the window as the product selection does,
// completes a calculation and reports the frame rectangles, the scale of
// the contents and the result labels that could not be read.
#include "windows/calculator_window.h"
#include "windows/help_dialog.h"
#include "windows/losses_window.h"
#include "windows/operating_range_window.h"
#include "windows/product_select_window.h"
#include "windows/window_fit.h"
#include "platform/twips.h"
#include "platform/window_placement.h"

#include "calculator_windows.h"
#include "self_probe.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// The outer size of the enlarged windows, twips.
constexpr int kExpandedWidth = 15100;
constexpr int kExpandedHeight01 = 6550;
constexpr int kExpandedHeight02 = 6630;

// Written as "17,331 1007x437", the form ParseRect splits again. Negative positions survive the
// trip, as a minus is no separator.
QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Runs this test's probe (its one argument) on an offscreen screen of the
// given size in device pixels, at the given scale factor; empty when the
// probe could not run. The screen file lies in the working folder, named
// relative to it: the platform's arguments are separated by colons, so a
// Windows drive letter ("C:/...") would cut the file's name short and the
// probe would have no screen.
QMap<QString, QString> ProbeOnScreen(const QString& argument, QSize screen, double scale)
{
    QTemporaryDir dir(QStringLiteral("window-fit-XXXXXX"));
    if (!dir.isValid())
        return {};
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screen.json")));
    QFile file(config);
    if (config.contains(u':') || !file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral(R"({"screens": [{"name": "probe", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    return test::RunProbe({argument}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config},
                                       {QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale)}});
}

// The result labels that do not show whole in the enlarged window, or
// whose text is wider than the label: of those that show whole in the
// window at full size, each must lie inside the screen's available area
// and the window's visible part (scrolled into view where the contents
// scroll), its text fitting it.
QStringList UnreadableResults(CalculatorWindow& calc, const WindowLayout& layout, QSize fullClient)
{
    const QRect area = AvailableArea(calc.screen());
    const ControlRow* picture = FindRow(layout.controls, Acts(Role::Picture));
    QStringList unreadable;
    for (const ControlRow& c : layout.controls) {
        if (c.role.kind != Role::Result)
            continue;
        const QRect designed =
            TwipsRect(picture->left + c.left, picture->top + c.top, c.width, c.height).translated(2, 2);
        if (!QRect(QPoint(0, 0), fullClient).contains(designed))
            continue;
        auto* label = calc.findChild<QLabel*>(QString::fromUtf8(c.name));
        QWidget* visible = &calc;
        if (QScrollArea* scroller = calc.contentScroller()) {
            scroller->ensureWidgetVisible(label, 0, 0);
            visible = scroller->viewport();
        }
        const QRect shown(label->mapToGlobal(QPoint(0, 0)), label->size());
        const QRect seen(visible->mapToGlobal(QPoint(0, 0)), visible->size());
        const bool fits = label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
        if (!area.contains(shown) || !seen.contains(shown) || !fits)
            unreadable.append(QString::fromUtf8(c.name));
    }
    return unreadable;
}

// In the probe: the "area", "compact" and "expanded" rectangles, the
// contents' "scale" and whether they "scroll", and the "unreadable" result
// labels.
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
    // The client area the enlarged outer size leaves at full size.
    const QMargins frame = calc.outerFrame();
    const QSize fullClient(TwipsToPixels(kExpandedWidth) - frame.left() - frame.right(),
                           TwipsToPixels(&LayoutOf(window) == &Main02Layout() ? kExpandedHeight02 : kExpandedHeight01)
                               - frame.top() - frame.bottom());
    std::printf("scale|%.3f\nscroll|%d\nunreadable|%s\n", calc.contentScale(), calc.contentScroller() ? 1 : 0,
                qPrintable(UnreadableResults(calc, LayoutOf(window), fullClient).join(u',')));
    // With the results in view, a broken rule: the box to look at comes
    // into view with the focus.
    SetTexts(calc, {QStringLiteral("150"), QStringLiteral("12"), QStringLiteral("1"), QString()});
    calc.calculate();
    const QLineEdit* box = TextBox(calc, 1);
    const QWidget* visible = calc.contentScroller() ? calc.contentScroller()->viewport() : &calc;
    const QRect seen(visible->mapToGlobal(QPoint(0, 0)), visible->size());
    std::printf("rule box seen|%d\n", box->hasFocus() && seen.contains(QRect(box->mapToGlobal(QPoint(0, 0)), box->size())) ? 1 : 0);
    return 0;
}

// The smallest plot of the operating range window that is still easy to
// read, pixels.
constexpr QSize kReadablePlot(360, 180);

// The smallest plot of the losses window that still shows its axes' labels
// and legend, pixels.
constexpr QSize kReadableLossPlot(380, 200);

// In the probe for the other top-level windows: the "area", and the frames
// of the "product selection", the "operating range" window of a completed
// design, the "help" dialog opened with F1 there and the "calculator help"
// opened with F1 in the enlarged calculator window; whether the operating
// range window's contents "scroll", and its "small plots", those smaller
// than kReadablePlot or reaching past the window's right edge; the frame of
// the "losses" window, whether its contents scroll "sideways", and its
// "small plots" (smaller than kReadableLossPlot or past its visible width).
int ProbeOtherWindows()
{
    ProductSelectWindow select([](const ProductWindow&) -> CalculatorWindow& { std::abort(); });
    select.load();
    select.show();
    if (!QTest::qWaitForWindowExposed(&select))
        return 2;
    std::printf("area|%s\nproduct selection|%s\n", qPrintable(RectText(AvailableArea(select.screen()))),
                qPrintable(RectText(select.frameGeometry())));
    select.close();

    const ProductWindow& product = *FindProductWindow("RQ4860");
    DesignVariables record;
    CalculatorWindow calc(LayoutOf(product), product, record);
    calc.setMessagePresenter([](QWidget*, const QString&) {});
    calc.SetOuterHeight(2415);
    calc.SetOuterWidth(2355);
    calc.show();
    if (!QTest::qWaitForWindowExposed(&calc))
        return 2;
    SetTexts(calc, Texts(examples::kTypical));
    calc.calculate();
    calc.openOperatingRange();
    OperatingRangeWindow* range = calc.operatingRangeWindow();
    if (!range || !QTest::qWaitForWindowExposed(range))
        return 2;
    QStringList small;
    // A plot with its legend under it, whole in the window's width: the
    // contents may scroll down to it, never sideways (its legend would be
    // cut at the window's edge).
    for (const QChartView* plot : {range->timesPlot(), range->currentsPlot()})
        if (const QWidget* box = plot->parentWidget();
            box->width() < kReadablePlot.width() || box->height() < kReadablePlot.height()
            || box->mapTo(range, QPoint(box->width(), 0)).x() > range->width())
            small.append(plot->objectName());
    std::printf("operating range|%s\nclient|%dx%d\nscroll|%d\nsmall plots|%s\n",
                qPrintable(RectText(range->frameGeometry())), range->width(), range->height(),
                range->findChild<QScrollArea*>() ? 1 : 0, qPrintable(small.join(u',')));

    // The losses window: its plots, legends under them, whole in the
    // contents' visible width and at least their smallest size; the
    // contents never scroll sideways.
    calc.openLosses();
    LossesWindow* losses = calc.lossesWindow();
    if (!losses || !QTest::qWaitForWindowExposed(losses))
        return 2;
    const auto* lossesScroller = losses->findChild<QScrollArea*>(QStringLiteral("ContentsScroller"));
    QStringList cut;
    for (const QChartView* plot : {losses->barsPlot(), losses->efficiencyPlot(), losses->temperaturesPlot()})
        if (plot->width() < kReadableLossPlot.width() || plot->height() < kReadableLossPlot.height()
            || plot->mapTo(lossesScroller->viewport(), QPoint(plot->width(), 0)).x() > lossesScroller->viewport()->width())
            cut.append(plot->objectName());
    std::printf("losses|%s\nlosses sideways|%d\nlosses small plots|%s\n", qPrintable(RectText(losses->frameGeometry())),
                lossesScroller->horizontalScrollBar()->maximum() > 0 ? 1 : 0, qPrintable(cut.join(u',')));
    losses->close();

    const auto help = [](QWidget& window) -> QString {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return QStringLiteral("not active");
        QTest::keyClick(&window, Qt::Key_F1);
        auto* dialog = window.findChild<HelpDialog*>(QString(), Qt::FindDirectChildrenOnly);
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return QStringLiteral("none");
        const QString frame = RectText(dialog->frameGeometry());
        dialog->close();
        return frame;
    };
    std::printf("help|%s\n", qPrintable(help(*range)));
    range->close();
    std::printf("calculator help|%s\n", qPrintable(help(calc)));
    return 0;
}

QRect ParseRect(const QString& text)
{
    // "17,331 1007x437" gives 17, 331, 1007 and 437. A text with another number of parts gives a
    // null rectangle, which then fails the caller's size comparisons.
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
    void fitContent_data();
    void fitContent();
    void onlyTheWindowEdgeCutsControls_data();
    void onlyTheWindowEdgeCutsControls();
    void enlargedWindowStaysOnScreen_data();
    void enlargedWindowStaysOnScreen();
    void otherWindowsStayOnScreen_data();
    void otherWindowsStayOnScreen();
};

void WindowFitTest::keptInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");

    // The frame's size is the same before and after in each row; only its position may change.
    // Past the right and bottom edges, 1024 - 300 = 724 and 768 - 200 = 568.
    const QRect area(0, 0, 1024, 768);
    QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << area << QRect(10, 20, 300, 200);
    QTest::newRow("touching every edge stays") << QRect(0, 0, 1024, 768) << area << QRect(0, 0, 1024, 768);
    QTest::newRow("past right and bottom") << QRect(900, 700, 300, 200) << area << QRect(724, 568, 300, 200);
    QTest::newRow("past left and top") << QRect(-5, -30, 300, 200) << area << QRect(0, 0, 300, 200);
    // An axis that cannot fit starts at the area's near edge, while the other is still moved: x
    // becomes 0, y 768 - 437 = 331.
    QTest::newRow("wider than the area") << QRect(500, 367, 1100, 437) << area << QRect(0, 331, 1100, 437);
    QTest::newRow("taller than the area") << QRect(500, 367, 300, 900) << area << QRect(500, 0, 300, 900);
    QTest::newRow("area below a top panel") << QRect(100, 0, 300, 200) << QRect(0, 28, 1024, 740)
                                            << QRect(100, 28, 300, 200);
    // Positions count from the whole desktop, so a frame left of this screen moves to x = 1920,
    // not 0, and y to 768 - 300 = 468.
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

void WindowFitTest::fitContent_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("scrolls");

    // The enlarged RQ4860 window's client area inside a 1-pixel border and
    // a 20-pixel title bar.
    const QSize client(1005, 416);
    QTest::newRow("fits with room to spare") << client << QRect(0, 0, 1920, 1080) << 1.0 << false;
    QTest::newRow("fits exactly") << client << QRect(0, 0, 1007, 437) << 1.0 << false;
    QTest::newRow("no screen") << client << QRect() << 1.0 << false;
    QTest::newRow("one pixel too wide") << client << QRect(0, 0, 1006, 437) << 1004.0 / 1005 << false;
    QTest::newRow("one pixel too tall") << client << QRect(0, 0, 1007, 436) << 415.0 / 416 << false;
    QTest::newRow("1366 x 768 at 150 %") << client << QRect(0, 0, 911, 512) << 909.0 / 1005 << false;
    QTest::newRow("height decides") << client << QRect(0, 0, 1920, 400) << 379.0 / 416 << false;
    QTest::newRow("just the smallest scale") << QSize(1000, 400) << QRect(0, 0, 752, 321) << 0.75 << false;
    QTest::newRow("below the smallest scale scrolls") << QSize(1000, 400) << QRect(0, 0, 751, 321) << 0.75 << true;
    QTest::newRow("1024 x 768 at 150 %") << client << QRect(0, 0, 683, 512) << 0.75 << true;
}

void WindowFitTest::fitContent()
{
    QFETCH(QSize, client);
    QFETCH(QRect, area);
    QFETCH(double, scale);
    QFETCH(bool, scrolls);
    const QMargins frame(1, 20, 1, 1);
    const ContentFit fit = FitContent(client, frame, area);
    QCOMPARE(fit.scale, scale);
    QCOMPARE(fit.scrolls, scrolls);
    if (!scrolls && !area.isEmpty()) {
        // The scaled client area, in whole pixels, fills the room and no more.
        const QSize room = area.size().shrunkBy(frame);
        const QSize scaled(ScaledDown(client.width(), scale), ScaledDown(client.height(), scale));
        QVERIFY(scaled.width() <= room.width() && scaled.height() <= room.height());
        QVERIFY(scale == 1 || scaled.width() == room.width() || scaled.height() == room.height());
    }
}

void WindowFitTest::onlyTheWindowEdgeCutsControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("height"); // outer, twips
    QTest::newRow("Main01 compact") << "Main01" << 2415;
    QTest::newRow("Main01 enlarged") << "Main01" << kExpandedHeight01;
    QTest::newRow("main02 compact") << "main02" << 2415;
    QTest::newRow("main02 enlarged") << "main02" << kExpandedHeight02;
}

// Where the window fits, each control shows as far as it lies inside the
// client area, as when the controls lay on the window itself: the picture
// box reaching past the designed client area is cut by the window's edge
// alone.
void WindowFitTest::onlyTheWindowEdgeCutsControls()
{
    QFETCH(QString, window);
    QFETCH(int, height);
    DesignVariables record;
    CalculatorWindow calc(LayoutOf(window), ProductOf(window), record);
    calc.SetOuterHeight(height);
    calc.SetOuterWidth(height == 2415 ? 2355 : kExpandedWidth);
    calc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calc));
    QCOMPARE(calc.contentScale(), 1.0);
    for (const ControlRow& c : LayoutOf(window).controls) {
        if (c.parent != Parent::Window || c.kind == ControlKind::Label)
            continue;
        auto* w = calc.findChild<QWidget*>(QString::fromUtf8(c.name));
        const QRect placed(w->mapTo(&calc, QPoint(0, 0)), w->size());
        const QRect shown = w->visibleRegion().boundingRect().translated(placed.topLeft());
        const QRect inside = calc.rect().intersected(placed);
        // Frame1 lies under List1, which covers all but its caption strip.
        if (c.kind == ControlKind::Frame)
            QVERIFY2(inside.contains(shown), c.name);
        else
            QVERIFY2(shown == inside || (shown.isEmpty() && inside.isEmpty()), c.name);
    }
}

void WindowFitTest::enlargedWindowStaysOnScreen_data()
{
    QTest::addColumn<QSize>("screen");  // device pixels
    QTest::addColumn<double>("scale");  // QT_SCALE_FACTOR
    QTest::addColumn<QString>("product");
    QTest::addColumn<QRect>("expected"); // frame after the first calculation
    QTest::addColumn<QString>("contents"); // their scale, and "scrolls" where they do

    // The enlarged frames are 1007 x 437 (Main01) and 1007 x 442 (main02) at
    // 500, 367; screens are given in device pixels, windows placed in
    // device-independent ones. A window larger than the screen's available
    // area is moved just far enough to stay on it and, where even that
    // leaves part of it off the screen, made as large as the area: its
    // contents scaled down to fit (the width decides), and below 75 % at
    // 75 % and scrolling.
    struct Case {
        int width, height;
        double scale;
        QRect main01, main02;
        const char* contents;
    };
    const Case cases[] = {
        {1024, 768, 1, {17, 331, 1007, 437}, {17, 326, 1007, 442}, "1.000"},
        {1024, 768, 1.5, {0, 170, 683, 342}, {0, 166, 683, 346}, "0.750 scrolls"},
        {1024, 768, 2, {0, 42, 512, 342}, {0, 38, 512, 346}, "0.750 scrolls"},
        {1366, 768, 1, {359, 331, 1007, 437}, {359, 326, 1007, 442}, "1.000"},
        {1366, 768, 1.5, {0, 117, 911, 395}, {0, 113, 911, 399}, "0.904"},
        {1366, 768, 2, {0, 42, 683, 342}, {0, 38, 683, 346}, "0.750 scrolls"},
        // Where the window fits, place and size are the usual ones.
        {1920, 1080, 1, {500, 367, 1007, 437}, {500, 367, 1007, 442}, "1.000"},
        {1920, 1080, 1.25, {500, 367, 1007, 437}, {500, 367, 1007, 442}, "1.000"},
        {1920, 1080, 1.5, {273, 283, 1007, 437}, {273, 278, 1007, 442}, "1.000"},
        {1920, 1080, 2, {0, 124, 960, 416}, {0, 119, 960, 421}, "0.953"},
    };
    for (const Case& c : cases) {
        for (const char* product : {"RQ4860", "RQ4870/RQ4871"}) {
            const bool first = std::strcmp(product, "RQ4860") == 0;
            QTest::addRow("%dx%d at %g %s", c.width, c.height, c.scale, product)
                << QSize(c.width, c.height) << c.scale << QString::fromLatin1(product)
                << (first ? c.main01 : c.main02) << QString::fromLatin1(c.contents);
        }
    }
}

void WindowFitTest::enlargedWindowStaysOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(QString, product);
    QFETCH(QRect, expected);
    QFETCH(QString, contents);

    const QMap<QString, QString> lines = ProbeOnScreen(product, screen, scale);
    QVERIFY(!lines.isEmpty());
    QMap<QString, QRect> rects;
    for (const char* key : {"area", "compact", "expanded"})
        rects.insert(QString::fromLatin1(key), ParseRect(lines.value(QString::fromLatin1(key))));

    const QRect area = rects.value(QStringLiteral("area"));
    const QSize logical(qRound(screen.width() / scale), qRound(screen.height() / scale));
    QCOMPARE(area.size(), logical);
    // The compact window opens centred and wholly on screen at its size.
    QCOMPARE(rects.value(QStringLiteral("compact")).size(), QSize(157, 161));
    QVERIFY(area.contains(rects.value(QStringLiteral("compact"))));
    QCOMPARE(rects.value(QStringLiteral("expanded")), expected);
    QVERIFY(area.contains(expected));
    const bool scrolls = lines.value(QStringLiteral("scroll")) == QLatin1String("1");
    QCOMPARE(lines.value(QStringLiteral("scale")) + (scrolls ? QStringLiteral(" scrolls") : QString()), contents);
    // Every result that the window shows at full size is on the screen, in
    // the window's visible part, and its text fits its label.
    QCOMPARE(lines.value(QStringLiteral("unreadable")), QString());
    QCOMPARE(lines.value(QStringLiteral("rule box seen")), QStringLiteral("1"));
}

void WindowFitTest::otherWindowsStayOnScreen_data()
{
    QTest::addColumn<QSize>("screen"); // device pixels
    QTest::addColumn<double>("scale"); // QT_SCALE_FACTOR
    QTest::addColumn<bool>("scrolls"); // the operating range window's contents
    // The operating range window opens at 1180 x 700 where that fits; its
    // contents scroll only where even their smallest layout does not: at
    // 1024 x 768 at 150 % the summary's two columns whole and a readable
    // plot beside them are wider than the screen.
    struct Case {
        int width, height;
        double scale;
        bool scrolls;
    };
    const Case cases[] = {
        {1024, 768, 1, false},    {1024, 768, 1.5, true},  {1024, 768, 2, true},
        {1366, 768, 1, false},    {1366, 768, 1.5, false},  {1366, 768, 2, true},
        {1920, 1080, 1, false},   {1920, 1080, 1.25, false}, {1920, 1080, 1.5, false},
        {1920, 1080, 2, false},
    };
    for (const Case& c : cases)
        QTest::addRow("%dx%d at %g", c.width, c.height, c.scale) << QSize(c.width, c.height) << c.scale << c.scrolls;
}

// The product selection, the operating range and losses windows and the
// help dialog open whole on the screen's available area; the operating
// range and losses windows' plots stay readable.
void WindowFitTest::otherWindowsStayOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(bool, scrolls);

    const QMap<QString, QString> lines = ProbeOnScreen(QStringLiteral("other windows"), screen, scale);
    QVERIFY(!lines.isEmpty());
    const QRect area = ParseRect(lines.value(QStringLiteral("area")));
    QCOMPARE(area.size(), QSize(qRound(screen.width() / scale), qRound(screen.height() / scale)));
    for (const char* window : {"product selection", "operating range", "losses", "help", "calculator help"}) {
        const QString text = lines.value(QString::fromLatin1(window));
        const QRect frame = ParseRect(text);
        QVERIFY2(frame.isValid() && area.contains(frame), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(window), text)));
    }
    // Its first size where the screen has room for it.
    const QRect range = ParseRect(lines.value(QStringLiteral("operating range")));
    const bool firstSize = lines.value(QStringLiteral("client")) == QLatin1String("1180x700");
    QVERIFY(firstSize || range.width() == area.width() || range.height() == area.height());
    if (area.width() >= 1280 && area.height() >= 720)
        QVERIFY(firstSize);
    QCOMPARE(lines.value(QStringLiteral("scroll")) == QLatin1String("1"), scrolls);
    QCOMPARE(lines.value(QStringLiteral("small plots")), QString());
    // The losses window's plots go under the parameters and the table where
    // the screen is too narrow for them side by side (1024 x 768 at 150 %
    // and 200 % among others): never sideways.
    QCOMPARE(lines.value(QStringLiteral("losses sideways")), QStringLiteral("0"));
    QCOMPARE(lines.value(QStringLiteral("losses small plots")), QString());
}

int main(int argc, char** argv)
{
    if (argc == 3 && test::IsProbe(argc, argv)) {
        QApplication app(argc, argv);
        if (std::strcmp(argv[2], "other windows") == 0)
            return ProbeOtherWindows();
        return Probe(argv[2]);
    }
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_fit_test.moc"
