// The whole program on a real X display with a window manager (run through
// tests/e2e/with-xvfb): start-up, splash, product selection, a design typed
// and calculated, the results read back from the widgets.
#include "program.h"
#include "records/record_list.h"
#include "platform/twips.h"

#include "calculator_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace ledbuck;
using namespace ledbuck::ui;

class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpToResults();
    void closeRequestUnderTheMessageBoxEndsTheProgram();
};

void EndToEndTest::startUpToResults()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs a real X display");
    Program program;
    program.StartUp();
    SplashWindow* splash = program.start_logo();
    QVERIFY(splash && splash->isVisible());
    QCOMPARE(splash->windowOpacity(), 1.0);

    // Timer1 as the program has it: 3 s from the splash's creation.
    ProductSelectWindow& select = program.product_select();
    QTRY_VERIFY_WITH_TIMEOUT(select.isVisible(), 10000);
    QVERIFY(!splash->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&select));
    QApplication::setActiveWindow(&select);
    QVERIFY(QTest::qWaitForWindowActive(&select));

    QTest::keyClicks(select.combo(), QStringLiteral("RQ4860"));
    QTest::mouseClick(select.continueButton(), Qt::LeftButton);
    CalculatorWindow* calc = program.existingCalculator("Main01");
    QVERIFY(calc);
    int ended = 0;
    calc->setCloseHandler([&ended] { ++ended; });
    QVERIFY(QTest::qWaitForWindowExposed(calc));
    // The window manager's real frame replaces the estimate.
    QTRY_VERIFY(!calc->windowHandle()->frameMargins().isNull()
                && calc->outerFrame() == calc->windowHandle()->frameMargins());
    // The frame as the window manager draws it: QWidget's own copy of the
    // frame can lag behind when the window manager re-frames a window.
    QTRY_COMPARE(calc->windowHandle()->frameGeometry().size(), QSize(TwipsToPixels(2355), TwipsToPixels(2415)));

    const examples::WorkedExample& worked = examples::kOffTimeDecides;
    TypeTexts(*calc, Texts(worked));
    QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    // Everything but the times, which come from the real clock.
    const auto caption = [calc](ResultLabel label) {
        const std::string_view name = ResultLabelName(label);
        return calc->findChild<QLabel*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))->text();
    };
    for (int i = 0; i < kResultLabelCount; ++i) {
        const auto label = static_cast<ResultLabel>(i);
        if (label != ResultLabel::Label15)
            QCOMPARE(caption(label), QString::fromUtf8(worked.captions[static_cast<std::size_t>(i)]));
    }
    QCOMPARE(calc->recordLines().size(), 10);
    for (int i = 1; i < 10; ++i)
        QCOMPARE(calc->recordLines().at(i), QString::fromUtf8(worked.record[static_cast<std::size_t>(i)]));
    QTRY_COMPARE(calc->windowHandle()->frameGeometry(),
                 QRect(TwipsToPixels(7500), TwipsToPixels(5500), TwipsToPixels(15100), TwipsToPixels(6550)));
    QVERIFY(calc->findChild<QLabel*>("Label4")->isVisible());

    calc->close();
    QCOMPARE(ended, 1);
}

namespace {

// What a window manager's close box sends, from another X client as a
// window manager is one.
bool SendDeleteWindow(quintptr window)
{
    return QProcess::execute(QStringLiteral(LEDBUCK_CLOSE_WINDOW), {QString::number(window)}) == 0;
}

QMessageBox* OpenMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace

// Qt holds back close requests to a window under a modal box; closing a
// calculator window must end the program all the same.
void EndToEndTest::closeRequestUnderTheMessageBoxEndsTheProgram()
{
    Program program;
    CalculatorWindow& calc = program.calculator(Main02());
    bool boxOpen = false;
    int ended = 0;
    calc.setCloseHandler([&] {
        ++ended;
        boxOpen = OpenMessageBox() != nullptr;
        if (QWidget* box = OpenMessageBox())
            box->close(); // the real handler ends the program instead
    });
    calc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calc));
    SetTexts(calc, {"150", "12", "1"});

    bool sent = false;
    QTimer::singleShot(500, &calc, [&] {
        // The box keeps the user's typing from the window underneath.
        QTest::keyClicks(calc.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("9"));
        sent = SendDeleteWindow(calc.winId());
    });
    QTimer::singleShot(8000, &calc, [] { // never hang the test
        if (QWidget* box = OpenMessageBox())
            box->close();
    });
    calc.calculate(); // returns when the message box closes
    QVERIFY2(sent, "tools/close-window failed");
    QCOMPARE(ended, 1);
    QVERIFY(boxOpen);
    QVERIFY(!OpenMessageBox());
    QCOMPARE(calc.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("150"));
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
