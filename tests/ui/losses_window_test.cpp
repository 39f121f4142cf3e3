// The losses window on the designs of 48/36/1.5/0.2 for both products:
// what it shows for the default parameters and for typed ones, what it
// says of a wrong one, how it marks a package over its limit, what it
// copies and saves, and how the keyboard walks it.
#include "windows/losses_window.h"

#include "axis_labels.h"
#include "event_steps.h"
#include "design.h"
#include "design_fields.h"
#include "losses.h"
#include "platform/language.h"
#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"
#include "products.h"
#include "windows/operating_range_window.h"
#include "windows/schematic_picture.h"
#include "windows/window_accessibility.h"

#include "calculator_windows.h"


#include <QAccessible>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHorizontalBarSeries>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QStyle>
#include <QHeaderView>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// Looks the window's entry up by its product name and hands back a reference to it. An unknown
// name ends the run through qFatal, so callers can use the result without checking for null.
const ProductWindow& Product(const QString& name)
{
    const ProductWindow* p = FindProductWindow(name.toStdString());
    if (!p)
        qFatal("no such product");
    return *p;
}

// The subject of a completed calculation of 48/36/1.5/0.2 for the product.
LossesSubject Subject48V(const QString& product)
{
    // The four inputs are given twice, as numbers for the calculation and as text for the subject.
    // Both lists must say the same thing: the tests read the texts back from the copied lines and
    // the file name, and the figures come from the numbers.
    const Design design = DesignFor(Product(product), {48, 36, 1.5, DimmingInput::Number(0.2)});
    return LossesSubjectOf(design, Product(product), {QStringLiteral("48"), QStringLiteral("36"), QStringLiteral("1.5"),
                                                      QStringLiteral("0.2")});
}

// The table's rows as "part name" -> the value and limit cells.
struct Cells {
    // The text of column 2, including the "⚠ " in front of it when the row is marked.
    QString value;
    QString limit;
    // Taken from the font of the value cell alone, not of the limit cell.
    bool bold = false;
};
// Reads the table into a map keyed by the text of column 1. It is a snapshot, so a test calls it
// again after typing. The map sorts by name and loses the row order, and two rows with the same
// name would collapse into the later one.
QMap<QString, Cells> TableCells(const LossesWindow& w)
{
    QMap<QString, Cells> cells;
    const QTableWidget* t = w.lossTable();
    for (int r = 0; r < t->rowCount(); ++r)
        cells[t->item(r, 1)->text()] = {t->item(r, 2)->text(), t->item(r, 3)->text(), t->item(r, 2)->font().bold()};
    return cells;
}

// Turns a field's key into the name its table row carries, so the tests need not repeat the row
// texts. The name is taken from kLossFields as stored, with no translation step, so it suits the
// tests that run without the English translator.
QString Name(std::string_view key)
{
    for (const LossField& f : kLossFields)
        if (f.key == key)
            return QString::fromUtf8(f.name.data(), static_cast<qsizetype>(f.name.size()));
    qFatal("no such field");
}

// The result of FindLossParameter is dereferenced unchecked, so the key must be one that
// kLossParameters holds.
QLineEdit* Box(const LossesWindow& w, std::string_view key) { return w.parameterBox(FindLossParameter(key)->parameter); }

// Gives the first visible top-level widget of type T, or null if there is none. The null case is
// used too: it is how the tests find out that no dialog or box is open.
template <typename T>
T* Shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// A file that cannot be opened reads as empty bytes, so a missing file shows up as a failed
// comparison in the calling test.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds the translators through their parent, the application object, which is what the tests pass
// to InstallTranslations. findChildren returns a list of its own, so deleting a translator does
// not disturb the loop. Each one is removed before it is deleted, so that the application does not
// keep a pointer to it.
void UninstallTranslations()
{
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// True only if the window has no analysis and each output that could carry an old figure is empty:
// the table, the three plots, the text to copy and the CSV. A new output of the window belongs in
// this list as well.
bool NothingShown(const LossesWindow& w)
{
    return !w.analysis() && w.lossTable()->rowCount() == 0 && w.barsPlot()->chart()->series().isEmpty()
           && w.efficiencyPlot()->chart()->series().isEmpty() && w.temperaturesPlot()->chart()->series().isEmpty()
           && w.lossesText().isEmpty() && w.pointsCsv().isEmpty();
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot it is named after. Each test builds its own windows, so what can pass from
// one to the next is process-wide: the clipboard, the settings and the installed translators.
class LossesWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The expected texts are written with a decimal point and no digit grouping, so the
        // default locale is fixed instead of being taken from the machine.
        QLocale::setDefault(QLocale::c());
        // The tests open and close top-level windows one after another. Without this, closing the
        // last one could ask the application to quit while later tests still need the event loop.
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(settings_.isValid());
        // Sends user settings to the temporary folder, so that a run neither reads nor changes
        // those of the person running it. QSettings::setPath does not affect QSettings objects
        // that already exist, so this has to come before the first window is built.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    }
    // Qt Test calls this after each test function and data row, also after a failed one, so an
    // English run cannot leave its translator installed for the Chinese texts that follow.
    void cleanup() { UninstallTranslations(); }

    void showsTheWorkedExample_data();
    void showsTheWorkedExample();
    void typedParametersChangeTheResults();
    void wrongParameterSaidAtItsBox_data();
    void wrongParameterSaidAtItsBox();
    void restoresTheDefaults();
    void tableColumnsWhole_data();
    void tableColumnsWhole();
    void marksWhatIsOverItsLimit_data();
    void marksWhatIsOverItsLimit();
    void saysThermalRunaway_data();
    void saysThermalRunaway();
    void vinMinFollowsTheRangeWindow();
    void copiesTheProductAndInputs_data();
    void copiesTheProductAndInputs();
    void savesThePointsAsCsv_data();
    void savesThePointsAsCsv();
    void nothingRunsUnderAnOpenBox();
    void tabWalksEveryControlOnce_data();
    void tabWalksEveryControlOnce();
    void everyControlHasAnAccessibleName();
    void englishThroughout();
    void ticksAtRoundValues_data();
    void ticksAtRoundValues();
    void openedFromTheCalculator_data();
    void openedFromTheCalculator();

private:
    // A member, so that the folder lasts as long as the test object and is removed with it.
    QTemporaryDir settings_;
};

void LossesWindowTest::showsTheWorkedExample_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QStringList>("shown"); // name, value, limit: three a row
    // A fraction, not a percentage. For the RQ4860, 36 V at 1.5 A is 54 W of output, and 54 / (54
    // + 1.265) gives 0.9771.
    QTest::addColumn<double>("efficiency");
    QTest::newRow("RQ4860") << "RQ4860"
                            << QStringList{Name("mosfetW"), "0.423W", "",
                                           Name("mosfetJunctionC"), "51.22°C", "最高150°C",
                                           Name("diodeW"), "0.1913W", "",
                                           Name("diodeJunctionC"), "40.3°C", "最高125°C",
                                           Name("icW"), "0.1353W", "",
                                           Name("icJunctionC"), "38.53°C", "最高150°C",
                                           Name("inductorW"), "0.2291W", "",
                                           Name("senseResistorW"), "0.2865W", "额定1W",
                                           Name("totalLossW"), "1.265W", "",
                                           Name("efficiency"), "97.71%", ""}
                            << 0.977107;
    QTest::newRow("RQ4870/RQ4871") << "RQ4870/RQ4871"
                                   << QStringList{Name("icJunctionC"), "123.9°C", "最高150°C",
                                                  Name("diodeJunctionC"), "40.3°C", "最高125°C",
                                                  Name("totalLossW"), "1.696W", "",
                                                  Name("efficiency"), "96.96%", ""}
                                   << 0.969554;
}

// The default parameters give the figures the calculation gives; the
// product without an external MOSFET has neither its rows nor its boxes.
void LossesWindowTest::showsTheWorkedExample()
{
    QFETCH(QString, product);
    QFETCH(QStringList, shown);
    QFETCH(double, efficiency);
    LossesWindow w;
    w.setSubject(Subject48V(product));
    w.show();
    // The checks of isVisible() below need this: a child widget counts as visible only while its
    // window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.analysis());
    // The analysis is compared at more digits than the table shows: 97.71% in a cell would hide a
    // change in the fifth decimal of the fraction.
    QVERIFY(qAbs(*w.analysis()->atVinMax.efficiency - efficiency) < 1e-6);
    const QMap<QString, Cells> cells = TableCells(w);
    for (qsizetype i = 0; i < shown.size(); i += 3) {
        QVERIFY2(cells.contains(shown[i]), qPrintable(shown[i]));
        QCOMPARE(cells[shown[i]].value, shown[i + 1]);
        QCOMPARE(cells[shown[i]].limit, shown[i + 2]);
    }
    QVERIFY(!w.lossTable()->findItems(QStringLiteral("⚠"), Qt::MatchContains).size());
    QVERIFY(w.warningsLabel()->text().startsWith(QStringLiteral("各结温都不超过")));
    // The product decides the rest of the test. With an external MOSFET, its rows, its gate charge
    // box, its bar and its curve must be there, and without one they must be absent.
    const bool mosfet = product == QLatin1String("RQ4860");
    QCOMPARE(cells.contains(Name("mosfetW")), mosfet);
    QCOMPARE(cells.contains(Name("icGateDriveW")), mosfet);
    QCOMPARE(Box(w, "mosfetGateChargeC")->isVisible(), mosfet);
    // Each box shows the product's default where it is blank.
    QCOMPARE(Box(w, "switchOnResistanceOhm")->placeholderText(), mosfet ? QStringLiteral("0.05") : QStringLiteral("0.3"));
    QCOMPARE(Box(w, "switchOnResistanceOhm")->accessibleDescription(),
             mosfet ? QStringLiteral("默认值0.05 Ω") : QStringLiteral("默认值0.3 Ω"));
    // The bars: one a part, MOSFET first where there is one.
    const auto* bars = qobject_cast<QHorizontalBarSeries*>(w.barsPlot()->chart()->series().constFirst());
    QVERIFY(bars);
    const QBarSet* set = bars->barSets().constFirst();
    QCOMPARE(set->count(), mosfet ? 6 : 5);
    // The MOSFET is the last value of the set, although it is the first bar to the eye: a
    // horizontal bar chart draws index 0 at the bottom and the highest index at the top.
    if (mosfet)
        QVERIFY(qAbs(set->at(set->count() - 1) - 0.42298) < 1e-5);
    // Efficiency and temperatures over 43.2 V to 48 V, 21 points each.
    const auto* curve = qobject_cast<QLineSeries*>(w.efficiencyPlot()->chart()->series().constFirst());
    QCOMPARE(curve->count(), 21);
    // 43.2 V is 90% of 48 V, the start used when no range window is followed.
    QCOMPARE(curve->at(0).x(), 43.2);
    // Index 20 is the last of the 21 points and lies at Vin max. The curve is in percent and the
    // expected value is a fraction, hence the factor of 100.
    QVERIFY(qAbs(curve->at(20).y() - efficiency * 100) < 1e-4);
    QCOMPARE(w.temperaturesPlot()->chart()->series().size(), mosfet ? 6 : 4); // each junction and its maximum
    QVERIFY(w.overviewLabel()->text().contains(QStringLiteral("最低输入电压取最高输入电压的90%")));
}

// Ambient temperature moves every junction with it; a blank box is the
// default again.
void LossesWindowTest::typedParametersChangeTheResults()
{
    LossesWindow w;
    w.setSubject(Subject48V(QStringLiteral("RQ4860")));
    // The expected figures show the rule: the ambient goes from 25°C to 50°C, so the diode goes
    // from 40.3°C to 65.3°C and the IC from 38.53°C to 63.53°C. Both rise by exactly 25, because
    // on this product their losses do not change with temperature.
    Type(Box(w, "ambientC"), QStringLiteral("50"));
    QCOMPARE(TableCells(w)[Name("diodeJunctionC")].value, QStringLiteral("65.3°C"));
    QCOMPARE(TableCells(w)[Name("icJunctionC")].value, QStringLiteral("63.53°C"));
    // A hotter MOSFET conducts worse: its loss grows.
    QVERIFY(*w.analysis()->atVinMax.mosfetW > 0.42298 + 1e-4);
    // Full-width digits read as the calculator reads them.
    Type(Box(w, "inductorCoreLossW"), QStringLiteral("０.５"));
    // The typed core loss is added to the copper loss: 0.5 W + 0.2291 W = 0.7291 W. The default
    // core loss is therefore zero.
    QCOMPARE(TableCells(w)[Name("inductorW")].value, QStringLiteral("0.7291W"));
    // Clearing both boxes must bring back the earlier figures exactly, which shows that nothing
    // typed is remembered outside the boxes.
    Type(Box(w, "inductorCoreLossW"), QString());
    Type(Box(w, "ambientC"), QString());
    QCOMPARE(TableCells(w)[Name("diodeJunctionC")].value, QStringLiteral("40.3°C"));
    QCOMPARE(TableCells(w)[Name("inductorW")].value, QStringLiteral("0.2291W"));
}

void LossesWindowTest::wrongParameterSaidAtItsBox_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("not a number") << "ambientC" << "warm" << "环境温度不是数字：“warm”";
    // The message gains a hint on how to write decimals when the text holds a comma. The comma is
    // refused, not read as a decimal point or as grouping.
    QTest::newRow("decimal comma") << "diodeKneeVoltageV" << "0,45"
                                   << "二极管门槛电压不是数字：“0,45”（小数点用“.”，不用逗号，数字不分组）";
    // One above the upper end, which itself is allowed. The wording differs with the kind of
    // range: a closed one reads "between … and …", while one that excludes its low end reads
    // "above … and not above …", as the zero thermal resistance in the next row shows.
    QTest::newRow("above its range") << "ambientC" << "151" << "环境温度超出范围：“151”（须在-55°C至150°C之间）";
    QTest::newRow("at an open low end") << "mosfetThermalResistanceCPerW" << "0"
                                        << "MOSFET热阻超出范围：“0”（须大于0°C/W且不大于1000°C/W）";
    QTest::newRow("below zero") << "inductorDcrOhm" << "-0.1" << "电感直流电阻超出范围：“-0.1”（须在0Ω至100Ω之间）";
}

// A wrong box is named with its text under it and in its description;
// nothing else is shown meanwhile, and mending it brings the figures back.
void LossesWindowTest::wrongParameterSaidAtItsBox()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, said);
    LossesWindow w;
    w.setSubject(Subject48V(QStringLiteral("RQ4860")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The parameter is looked up once, since the box and its error label are both found by it.
    const LossParameter p = FindLossParameter(key.toStdString())->parameter;
    Type(w.parameterBox(p), text);
    QVERIFY(w.parameterError(p)->isVisible());
    QCOMPARE(w.parameterError(p)->text(), said);
    // The error comes at the end of the description, after the default value, so a screen reader
    // still gives the default. Further down, the count of line breaks must be zero again once the
    // box is mended, because the error sits on a line of its own.
    QVERIFY(w.parameterBox(p)->accessibleDescription().endsWith(said));
    // Figures from before the mistake must not stay on show beside a wrong box, where they could
    // be taken for the result of what is typed.
    QVERIFY(NothingShown(w));
    QVERIFY(w.overviewLabel()->text().contains(QStringLiteral("参数有误")));
    // A second wrong box is said at its own; the first still at its.
    Type(Box(w, "icQuiescentCurrentA"), QStringLiteral("2"));
    QVERIFY(w.parameterError(LossParameter::IcQuiescentCurrentA)->isVisible());
    QCOMPARE(w.parameterError(p)->text(), said);
    // The boxes are mended one at a time, and the analysis is checked only after the second, since
    // one wrong box is enough to hold it back.
    Type(Box(w, "icQuiescentCurrentA"), QString());
    Type(w.parameterBox(p), QString());
    QVERIFY(!w.parameterError(p)->isVisible());
    QCOMPARE(w.parameterBox(p)->accessibleDescription().count(u'\n'), 0);
    QVERIFY(w.analysis());
    QCOMPARE(TableCells(w)[Name("efficiency")].value, QStringLiteral("97.71%"));
}

void LossesWindowTest::restoresTheDefaults()
{
    LossesWindow w;
    w.setSubject(Subject48V(QStringLiteral("RQ4860")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // One valid value and one wrong one, so that the button has to undo both a changed result and
    // an error message.
    Type(Box(w, "ambientC"), QStringLiteral("70"));
    Type(Box(w, "switchOnResistanceOhm"), QStringLiteral("abc"));
    QVERIFY(!w.analysis());
    QTest::mouseClick(w.defaultsButton(), Qt::LeftButton);
    // Goes through the whole parameter table instead of the two boxes typed into, so a box that
    // the button left alone would be noticed whichever it is.
    for (const LossParameterRow& s : kLossParameters)
        QVERIFY(w.parameterBox(s.parameter)->text().isEmpty());
    QVERIFY(!w.parameterError(LossParameter::SwitchOnResistanceOhm)->isVisible());
    // An empty box alone would not prove a new calculation. The junction being back at 51.22°C
    // shows that the 70°C ambient is gone from the results too.
    QCOMPARE(TableCells(w)[Name("mosfetJunctionC")].value, QStringLiteral("51.22°C"));
}

void LossesWindowTest::tableColumnsWhole_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QSize>("client");
    // Two languages, two products and two window sizes make eight rows. The sizes are a narrow
    // window, where long texts must wrap, and a wide one.
    for (const bool english : {false, true})
        for (const char* product : {"RQ4860", "RQ4870/RQ4871"})
            for (const QSize client : {QSize(683, 480), QSize(1400, 780)})
                QTest::addRow("%s, %s, %dx%d", english ? "English" : "Chinese", product, client.width(), client.height())
                    << english << QString::fromLatin1(product) << client;
}

// Every cell's text fits its column, wrapped where it is long, in a row
// tall enough for it, the table's columns inside its view: where the
// window is too small the contents scroll, nothing is cut.
void LossesWindowTest::tableColumnsWhole()
{
    QFETCH(bool, english);
    QFETCH(QString, product);
    QFETCH(QSize, client);
    // Installed before the window is constructed, so its texts are English from the start.
    // cleanup() takes the translator out again.
    if (english)
        QVERIFY(InstallTranslations(*QCoreApplication::instance(), InterfaceLanguage::English));
    LossesWindow w;
    w.setSubject(Subject48V(product));
    w.resize(client);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Lets pending layout work finish. Column widths and row heights measured before it could be
    // those of the size before the resize.
    QApplication::processEvents();
    auto* table = w.findChild<QTableWidget*>(QStringLiteral("LossTable"));
    QVERIFY(table && table->rowCount() > 0);
    // The header's length is the sum of the column widths, so this comparison says that no column
    // reaches past the right edge of the view.
    QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(table->horizontalHeader()->length()).arg(table->viewport()->width())));
    // Qt's item delegate keeps the focus frame margin plus one pixel free on both sides of a
    // cell's text. The room for text is therefore the column width less twice that amount.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            // The height is practically without limit, so that boundingRect wraps at the column's
            // width and reports the height the wrapped text really needs, to be held against the
            // row's height.
            const QRect room(0, 0, table->columnWidth(column) - margins, 1 << 16);
            const QRect needed = QFontMetrics(item->font()).boundingRect(room, Qt::TextWordWrap, item->text());
            // The width can fail on its own: a single word longer than the column cannot be
            // wrapped and makes the needed rectangle wider than the room.
            QVERIFY2(needed.width() <= room.width() && needed.height() <= table->rowHeight(row), qPrintable(item->text()));
        }
}

void LossesWindowTest::marksWhatIsOverItsLimit_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("junction");
    QTest::addColumn<QString>("warning");
    // The figure is more than ambient plus resistance times the usual loss: 25 + 400 × 0.423 would
    // be 194.2°C. The heat raises the switch's resistance and so its loss, and the two settle at
    // 224.2°C.
    QTest::newRow("MOSFET") << "RQ4860" << "mosfetThermalResistanceCPerW" << "400" << "mosfetJunctionC"
                            << "⚠ MOSFET结温最高224.2°C，超过最高结温150°C";
    // The diode's loss stays the same as it heats up, so this one can be checked by hand: 25 + 600
    // × 0.1913 = 139.8°C.
    QTest::newRow("diode") << "RQ4860" << "diodeThermalResistanceCPerW" << "600" << "diodeJunctionC"
                           << "⚠ 二极管结温最高139.8°C，超过最高结温125°C";
    // Only the limit is changed here, so the temperatures are those of the default parameters. The
    // table of the worked example gives 123.9°C for this junction at Vin max, while the warning
    // speaks of 131.3°C, so its figure is not simply the table's cell.
    QTest::newRow("IC with its switch") << "RQ4870/RQ4871" << "icJunctionMaxC" << "100" << "icJunctionC"
                                        << "⚠ IC结温最高131.3°C，超过最高结温100°C";
}

// Over its maximum a junction reads so by a sign, bold text and words,
// not only by colour; the others stay as they were.
void LossesWindowTest::marksWhatIsOverItsLimit()
{
    QFETCH(QString, product);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, junction);
    QFETCH(QString, warning);
    LossesWindow w;
    w.setSubject(Subject48V(product));
    Type(Box(w, key.toStdString()), value);
    const QMap<QString, Cells> cells = TableCells(w);
    const Cells over = cells[Name(junction.toStdString())];
    QVERIFY2(over.value.startsWith(QStringLiteral("⚠ ")), qPrintable(over.value));
    QVERIFY(over.bold);
    QVERIFY(over.limit.endsWith(QStringLiteral("超过最高结温")));
    QCOMPARE(w.warningsLabel()->text(), warning);
    // The label's accessible name must follow its text, or a screen reader that lands on it would
    // hear something older or nothing.
    QCOMPARE(w.warningsLabel()->accessibleName(), warning);
    // A row counts once even when it has both the sign and bold text, because the two conditions
    // are joined before they are added. One marked row in total means that the rows depending on
    // the hot part are not marked along with it.
    int marked = 0;
    for (const Cells& c : cells)
        marked += c.value.contains(QStringLiteral("⚠")) || c.bold;
    QCOMPARE(marked, 1);
    // mid(2) drops the sign and the space after it, as the copied text opens the line with the
    // word for warning instead.
    QVERIFY(w.lossesText().contains(QStringLiteral("警告: ") + warning.mid(2)));
}

void LossesWindowTest::saysThermalRunaway_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("thetaKey");
    QTest::addColumn<QString>("junction");
    // The field holding the loss of the same part whose junction runs away. It has no figure
    // either, since it depends on that temperature.
    QTest::addColumn<QString>("package");
    QTest::newRow("RQ4860's MOSFET") << "RQ4860" << "mosfetThermalResistanceCPerW" << "mosfetJunctionC" << "mosfetW";
    QTest::newRow("RQ4870/RQ4871's IC") << "RQ4870/RQ4871" << "icThermalResistanceCPerW" << "icJunctionC" << "icW";
}

// A package that has no steady temperature says so in its temperature's
// cell, marked as over its limit; its sums, the total and the efficiency
// read so too, and the CSV leaves them empty.
void LossesWindowTest::saysThermalRunaway()
{
    QFETCH(QString, product);
    QFETCH(QString, thetaKey);
    QFETCH(QString, junction);
    QFETCH(QString, package);
    LossesWindow w;
    w.setSubject(Subject48V(product));
    // Both values are needed. The first lets the switch's resistance grow by 5% per degree, the
    // second turns each watt into 1000 degrees. Even the MOSFET's small conduction loss, roughly
    // 0.05 Ω × 1.5² × 36/48 = 0.084 W, then grows by about 4 mW per degree, which returns some 4
    // degrees for each one, so no balance exists.
    Type(Box(w, "switchResistanceTempcoPerC"), QStringLiteral("0.05"));
    Type(Box(w, thetaKey.toStdString()), QStringLiteral("1000"));
    // Runaway is a result and not an input error: the analysis is there and the window shows it,
    // unlike with a wrong parameter, where everything is emptied.
    QVERIFY(w.analysis() && w.analysis()->atVinMax.thermalRunaway);
    const QMap<QString, Cells> cells = TableCells(w);
    QCOMPARE(cells[Name(junction.toStdString())].value, QStringLiteral("⚠ 热失控"));
    QVERIFY(cells[Name(junction.toStdString())].bold);
    // These are compared as whole texts, so they must say runaway without the "⚠ " sign. The sign
    // belongs to the junction's cell, where the cause is.
    for (const char* key : {"switchConductionW", "totalLossW", "efficiency"})
        QCOMPARE(cells[Name(key)].value, QStringLiteral("热失控"));
    QCOMPARE(cells[Name(package.toStdString())].value, QStringLiteral("热失控"));
    // The parts that do not depend on the hot one keep their figures.
    QCOMPARE(cells[Name("diodeW")].value, QStringLiteral("0.1913W"));
    QVERIFY(w.warningsLabel()->text().startsWith(QStringLiteral("⚠ ") + (product == QLatin1String("RQ4860") ? "MOSFET" : "IC")
                                                 + QStringLiteral("热失控")));
    QVERIFY(w.overviewLabel()->text().startsWith(QStringLiteral("最高输入电压48V时效率热失控")));
    const QList<QByteArray> rows = w.pointsCsv().split('\n');
    // trimmed() takes off the carriage return left by the split at line feeds, which would
    // otherwise sit in the last field and make it look filled. The empty field itself survives,
    // because split() keeps empty parts.
    const QList<QByteArray> last = rows[21].trimmed().split(',');
    // One column for the input voltage and one for each loss field. Missing figures leave their
    // columns in place, so the rows stay aligned with the heading.
    QCOMPARE(last.size(), 1 + static_cast<qsizetype>(kLossFieldCount));
    QCOMPARE(last.back(), QByteArray()); // the efficiency
}

// The points start at the range window's Vin min while it holds one that
// gives an envelope, else at 90 % of Vin max; the window follows its box.
void LossesWindowTest::vinMinFollowsTheRangeWindow()
{
    const LossesSubject subject = Subject48V(QStringLiteral("RQ4860"));
    // Declared before the losses window, so it is destroyed after it and outlives the window that
    // follows it.
    OperatingRangeWindow range;
    range.setDesign(subject.design->design);
    LossesWindow w;
    w.setSubject(subject);
    QCOMPARE(w.vinMin(), 43.2);
    w.followRange(&range);
    QCOMPARE(w.vinMin(), 43.2); // the range window's prefilled 90 %
    Type(range.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    QCOMPARE(w.vinMin(), 40.0);
    QVERIFY(w.overviewLabel()->text().contains(QStringLiteral("输入电压40V至48V（最低输入电压取自工作范围窗口）")));
    // The label and vinMin() could be right while the curves are still old, so the first
    // calculated point is checked too.
    QCOMPARE(w.analysis()->points->front().vinV, 40.0);
    // Three ways of being unusable: not a number (a letter o for the zero), above the 48 V of Vin
    // max, and blank. All three fall back to 43.2 V and change the wording of the overview with
    // it.
    for (const char* unusable : {"4o", "49", ""}) {
        Type(range.input(EnvelopeInputRole::VinMin), QString::fromLatin1(unusable));
        QCOMPARE(w.vinMin(), 43.2);
        QVERIFY(w.overviewLabel()->text().contains(QStringLiteral("最低输入电压取最高输入电压的90%")));
    }
    // A wrong input of the range window's own leaves its Vin min usable.
    Type(range.input(EnvelopeInputRole::VinMin), QStringLiteral("44"));
    Type(range.input(EnvelopeInputRole::Esr), QStringLiteral("-1"));
    QCOMPARE(w.vinMin(), 44.0);
}

void LossesWindowTest::copiesTheProductAndInputs_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("RQ4860") << "RQ4860" << "损耗与温度 RQ4860 48V 36V 1.5A 0.2kHz.csv";
    // The slash in the product's name becomes an underscore in the file name, where it would be
    // read as a folder separator. The name inside the copied text keeps its slash.
    QTest::newRow("RQ4870/RQ4871") << "RQ4870/RQ4871" << "损耗与温度 RQ4870_RQ4871 48V 36V 1.5A 0.2kHz.csv";
}

// Copy gives the product, the four inputs, the parameters typed, every row
// and the points; the CSV is offered under the product and inputs.
void LossesWindowTest::copiesTheProductAndInputs()
{
    QFETCH(QString, product);
    QFETCH(QString, fileName);
    LossesWindow w;
    w.setSubject(Subject48V(product));
    // A value other than the default, so that the list of typed parameters has something to show.
    // It also moves the diode from 40.3°C to the 45.3°C expected below.
    Type(Box(w, "ambientC"), QStringLiteral("30"));
    w.copyLosses();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, w.lossesText());
    const QStringList lines = copied.split(u'\n');
    QCOMPARE(lines.mid(0, 6), (QStringList{QStringLiteral("产品: ") + product, QStringLiteral("最高输入电压 (V): 48"),
                                           QStringLiteral("最高LED电压 (V): 36"), QStringLiteral("LED电流 (A): 1.5"),
                                           QStringLiteral("调光频率 (kHz): 0.2"), QStringLiteral("最低输入电压 (V): 43.2")}));
    QVERIFY(lines.contains(QStringLiteral("环境温度 (°C): 30")));
    QVERIFY(lines.contains(QStringLiteral("二极管 二极管结温: 45.3°C (最高125°C)")));
    const qsizetype heading = lines.indexOf(QStringLiteral("输入电压 (V)\t总损耗 (W)\t效率 (%)\tMOSFET结温 (°C)\t二极管结温 (°C)\tIC结温 (°C)"));
    QVERIFY(heading > 0);
    // The heading, 21 points and one empty string, which split() yields after the line break that
    // ends the last point.
    QCOMPARE(lines.size() - heading, 1 + 21 + 1);
    QVERIFY(lines[heading + 1].startsWith(QStringLiteral("43.2\t")));
    // The product without an external MOSFET keeps the MOSFET column and fills it with the word
    // for none, so the heading is the same for both products. The tabs on both sides make sure
    // that it is a whole cell.
    if (product != QLatin1String("RQ4860"))
        QVERIFY(lines[heading + 1].contains(QStringLiteral("\t无\t"))); // no MOSFET
    QCOMPARE(w.csvFileName(), fileName);

    // The picture: the context written above the three plots.
    w.copyPicture();
    const QImage picture = QGuiApplication::clipboard()->image();
    // The height of the three plots as they would be drawn alone. Whatever the picture has beyond
    // this is the strip with the context.
    const int plots = w.barsPlot()->grab().height() + w.efficiencyPlot()->grab().height()
                      + w.temperaturesPlot()->grab().height();
    QVERIFY(picture.height() > plots);
    const QImage above = picture.copy(0, 0, picture.width(), picture.height() - plots);
    // A taller picture could still have a blank strip on top, so the strip is searched for a first
    // pixel that is not white. Both loops stop as soon as one is found.
    bool written = false;
    for (int y = 0; y < above.height() && !written; ++y)
        for (int x = 0; x < above.width() && !written; ++x)
            written = above.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(written);
    QCOMPARE(w.context().front(), (QPair<QString, QString>(QStringLiteral("产品"), product)));
    QCOMPARE(w.context().back(), (QPair<QString, QString>(QStringLiteral("最低输入电压 (V)"), QStringLiteral("43.2"))));
}

void LossesWindowTest::savesThePointsAsCsv_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("box");
    QTest::newRow("saved") << "" << "";
    // The folder is never created, so writing to it fails. The second column is a part of the
    // message expected then, and an empty one means that no box should appear.
    QTest::newRow("missing folder") << "gone/" << "无法保存";
}

// Saving offers the file name of the product and inputs and writes the
// points in SI units, every digit; a failure is said in a box.
void LossesWindowTest::savesThePointsAsCsv()
{
    QFETCH(QString, folder);
    QFETCH(QString, box);
    QTemporaryDir tmp;
    LossesWindow w;
    w.setSubject(Subject48V(QStringLiteral("RQ4860")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString path = tmp.filePath(folder + QStringLiteral("losses.csv"));
    QString offered;
    QString said;
    // Set up before savePoints() is called, so that it is in place to answer the file dialog and,
    // in the failing row, the message box. It returns true once nothing is left to answer.
    Steps steps([&] {
        if (auto* m = Shown<QMessageBox>()) {
            said = m->text();
            m->reject();
            return true;
        }
        QFileDialog* d = Shown<QFileDialog>();
        // offered doubles as the mark that the dialog has been answered. While it is empty the
        // dialog is still to be dealt with, and afterwards the step only waits for the message
        // box.
        if (!d || !offered.isEmpty())
            return false;
        // "fileNameEdit" is the object name of the name box in Qt's own file dialog. A native
        // dialog of the platform has no such child, so the test depends on Qt's dialog being used.
        offered = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // Called by name because accept() is protected in QFileDialog, and queued so that the
        // dialog closes after this step has returned instead of in the middle of it.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        // With no message expected the work is done here. Otherwise the step is to be run again
        // until it meets the box that reports the failure.
        return box.isEmpty();
    });
    w.savePoints();
    QTRY_VERIFY(steps.finished());
    QCOMPARE(offered, w.csvFileName());
    if (!box.isEmpty()) {
        QVERIFY(said.contains(box));
        QVERIFY(said.contains(QDir::toNativeSeparators(path)));
        return;
    }
    const QByteArray csv = FileBytes(path);
    QCOMPARE(csv, w.pointsCsv());
    // UTF-8 with a byte-order mark, the design it was made from first.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // mid(3) skips the three bytes of the byte-order mark. Lines end in CR LF and are split at the
    // LF, which is why the expected lines below still carry their \r.
    const QList<QByteArray> all = csv.mid(3).split('\n');
    // Six lines of context and a blank one come before the heading, so the table starts at index 7
    // of the split file.
    QCOMPARE(all.mid(0, 7), (QList<QByteArray>{QStringLiteral("产品,RQ4860\r").toUtf8(),
                                              QStringLiteral("最高输入电压 (V),48\r").toUtf8(),
                                              QStringLiteral("最高LED电压 (V),36\r").toUtf8(),
                                              QStringLiteral("LED电流 (A),1.5\r").toUtf8(),
                                              QStringLiteral("调光频率 (kHz),0.2\r").toUtf8(),
                                              QStringLiteral("最低输入电压 (V),43.2\r").toUtf8(), "\r"}));
    const QList<QByteArray> rows = all.mid(7);
    QCOMPARE(rows.size(), 1 + 21 + 1);
    QVERIFY(rows.front().startsWith(QStringLiteral("输入电压 (V),输出功率 (W),开关导通损耗 (W),").toUtf8()));
    QVERIFY(rows.front().endsWith(QStringLiteral(",总损耗 (W),效率\r").toUtf8()));
    // 54 W is 36 V × 1.5 A, the same at both ends of the input range because the output does not
    // depend on Vin.
    QVERIFY(rows[1].startsWith("43.2,54,"));
    QVERIFY(rows[21].startsWith("48,54,"));
    // At Vin max, as ledbuck-calc --losses gives them.
    QCOMPARE(rows[21], QByteArray("48,54,0.09819822802570884,0.26192160000000003,0.062861184,0.42298101202570887,"
                                  "51.224822745593954,0.048,0.08730720000000002,0.13530720000000002,38.53072,"
                                  "0.19128801654080266,40.30304132326421,0.2291436259113068,0,0.2291436259113068,"
                                  "0.28648859002467764,0,1.265208444502496,0.9771066014204394\r"));
    QVERIFY(rows.back().isEmpty());
}

// While a box is open the buttons, pressed as a screen reader presses
// them, copy nothing and restore nothing.
void LossesWindowTest::nothingRunsUnderAnOpenBox()
{
    LossesWindow w;
    w.setSubject(Subject48V(QStringLiteral("RQ4860")));
    // Gives the restore button something to erase, just as the clipboard is given a known text
    // that a copy would replace.
    Type(Box(w, "ambientC"), QStringLiteral("30"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    {
        // Stands in for an open message box. It counts from here to the end of the block, so the
        // presses have to stay inside the braces.
        const UserModalScope open;
        // These are the object names of the buttons. The lookup's result is used without a check,
        // so a renamed button has to be renamed here too.
        for (const char* name : {"Copy", "CopyPicture", "RestoreDefaults", "SavePoints"}) {
            // The press goes through the accessibility interface and so brings no mouse or key
            // event with it. Holding back input events would not be enough to stop it.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.findChild<QPushButton*>(QLatin1String(name)));
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QTest::qWait(50);
        QVERIFY(!Shown<QFileDialog>());
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(Box(w, "ambientC")->text(), QStringLiteral("30"));
    // Outside the scope restoreDefaults() takes effect again and clears the value that was kept
    // above.
    w.restoreDefaults();
    QVERIFY(Box(w, "ambientC")->text().isEmpty());
}

void LossesWindowTest::tabWalksEveryControlOnce_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("backwards");
    for (const char* product : {"RQ4860", "RQ4870/RQ4871"}) {
        QTest::addRow("%s, Tab", product) << product << false;
        QTest::addRow("%s, Shift+Tab", product) << product << true;
    }
}

// The window opens with the focus in the first parameter; Tab meets every
// box the product has, then the rest once each in order and comes back,
// Shift+Tab the other way round. The table lets Tab through, the arrows
// move inside it.
void LossesWindowTest::tabWalksEveryControlOnce()
{
    QFETCH(QString, product);
    QFETCH(bool, backwards);
    LossesWindow w;
    w.setSubject(Subject48V(product));
    w.show();
    // Keyboard focus exists only in the active window. Without activation focusWidget() could be
    // null and the walk would have no start.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList order;
    // The boxes are expected in the order of the parameter table and are recognised by object
    // name, which is the parameter's key. Parameters marked mosfetOnly are left out for the
    // product without the MOSFET.
    for (const LossParameterRow& s : kLossParameters)
        if (!s.mosfetOnly || product == QLatin1String("RQ4860"))
            order += QString::fromUtf8(s.key.data(), static_cast<qsizetype>(s.key.size()));
    order += QStringList{QStringLiteral("RestoreDefaults"), QStringLiteral("Warnings"), QStringLiteral("LossTable"),
                         QStringLiteral("BarsPlot"), QStringLiteral("EfficiencyPlot"), QStringLiteral("TemperaturesPlot"),
                         QStringLiteral("Copy"), QStringLiteral("CopyPicture"), QStringLiteral("SavePoints")};
    QCOMPARE(QApplication::focusWidget(), Box(w, "ambientC"));
    // The walk starts in the first box either way, so only what follows is reversed: A, B, C
    // becomes A, C, B, which is the order Shift+Tab meets them in.
    if (backwards)
        std::reverse(order.begin() + 1, order.end());
    QStringList walked;
    // One step more than there are controls, so that the last entry shows where the focus goes
    // after the final one. It has to be the first box again.
    for (qsizetype i = 0; i <= order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        walked += focus->objectName();
        // The arrow key is tried on the way, while the table has the focus: it must move the
        // current row by one and leave the focus where it is, so that the Tab after it still goes
        // on to the next control.
        if (focus == w.lossTable()) {
            const int row = w.lossTable()->currentRow();
            QTest::keyClick(focus, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), focus);
            QCOMPARE(w.lossTable()->currentRow(), row + 1);
        }
        // Tab with the Shift modifier is handled by QWidget as a step back, so no separate Backtab
        // key is needed.
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(walked, order + QStringList{order.front()});
}

// A screen reader hears a name for every control the focus can reach, the
// table's cells and the plots' figures.
void LossesWindowTest::everyControlHasAnAccessibleName()
{
    LossesWindow w;
    w.setSubject(Subject48V(QStringLiteral("RQ4860")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList unnamed;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // The policy is tested by its Tab bit, so controls that also take the focus by click or
        // wheel are included. Hidden ones are skipped, since the focus cannot reach them.
        if (!c->isVisible() || !(c->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
        if (!a || a->text(QAccessible::Name).isEmpty())
            unnamed += c->objectName();
    }
    // The object names are collected and compared with an empty list, so a failure prints which
    // controls lack a name instead of stopping at the first.
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(QAccessible::queryAccessibleInterface(Box(w, "mosfetThermalResistanceCPerW"))->text(QAccessible::Name),
             QStringLiteral("MOSFET热阻 (°C/W)"));
    QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(w.lossTable())->tableInterface();
    QVERIFY(cells);
    // Row 4 and column 2 are counted from zero: the value cell of the MOSFET's junction. The row
    // is fixed by position, so a new row above it moves this index.
    QCOMPARE(cells->cellAt(4, 2)->text(QAccessible::Name), QStringLiteral("51.22°C"));
    QVERIFY(w.barsPlot()->accessibleDescription().startsWith(QStringLiteral("MOSFET 0.423W，IC 0.1353W")));
    QVERIFY(w.temperaturesPlot()->accessibleDescription().contains(QStringLiteral("MOSFET结温")));
    QVERIFY(w.efficiencyPlot()->accessibleDescription().contains(QStringLiteral("97.71%")));
}

// Under English every text of the window is English: ASCII but for the
// units' and the warning's signs.
void LossesWindowTest::englishThroughout()
{
    QVERIFY(InstallTranslations(*QCoreApplication::instance(), InterfaceLanguage::English));
    // Accepts a text if each character is ASCII or one of the listed signs. A Chinese text that
    // was never translated fails at its first character.
    const auto english = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80 || QStringLiteral("°Ω⚠…“”").contains(c); });
    };
    LossesWindow w;
    w.setSubject(Subject48V(QStringLiteral("RQ4860")));
    // Puts the MOSFET over its limit, so that the warning texts exist and are among those checked.
    Type(Box(w, "mosfetThermalResistanceCPerW"), QStringLiteral("400"));
    Type(Box(w, "ambientC"), QStringLiteral("x"));
    QCOMPARE(w.parameterError(LossParameter::AmbientC)->text(), QStringLiteral("Ambient temperature is not a number: “x”"));
    // The wrong box has to be mended before the texts are gathered. While it is wrong, the table,
    // the copied text and the plots are empty and would pass without having been checked.
    Type(Box(w, "ambientC"), QString());
    QCOMPARE(w.windowTitle(), QStringLiteral("Losses and temperatures"));
    QStringList texts{w.overviewLabel()->text(), w.warningsLabel()->text(), w.lossesText(), QString::fromUtf8(w.pointsCsv()),
                      w.csvFileName(), w.barsPlot()->accessibleDescription(), w.temperaturesPlot()->accessibleDescription()};
    // findChildren also returns hidden children, so labels that are not on show at the moment are
    // checked as well.
    for (QLabel* label : w.findChildren<QLabel*>())
        texts += label->text();
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        texts += box->accessibleName() + box->accessibleDescription();
    for (QPushButton* button : w.findChildren<QPushButton*>())
        texts += button->text();
    for (QChartView* plot : w.findChildren<QChartView*>()) {
        texts += plot->chart()->title();
        for (QAbstractSeries* s : plot->chart()->series())
            texts += s->name();
    }
    for (const QString& t : texts)
        QVERIFY2(english(t), qPrintable(t));
    QCOMPARE(w.warningsLabel()->text(),
             QStringLiteral("⚠ MOSFET junction temperature up to 224.2°C, over the maximum junction temperature of 150°C"));
    // MOSFET appears twice because a copied line is made of the part, then the field's name, then
    // the value. The Chinese lines repeat the diode's name in the same way.
    QVERIFY(w.lossesText().contains(QStringLiteral("MOSFET MOSFET junction temperature: ⚠ 224.2°C (max 150°C, over maximum)")));
}

void LossesWindowTest::ticksAtRoundValues_data()
{
    QTest::addColumn<QString>("vinMin"); // typed in the range window; empty: none followed
    QTest::addColumn<QStringList>("voltageLabels");
    // The axis begins at 43.2 V, but the labels begin at the next round voltage, 44, and go up in
    // steps of 1.
    QTest::newRow("from 43.2 V, the prefilled 90 %") << "" << QStringList{"44", "45", "46", "47", "48"};
    QTest::newRow("from 40 V") << "40" << QStringList{"40", "42", "44", "46", "48"};
    // With only half a volt to span the step is 0.1 V. All labels of an axis share the same number
    // of decimals, so the last one reads 48.0 here and 48 in the other rows.
    QTest::newRow("from 47.5 V") << "47.5" << QStringList{"47.5", "47.6", "47.7", "47.8", "47.9", "48.0"};
}

// As in the operating range: the voltage axes span the points' range with
// labels at round voltages inside it, and every value axis's labels carry
// only the decimals that tell them apart.
void LossesWindowTest::ticksAtRoundValues()
{
    QFETCH(QString, vinMin);
    QFETCH(QStringList, voltageLabels);
    const LossesSubject subject = Subject48V(QStringLiteral("RQ4860"));
    OperatingRangeWindow range;
    range.setDesign(subject.design->design);
    LossesWindow w;
    w.setSubject(subject);
    // Without a typed value no range window is followed, and the points start at 90% of Vin max.
    if (!vinMin.isEmpty()) {
        w.followRange(&range);
        Type(range.input(EnvelopeInputRole::VinMin), vinMin);
    }
    // Both are asked for because the axes are made from the points. Without them the chart may
    // have no axes to look up below.
    QVERIFY(w.analysis() && w.analysis()->points);
    for (QChartView* plot : {w.efficiencyPlot(), w.temperaturesPlot()}) {
        const auto* x = static_cast<const QValueAxis*>(plot->chart()->axes(Qt::Horizontal).constFirst());
        QCOMPARE(x->max(), 48.0);
        QCOMPARE(AxisLabels(x), voltageLabels);
    }
    for (QChartView* plot : {w.barsPlot(), w.efficiencyPlot(), w.temperaturesPlot()}) {
        // The bars lie on their side, so their values run along the horizontal axis. The curves
        // have theirs on the vertical one.
        const Qt::Orientation values = plot == w.barsPlot() ? Qt::Horizontal : Qt::Vertical;
        const auto* axis = static_cast<const QValueAxis*>(plot->chart()->axes(values).constFirst());
        const QStringList labels = AxisLabels(axis);
        QVERIFY2(labels.size() >= 3, qPrintable(labels.join(u' ')));
        QVERIFY2(NoNeedlessDecimals(labels), qPrintable(labels.join(u' ')));
    }
}

void LossesWindowTest::openedFromTheCalculator_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("efficiency");
    QTest::newRow("Main01") << "Main01" << "97.71%";
    QTest::newRow("main02") << "main02" << "96.96%";
}

// The schematic's entry and Ctrl+L open the window once a calculation has
// completed, not before; it is not modal, opens with the focus in its first
// box, follows every completed Calculate and the range window's Vin min,
// and comes back as it was left.
void LossesWindowTest::openedFromTheCalculator()
{
    QFETCH(QString, window);
    QFETCH(QString, efficiency);
    CalculatorFixture f(window);
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* picture = f.window->findChild<SchematicPicture*>();
    QAction* entry = picture->lossesAction();
    QVERIFY(picture->actions().contains(entry));
    QCOMPARE(entry->text(), QStringLiteral("损耗与温度…"));
    QVERIFY(!entry->isEnabled());
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The shortcut is pressed from inside an input box, where the user's focus is while typing, so
    // it has to work from there and not only from the schematic.
    f.text(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.text(1), Qt::Key_L, Qt::ControlModifier);
    // The window is created on first use, so null here means that the key press did nothing at
    // all.
    QVERIFY(!f.window->lossesWindow());
    // Said quietly at the focus, as the entry's status tip says it.
    QCOMPARE(QuietNoticeAt(*f.text(1)), QStringLiteral("试算完成后才能查看损耗与温度"));
    QCOMPARE(entry->statusTip(), QStringLiteral("试算完成后才能查看损耗与温度"));
    // A calculation that does not complete enables nothing.
    SetTexts(*f.window, {QStringLiteral("150"), QStringLiteral("12"), QStringLiteral("1"), QString()});
    // The entry was disabled before and has to stay so: pressing Calculate is not enough, the
    // calculation must complete.
    f.window->calculate();
    QVERIFY(!entry->isEnabled());

    SetTexts(*f.window, {QStringLiteral("48"), QStringLiteral("36"), QStringLiteral("1.5"), QStringLiteral("0.2")});
    f.window->calculate();
    QVERIFY(entry->isEnabled());
    QTest::keyClick(f.text(1), Qt::Key_L, Qt::ControlModifier);
    LossesWindow* losses = f.window->lossesWindow();
    QVERIFY(losses);
    QVERIFY(losses->isVisible());
    QVERIFY(losses->isWindow());
    QVERIFY(!losses->isModal());
    // The box that takes the focus when the window is activated.
    QCOMPARE(losses->focusWidget(), Box(*losses, "ambientC"));
    QCOMPARE(TableCells(*losses)[Name("efficiency")].value, efficiency);
    QCOMPARE(losses->lossesText().section(u'\n', 0, 0), QStringLiteral("产品: ") + QString::fromUtf8(ProductOf(window).product.data()));

    // The range window, opened after, leads the points' Vin min.
    picture->operatingRangeAction()->trigger();
    Type(f.window->operatingRangeWindow()->input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    QCOMPARE(losses->vinMin(), 40.0);

    // The next completed Calculate is followed, a failing one is not.
    SetTexts(*f.window, {QStringLiteral("24"), QStringLiteral("12"), QStringLiteral("0.35"), QString()});
    f.window->calculate();
    // The range window still holds the 40 typed above, which is no use at 24 V, so the start falls
    // back to 0.9 × 24 = 21.6 V.
    QCOMPARE(losses->vinMin(), 21.6); // 40 V is above this design's Vin max
    QVERIFY(losses->lossesText().contains(QStringLiteral("最高输入电压 (V): 24")));
    // Kept before the failing Calculate. The text afterwards must be the same, so the window goes
    // on showing the last completed design and is neither emptied nor half updated.
    const QString shown = losses->lossesText();
    SetTexts(*f.window, {QStringLiteral("150"), QStringLiteral("12"), QStringLiteral("1"), QString()});
    f.window->calculate();
    QCOMPARE(losses->lossesText(), shown);

    // Closing must only hide the window. The same pointer is compared and used after it, so a
    // window that deleted itself on closing would break both this and the state it is meant to
    // keep.
    losses->close();
    entry->trigger();
    QCOMPARE(f.window->lossesWindow(), losses);
    QVERIFY(losses->isVisible());
}

// Supplies main() with a QApplication and runs the class above. As the class with Q_OBJECT is
// declared in a .cpp file, its generated moc code has to be included after it.
QTEST_MAIN(LossesWindowTest)
#include "losses_window_test.moc"
