/*
 * Drives the two calculator windows, Main01 and main02, through their own controls and compares
 * what a user or a screen reader then finds. A test opens a window by name in a Fixture, fills the
 * four boxes with type() and clicks Command1 with calculate(). A run can end in three ways, which
 * the tests keep apart: it completes and fills the captions and the record list, it gives one
 * message and writes nothing, or it ends with neither. The first completed run also enlarges the
 * window, so tests that need the list or the schematic in view make one first. Slots ending in
 * _data fill the table whose rows their test reads with QFETCH.
 */
#include "windows/calculator_window.h"
#include "records/record_list.h"
#include "windows/schematic_picture.h"
#include "platform/plain_message_box.h"
#include "platform/twips.h"
#include "windows/help_dialog.h"

#include "calculator_windows.h"

#include "../fake_clock.h"
#include "../worked_examples.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// Adds to CalculatorFixture the steps the tests share. Boxes and buttons are numbered from 1, as
// in Text1 and Command1.
struct Fixture : CalculatorFixture {
    using CalculatorFixture::CalculatorFixture;

    // A label that is not found gives "<missing>" rather than a null access, so a wrong name fails
    // the comparison and shows up in its output.
    QString caption(const QString& label) const
    {
        const auto* l = window->findChild<QLabel*>(label);
        return l ? l->text() : QStringLiteral("<missing>");
    }

    // Replaces the contents of all four boxes, so nothing from an earlier call remains. Texts go
    // in by key events or by an input method commit, the ways a user's own text arrives, not by
    // setText().
    void type(const QStringList& texts)
    {
        for (int i = 0; i < 4; ++i) {
            QLineEdit* edit = text(i + 1);
            edit->clear();
            // value() gives an empty string past the end of the list, so a list shorter than four
            // leaves the remaining boxes empty.
            const QString t = texts.value(i);
            bool ascii = true;
            for (QChar c : t)
                ascii = ascii && c.unicode() < 0x80;
            // keyClicks() sends each character as a Latin-1 key, which would lose a full-width
            // digit such as U+FF13. One such character sends the whole text through the input
            // method path.
            if (ascii) {
                QTest::keyClicks(edit, t);
            } else {
                // As a Chinese input method delivers its text.
                QInputMethodEvent commit;
                commit.setCommitString(t);
                QApplication::sendEvent(edit, &commit);
            }
        }
    }
    // The click is handled before this returns, so callers can check the outcome on the next line
    // without waiting.
    void calculate() { QTest::mouseClick(button(1), Qt::LeftButton); }

    // Outer rectangle in pixels; the offscreen platform draws no frame.
    QRect outer() const { return window->frameGeometry(); }
};

// The labels a completed run must fill. Before the first one each shows its own object name as a
// placeholder, which is how the tests recognise that nothing was written. The order matters:
// inputsAndResultsHaveAccessibleNames pairs its expected names with this list by index.
const QStringList kResultLabels = {"Label2", "Label3", "Label4", "Label8", "Label9", "Label5", "Label6",
                                   "Label12", "Label13", "Label14", "Label15", "Label10", "Label16"};

} // namespace

class CalculatorWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test. The C locale makes the decimal point a dot
    // whatever the machine's settings, so the expected texts hold everywhere.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void completedRuns_data();
    void completedRuns();
    void ruleMessages_data();
    void ruleMessages();
    void silentEnds_data();
    void silentEnds();
    void clearEmptiesOnlyTheBoxes();
    void clearRecordsEmptiesOnlyTheList();
    void closeRequestEndsTheProgram();
    void tabOrderAndFirstFocus_data();
    void tabOrderAndFirstFocus();
    void inputsAndResultsHaveAccessibleNames();
    void onlyShownLabelsReportShowing_data();
    void onlyShownLabelsReportShowing();
    void labelsLieOnBlackAndInsidePicture_data();
    void labelsLieOnBlackAndInsidePicture();
    void recordListBeyondSixteenBits();
    void hugePastedTextWritesNothing_data();
    void hugePastedTextWritesNothing();
    void onlyTheFirstCompletedRunPlacesTheWindow();
    void resultsThatAreNotCurrentLookSo_data();
    void resultsThatAreNotCurrentLookSo();
    void nothingActsUnderABox_data();
    void nothingActsUnderABox();
};

void CalculatorWindowTest::completedRuns_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("captions"); // label=caption, a selection
    QTest::addColumn<QStringList>("record");   // lines 2 to 9 of the record
    QTest::addColumn<int>("expandedHeight");

    const examples::WorkedExample& worked = examples::kTypical;
    const QStringList workedTexts = Texts(worked);
    QStringList workedCaptions, workedRecord;
    for (const auto& [label, caption] : examples::LabelledCaptions(worked))
        workedCaptions.append(QString::fromStdString(label + '=' + caption));
    for (std::size_t i = 1; i <= 8; ++i)
        workedRecord.append(QString::fromUtf8(worked.record[i]));
    // The last value is the enlarged height in twips. It differs between the windows, 6550 against
    // 6630, while position and width are the same.
    QTest::addRow("Main01 %s", worked.name) << "Main01" << workedTexts << workedCaptions << workedRecord << 6550;
    QTest::addRow("main02 %s", worked.name) << "main02" << workedTexts << workedCaptions << workedRecord << 6630;
    QTest::newRow("Main01 dimming 0.2 kHz")
        << "Main01" << QStringList{"24", "12", "0.35", "0.2"} << QStringList{"Label12=调光频率: 0.2kHz"}
        << QStringList{"Vin: 24V", "VLED: 12V", "ILED: 0.35A", "建议电感值: 132uH", "工作频率: 230kHz",
                       "调光频率: 0.2kHz", "输出电容: 47uF", "最小占空比: 1%"}
        << 6550;
    // Values this small must show in exponent form. The peak current is 1.25 times the LED current
    // and the rating 1.5 times, so 0.00001 gives 1.25E-05 and 1.5E-05, just as 0.35 gives 0.4375
    // and 0.525 elsewhere. The empty record list means the eight record lines are not compared.
    QTest::newRow("main02 tiny current")
        << "main02" << QStringList{"24", "12", "0.00001", ""}
        << QStringList{"Label14=峰值电流: 1.25E-05A", "Label6=耐流: 1.5E-05A"} << QStringList{} << 6630;
    QTest::newRow("Main01 no frequency qualifies")
        << "Main01" << QStringList{"100", "3", "1", ""} << QStringList{"Label4=工作频率: 25kHz", "Label5=电感值: 231uH"}
        << QStringList{} << 6550;
    // Both spellings must count as numbers for the run to complete: 1e2 as 100, seen in the 100V
    // captions, and U+FF13, the full-width digit three, which type() commits as an input method
    // would.
    QTest::newRow("main02 exponent and full-width")
        << "main02" << QStringList{"1e2", "\uFF13", "1", ""} << QStringList{"Label2=耐压: 100V", "Label8=耐压: 100V"}
        << QStringList{} << 6630;
}

void CalculatorWindowTest::completedRuns()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, record);
    QFETCH(int, expandedHeight);

    Fixture f(window);
    // Checks the size alone: the expected rectangle borrows the window's own top left corner, as
    // the starting position is not fixed here.
    QCOMPARE(f.outer(), QRect(f.outer().topLeft(), QSize(TwipsToPixels(2355), TwipsToPixels(2415))));
    f.type(texts);
    f.calculate();

    QVERIFY(f.messages.isEmpty());
    for (const QString& c : captions) {
        const QString label = c.section('=', 0, 0);
        // section('=', 1) takes everything after the first equals sign, so a caption may itself
        // contain one.
        QCOMPARE(f.caption(label), c.section('=', 1));
    }
    // The rows name a few captions; this makes sure that the other result labels were filled too.
    for (const QString& label : kResultLabels)
        QVERIFY2(f.caption(label) != label, qPrintable(label + " kept its placeholder"));
    const QStringList lines = f.window->recordLines();
    // One run adds ten lines: the heading with the time, eight lines of values and an empty line
    // that parts it from the next run.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.first(), QStringLiteral("---2026/12/22 10:00:00---"));
    if (!record.isEmpty())
        QCOMPARE(lines.mid(1, 8), record);
    QCOMPARE(lines.last(), QString());
    QCOMPARE(f.outer(), TwipsRect(7500, 5500, 15100, expandedHeight));
    QCOMPARE(f.record.WindowExpanded, 1.0);
    QCOMPARE(f.list()->topIndex(), qMax(0, 10 - f.list()->visibleRows()));

    // A second run after the user moved the window: ten more lines, the
    // newest in view, size and place left alone.
    f.window->move(40, 30);
    // Taken after the move, so the comparison below shows that the second run puts back neither
    // the first run's place nor its size.
    const QRect moved = f.outer();
    f.calculate();
    QCOMPARE(f.window->recordLines().size(), 20);
    QCOMPARE(f.window->recordLines().last(), QString());
    QCOMPARE(f.outer(), moved);
    RecordList* list = f.list();
    QCOMPARE(list->topIndex(), qMax(0, 20 - list->visibleRows()));
    QVERIFY(list->topIndex() + list->visibleRows() >= 20);
}

void CalculatorWindowTest::ruleMessages_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");

    // Text4 holds "abc", which by itself ends a run without a message, as a row of silentEnds_data
    // shows. Here the voltage message is still expected, so that rule has to be tested before the
    // dimming text can end the run.
    QTest::newRow("Main01 input voltage") << "Main01" << QStringList{"150", "12", "1", "abc"} << "输入电压不得大于100V";
    QTest::newRow("main02 input voltage") << "main02" << QStringList{"150", "12", "1", ""} << "输入电压不得大于100V\uE4CF";
    // 12 is greater than 11.75, yet the message is expected: the rule asks for some headroom
    // between the two voltages, not just a larger input.
    QTest::newRow("Main01 not step-down") << "Main01" << QStringList{"12", "11.75", "1", ""}
                                          << "RQ4860是降压型IC，输入电压必须大于LED电压";
    QTest::newRow("main02 not step-down") << "main02" << QStringList{"12", "11.75", "1", ""}
                                          << "RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压\uE4CF";
    QTest::newRow("Main01 dimming") << "Main01" << QStringList{"24", "12", "1", "20.5"} << "调光频率不得大于20kHz\uE4CF";
    // A negative LED voltage passes the step-down rule, since 12 is well above -5, and so reaches
    // the later off-time limit.
    QTest::newRow("main02 off-time") << "main02" << QStringList{"12", "-5", "1", ""} << "Toff_max Limit!";
}

void CalculatorWindowTest::ruleMessages()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);

    Fixture f(window);
    const QRect compact = f.outer();
    f.type(texts);
    f.calculate();
    // Comparing the whole list also proves that a single message was given: the first broken rule
    // ends the run.
    QCOMPARE(f.messages, QStringList{message});
    for (const QString& label : kResultLabels)
        QCOMPARE(f.caption(label), label);
    QVERIFY(f.window->recordLines().isEmpty());
    QCOMPARE(f.outer(), compact);

    // The next completed run enlarges the window.
    f.type({"24", "12", "0.35", ""});
    f.calculate();
    // A run stopped by a rule must not use up the one enlargement, so the completed run after it
    // still gets the full size. The position is left out by comparing sizes.
    QCOMPARE(f.outer().size(), TwipsRect(0, 0, 15100, LayoutOf(window).objectName == QByteArray("main02") ? 6630 : 6550).size());
}

// Inputs that end a run with no message and no result. They differ from the rows of
// ruleMessages_data, where the texts are numbers but break a rule.
void CalculatorWindowTest::silentEnds_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Main01 empty Text1") << "Main01" << QStringList{"", "12", "1", ""};
    QTest::newRow("main02 zero current") << "main02" << QStringList{"24", "12", "0", ""};
    QTest::newRow("Main01 dimming abc") << "Main01" << QStringList{"24", "12", "1", "abc"};
    // A blank is not the same as an empty box: an empty Text4 lets the run complete, while a
    // single space ends it.
    QTest::newRow("main02 blank dimming") << "main02" << QStringList{"24", "12", "1", " "};
    QTest::newRow("Main01 decimal comma") << "Main01" << QStringList{"24", "12", "0,35", ""};
}

void CalculatorWindowTest::silentEnds()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);

    Fixture f(window);
    const QRect compact = f.outer();
    f.type(texts);
    f.calculate();
    QVERIFY(f.messages.isEmpty());
    for (const QString& label : kResultLabels)
        QCOMPARE(f.caption(label), label);
    QVERIFY(f.window->recordLines().isEmpty());
    QCOMPARE(f.outer(), compact);
    // The expansion flag stays 0 as well, so the program still counts its first completed run as
    // to come.
    QCOMPARE(f.record.WindowExpanded, 0.0);
}

void CalculatorWindowTest::clearEmptiesOnlyTheBoxes()
{
    Fixture f("Main01");
    // Clear on boxes that are already empty must not disturb the run that follows.
    QTest::mouseClick(f.button(2), Qt::LeftButton); // on empty boxes: nothing changes
    f.type({"24", "12", "0.35", "0.2"});
    f.calculate();
    const QRect expanded = f.outer();
    QTest::mouseClick(f.button(2), Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(f.text(i)->text(), QString());
    // The results, the records and the window size outlive Clear; only the input boxes lose their
    // contents.
    QCOMPARE(f.caption("Label12"), QStringLiteral("调光频率: 0.2kHz"));
    QCOMPARE(f.window->recordLines().size(), 10);
    QCOMPARE(f.outer(), expanded);

    f.calculate(); // meets empty boxes: nothing happens
    QCOMPARE(f.window->recordLines().size(), 10);
    QVERIFY(f.messages.isEmpty());
}

void CalculatorWindowTest::clearRecordsEmptiesOnlyTheList()
{
    Fixture f("main02");
    QTest::mouseClick(f.button(3), Qt::LeftButton); // on an empty list
    f.type({"24", "12", "0.35", ""});
    f.calculate();
    // Two runs leave twenty lines, so the button has to remove more than the latest record.
    f.calculate();
    QTest::mouseClick(f.button(3), Qt::LeftButton);
    QVERIFY(f.window->recordLines().isEmpty());
    QCOMPARE(f.caption("Label4"), QStringLiteral("工作频率: 230kHz"));
    QCOMPARE(f.text(1)->text(), QStringLiteral("24"));

    f.calculate();
    QCOMPARE(f.window->recordLines().size(), 10);
    QVERIFY(f.window->recordLines().first().startsWith("---"));
    // After clearing, the view starts again from the top. Index 0 also needs room for all ten
    // lines, by the formula that completedRuns checks.
    QCOMPARE(f.list()->topIndex(), 0);
}

void CalculatorWindowTest::closeRequestEndsTheProgram()
{
    for (const char* name : {"Main01", "main02"}) {
        Fixture f(name);
        f.window->close();
        QCOMPARE(f.closeRequests, 1);
    }
}

// The first name in each list is also the control that must have focus when the window opens:
// Command1 in Main01, Text1 in main02. The enlarged order is the compact one with List1, Command3
// and Picture1 added at the end.
void CalculatorWindowTest::tabOrderAndFirstFocus_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("compact");  // the order while the window is compact
    QTest::addColumn<QStringList>("enlarged"); // once the window is enlarged
    QTest::newRow("Main01") << "Main01" << QStringList{"Command1", "Text1", "Text2", "Text3", "Text4", "Command2"}
                            << QStringList{"Command1", "Text1", "Text2", "Text3", "Text4", "Command2", "List1",
                                           "Command3", "Picture1"};
    QTest::newRow("main02") << "main02" << QStringList{"Text1", "Text2", "Text3", "Text4", "Command1", "Command2"}
                            << QStringList{"Text1", "Text2", "Text3", "Text4", "Command1", "Command2", "List1",
                                           "Command3", "Picture1"};
}

// Tab walks the order and wraps around, Shift+Tab walks it back. The
// compact window leaves the list, Clear records and the schematic out of
// view: Tab passes them by and assistive technology is told they are not
// showing. Enlarged, they take their places; the arrows move inside the
// list and Tab leaves it.
void CalculatorWindowTest::tabOrderAndFirstFocus()
{
    QFETCH(QString, window);
    QFETCH(QStringList, compact);
    QFETCH(QStringList, enlarged);

    Fixture f(window);
    // focusWidget() is null while no window of the program is active, and the lines below use it
    // unchecked, so the test stops here if activation fails.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), compact.first());
    // Returns the names visited, the starting one included, so n steps give n + 1 names. A full
    // round of six controls gives seven names, the last equal to the first.
    const auto walk = [](int steps, Qt::KeyboardModifiers modifiers) {
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < steps; ++i) {
            QWidget* focus = QApplication::focusWidget();
            // Before Tab leaves the list, Down must change the row and keep the focus. If it does
            // not, the extra entry breaks the comparison and says why in the output.
            if (auto* list = qobject_cast<RecordList*>(focus)) {
                const int row = list->currentRow();
                QTest::keyClick(list, Qt::Key_Down);
                if (QApplication::focusWidget() != list || list->currentRow() == row)
                    visited.append(QStringLiteral("<Down left the list or did not move>"));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            visited.append(QApplication::focusWidget()->objectName());
        }
        return visited;
    };
    // Keeps the first name in place and turns the rest round: A, B, C, D becomes A, D, C, B, the
    // order Shift+Tab visits from A.
    const auto reversed = [](QStringList order) {
        std::reverse(order.begin() + 1, order.end());
        return order;
    };
    const auto showing = [&f](const QString& name) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.window->findChild<QWidget*>(name));
        return a && !a->state().invisible;
    };
    // A full round ends where it began, so the Shift+Tab walk on the next line starts from the
    // same control.
    QCOMPARE(walk(compact.size(), Qt::NoModifier), compact + QStringList{compact.first()});
    QCOMPARE(walk(compact.size(), Qt::ShiftModifier), reversed(compact) + QStringList{compact.first()});
    for (const QString& name : enlarged)
        QVERIFY2(showing(name) == compact.contains(name), qPrintable(name));

    f.type(Texts(examples::kTypical));
    f.button(1)->click();
    // The enlarged walk must begin at the first control of the order, wherever the steps before it
    // left the focus.
    f.window->findChild<QWidget*>(enlarged.first())->setFocus(Qt::TabFocusReason);
    QCOMPARE(walk(enlarged.size(), Qt::NoModifier), enlarged + QStringList{enlarged.first()});
    QCOMPARE(walk(enlarged.size(), Qt::ShiftModifier), reversed(enlarged) + QStringList{enlarged.first()});
    for (const QString& name : enlarged)
        QVERIFY2(showing(name), qPrintable(name));
}

void CalculatorWindowTest::inputsAndResultsHaveAccessibleNames()
{
    Fixture f("Main01");
    // The caption with the unit beside the box.
    const QStringList captions = {"最高输入电压 (V)", "最高LED电压 (V)", "LED电流 (A)", "调光频率 (kHz)"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QAccessible::queryAccessibleInterface(f.text(i + 1))->text(QAccessible::Name), captions[i]);
    f.type({"24", "12", "0.35", ""});
    f.calculate();
    // A result is named with its component, so the two voltage ratings and
    // the two current ratings read apart; the time reads as it shows.
    const QStringList names = {"二极管耐压: 40V",      "二极管耐流: 3A",         "工作频率: 230kHz",
                               "MOSFET耐压: 40V",      "检流电阻: 0.714ohm",     "电感值: 132uH",
                               "电感耐流: 0.525A",     "实际调光频率: 0kHz",     "最小调光占空比: 1%",
                               "电感峰值电流: 0.4375A", "2026/12/22 09:59:59", "检流电阻功率: 0.046W",
                               "输出电容: 47uF"};
    for (int i = 0; i < kResultLabels.size(); ++i) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.window->findChild<QLabel*>(kResultLabels[i]));
        QCOMPARE(a->text(QAccessible::Name), names[i]);
    }
}

void CalculatorWindowTest::onlyShownLabelsReportShowing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("unseen"); // after the first completed run
    QTest::newRow("Main01") << "Main01" << QStringList{};
    // Label8 is also in kResultLabels: a run fills it in both windows although main02 never shows
    // it. Tests that compare how labels look have to skip it there.
    QTest::newRow("main02") << "main02" << QStringList{"Label7", "Label8", "Label11"};
}

// The compact window shows nothing of its schematic, so no label on it is
// reported as showing; once enlarged, all are but those that the product's
// schematic leaves unseen.
void CalculatorWindowTest::onlyShownLabelsReportShowing()
{
    QFETCH(QString, window);
    QFETCH(QStringList, unseen);
    Fixture f(window);
    // Takes just the labels that lie directly on the picture's client area, not labels nested
    // inside other controls.
    const QList<QLabel*> labels = f.window->findChild<SchematicPicture*>()->client()->findChildren<QLabel*>(
        QString(), Qt::FindDirectChildrenOnly);
    const auto showing = [](QLabel* l) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
        return a && !a->state().invisible;
    };
    // Guards the loops below, which would pass without checking anything if the search found no
    // labels.
    QVERIFY(labels.size() > 20);
    for (QLabel* l : labels)
        QVERIFY2(!showing(l), qPrintable(l->objectName()));
    f.type({"24", "12", "0.35", ""});
    f.calculate();
    for (QLabel* l : labels) {
        // The icon must be hidden in the compact window like the rest, but whether it shows after
        // a run is not tested here.
        if (l->objectName() == QLatin1String("WarningIcon"))
            continue;
        QVERIFY2(showing(l) != unseen.contains(l->objectName()), qPrintable(l->objectName()));
        QCOMPARE(QAccessible::queryAccessibleInterface(l)->role(), QAccessible::StaticText);
    }
}

void CalculatorWindowTest::labelsLieOnBlackAndInsidePicture_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Main01") << "Main01";
    QTest::newRow("main02") << "main02";
}

// Every label on the schematic covers only black, with a clear pixel all
// round: nothing of the drawing hides under an opaque label box or touches
// its edge.
void CalculatorWindowTest::labelsLieOnBlackAndInsidePicture()
{
    constexpr int kClearMargin = 1;         // pixels of black around each box
    constexpr int kLeastDrawnPixels = 2000; // a drawing that rendered at all
    QFETCH(QString, window);
    const WindowLayout& layout = LayoutOf(window);
    const ProductWindow* product = nullptr;
    for (const ProductWindow& p : ProductWindows())
        if (p.windowName == layout.objectName)
            product = &p;
    QVERIFY(product);
    QSvgRenderer svg(QString::fromUtf8(product->schematic.data(), static_cast<qsizetype>(product->schematic.size())));
    QVERIFY(svg.isValid());
    // The drawing's own size must equal the layout's, so that it renders one to one and label
    // boxes and drawing share the same pixels.
    QCOMPARE(svg.defaultSize(), QSize(layout.pictureWidth, layout.pictureHeight));
    QImage image(layout.pictureWidth, layout.pictureHeight, QImage::Format_RGB32);
    // White marks whatever the drawing leaves unpainted. A label over such a spot then fails,
    // instead of passing on a background that was never drawn.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter p(&image);
        svg.render(&p, QRectF(0, 0, layout.pictureWidth, layout.pictureHeight));
    }
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != qRgb(0, 0, 0);
    QVERIFY2(drawn >= kLeastDrawnPixels, qPrintable(QString::number(drawn)));
    int labels = 0;
    for (const ControlRow& c : layout.controls) {
        if (c.parent != Parent::Picture)
            continue;
        ++labels;
        const QRect box = TwipsRect(c.left, c.top, c.width, c.height);
        QVERIFY2(image.rect().contains(box), c.name);
        // Widens the box by the margin, then clips it to the picture, as pixels outside the image
        // cannot be read. A box starting at x = 0 would widen to -1 and is cut back to 0.
        const QRect clear =
            box.adjusted(-kClearMargin, -kClearMargin, kClearMargin, kClearMargin).intersected(image.rect());
        for (int y = clear.top(); y <= clear.bottom(); ++y)
            for (int x = clear.left(); x <= clear.right(); ++x)
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    QFAIL(qPrintable(QStringLiteral("%1 covers drawing at %2,%3").arg(c.name).arg(x).arg(y)));
    }
    // The exact count shows that every label of the layout went through the checks; adding or
    // removing one on a schematic means changing these numbers.
    QCOMPARE(labels, window == "main02" ? 22 : 21);
}

void CalculatorWindowTest::recordListBeyondSixteenBits()
{
    Fixture f("Main01");
    // 40000 lies above 32767, the largest signed 16-bit number, so a count or index kept in that
    // width would go wrong here.
    for (int i = 0; i < 40000; ++i) {
        const std::string line = "line " + std::to_string(i);
        f.list()->appendLine(line);
    }
    f.window->SetRecordTopIndex(f.window->RecordLineCount() - 1);
    RecordList* list = f.list();
    QCOMPARE(list->count(), 40000);
    QCOMPARE(list->topIndex(), 40000 - list->visibleRows());
    QCOMPARE(list->line(39999), QStringLiteral("line 39999"));
}

void CalculatorWindowTest::hugePastedTextWritesNothing_data()
{
    QTest::addColumn<QString>("pasted");
    // 1 << 20 is 1048576 nines, while a double ends near 1.8 followed by 308 digits, so the
    // conversion must overflow. The third row is three characters longer: two halves of 524288
    // blanks around "24x", which is no number either.
    QTest::newRow("1 MB of digits, beyond any double") << QString(1 << 20, QLatin1Char('9'));
    QTest::newRow("1 MB of letters") << QString(1 << 20, QLatin1Char('x'));
    QTest::newRow("1 MB of blanks around a number")
        << QString(1 << 19, QLatin1Char(' ')) + QStringLiteral("24x") + QString(1 << 19, QLatin1Char(' '));
}

void CalculatorWindowTest::hugePastedTextWritesNothing()
{
    QFETCH(QString, pasted);
    Fixture f("Main01");
    f.type({"", "12", "0.35", ""});
    QApplication::clipboard()->setText(pasted);
    f.text(1)->setFocus();
    f.text(1)->paste();
    // A QLineEdit cuts text at its maximum length, 32767 by default. Equal sizes prove that the
    // whole paste reached the box, so the calculation really meets it.
    QCOMPARE(f.text(1)->text().size(), pasted.size());
    QElapsedTimer timer;
    timer.start();
    f.calculate();
    // The time is logged for information; no limit is enforced.
    qInfo("calculation on the pasted text took %lld ms", timer.elapsed());
    QVERIFY(f.messages.isEmpty());
    for (const QString& label : kResultLabels)
        QCOMPARE(f.caption(label), label);
    QVERIFY(f.window->recordLines().isEmpty());
}

// Calculate pressed again and again, the user moving the window in between:
// only the program's first completed run sets size and place.
void CalculatorWindowTest::onlyTheFirstCompletedRunPlacesTheWindow()
{
    Fixture f("main02");
    f.type({"24", "12", "0.35", ""});
    f.calculate();
    const QSize expanded = f.outer().size();
    for (int i = 0; i < 20; ++i) {
        f.window->move(10 + 7 * i, 20 + 5 * i);
        // Each round moves the window to a new place, from (10, 20) to (143, 115), and reads it
        // before the run, so a run that puts the window back is caught at once.
        const QRect placed = f.outer();
        f.calculate();
        QCOMPARE(f.outer(), placed);
    }
    QCOMPARE(f.outer().size(), expanded);
    // One run before the loop and twenty in it, ten lines each.
    QCOMPARE(f.window->recordLines().size(), 210);
}

void CalculatorWindowTest::resultsThatAreNotCurrentLookSo_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts"); // then Calculate; none: Clear

    QTest::newRow("Main01 broken rule") << "Main01" << QStringList{"10", "36", "1.5", ""};
    QTest::newRow("main02 broken rule") << "main02" << QStringList{"150", "12", "1", ""};
    QTest::newRow("Main01 not a number") << "Main01" << QStringList{"24", "abc", "0.35", ""};
    QTest::newRow("main02 failed run") << "main02" << QStringList{"24", "12", "0", ""};
    // An empty list tells the test to press Clear instead of typing and calculating.
    QTest::newRow("Main01 Clear") << "Main01" << QStringList{};
}

// After a calculation that did not complete, or Clear, the results of the
// one before keep their texts but are drawn dimmed, and say to assistive
// technology whose they are; the next completed calculation makes them
// current again.
void CalculatorWindowTest::resultsThatAreNotCurrentLookSo()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);

    Fixture f(window);
    f.type({"24", "12", "0.35", "0.2"});
    f.calculate();
    QMap<QString, QString> shown, described;
    QMap<QString, QImage> drawn;
    for (const QString& name : kResultLabels) {
        auto* label = f.window->findChild<QLabel*>(name);
        shown[name] = label->text();
        described[name] = AccessibleText(label, QAccessible::Description);
        // Keeps the look of the current results, the reference both for the dimmed state and for
        // the return to normal.
        drawn[name] = label->grab().toImage();
    }
    // Makes sure that at least one label has a design aid, so that the later check that such texts
    // are kept has something to test.
    QVERIFY(described["Label9"].startsWith(QStringLiteral("E96")));

    if (texts.isEmpty()) {
        QTest::mouseClick(f.button(2), Qt::LeftButton);
    } else {
        f.type(texts);
        f.calculate();
    }
    // These are the inputs of the completed run, not those typed since: the description must say
    // which calculation the results belong to.
    const QString previous = QStringLiteral("最高输入电压: 24V; 最高LED电压: 12V; LED电流: 0.35A; 调光频率: 0.2kHz");
    for (const QString& name : kResultLabels) {
        auto* label = f.window->findChild<QLabel*>(name);
        QCOMPARE(label->text(), shown[name]);
        if (QAccessible::queryAccessibleInterface(label)->state().invisible)
            continue; // no such part in this product's circuit
        const QImage now = label->grab().toImage();
        // Two checks work together: the picture must differ, and no pixel may be brighter, so the
        // change can only be a darkening.
        QVERIFY2(now != drawn[name], qPrintable(name + " looks current"));
        // Dimmed: no pixel brighter than before.
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                QVERIFY(qGray(now.pixel(x, y)) <= qGray(drawn[name].pixel(x, y)));
        const QString description = AccessibleText(label, QAccessible::Description);
        QVERIFY2(description.startsWith(QStringLiteral("上一次试算的结果")) && description.contains(previous),
                 qPrintable(name + ": " + description));
        // A design aid stays with it.
        if (!described[name].isEmpty())
            QVERIFY2(description.endsWith(described[name]), qPrintable(description));
    }

    f.type({"24", "12", "0.35", "0.2"});
    f.calculate();
    for (const QString& name : kResultLabels) {
        auto* label = f.window->findChild<QLabel*>(name);
        // Label15 shows when the run was made, so its picture need not match the first one. The
        // same inputs must give the others back pixel for pixel.
        if (name != "Label15") // the time of the calculation
            QCOMPARE(label->grab().toImage(), drawn[name]);
        QCOMPARE(AccessibleText(label, QAccessible::Description), described[name]);
    }
}

void CalculatorWindowTest::nothingActsUnderABox_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("accessible"); // its accessible press action, else Enter on it

    for (const char* control : {"Command1", "Command2", "Command3"})
        QTest::addRow("%s pressed by assistive technology", control) << control << true;
    QTest::newRow("Enter on Calculate") << "Command1" << false;
}

// The real box of a broken rule: a press on a button of the window under
// it, as a screen reader or voice control makes it, or a key, does nothing;
// never a second box. Once the box is closed the buttons act again.
void CalculatorWindowTest::nothingActsUnderABox()
{
    QFETCH(QString, control);
    QFETCH(bool, accessible);

    Fixture f("Main01");
    f.type(Texts(examples::kTypical));
    f.calculate(); // ten records
    f.type({"10", "36", "1.5", ""});
    // Replaces the presenter with one that records the text and also opens the real box, since the
    // test needs a modal box on screen.
    f.window->setMessagePresenter([&f](QWidget* parent, const QString& text) {
        f.messages.append(text);
        ShowPlainMessage(parent, text);
    });
    const auto openBoxes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<QMessageBox*>(w) && w->isVisible() ? 1 : 0;
        return n;
    };
    auto* target = f.window->findChild<QPushButton*>(control);
    int seen = 0;
    // Both timers are set before calculate(), which does not return while the box is open; they
    // fire from the box's own event loop.
    QTimer::singleShot(100, target, [&] {
        QVERIFY(UserModalBoxOpen());
        if (accessible) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(target);
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QTest::keyClick(target, Qt::Key_Return);
        }
        // F1 would open the help, so the check for a HelpDialog below shows that keys are held
        // back as well as buttons.
        QTest::keyClick(target, Qt::Key_F1);
    });
    // Long enough for a press made by an animated click to land.
    QTimer::singleShot(800, target, [&] {
        // Counts before closing, so a second box would be seen. The loop then closes all that are
        // open, so that calculate() can return even when the count is wrong.
        seen = openBoxes();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->done(QMessageBox::Ok);
    });
    f.calculate(); // returns when the box is closed
    QCOMPARE(seen, 1);
    QCOMPARE(f.messages.size(), 1);
    // Ten lines show that neither a second run nor Command3 acted, and the 36 still in Text2 shows
    // that Command2 did not.
    QCOMPARE(f.window->recordLines().size(), 10);
    QCOMPARE(f.text(2)->text(), QStringLiteral("36"));
    QVERIFY(!f.window->findChild<HelpDialog*>());
    QVERIFY(!UserModalBoxOpen());

    // The box closed, the button acts.
    f.window->setMessagePresenter([&f](QWidget*, const QString& text) { f.messages.append(text); });
    // The boxes still hold the values that break the rule, so Command1 must now add a second
    // message. The presenter set above only records it and opens no box to wait for.
    target->click();
    if (control == "Command1")
        QCOMPARE(f.messages.size(), 2);
    else if (control == "Command2")
        QCOMPARE(f.text(2)->text(), QString());
    else
        QVERIFY(f.window->recordLines().isEmpty());
}

// Creates the QApplication and runs the slots in the order of their declaration. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"
