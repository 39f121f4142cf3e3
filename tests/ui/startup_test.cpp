/*
 * Drives the start of the program through real windows: the splash fading in and out, the product
 * selection after it, and the calculator window that the chosen name opens. Each test but the
 * plain alpha calculation builds its own Program, acts on its windows with calls or simulated
 * input and then asks which windows exist or show. Fades are checked through the
 * layered-attributes observer, which reports every alpha as it is applied. That observer and the
 * application icon outlive a single Program, so tests that set them must clear them.
 */
#include "platform/layered_windows.h"
#include "products.h"
#include "program.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

struct AlphaStep {
    int alpha;
    bool visible;
};

// Alphas applied to one window, and whether it was visible at the time.
struct AlphaLog {
    explicit AlphaLog(WindowHandle window)
    {
        // The observer keeps a pointer to this object, so a log must stay where it was built; the
        // destructor installs an empty observer before the pointer goes stale.
        SetLayeredAttributesObserver([this, window](WindowHandle h, const LayeredAttributes& a) {
            if (h != window)
                return;
            // A failure here returns from the lambda only: the test is marked failed and that step
            // is missing from the log, but the fade runs on.
            QVERIFY(a.flags == (LWA_COLORKEY | LWA_ALPHA) && a.colourKey == 0);
            // Visibility is read during the call, since afterwards only the window's final state
            // could be seen.
            steps.push_back({a.alpha, WindowFromHandle(h)->isVisible()});
        });
    }
    ~AlphaLog() { SetLayeredAttributesObserver({}); }
    std::vector<AlphaStep> steps;
};

// Takes the half-open range from..to. Indexing is unchecked, so callers must first make sure that
// `to` is within the log.
std::vector<int> Alphas(const std::vector<AlphaStep>& steps, std::size_t from, std::size_t to)
{
    std::vector<int> out;
    for (std::size_t i = from; i < to; ++i)
        out.push_back(steps[i].alpha);
    return out;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Tests close and hide their windows while later ones still need the application, so closing
    // the last window must not quit it.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void fadeInAlphaSequence();
    void splashFadesInWaitsFadesOutAndHandsOver();
    void splashClosedBeforeItsTimerEndsWithoutSelection();
    void iconIsReadOnceTheSplashIsUp();
    void selectionOpensExactlyMatchingProduct_data();
    void selectionOpensExactlyMatchingProduct();
    void onlyTheTextAtTheClickCounts();
    void enterInTheComboDoesNotContinue();
    void closingTheSelectionEndsTheProgram();
};

void StartupTest::fadeInAlphaSequence()
{
    // The expected counts are those of i / 4 rounded to nearest, ties to even. Steps 2 (0.5) and
    // 10 (2.5) both round down to 0 and 2, step 6 (1.5) rounds up to 2, so even alphas get five
    // steps and odd ones three. The total is 3 + 127 * 3 + 127 * 5 + 2 = 1,021.
    std::vector<int> counts(256, 0);
    for (int i = 0; i < SplashWindow::kFadeInSteps; ++i)
        ++counts[static_cast<std::size_t>(SplashWindow::FadeInAlpha(i))];
    QCOMPARE(counts[0], 3);
    QCOMPARE(counts[255], 2);
    for (int a = 1; a < 255; ++a)
        QCOMPARE(counts[static_cast<std::size_t>(a)], a % 2 ? 3 : 5);
    const std::vector<int> start = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4};
    for (std::size_t i = 0; i < start.size(); ++i)
        QCOMPARE(int(SplashWindow::FadeInAlpha(static_cast<int>(i))), start[i]);
}

void StartupTest::splashFadesInWaitsFadesOutAndHandsOver()
{
    Program program;
    SplashWindow* splash = program.start_logo();
    QVERIFY(splash->timer1().isActive());
    QCOMPARE(splash->timer1().interval(), 3000);
    QCOMPARE(splash->size(), QSize(TwipsToPixels(885), TwipsToPixels(1155)));
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);

    // Must exist before StartUp, or the first, hidden step would be missed. Declared after the
    // Program, it is also destroyed first.
    AlphaLog log(WindowHandleOf(*splash));
    program.StartUp();

    // Made transparent while hidden, then 1,021 fade-in steps, all before
    // StartUp returned.
    QCOMPARE(log.steps.size(), std::size_t(1 + SplashWindow::kFadeInSteps));
    QCOMPARE(log.steps[0].alpha, 0);
    QVERIFY(!log.steps[0].visible);
    for (std::size_t i = 1; i < log.steps.size(); ++i) {
        // Entry 0 is the step made while hidden, so entry i belongs to fade-in step i - 1: entry
        // 15 holds FadeInAlpha(14), which is 4.
        QVERIFY(log.steps[i].visible);
        QCOMPARE(log.steps[i].alpha, int(SplashWindow::FadeInAlpha(static_cast<int>(i - 1))));
    }
    QCOMPARE(splash->windowOpacity(), 1.0);

    // The timer's interval shortened so the test need not wait 3 s.
    splash->timer1().setInterval(20);
    QTRY_VERIFY(program.product_select().isVisible());
    // The fade-out begins at index 1,022. Its 256 alphas, 255 down to 0, bring the log to 1,278
    // entries.
    const std::size_t fadeOutStart = 1 + SplashWindow::kFadeInSteps;
    QCOMPARE(log.steps.size(), fadeOutStart + SplashWindow::kFadeOutSteps);
    std::vector<int> expected;
    for (int a = 255; a >= 0; --a)
        expected.push_back(a);
    QCOMPARE(Alphas(log.steps, fadeOutStart, log.steps.size()), expected);

    // Handed over fully transparent and hidden; the timer handled once.
    QVERIFY(!splash->isVisible());
    QCOMPARE(splash->windowOpacity(), 0.0);
    QVERIFY(!splash->timer1().isActive());
    // Five of the shortened intervals: a timer still running would have added steps by now.
    QTest::qWait(100);
    QCOMPARE(log.steps.size(), fadeOutStart + SplashWindow::kFadeOutSteps);

    QComboBox* combo = program.product_select().combo();
    // Every product of the registry, in its order.
    QCOMPARE(static_cast<std::size_t>(combo->count()), ProductWindows().size());
    for (std::size_t i = 0; i < ProductWindows().size(); ++i)
        QCOMPARE(combo->itemText(static_cast<int>(i)).toStdString(), std::string(ProductWindows()[i].product));
    QCOMPARE(combo->itemText(0), QStringLiteral("RQ4860"));
    QCOMPARE(combo->itemText(1), QStringLiteral("RQ4870/RQ4871"));
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(program.product_select().windowTitle(), QStringLiteral("Porduct Select V01"));
}

void StartupTest::splashClosedBeforeItsTimerEndsWithoutSelection()
{
    Program program;
    program.StartUp();
    // The quit itself is switched off in initTestCase, so the test checks what Qt bases it on:
    // this attribute, and below, that no window is visible.
    QVERIFY(program.start_logo()->testAttribute(Qt::WA_QuitOnClose));
    program.start_logo()->close();
    // Polled with events processed in between, so the pointer may be cleared after close() has
    // returned.
    QTRY_VERIFY(program.start_logo() == nullptr);
    // No window is left showing, so Qt ends the program.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QTest::qWait(50);
    QVERIFY(!program.existingCalculator("Main01") && !program.existingCalculator("main02"));
    // Not asked through product_select(), which hands out a window even on a Program that was
    // never started, as later tests rely on.
    QVERIFY(!program.hasProductSelect());
}

// The splash shows no icon, so decoding every size of it waits until the
// splash has faded in; the windows after it get all sizes.
void StartupTest::iconIsReadOnceTheSplashIsUp()
{
    // The icon belongs to the application, so one left by an earlier test's StartUp would look as
    // if it had been read during this fade-in.
    QApplication::setWindowIcon(QIcon());
    Program program;
    bool iconDuringFadeIn = false;
    SetLayeredAttributesObserver([&](WindowHandle, const LayeredAttributes&) {
        iconDuringFadeIn = iconDuringFadeIn || !QApplication::windowIcon().isNull();
    });
    program.StartUp();
    // The observer refers to a local variable and must be gone before the test returns.
    SetLayeredAttributesObserver({});
    QVERIFY(!iconDuringFadeIn);
    QList<QSize> sizes;
    for (int size : {LEDBUCK_ICON_SIZES})
        sizes.append(QSize(size, size));
    QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
    for (const QSize& size : sizes)
        QCOMPARE(QApplication::windowIcon().pixmap(size).size(), size);
    QCOMPARE(program.product_select().windowIcon().availableSizes(), sizes);
}

void StartupTest::selectionOpensExactlyMatchingProduct_data()
{
    // A `picked` of 0 or more is an index in the combo and makes the test ignore `typed`; -1 means
    // type the text, which may be empty.
    QTest::addColumn<QString>("typed"); // empty: pick the item below
    QTest::addColumn<int>("picked");
    QTest::addColumn<QString>("opened"); // empty: nothing opens

    QTest::newRow("typed RQ4860") << "RQ4860" << -1 << "Main01";
    QTest::newRow("typed RQ4870/RQ4871") << "RQ4870/RQ4871" << -1 << "main02";
    QTest::newRow("picked RQ4860") << "" << 0 << "Main01";
    QTest::newRow("picked RQ4870/RQ4871") << "" << 1 << "main02";
    QTest::newRow("wrong case") << "rq4860" << -1 << "";
    QTest::newRow("leading space") << " RQ4860" << -1 << "";
    QTest::newRow("trailing space") << "RQ4860 " << -1 << "";
    QTest::newRow("part of a name") << "RQ4870" << -1 << "";
    QTest::newRow("empty") << "" << -1 << "";
}

void StartupTest::selectionOpensExactlyMatchingProduct()
{
    QFETCH(QString, typed);
    QFETCH(int, picked);
    QFETCH(QString, opened);

    Program program;
    ProductSelectWindow& select = program.product_select();
    select.show();
    if (picked >= 0)
        select.combo()->setCurrentIndex(picked);
    else
        QTest::keyClicks(select.combo(), typed);
    QTest::mouseClick(select.continueButton(), Qt::LeftButton);

    if (opened.isEmpty()) {
        QVERIFY(select.isVisible());
        // The text must stay as typed: completing "RQ4870" to "RQ4870/RQ4871" would turn a
        // mismatch into a match.
        QCOMPARE(select.combo()->currentText(), typed);
        QVERIFY(!program.existingCalculator("Main01") && !program.existingCalculator("main02"));
        return;
    }
    QVERIFY(!select.isVisible());
    CalculatorWindow* calc = program.existingCalculator(opened.toStdString());
    QVERIFY(calc);
    QVERIFY(calc->isVisible());
    QCOMPARE(calc->frameGeometry().size(), QSize(TwipsToPixels(2355), TwipsToPixels(2415)));
}

void StartupTest::onlyTheTextAtTheClickCounts()
{
    Program program;
    ProductSelectWindow& select = program.product_select();
    select.show();
    select.combo()->setCurrentIndex(0);
    select.combo()->setCurrentIndex(1);
    // Changes the text but leaves the current index at 1, so a selection that went by index would
    // open main02.
    select.combo()->setEditText(QStringLiteral("RQ4860"));
    QTest::mouseClick(select.continueButton(), Qt::LeftButton);
    QVERIFY(program.existingCalculator("Main01"));
    QVERIFY(!program.existingCalculator("main02"));
}

void StartupTest::enterInTheComboDoesNotContinue()
{
    Program program;
    ProductSelectWindow& select = program.product_select();
    select.show();
    // Qt reports no focus widget until a window of the application is active, so activation has to
    // come before the focus check.
    QApplication::setActiveWindow(&select);
    QVERIFY(QTest::qWaitForWindowActive(&select));
    QCOMPARE(QApplication::focusWidget(), select.combo());
    QTest::keyClicks(select.combo(), QStringLiteral("RQ4860"));
    QTest::keyClick(select.combo(), Qt::Key_Return);
    QVERIFY(select.isVisible());
    QVERIFY(!program.existingCalculator("Main01"));
    // Return in an editable combo can insert the text as a new item; the list must still mirror
    // the registry.
    QCOMPARE(static_cast<std::size_t>(select.combo()->count()), ProductWindows().size());
}

void StartupTest::closingTheSelectionEndsTheProgram()
{
    Program program;
    ProductSelectWindow& select = program.product_select();
    int ended = 0;
    // Counts calls instead of setting a flag, so a handler run twice for one close fails too.
    select.setCloseHandler([&ended] { ++ended; });
    select.show();
    select.close();
    QCOMPARE(ended, 1);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
