// The keyboard in every window: Enter on a focused button, Enter in a text
// box, the focus after a text that is not a number, the picture box's focus
// frame and what a text box shows once it has lost the focus.
#include "windows/calculator_window.h"
#include "calculator_windows.h"
#include "windows/product_select_window.h"
#include "records/record_list.h"
#include "windows/schematic_picture.h"
#include "windows/window_accessibility.h"

#include "../fake_clock.h"
#include "../worked_examples.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// The calculator window, also active.
struct Calculator : CalculatorFixture {
    explicit Calculator(const QString& name)
        : CalculatorFixture(name)
    {
        QApplication::setActiveWindow(window.get());
    }

    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    void type(const QStringList& texts) const { SetTexts(*window, texts); }
    QStringList records() const { return window->recordLines(); }
};

void PressEnter(QWidget* target, bool keypad)
{
    if (keypad)
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::keyClick(target, Qt::Key_Return);
}

} // namespace

class KeyboardFocusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void enterClicksTheFocusedCalculatorButton_data();
    void enterClicksTheFocusedCalculatorButton();
    void enterClicksContinue_data();
    void enterClicksContinue();
    void enterOnlyOncePerPress();
    void enterInATextBoxDoesNothing_data();
    void enterInATextBoxDoesNothing();
    void enterClosesTheMessageBox();
    void focusGoesToTheBoxToLookAt_data();
    void focusGoesToTheBoxToLookAt();
    void focusedControlShowsIt_data();
    void focusedControlShowsIt();
    void enterPressesAButtonMadeLater();
    void pictureDrawsAFocusFrame_data();
    void pictureDrawsAFocusFrame();
    void textBoxShowsItsStartAfterLosingTheFocus_data();
    void textBoxShowsItsStartAfterLosingTheFocus();
};

void KeyboardFocusTest::enterClicksTheFocusedCalculatorButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("keypad");

    for (const char* window : {"Main01", "main02"})
        for (const char* button : {"Command1", "Command2", "Command3"})
            for (bool keypad : {false, true})
                QTest::addRow("%s %s %s", window, button, keypad ? "keypad Enter" : "Enter")
                    << window << button << keypad;
}

void KeyboardFocusTest::enterClicksTheFocusedCalculatorButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(bool, keypad);

    Calculator c(window);
    c.type(Texts(examples::kTypical));
    c.window->calculate(); // ten records to clear
    auto* target = c.child<QPushButton>(button);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    PressEnter(target, keypad);

    // Calculate adds a record, Clear empties the boxes, Clear records the list.
    QCOMPARE(c.records().size(), button == "Command1" ? 20 : button == "Command3" ? 0 : 10);
    QCOMPARE(c.text(1)->text(), button == "Command2" ? QString() : QStringLiteral("24"));
}

void KeyboardFocusTest::enterClicksContinue_data()
{
    QTest::addColumn<bool>("keypad");
    QTest::newRow("Enter") << false;
    QTest::newRow("keypad Enter") << true;
}

void KeyboardFocusTest::enterClicksContinue()
{
    QFETCH(bool, keypad);
    DesignVariables record;
    std::unique_ptr<CalculatorWindow> opened;
    ProductSelectWindow select([&](const ProductWindow& p) -> CalculatorWindow& {
        opened = std::make_unique<CalculatorWindow>(LayoutOf(p), p, record);
        return *opened;
    });
    select.load();
    select.show();
    QApplication::setActiveWindow(&select);
    select.combo()->setEditText(QStringLiteral("RQ4860"));
    select.continueButton()->setFocus(Qt::TabFocusReason);
    PressEnter(select.continueButton(), keypad);
    QVERIFY(opened && opened->isVisible());
    QVERIFY(!select.isVisible());
}

// A held Enter repeats its key press; the button is clicked for the first
// one only, so no stream of calculations or message boxes follows.
void KeyboardFocusTest::enterOnlyOncePerPress()
{
    Calculator c("Main01");
    c.type({"150", "12", "1", ""});
    auto* calculate = c.child<QPushButton>(QStringLiteral("Command1"));
    calculate->setFocus(Qt::TabFocusReason);
    QTest::keyPress(calculate, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(calculate, &repeat);
    }
    QTest::keyRelease(calculate, Qt::Key_Return);
    QCOMPARE(c.messages.size(), 1);
}

void KeyboardFocusTest::enterInATextBoxDoesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("box");
    // The row name is put together here, not by addRow's "%s": g++-12 at -O3
    // takes the unrolled loop's window for a null pointer (-Wformat-overflow).
    for (const QByteArray& window : {QByteArrayLiteral("Main01"), QByteArrayLiteral("main02")})
        for (int box = 1; box <= 4; ++box)
            QTest::newRow(window + " Text" + QByteArray::number(box)) << QString::fromLatin1(window) << box;
}

void KeyboardFocusTest::enterInATextBoxDoesNothing()
{
    QFETCH(QString, window);
    QFETCH(int, box);
    Calculator c(window);
    c.type(Texts(examples::kTypical));
    c.text(box)->setFocus(Qt::TabFocusReason);
    PressEnter(c.text(box), false);
    PressEnter(c.text(box), true);
    QVERIFY(c.records().isEmpty());
    QVERIFY(c.messages.isEmpty());
    QCOMPARE(c.text(box)->text(), Texts(examples::kTypical).at(box - 1));
}

// The real message box: Enter on its focused OK closes it.
void KeyboardFocusTest::enterClosesTheMessageBox()
{
    Calculator c("main02");
    c.window->setMessagePresenter([](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ledbuck"), text, QMessageBox::Ok, parent);
        box.exec();
    });
    c.type({"150", "12", "1", ""});
    bool sent = false;
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        auto* ok = box ? box->findChild<QPushButton*>() : nullptr;
        if (ok && ok->isVisible()) {
            press.stop();
            sent = true;
            ok->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ok, Qt::Key_Return);
        }
    });
    press.start();
    QTimer::singleShot(5000, [] { // never hang the test
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    c.window->calculate(); // returns when the box closes
    QVERIFY(sent);
}

void KeyboardFocusTest::focusGoesToTheBoxToLookAt_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("box"); // 0: the focus stays on Calculate
    QTest::addColumn<bool>("message"); // whether a rule message is shown

    QTest::newRow("Main01 Text1 empty") << "Main01" << QStringList{"", "12", "0.35", ""} << 1 << false;
    QTest::newRow("main02 Text1 letters") << "main02" << QStringList{"abc", "12", "0.35", ""} << 1 << false;
    QTest::newRow("Main01 Text2 decimal comma") << "Main01" << QStringList{"24", "1,2", "0.35", ""} << 2 << false;
    QTest::newRow("main02 Text2 before Text3") << "main02" << QStringList{"24", "x", "y", ""} << 2 << false;
    QTest::newRow("Main01 Text3 blanks") << "Main01" << QStringList{"24", "12", "   ", ""} << 3 << false;
    QTest::newRow("main02 Text3 beyond a double") << "main02" << QStringList{"24", "12", "1e999", ""} << 3 << false;
    QTest::newRow("Main01 Text4 letters") << "Main01" << QStringList{"24", "12", "0.35", "abc"} << 4 << false;
    QTest::newRow("main02 Text4 one blank") << "main02" << QStringList{"24", "12", "0.35", " "} << 4 << false;
    // A broken rule is reported first, by its message; then the focus goes
    // to the box whose value broke it.
    QTest::newRow("Main01 input voltage before Text4")
        << "Main01" << QStringList{"150", "12", "1", "abc"} << 1 << true;
    QTest::newRow("main02 not step-down") << "main02" << QStringList{"12", "11.75", "1", ""} << 2 << true;
    QTest::newRow("Main01 dimming too high") << "Main01" << QStringList{"24", "12", "0.35", "20.5"} << 4 << true;
    QTest::newRow("main02 negative LED voltage, off-time limit")
        << "main02" << QStringList{"12", "-5", "1", ""} << 2 << true;
    QTest::newRow("main02 zero current") << "main02" << QStringList{"24", "12", "0", ""} << 0 << false;
}

void KeyboardFocusTest::focusGoesToTheBoxToLookAt()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(int, box);
    QFETCH(bool, message);

    Calculator c(window);
    QVERIFY(QTest::qWaitForWindowActive(c.window.get()));
    c.type(texts);
    auto* calculate = c.child<QPushButton>(QStringLiteral("Command1"));
    calculate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(calculate, Qt::Key_Return);

    QWidget* expected = box ? static_cast<QWidget*>(c.text(box)) : calculate;
    QCOMPARE(QApplication::focusWidget(), expected);
    if (box)
        QCOMPARE(c.text(box)->selectedText(), texts.at(box - 1));
    QCOMPARE(c.messages.size(), message ? 1 : 0);
    // A text that is not a number is said quietly at its box, naming the
    // box and the text, until the next key; the box keeps its selection.
    if (box && !message) {
        const QString notice = QuietNoticeAt(*c.text(box));
        QVERIFY2(notice.startsWith(c.text(box)->accessibleName()) && notice.contains(texts.at(box - 1)),
                 qPrintable(notice));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), notice);
        QCOMPARE(AccessibleText(c.text(box), QAccessible::Description), notice);
        QCOMPARE(c.text(box)->selectedText(), texts.at(box - 1));
        QTest::keyClick(c.text(box), Qt::Key_Shift); // a modifier alone is no key yet
        QCOMPARE(QuietNoticeAt(*c.text(box)), notice);
        QTest::keyClick(c.text(box), Qt::Key_End);
        QCOMPARE(QuietNoticeAt(*c.text(box)), QString());
        QCOMPARE(AccessibleText(c.text(box), QAccessible::Description), QString());
        QTRY_VERIFY(!QToolTip::isVisible());
    } else if (box) {
        QCOMPARE(QuietNoticeAt(*c.text(box)), QString()); // the message said it
    }
    // Nothing else changes: no record, no result, the window compact.
    QVERIFY(c.records().isEmpty());
    QCOMPARE(c.record.WindowExpanded, 0.0);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(c.text(i)->text(), texts.at(i - 1));
}

void KeyboardFocusTest::focusedControlShowsIt_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("window"); // a calculator window, or product_select
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("calculated"); // enlarged by a calculation first

    for (const QString& style : QStyleFactory::keys()) {
        const QByteArray s = style.toLatin1();
        for (const char* window : {"Main01", "main02"}) {
            for (const char* control : {"Command1", "Command2"})
                QTest::addRow("%s %s %s", s.constData(), window, control) << style << window << control << false;
            // The list emptied again: nothing current in it to draw a ring on.
            for (const char* control : {"Command3", "List1", "Picture1"})
                QTest::addRow("%s %s %s enlarged", s.constData(), window, control)
                    << style << window << control << true;
        }
        QTest::addRow("%s product_select Command1", s.constData()) << style << "product_select" << "Command1" << false;
    }
}

// A control given the focus by the program (as the first focus is) or by
// a click shows it in every style, not only after a Tab: its place in the
// window is drawn otherwise than without the focus.
void KeyboardFocusTest::focusedControlShowsIt()
{
    QFETCH(QString, style);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(bool, calculated);

    const QString before = QApplication::style()->name();
    QApplication::setStyle(style);
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(before); });
    std::unique_ptr<ProductSelectWindow> select;
    std::unique_ptr<CalculatorFixture> calculator;
    QWidget* shown = nullptr;
    if (window == "product_select") {
        select = std::make_unique<ProductSelectWindow>([](const ProductWindow&) -> CalculatorWindow& { std::abort(); });
        select->load();
        select->show();
        shown = select.get();
    } else {
        calculator = std::make_unique<CalculatorFixture>(window);
        if (calculated) {
            SetTexts(*calculator->window, Texts(examples::kTypical));
            calculator->window->calculate();
            calculator->list()->clear();
        }
        shown = calculator->window.get();
    }
    QApplication::setActiveWindow(shown);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto* target = shown->findChild<QWidget*>(control);
    QVERIFY(target && target->isVisible());
    QWidget* elsewhere = shown->findChild<QLineEdit*>();
    const auto place = [target] { return target->parentWidget()->grab(target->geometry()).toImage(); };
    for (Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::MouseFocusReason}) {
        elsewhere->setFocus(reason);
        const QImage without = place();
        target->setFocus(reason);
        QVERIFY(target->hasFocus());
        QVERIFY2(place() != without, reason == Qt::OtherFocusReason ? "focus by the program" : "focus by a click");
    }
}

// Enter presses a button of the window that was made after the window set
// up its keys.
void KeyboardFocusTest::enterPressesAButtonMadeLater()
{
    Calculator c("main02");
    auto* later = new QPushButton(QStringLiteral("later"), c.window.get());
    later->show();
    int pressed = 0;
    QObject::connect(later, &QPushButton::clicked, [&pressed] { ++pressed; });
    later->setFocus(Qt::TabFocusReason);
    PressEnter(later, false);
    PressEnter(later, true);
    QCOMPARE(pressed, 2);
}

void KeyboardFocusTest::pictureDrawsAFocusFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Main01") << "Main01";
    QTest::newRow("main02") << "main02";
}

// The picture's client area grabbed with and without the focus: with it, a
// frame of light pixels runs round the edge; the drawing inside is as
// before.
void KeyboardFocusTest::pictureDrawsAFocusFrame()
{
    QFETCH(QString, window);
    Calculator c(window);
    c.type(Texts(examples::kTypical));
    c.window->calculate(); // enlarged, the picture in view
    auto* picture = c.child<SchematicPicture>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    c.child(QStringLiteral("Text1"))->setFocus(Qt::TabFocusReason);
    const QImage without = picture->client()->grab().toImage();
    picture->setFocus(Qt::TabFocusReason);
    QVERIFY(picture->hasFocus());
    const QImage with = picture->client()->grab().toImage();
    QCOMPARE(with.size(), without.size());

    // The ring one pixel inside the client area's edge.
    const QSize size = with.size() / with.devicePixelRatio();
    const QRect frame(QPoint(1, 1), QPoint(size.width() - 2, size.height() - 2));
    QList<QPoint> ring;
    for (int x = frame.left(); x <= frame.right(); ++x)
        ring << QPoint(x, frame.top()) << QPoint(x, frame.bottom());
    for (int y = frame.top() + 1; y < frame.bottom(); ++y)
        ring << QPoint(frame.left(), y) << QPoint(frame.right(), y);
    int white = 0;
    for (const QPoint& p : ring) {
        const QRgb now = with.pixel(p);
        QVERIFY2(now == qRgb(255, 255, 255) || now == qRgb(0, 0, 0),
                 qPrintable(QStringLiteral("%1,%2 neither white nor black").arg(p.x()).arg(p.y())));
        white += now == qRgb(255, 255, 255) && without.pixel(p) != now;
    }
    // Dotted: every third pixel or so of the ring turns white.
    QVERIFY2(white > ring.size() / 4, qPrintable(QStringLiteral("%1 of %2").arg(white).arg(ring.size())));
    const QRect inside = frame.adjusted(2, 2, -2, -2);
    QCOMPARE(with.copy(inside), without.copy(inside));

    // Gone again when the focus leaves.
    c.text(1)->setFocus(Qt::TabFocusReason);
    QCOMPARE(picture->client()->grab().toImage(), without);
}

void KeyboardFocusTest::textBoxShowsItsStartAfterLosingTheFocus_data()
{
    QTest::addColumn<int>("reason"); // Qt::FocusReason of the focus change
    QTest::addColumn<bool>("start");

    QTest::newRow("Tab to the next box") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Backtab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("a click on another control") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("the program moves the focus") << int(Qt::OtherFocusReason) << true;
    // The box keeps its place (and selection) under its own context menu or
    // while another window is active.
    QTest::newRow("a menu opens") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("another window is activated") << int(Qt::ActiveWindowFocusReason) << false;
}

void KeyboardFocusTest::textBoxShowsItsStartAfterLosingTheFocus()
{
    QFETCH(int, reason);
    QFETCH(bool, start);

    Calculator c("Main01");
    QLineEdit* box = c.text(1);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("80.123456"));
    QCOMPARE(box->cursorPosition(), 9);
    box->setSelection(3, 3);

    const auto why = static_cast<Qt::FocusReason>(reason);
    if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason) {
        QFocusEvent out(QEvent::FocusOut, why);
        QApplication::sendEvent(box, &out);
    } else {
        c.text(2)->setFocus(why);
    }
    QCoreApplication::processEvents();
    if (start) {
        QCOMPARE(box->cursorPosition(), 0);
        // Shown from its first character: the text drawn at the left edge
        // is the start, so the box's rendering equals a fresh box's.
        QLineEdit fresh(c.window.get());
        fresh.setGeometry(box->geometry());
        fresh.setAlignment(box->alignment());
        fresh.setFont(box->font());
        fresh.setTextMargins(box->textMargins());
        fresh.setText(box->text());
        fresh.setCursorPosition(0);
        QCOMPARE(box->grab().toImage(), fresh.grab().toImage());
    } else {
        QCOMPARE(box->selectedText(), QStringLiteral("123"));
    }
}

QTEST_MAIN(KeyboardFocusTest)
#include "keyboard_focus_test.moc"
