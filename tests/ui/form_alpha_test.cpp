/*
 * Checks how SetFormAlpha turns its arguments into a colour key, an alpha and flags, and what then
 * becomes of the window. The tests look from two sides: an observer logs the attribute calls below
 * SetFormAlpha, and the widget is asked for its opacity, mask and extended style. The observer and
 * Qt's message handler are shared by the whole process, so small guard objects install them for
 * one test and take them out again.
 */
#include "platform/form_alpha.h"
#include "platform/layered_windows.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <vector>

using namespace ledbuck::ui;

namespace {

// A window whose left half is exactly black and whose right half is almost
// black: only the first may be keyed out.
class TwoToneWindow : public QWidget {
public:
    TwoToneWindow() { setFixedSize(40, 20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(0, 0, 20, 20, QColor(0, 0, 0));
        // One step of red away from black, so a key that matched with any tolerance would hide
        // this half too.
        p.fillRect(20, 0, 20, 20, QColor(1, 0, 0));
    }
};

// Every successful attribute call, in order.
struct CallLog {
    CallLog()
    {
        // The lambda keeps a pointer to this log, so the log must stay where it was built for as
        // long as the observer is installed.
        SetLayeredAttributesObserver([this](WindowHandle h, const LayeredAttributes& a) { calls.push_back({h, a}); });
    }
    // A failing QCOMPARE or QVERIFY returns from the test early. The destructor still takes the
    // observer out, before calls is destroyed.
    ~CallLog() { SetLayeredAttributesObserver({}); }
    std::vector<std::pair<WindowHandle, LayeredAttributes>> calls;
};

// Counts the line of platforms without window opacity (offscreen is one)
// while it lives; every other message goes on as before.
struct NoOpacityLines {
    // qInstallMessageHandler returns the handler it replaces. Count forwards to that one, and the
    // destructor puts it back.
    NoOpacityLines() { passOn = qInstallMessageHandler(Count); }
    ~NoOpacityLines() { qInstallMessageHandler(passOn); }
    static void Count(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text.contains(QLatin1String("does not support setting window opacity")))
            ++count;
        else
            passOn(type, context, text);
    }
    // Qt takes a plain function pointer as handler, which cannot carry an object, hence static
    // members.
    static inline QtMessageHandler passOn = nullptr;
    static inline int count = 0;
};

constexpr std::int32_t WS_EX_TOOLWINDOW = 0x80;
constexpr std::int32_t WS_EX_TOPMOST = 0x8;

} // namespace

class FormAlphaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decisionTable_data();
    void decisionTable();
    void outOfRangeAlphaRaisesBeforeAnyPlatformCall_data();
    void outOfRangeAlphaRaisesBeforeAnyPlatformCall();
    void manyCallsKeepTheOtherStyleBits();
    void colourKeyHidesOnlyExactlyThatColour();
    void alphaZeroLeavesTheWindowShownInPlace();
    void attributesNeedALayeredWindow();
    void fadeSaysNoOpacityAtMostOnce();
};

// decisionTable runs once for each row. QFETCH finds a column by name and type, so both must agree
// with the declarations here.
void FormAlphaTest::decisionTable_data()
{
    QTest::addColumn<int>("translucent");
    QTest::addColumn<int>("customColour");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("key");
    QTest::addColumn<int>("appliedAlpha");
    QTest::addColumn<uint>("flags");

    // With a custom colour the key is passed through unchanged, but the flags leave out
    // LWA_COLORKEY, so it keys nothing.
    QTest::newRow("translucent custom: alpha only") << 1 << 1 << 100 << 0x00FF00FFu << 0x00FF00FFu << 100 << LWA_ALPHA;
    QTest::newRow("translucent, any non-zero: black key") << -1 << 0 << 200 << 0x00123456u << 0u << 200
                                                          << (LWA_COLORKEY | LWA_ALPHA);
    // When translucent is 0 the alpha is not looked at: 999 raises nothing and 255 is applied.
    QTest::newRow("opaque despite out-of-range alpha") << 0 << 0 << 999 << 0x00FFFFFFu << 0u << 255
                                                       << (LWA_COLORKEY | LWA_ALPHA);
    QTest::newRow("opaque with custom colour: black key still") << 0 << 7 << -5 << 0x00FFFFFFu << 0u << 255
                                                                << (LWA_COLORKEY | LWA_ALPHA);
    QTest::newRow("alpha bounds 0") << 1 << 0 << 0 << 0u << 0u << 0 << (LWA_COLORKEY | LWA_ALPHA);
    QTest::newRow("alpha bounds 255") << 1 << 1 << 255 << 0u << 0u << 255 << LWA_ALPHA;
}

void FormAlphaTest::decisionTable()
{
    QFETCH(int, translucent);
    QFETCH(int, customColour);
    QFETCH(int, alpha);
    QFETCH(uint, colour);
    QFETCH(uint, key);
    QFETCH(int, appliedAlpha);
    QFETCH(uint, flags);

    QWidget w;
    CallLog log;
    SetFormAlpha(w, static_cast<std::int16_t>(translucent), static_cast<std::int16_t>(customColour),
                 static_cast<std::int16_t>(alpha), colour);
    const WindowHandle h = WindowHandleOf(w);
    // Must come before calls[0] is read: on an empty log the test ends here.
    QCOMPARE(log.calls.size(), std::size_t(1));
    QCOMPARE(log.calls[0].first, h);
    QCOMPARE(log.calls[0].second.colourKey, key);
    QCOMPARE(int(log.calls[0].second.alpha), appliedAlpha);
    QCOMPARE(log.calls[0].second.flags, flags);
    QVERIFY(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_LAYERED);
    QCOMPARE(w.windowOpacity(), appliedAlpha / 255.0);
}

void FormAlphaTest::outOfRangeAlphaRaisesBeforeAnyPlatformCall_data()
{
    QTest::addColumn<int>("customColour");
    QTest::addColumn<int>("alpha");
    // 256 and -1 lie just outside the 0 to 255 that fits the alpha byte.
    QTest::newRow("256") << 0 << 256;
    QTest::newRow("-1") << 0 << -1;
    QTest::newRow("custom 256") << 1 << 256;
    QTest::newRow("most negative") << 1 << -32768;
}

void FormAlphaTest::outOfRangeAlphaRaisesBeforeAnyPlatformCall()
{
    QFETCH(int, customColour);
    QFETCH(int, alpha);
    QWidget w;
    const WindowHandle h = WindowHandleOf(w);
    // Set without WS_EX_LAYERED, so the comparison below would also notice a layered bit added
    // before the exception.
    SetWindowLongA(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    CallLog log;
    QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                             SetFormAlpha(w, 1, static_cast<std::int16_t>(customColour),
                                          static_cast<std::int16_t>(alpha), 0));
    QVERIFY(log.calls.empty());
    QCOMPARE(GetWindowLongA(h, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
    QVERIFY(!CurrentLayeredAttributes(h));
}

// The splash makes 1,278 calls in a run.
void FormAlphaTest::manyCallsKeepTheOtherStyleBits()
{
    QWidget w;
    w.show();
    const WindowHandle h = WindowHandleOf(w);
    SetWindowLongA(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    CallLog log;
    for (int i = 0; i < 1278; ++i) {
        // 1278 is 4 * 256 + 254: four full rounds of 0 to 255, then 0 to 253.
        const auto alpha = static_cast<std::int16_t>(i % 256);
        SetFormAlpha(w, 1, 0, alpha, 0);
        QCOMPARE(GetWindowLongA(h, GWL_EXSTYLE), WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED);
        QCOMPARE(w.windowOpacity(), alpha / 255.0);
    }
    QCOMPARE(log.calls.size(), std::size_t(1278));
}

void FormAlphaTest::colourKeyHidesOnlyExactlyThatColour()
{
    TwoToneWindow w;
    w.show();
    SetFormAlpha(w, 1, 0, 128, 0); // black is the key
    const QRegion visible = w.mask();
    // QWidget::mask() is also empty when no mask is set, so this shows that keying really produced
    // one.
    QVERIFY(!visible.isEmpty());
    QVERIFY(!visible.contains(QPoint(5, 5)));
    QVERIFY(visible.contains(QPoint(25, 5)));

    SetFormAlpha(w, 1, 1, 128, 0); // custom colour: alpha only, nothing keyed
    QVERIFY(w.mask().isEmpty());

    SetFormAlpha(w, 0, 1, 0, 0x00FFFFFF); // opaque, black keyed whatever customColour says
    QVERIFY(!w.mask().contains(QPoint(5, 5)));
    // The alpha argument was 0, yet the opaque case applies 255, which is opacity 1.0.
    QCOMPARE(w.windowOpacity(), 1.0);
}

void FormAlphaTest::alphaZeroLeavesTheWindowShownInPlace()
{
    QWidget w;
    w.setGeometry(50, 60, 100, 80);
    w.show();
    const QRect before = w.geometry();
    SetFormAlpha(w, 1, 0, 0, 0);
    QVERIFY(w.isVisible());
    QCOMPARE(w.geometry(), before);
    QCOMPARE(w.windowOpacity(), 0.0);
}

void FormAlphaTest::attributesNeedALayeredWindow()
{
    QWidget w;
    const WindowHandle h = WindowHandleOf(w);
    // The new window lacks WS_EX_LAYERED, so the call returns 0, its failure value.
    QCOMPARE(SetLayeredWindowAttributes(h, 0, 10, LWA_ALPHA), 0);
    QCOMPARE(SetLayeredWindowAttributes(0xDEAD0, 0, 10, LWA_ALPHA), 0);
    // Succeeds on the window that has just refused, with no style set by the caller in between.
    QVERIFY(SetLayeredAlpha(h, 0, 10, false));
    // Dropping the style makes the window plain again.
    SetWindowLongA(h, GWL_EXSTYLE, 0);
    // The alpha of 10 goes with the style: opacity returns from 10/255 to 1.0.
    QCOMPARE(w.windowOpacity(), 1.0);
    QVERIFY(!CurrentLayeredAttributes(h));
}

// A splash-like run: created transparent, then faded in and out. The
// offscreen platform would say it cannot set the opacity at every step.
void FormAlphaTest::fadeSaysNoOpacityAtMostOnce()
{
    // The count is static and the constructor does not reset it.
    NoOpacityLines::count = 0;
    // Installed before the first SetFormAlpha, so that a message from that call is counted too.
    const NoOpacityLines lines;
    QWidget w;
    SetFormAlpha(w, 1, 0, 0, 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int alpha = 0; alpha <= 255; ++alpha)
        SetFormAlpha(w, 1, 0, static_cast<std::int16_t>(alpha), 0);
    for (int alpha = 255; alpha >= 0; --alpha)
        SetFormAlpha(w, 1, 0, static_cast<std::int16_t>(alpha), 0);
    QCOMPARE(w.windowOpacity(), 0.0);
    // At most one, not exactly one, because a platform that can set opacity prints none.
    QVERIFY2(NoOpacityLines::count <= 1, qPrintable(QString::number(NoOpacityLines::count)));
}

// Supplies the main function with the QApplication that widgets need, and runs the private slots.
QTEST_MAIN(FormAlphaTest)
#include "form_alpha_test.moc"
