// The operating-range window on fixed designs: what typing into its inputs
// shows in the table, the warnings and the plots, what it copies and saves,
// and what a screen reader gets.
#include "windows/operating_range_window.h"

#include "axis_labels.h"
#include "event_steps.h"
#include "design_fields.h"

#include "platform/language.h"
#include "platform/user_modal_filter.h"
#include "platform/window_placement.h"
#include "records/record_file.h"
#include "windows/schematic_picture.h"

#include "calculator_windows.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <QValueAxis>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QScrollBar>

#include <tuple>

#include <functional>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// The designs of the calculation for 48 V / 36 V / 1.5 A (181.89 kHz) and
// 24 V / 12 V / 0.35 A (230 kHz), as their design aids suggest the parts.
const EnvelopeDesign k48V{48, 36, 1.5, 181890, 220e-6, 68e-6, 0.165, FindProductWindow("RQ4860")->timing};
const EnvelopeDesign k24V{24, 12, 0.35, 230000, 47e-6, 150e-6, 0.715, FindProductWindow("RQ4860")->timing};

// The value shown beside the row named by its key.
QString Shown(const OperatingRangeWindow& w, std::string_view key)
{
    for (std::size_t i = 0; i < kEnvelopeSummaryFields.size(); ++i)
        if (kEnvelopeSummaryFields[i].key == key)
            return w.summaryTable()->item(static_cast<int>(i), 1)->text();
    qFatal("no such row");
}

// The visible top-level widgets of type T.
template <typename T>
QList<T*> ShownAll()
{
    QList<T*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            shown += t;
    return shown;
}

template <typename T>
T* Shown()
{
    const QList<T*> all = ShownAll<T>();
    return all.isEmpty() ? nullptr : all.front();
}

// A visible message box whose text holds part.
QMessageBox* ShownBox(const QString& part)
{
    for (QMessageBox* box : ShownAll<QMessageBox>())
        if (box->text().contains(part))
            return box;
    return nullptr;
}

// A file name typed into the dialog, as a user does, and its Save pressed
// from the event loop (it may run the loop of a question of its own).
void ChooseAndAccept(QFileDialog* dialog, const QString& path)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

// Cancels every box open, the innermost first.
void CancelBoxes()
{
    QList<QDialog*> open = ShownAll<QDialog>();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        QTimer::singleShot(0, *it, &QDialog::reject);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The calculator with the design 48/36/1.5/0.2 calculated, and its
// operating-range window opened from the schematic's menu.
struct RangeFixture : CalculatorFixture {
    RangeFixture() : CalculatorFixture(QStringLiteral("main02"))
    {
        SetTexts(*window, {QStringLiteral("48"), QStringLiteral("36"), QStringLiteral("1.5"), QStringLiteral("0.2")});
        window->calculate();
        window->findChild<SchematicPicture*>()->operatingRangeAction()->trigger();
        range = window->operatingRangeWindow();
    }
    QPushButton* button(const char* name) const { return range->findChild<QPushButton*>(QLatin1String(name)); }

    OperatingRangeWindow* range = nullptr;
};

void UninstallTranslations()
{
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

class OperatingRangeWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QApplication::setQuitOnLastWindowClosed(false);
        // The save dialogs' remembered folder, in a place of the test's own.
        QVERIFY(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    }
    void init()
    {
        QDir(settings_.path()).removeRecursively();
        QDir().mkpath(settings_.path());
    }
    void cleanup() { UninstallTranslations(); }

    void typingVinMinShowsTheShortOffTime();
    void wholeRangePassing();
    void vinMinFollowsTheDesignUntilTyped();
    void dropoutReadsAsSuch_data();
    void dropoutReadsAsSuch();
    void badInputsClearTheResults_data();
    void badInputsClearTheResults();
    void readsNumbersAsTheCalculator_data();
    void readsNumbersAsTheCalculator();
    void valuesShowAsTheCalculatorDoes_data();
    void valuesShowAsTheCalculatorDoes();
    void copiesAndSavesThePoints();
    void plotsShadeTheFailingRange();
    void legendsNameEveryCurveWhole_data();
    void legendsNameEveryCurveWhole();
    void axisTitlesAndValuesWhole_data();
    void axisTitlesAndValuesWhole();
    void ticksAtRoundValues_data();
    void ticksAtRoundValues();
    void savesWhereTheRecordsWent();
    void closeRequestsReachTheWindowsUnderItsBoxes_data();
    void closeRequestsReachTheWindowsUnderItsBoxes();
    void nothingRunsUnderAnOpenBox_data();
    void nothingRunsUnderAnOpenBox();
    void tabWalksEveryControlOnce_data();
    void tabWalksEveryControlOnce();
    void focusedControlsShowTheFocus();
    void keysPressTheButtons_data();
    void keysPressTheButtons();
    void screenReaderReadsTheTableAndPlots();
    void englishNamesEveryRow();
    void placedBesideItsCalculator_data();
    void placedBesideItsCalculator();
    void openedFromTheCalculator_data();
    void openedFromTheCalculator();

private:
    QTemporaryDir settings_;
};

// The worked example: a 40-48 V supply for 48/36/1.5.
void OperatingRangeWindowTest::typingVinMinShowsTheShortOffTime()
{
    OperatingRangeWindow w;
    w.setDesign(k48V);
    QCOMPARE(w.input(EnvelopeInputRole::VinMin)->text(), QStringLiteral("43.2"));
    QVERIFY(w.envelope());
    for (auto role : {EnvelopeInputRole::LedResistance, EnvelopeInputRole::Esr, EnvelopeInputRole::ResistorTolerance,
                      EnvelopeInputRole::ThresholdTolerance})
        QVERIFY(w.input(role)->text().isEmpty());

    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    QVERIFY(w.envelope());
    QCOMPARE(w.envelope()->points.front().vinV, 40.0);
    QCOMPARE(Shown(w, "offTimeAtVinMinS"), QStringLiteral("0.5091us"));
    QCOMPARE(Shown(w, "dutyAtVinMin"), QStringLiteral("90.74%"));
    QCOMPARE(Shown(w, "vinMinForOffTimeV"), QStringLiteral("46.51V"));
    QCOMPARE(Shown(w, "rangeFrequencyHz"), QStringLiteral("77.16kHz"));
    QCOMPARE(Shown(w, "rangeInductorE12H"), QStringLiteral("180uH"));
    QCOMPARE(Shown(w, "switchingFrequencyHz"), QStringLiteral("181.89kHz"));
    QCOMPARE(Shown(w, "inductorH"), QStringLiteral("68uH"));
    // Left out while the optional inputs they need are blank, and said so.
    QCOMPARE(Shown(w, "ledRippleA"), QStringLiteral("需输入LED动态电阻"));
    QCOMPARE(Shown(w, "ledCurrentMinA"), QStringLiteral("需输入检流电阻误差和检流阈值误差"));
    QCOMPARE(w.warningsLabel()->text(),
             QStringLiteral("最低输入电压时关断时间0.5091us，小于最小关断时间1.2us：输入电压46.51V以上才能稳流"));

    // r_D, then both tolerances, fill their rows.
    Type(w.input(EnvelopeInputRole::LedResistance), QStringLiteral("2"));
    Type(w.input(EnvelopeInputRole::Esr), QStringLiteral("0.05"));
    QCOMPARE(Shown(w, "ledRippleA"), QStringLiteral("0.01725A"));
    Type(w.input(EnvelopeInputRole::ResistorTolerance), QStringLiteral("1"));
    QCOMPARE(Shown(w, "ledCurrentMinA"), QStringLiteral("需输入检流电阻误差和检流阈值误差"));
    Type(w.input(EnvelopeInputRole::ThresholdTolerance), QStringLiteral("3"));
    QCOMPARE(Shown(w, "ledCurrentMinA"), QStringLiteral("1.455A"));
    QCOMPARE(Shown(w, "ledCurrentMaxA"), QStringLiteral("1.576A"));

    // Down to 36 V the string cannot be driven at all.
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("36"));
    QCOMPARE(w.warningsLabel()->text(),
             QStringLiteral("最低输入电压时占空比达到100.7%：输入电压不足以驱动LED串\n"
                            "25kHz至250kHz之间没有在整个输入电压范围内满足最小导通和关断时间的频率"));
    QCOMPARE(Shown(w, "rangeFrequencyHz"), QStringLiteral("无"));
}

void OperatingRangeWindowTest::wholeRangePassing()
{
    OperatingRangeWindow w;
    w.setDesign(k24V);
    QCOMPARE(w.input(EnvelopeInputRole::VinMin)->text(), QStringLiteral("21.6"));
    QVERIFY(w.envelope());
    QVERIFY(w.envelope()->warnings.empty());
    QCOMPARE(w.warningsLabel()->text(), QStringLiteral("整个输入电压范围内满足最小导通时间和最小关断时间"));
    QCOMPARE(Shown(w, "rangeFrequencyHz"), QStringLiteral("250kHz"));
    QCOMPARE(Shown(w, "inputCapacitorRmsMaxA"), QStringLiteral("0.1749A"));
}

// The prefilled Vin min follows a new design; a typed one stays.
void OperatingRangeWindowTest::vinMinFollowsTheDesignUntilTyped()
{
    OperatingRangeWindow w;
    w.setDesign(k48V);
    w.setDesign(k24V);
    QCOMPARE(w.input(EnvelopeInputRole::VinMin)->text(), QStringLiteral("21.6"));
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("20"));
    Type(w.input(EnvelopeInputRole::LedResistance), QStringLiteral("1.5"));
    w.setDesign(k48V);
    QCOMPARE(w.input(EnvelopeInputRole::VinMin)->text(), QStringLiteral("20"));
    QCOMPARE(w.input(EnvelopeInputRole::LedResistance)->text(), QStringLiteral("1.5"));
    // The new design, from the typed 20 V: far below its dropout.
    QVERIFY(w.envelope());
    QCOMPARE(w.envelope()->points.back().vinV, 48.0);
    QCOMPARE(w.envelope()->warnings.front(), EnvelopeWarning::DropoutAtVinMin);
}

void OperatingRangeWindowTest::dropoutReadsAsSuch_data()
{
    QTest::addColumn<QString>("vinMin");
    QTest::addColumn<int>("dropoutPoints");
    QTest::addColumn<QString>("lastInDropout");
    QTest::addColumn<QString>("firstSwitching");
    // 48/36/1.5 needs more than 36.25 V to switch: at 36.25 V the duty is 1.
    QTest::newRow("from 1 V, up to a duty of exactly 1") << "1" << 16 << "36.25V" << "38.6V";
    QTest::newRow("from 36 V, one point") << "36" << 1 << "36V" << "36.6V";
}

// Below the LED string's voltage the switch stays on: the quantities of a
// switching cycle read 欠压 wherever they would be shown, unlike those of
// an optional input left blank (无), the plots leave those points out and
// nothing anywhere reads negative.
void OperatingRangeWindowTest::dropoutReadsAsSuch()
{
    QFETCH(QString, vinMin);
    QFETCH(int, dropoutPoints);
    QFETCH(QString, lastInDropout);
    QFETCH(QString, firstSwitching);
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), vinMin);
    QVERIFY(w.envelope());
    const double firstSwitchingV = w.envelope()->points[static_cast<std::size_t>(dropoutPoints)].vinV;
    QVERIFY(w.envelope()->points[static_cast<std::size_t>(dropoutPoints) - 1].inDropout());
    QVERIFY(!w.envelope()->points[static_cast<std::size_t>(dropoutPoints)].inDropout());

    QCOMPARE(Shown(w, "offTimeAtVinMinS"), QStringLiteral("欠压"));
    QCOMPARE(Shown(w, "rippleAtVinMinA"), QStringLiteral("欠压"));
    QCOMPARE(Shown(w, "ledRippleA"), QStringLiteral("需输入LED动态电阻"));
    QVERIFY(w.warningsLabel()->text().startsWith(QStringLiteral("最低输入电压时占空比达到")));

    // The copied table: every point in dropout has its input voltage and
    // duty, and 欠压 for the six quantities of the cycle.
    const QStringList lines = w.summaryText().split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("最低输入电压时关断时间: 欠压")));
    const qsizetype heading = lines.indexOf(QRegularExpression(QStringLiteral("输入电压 \\(V\\)\t.*")));
    QVERIFY(heading > 0);
    for (int i = 0; i < static_cast<int>(kEnvelopePointCount); ++i) {
        const QStringList cells = lines[heading + 1 + i].split(QLatin1Char('\t'));
        QCOMPARE(cells.size(), static_cast<qsizetype>(kEnvelopePointFieldCount));
        QCOMPARE(cells.count(QStringLiteral("欠压")), i < dropoutPoints ? 6 : 0);
    }

    QString described;
    for (QChartView* plot : {w.timesPlot(), w.currentsPlot()}) {
        const QString description = plot->accessibleDescription();
        QVERIFY2(description.startsWith(
                     QStringLiteral("输入电压%1V至%2欠压；输入电压%3至48V：").arg(vinMin, lastInDropout, firstSwitching)),
                 qPrintable(description));
        QVERIFY2(!description.contains(QStringLiteral("无")), qPrintable(description));
        described += description + QLatin1Char('\n');
        // Each curve begins at the first point that switches; the shading
        // (an area) covers the dropout.
        for (QAbstractSeries* s : plot->chart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(s);
            if (!line || line->name().startsWith(QStringLiteral("最小")))
                continue;
            QVERIFY(!line->points().isEmpty());
            QCOMPARE(line->points().front().x(), firstSwitchingV);
            for (const QPointF& point : line->points())
                QVERIFY2(point.y() >= 0, qPrintable(line->name()));
        }
    }
    const QList<QAbstractSeries*> times = w.timesPlot()->chart()->series();
    const auto shade = std::find_if(times.begin(), times.end(), [](QAbstractSeries* s) { return qobject_cast<QAreaSeries*>(s); });
    QVERIFY(shade != times.end());
    QCOMPARE(static_cast<QAreaSeries*>(*shade)->upperSeries()->points().front().x(), vinMin.toDouble());
    QVERIFY(static_cast<QAreaSeries*>(*shade)->upperSeries()->points().back().x() > firstSwitchingV);

    // No minus sign but an exponent's, anywhere.
    QString shown = w.warningsLabel()->text() + QLatin1Char('\n') + w.summaryText() + described +
                    QString::fromUtf8(w.pointsCsv());
    for (int row = 0; row < w.summaryTable()->rowCount(); ++row)
        shown += w.summaryTable()->item(row, 1)->text() + QLatin1Char('\n');
    const QRegularExpression negative(QStringLiteral("(?<![eE])-[0-9]"));
    QVERIFY2(!negative.match(shown).hasMatch(), qPrintable(negative.match(shown).captured()));
}

void OperatingRangeWindowTest::badInputsClearTheResults_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, EnvelopeInputRole role, const char* text, const char* message) {
        QTest::newRow(name) << static_cast<int>(role) << QString::fromUtf8(text) << QString::fromUtf8(message);
    };
    row("vin min empty", EnvelopeInputRole::VinMin, "", "请输入最低输入电压");
    row("vin min text", EnvelopeInputRole::VinMin, "40V", "最低输入电压 (V)不是数字：“40V”");
    row("vin min above vin max", EnvelopeInputRole::VinMin, "50", "最低输入电压须大于0且不大于最高输入电压");
    row("vin min zero", EnvelopeInputRole::VinMin, "0", "最低输入电压须大于0且不大于最高输入电压");
    row("r_D zero", EnvelopeInputRole::LedResistance, "0", "LED串动态电阻须大于0");
    row("r_D text", EnvelopeInputRole::LedResistance, "abc", "LED串动态电阻 (ohm)不是数字：“abc”");
    row("esr negative", EnvelopeInputRole::Esr, "-0.1", "输出电容ESR不得小于0");
    row("esr infinite", EnvelopeInputRole::Esr, "inf", "输出电容ESR (ohm)不是数字：“inf”");
    row("esr beyond the double range", EnvelopeInputRole::Esr, "1e999", "输出电容ESR (ohm)不是数字：“1e999”");
    // A comma is neither a decimal point nor a digit group, in any box.
    constexpr const char* kCommaHint = "（小数点用“.”，不用逗号，数字不分组）";
    row("vin min grouped", EnvelopeInputRole::VinMin, "1,000", (std::string("最低输入电压 (V)不是数字：“1,000”") + kCommaHint).c_str());
    row("r_D decimal comma", EnvelopeInputRole::LedResistance, "0,500",
        (std::string("LED串动态电阻 (ohm)不是数字：“0,500”") + kCommaHint).c_str());
    row("esr full-width comma", EnvelopeInputRole::Esr, "０，０５",
        (std::string("输出电容ESR (ohm)不是数字：“０，０５”") + kCommaHint).c_str());
    row("resistor tolerance decimal comma", EnvelopeInputRole::ResistorTolerance, "0,050",
        (std::string("检流电阻误差 (%)不是数字：“0,050”") + kCommaHint).c_str());
    row("threshold tolerance decimal comma", EnvelopeInputRole::ThresholdTolerance, " 1,5 ",
        (std::string("检流阈值误差 (%)不是数字：“1,5”") + kCommaHint).c_str());
    row("resistor tolerance", EnvelopeInputRole::ResistorTolerance, "51", "检流电阻误差须在0%至50%之间");
    row("threshold tolerance", EnvelopeInputRole::ThresholdTolerance, "-1", "检流阈值误差须在0%至50%之间");
}

void OperatingRangeWindowTest::badInputsClearTheResults()
{
    QFETCH(int, role);
    QFETCH(QString, text);
    QFETCH(QString, message);
    OperatingRangeWindow w;
    w.setDesign(k48V);
    QVERIFY(w.envelope());
    Type(w.input(static_cast<EnvelopeInputRole>(role)), text);
    QCOMPARE(w.warningsLabel()->text(), message);
    QVERIFY(!w.envelope());
    QCOMPARE(Shown(w, "dutyAtVinMin"), QString());
    // Nothing plotted, no axis left from before, and the legend says why.
    for (QChartView* plot : {w.timesPlot(), w.currentsPlot()}) {
        QVERIFY(plot->chart()->series().isEmpty());
        for (QAbstractAxis* axis : plot->chart()->axes())
            QVERIFY(!axis->isVisible());
    }
    for (PlotLegend* legend : {w.timesLegend(), w.currentsLegend()}) {
        QCOMPARE(legend->note(), QStringLiteral("未绘图：") + message);
        QVERIFY(legend->entries().isEmpty());
    }
    QVERIFY(w.summaryText().isEmpty());
    QVERIFY(w.pointsCsv().isEmpty());
}

void OperatingRangeWindowTest::readsNumbersAsTheCalculator_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain");
    const auto row = [](const char* name, EnvelopeInputRole role, const char* typed, const char* plain) {
        QTest::newRow(name) << static_cast<int>(role) << QString::fromUtf8(typed) << QString::fromUtf8(plain);
    };
    row("vin min full-width", EnvelopeInputRole::VinMin, "４０．５", "40.5");
    row("r_D full-width with an ideographic space", EnvelopeInputRole::LedResistance, "　０．５", "0.5");
    row("esr full-width exponent", EnvelopeInputRole::Esr, "５ｅ－２", "0.05");
    row("resistor tolerance with blanks", EnvelopeInputRole::ResistorTolerance, " 1\t", "1");
    row("threshold tolerance full-width sign", EnvelopeInputRole::ThresholdTolerance, "＋３", "3");
}

// Full-width digits, full stop, sign and exponent, and blanks around, give
// what the plain text gives. The other inputs are filled so that every
// row of the table depends on them.
void OperatingRangeWindowTest::readsNumbersAsTheCalculator()
{
    QFETCH(int, role);
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    const auto table = [&](const QString& text) {
        OperatingRangeWindow w;
        w.setDesign(k48V);
        const std::array<const char*, kEnvelopeInputCount> filled = {"40", "2", "0.1", "2", "4"};
        for (std::size_t i = 0; i < kEnvelopeInputCount; ++i)
            Type(w.input(static_cast<EnvelopeInputRole>(i)), QString::fromLatin1(filled[i]));
        Type(w.input(static_cast<EnvelopeInputRole>(role)), text);
        QStringList shown;
        for (int row = 0; row < w.summaryTable()->rowCount(); ++row)
            shown += w.summaryTable()->item(row, 1)->text();
        return std::make_pair(w.envelope().has_value(), shown);
    };
    const auto fromTyped = table(typed);
    QVERIFY(fromTyped.first);
    QCOMPARE(fromTyped.second, table(plain).second);
    QVERIFY(!fromTyped.second.contains(QStringLiteral("无")));
}

void OperatingRangeWindowTest::valuesShowAsTheCalculatorDoes_data()
{
    QTest::addColumn<QString>("ledResistance");
    QTest::addColumn<QString>("ledRipple");
    QTest::newRow("2 ohm: four digits") << "2" << "0.001402A";
    QTest::newRow("1 Gohm: below 1e-4 A, with an exponent") << "1e9" << "2.805E-12A";
    QTest::newRow("1e308 ohm: far below") << "1e308" << "2.805E-311A";
}

// The design's frequency with the calculator's decimals; other values with
// four significant digits, plain between 1e-4 and 1e6 of their unit.
void OperatingRangeWindowTest::valuesShowAsTheCalculatorDoes()
{
    QFETCH(QString, ledResistance);
    QFETCH(QString, ledRipple);
    OperatingRangeWindow w;
    w.setDesign(k48V);
    QCOMPARE(Shown(w, "switchingFrequencyHz"), QStringLiteral("181.89kHz"));
    Type(w.input(EnvelopeInputRole::LedResistance), ledResistance);
    QCOMPARE(Shown(w, "ledRippleA"), ledRipple);
}

void OperatingRangeWindowTest::copiesAndSavesThePoints()
{
    OperatingRangeWindow w;
    w.setDesign(k48V, EnvelopeContext{"RQ4860", {48, 36, 1.5, DimmingInput::Number(0.2)}});
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));

    // The design first: product, targets, the window's inputs.
    const QStringList context = {QStringLiteral("产品: RQ4860"), QStringLiteral("最高输入电压 (V): 48"),
                                 QStringLiteral("最高LED电压 (V): 36"), QStringLiteral("LED电流 (A): 1.5"),
                                 QStringLiteral("调光频率 (kHz): 0.2"), QStringLiteral("最低输入电压 (V): 40")};
    QCOMPARE(w.contextLines(), context);
    const QStringList lines = w.summaryText().split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, context.size()), context);
    QVERIFY(lines.contains(QStringLiteral("最低输入电压时关断时间: 0.5091us")));
    QVERIFY(lines.contains(QStringLiteral("警告: 最低输入电压时关断时间0.5091us，小于最小关断时间1.2us：输入电压46.51V以上才能稳流")));
    const qsizetype heading = lines.indexOf(QStringLiteral(
        "输入电压 (V)\t占空比 (%)\t导通时间 (us)\t关断时间 (us)\t电感纹波 (A)\t峰值电流 (A)\t电感有效值电流 (A)\t输入电容有效值电流 (A)"));
    QVERIFY(heading > 0);
    QCOMPARE(lines[heading - 1], QString());
    QCOMPARE(lines.size() - heading, 1 + 21 + 1); // the points and the final line break
    QVERIFY(lines[heading + 1].startsWith(QStringLiteral("40\t90.74\t4.989\t0.5091\t")));
    QVERIFY(lines[heading + 21].startsWith(QStringLiteral("48\t")));

    // A byte-order mark, the context as name,value rows, a blank row, then
    // the points: SI units (the duty in percent), every digit, CRLF rows.
    const QByteArray csv = w.pointsCsv();
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> all = csv.mid(3).split('\n');
    QCOMPARE(all.front(), QByteArray("产品,RQ4860\r"));
    QCOMPARE(all[5], QByteArray("最低输入电压 (V),40\r"));
    QCOMPARE(all[6], QByteArray("\r"));
    const QList<QByteArray> rows = all.mid(context.size() + 1);
    QCOMPARE(rows.size(), 1 + 21 + 1);
    QCOMPARE(rows.front(), QStringLiteral("输入电压 (V),占空比 (%),导通时间 (s),关断时间 (s),电感纹波 (A),峰值电流 (A),"
                                          "电感有效值电流 (A),输入电容有效值电流 (A)\r").toUtf8());
    QVERIFY(rows[1].startsWith("40,90.74074074074075,4.988770176521015e-06,5.090581812776544e-07,"));
    QVERIFY(rows[21].startsWith("48,75.77319587628865,"));
    QVERIFY(rows.back().isEmpty());

    // Python's csv module reads it back as the window wrote it.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!python.isEmpty()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("points.csv"));
        WriteFile(path, csv);
        QProcess read;
        read.start(python, {QStringLiteral("-c"),
                            QStringLiteral("import csv,sys\n"
                                           "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
                                           "print(len(rows), rows[0][0], rows[0][1], rows[7][1], rows[8][1], sep='|')"),
                            path});
        QVERIFY(read.waitForFinished());
        QCOMPARE(QString::fromUtf8(read.readAllStandardOutput()).trimmed(),
                 QStringLiteral("%1|产品|RQ4860|占空比 (%)|90.74074074074075").arg(context.size() + 1 + 22));
    }

    const QImage picture = w.plotsPicture();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.height() > w.timesPlot()->parentWidget()->grab().height() + w.currentsPlot()->parentWidget()->grab().height());
    // The context's band above the plots has text on it.
    const int band = picture.height() - w.timesPlot()->parentWidget()->grab().height()
                     - w.currentsPlot()->parentWidget()->grab().height();
    bool inked = false;
    for (int y = 0; y < band && !inked; ++y)
        for (int x = 0; x < picture.width() && !inked; ++x)
            inked = qGray(picture.pixel(x, y)) < 128;
    QVERIFY(inked);
}

// Both save dialogs open in the folder either saved to last; the points'
// dialog offers 工作范围.csv, adds the suffix to a name without one and
// saves the points shown.
void OperatingRangeWindowTest::savesWhereTheRecordsWent()
{
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("records")) && QDir(tmp.path()).mkpath(QStringLiteral("points")));
    const QString records = QDir(tmp.filePath(QStringLiteral("records"))).absolutePath();
    const QString points = QDir(tmp.filePath(QStringLiteral("points"))).absolutePath();
    RangeFixture f;
    QStringList seen;
    const auto look = [&seen](QFileDialog* d) {
        seen += d->directory().absolutePath();
        seen += d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    };
    {
        Steps steps([&] {
            QFileDialog* d = Shown<QFileDialog>();
            if (d)
                ChooseAndAccept(d, records + QStringLiteral("/records.txt"));
            return d != nullptr;
        });
        QVERIFY(AskRecordFileTarget(f.window.get()));
        QVERIFY(steps.finished());
    }
    {
        Steps steps([&] {
            QFileDialog* d = Shown<QFileDialog>();
            if (!d)
                return false;
            look(d);
            seen += d->nameFilters();
            ChooseAndAccept(d, points + QStringLiteral("/from 40 V"));
            return true;
        });
        Type(f.range->input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
        f.range->savePoints();
        QVERIFY(steps.finished());
    }
    QCOMPARE(FileBytes(points + QStringLiteral("/from 40 V.csv")), f.range->pointsCsv());
    {
        Steps steps([&] {
            QFileDialog* d = Shown<QFileDialog>();
            if (d) {
                look(d);
                d->reject();
            }
            return d != nullptr;
        });
        QVERIFY(!AskRecordFileTarget(f.window.get()));
        QVERIFY(steps.finished());
    }
    QCOMPARE(seen, (QStringList{records, QStringLiteral("工作范围.csv"), QStringLiteral("CSV 文件 (*.csv)"), points,
                                QStringLiteral("试算记录.txt")}));
}

void OperatingRangeWindowTest::closeRequestsReachTheWindowsUnderItsBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("closeCalculator");
    for (const char* box : {"save dialog", "replace question", "save failure"}) {
        QTest::addRow("%s, calculator closed", box) << box << true;
        QTest::addRow("%s, range window closed", box) << box << false;
    }
}

// Every box of the window is modal to the user only: a close request to
// the calculator reaches it, where the program ends; one to the window
// itself closes the window and its boxes with it, as cancelled. Nothing is
// saved that had not been.
void OperatingRangeWindowTest::closeRequestsReachTheWindowsUnderItsBoxes()
{
    QFETCH(QString, box);
    QFETCH(bool, closeCalculator);
    QTemporaryDir tmp;
    const QString old = tmp.filePath(QStringLiteral("old.csv"));
    WriteFile(old, "an older file\n");
    RangeFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.range));
    bool modalToQt = true;
    bool chosen = false;
    int closeRequests = -1;
    Steps steps([&] {
        QFileDialog* d = Shown<QFileDialog>();
        if (box != QLatin1String("save dialog") && d && !chosen) {
            chosen = true;
            ChooseAndAccept(d, box == QLatin1String("replace question") ? old : tmp.filePath(QStringLiteral("none/x.csv")));
            return false;
        }
        QWidget* open = box == QLatin1String("save dialog")        ? static_cast<QWidget*>(d)
                        : box == QLatin1String("replace question") ? ShownBox(QStringLiteral("已存在"))
                                                                   : ShownBox(QStringLiteral("无法保存"));
        if (!open)
            return false;
        modalToQt = QApplication::activeModalWidget() != nullptr;
        (closeCalculator ? f.window->windowHandle() : f.range->windowHandle())->close(); // as the window manager asks
        closeRequests = f.closeRequests;
        // The test's close handler does not end the program: the boxes
        // are cancelled here instead.
        if (closeCalculator)
            CancelBoxes();
        return true;
    });
    f.range->savePoints();
    QVERIFY(steps.finished());
    QVERIFY(!modalToQt);
    QCOMPARE(closeRequests, closeCalculator ? 1 : 0);
    QCOMPARE(f.range->isVisible(), closeCalculator);
    QVERIFY(ShownAll<QDialog>().isEmpty());
    QCOMPARE(FileBytes(old), QByteArray("an older file\n"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.csv")});
}

void OperatingRangeWindowTest::nothingRunsUnderAnOpenBox_data()
{
    QTest::addColumn<bool>("ownDialog");
    QTest::newRow("its own save dialog") << true;
    QTest::newRow("the calculator's message box") << false;
}

// While a box is open its buttons, pressed as a screen reader presses
// them, copy nothing and open no dialog.
void OperatingRangeWindowTest::nothingRunsUnderAnOpenBox()
{
    QFETCH(bool, ownDialog);
    RangeFixture f;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    int stage = 0;
    QDeadlineTimer pressed;
    qsizetype dialogs = -1;
    QString clipboard;
    Steps steps([&] {
        const QList<QDialog*> open = ShownAll<QDialog>();
        if (stage == 0) {
            if (open.isEmpty())
                return false;
            for (const char* name : {"Copy", "CopyPicture", "SavePoints"}) {
                QPushButton* button = f.button(name);
                QTimer::singleShot(0, button, [button] {
                    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
                    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                });
            }
            pressed.setRemainingTime(300);
            ++stage;
            return false;
        }
        if (!pressed.hasExpired())
            return false;
        dialogs = ShownAll<QFileDialog>().size();
        clipboard = QGuiApplication::clipboard()->text();
        const bool picture = !QGuiApplication::clipboard()->image().isNull();
        if (picture)
            clipboard += QStringLiteral(" and a picture");
        CancelBoxes();
        return true;
    });
    if (ownDialog) {
        f.range->savePoints();
    } else {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("ledbuck"), QStringLiteral("a box"), QMessageBox::Ok, f.window.get());
        ExecUserModal(box);
    }
    QVERIFY(steps.finished());
    QCOMPARE(clipboard, QStringLiteral("before"));
    QCOMPARE(dialogs, ownDialog ? 1 : 0);
    // Once the box is gone they work again.
    f.range->copySummary();
    QCOMPARE(QGuiApplication::clipboard()->text(), f.range->summaryText());
}

// On-time and off-time, their two minimums and one shaded stretch from Vin
// min up to 46.51 V, where the off-time reaches 1.2 us.
void OperatingRangeWindowTest::plotsShadeTheFailingRange()
{
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    const QList<QAbstractSeries*> series = w.timesPlot()->chart()->series();
    QList<QAreaSeries*> shades;
    QStringList lines;
    for (QAbstractSeries* s : series) {
        if (auto* area = qobject_cast<QAreaSeries*>(s))
            shades += area;
        else
            lines += s->name();
    }
    QCOMPARE(lines, (QStringList{QStringLiteral("导通时间"), QStringLiteral("关断时间"), QStringLiteral("最小导通时间 1.5us"),
                                 QStringLiteral("最小关断时间 1.2us")}));
    QCOMPARE(shades.size(), 1);
    const QList<QPointF> edge = shades.front()->upperSeries()->points();
    QCOMPARE(edge.front().x(), 40.0);
    QVERIFY(qAbs(edge.back().x() - 46.511) < 1e-3);

    // A passing design has nothing shaded; one with no frequency at all is
    // shaded throughout.
    w.setDesign(k24V);
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("22"));
    for (QAbstractSeries* s : w.timesPlot()->chart()->series())
        QVERIFY(!qobject_cast<QAreaSeries*>(s));
    QCOMPARE(w.currentsPlot()->chart()->series().size(), 3);
}

void OperatingRangeWindowTest::legendsNameEveryCurveWhole_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QSize>("client"); // the window's client area, pixels
    // The available areas of 1024 x 768 and 1366 x 768 at 150 %, less a
    // frame, and the window's first size.
    for (const bool english : {false, true}) {
        const char* language = english ? "English" : "Chinese";
        QTest::addRow("%s, 683x480", language) << english << QSize(683, 480);
        QTest::addRow("%s, 910x480", language) << english << QSize(910, 480);
        QTest::addRow("%s, 1180x700", language) << english << QSize(1180, 700);
    }
}

// Each curve has its own entry with its own line: a minimum in the colour
// of its time, dashed where the time is solid. Every entry lies whole
// inside its legend, none over another, whatever the window's width.
void OperatingRangeWindowTest::legendsNameEveryCurveWhole()
{
    QFETCH(bool, english);
    QFETCH(QSize, client);
    if (english)
        QVERIFY(InstallTranslations(*QCoreApplication::instance(), InterfaceLanguage::English));
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    w.resize(client);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    for (const auto& [plot, legend, curves] : {std::tuple(w.timesPlot(), w.timesLegend(), 5), std::tuple(w.currentsPlot(), w.currentsLegend(), 3)}) {
        const QList<PlotLegend::Entry> entries = legend->entries();
        QCOMPARE(entries.size(), curves);
        QStringList names;
        for (QAbstractSeries* s : plot->chart()->series()) {
            if (names.contains(s->name()))
                continue;
            names += s->name();
            const PlotLegend::Entry& entry = entries[names.size() - 1];
            QCOMPARE(entry.name, s->name());
            if (auto* line = qobject_cast<QLineSeries*>(s))
                QCOMPARE(entry.pen, line->pen());
        }
        QVERIFY(legend->isVisible());
        QVERIFY(legend->height() >= legend->heightForWidth(legend->width()));
        const QList<QRect> rects = legend->entryRects(legend->width());
        for (qsizetype i = 0; i < rects.size(); ++i) {
            QVERIFY2(legend->rect().contains(rects[i]), qPrintable(entries[i].name));
            QCOMPARE(rects[i].width(), legend->entryWidth(entries[i]));
            QVERIFY(legend->entryWidth(entries[i]) > legend->fontMetrics().horizontalAdvance(entries[i].name));
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY2(!rects[i].intersects(rects[j]), qPrintable(entries[i].name + QLatin1String(" / ") + entries[j].name));
        }
    }
    // The minimums: the colour of their time, a line unlike its.
    const QList<PlotLegend::Entry> times = w.timesLegend()->entries();
    const auto entry = [&](const QString& part) {
        return *std::find_if(times.begin(), times.end(), [&](const PlotLegend::Entry& e) { return e.name.contains(part); });
    };
    const QString on = english ? QStringLiteral("1.5us") : QStringLiteral("最小导通时间");
    const QString off = english ? QStringLiteral("1.2us") : QStringLiteral("最小关断时间");
    const QString onTime = EnglishFieldNames() ? QStringLiteral("On-time") : QStringLiteral("导通时间");
    const QString offTime = EnglishFieldNames() ? QStringLiteral("Off-time") : QStringLiteral("关断时间");
    for (const auto& [minimum, timeName] : {std::pair(on, onTime), std::pair(off, offTime)}) {
        const QString& time = timeName; // a structured binding is not captured by clang++-14's lambdas
        const auto exact = std::find_if(times.begin(), times.end(), [&](const PlotLegend::Entry& e) { return e.name == time; });
        QVERIFY(exact != times.end());
        QCOMPARE(entry(minimum).pen.color(), exact->pen.color());
        QVERIFY(entry(minimum).pen.style() != exact->pen.style());
    }
}

void OperatingRangeWindowTest::axisTitlesAndValuesWhole_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("ledResistance"); // blank: the LED ripple says what it needs
    QTest::addColumn<QSize>("client");
    for (const bool english : {false, true}) {
        const char* language = english ? "English" : "Chinese";
        for (const QSize client : {QSize(683, 480), QSize(1180, 700)}) {
            QTest::addRow("%s, %dx%d, values", language, client.width(), client.height()) << english << "2" << client;
            QTest::addRow("%s, %dx%d, needs inputs", language, client.width(), client.height()) << english << "" << client;
        }
    }
}

// The value axes' titles are whole (the charts cut a title beside labels
// of one digit to "..."), and the table's columns fit inside it: a long
// text wraps in its row, which is tall enough for it; where the window is
// too narrow for the table its contents scroll instead of cutting a column.
void OperatingRangeWindowTest::axisTitlesAndValuesWhole()
{
    QFETCH(bool, english);
    QFETCH(QString, ledResistance);
    QFETCH(QSize, client);
    if (english)
        QVERIFY(InstallTranslations(*QCoreApplication::instance(), InterfaceLanguage::English));
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    Type(w.input(EnvelopeInputRole::LedResistance), ledResistance);
    w.resize(client);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();

    for (QChartView* plot : {w.timesPlot(), w.currentsPlot()}) {
        plot->grab(); // lays the chart out
        for (QAbstractAxis* axis : plot->chart()->axes()) {
            QStringList texts;
            for (QGraphicsItem* item : plot->scene()->items())
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                    texts += text->toPlainText();
            QVERIFY2(texts.contains(axis->titleText()), qPrintable(axis->titleText() + QLatin1String(" among ") + texts.join(u'|')));
        }
    }
    QTableWidget* table = w.summaryTable();
    QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(table->horizontalHeader()->length()).arg(table->viewport()->width())));
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString text = table->item(row, column)->text();
            const QRect room(0, 0, table->columnWidth(column) - margins, 1 << 16);
            const QRect needed = table->fontMetrics().boundingRect(room, Qt::TextWordWrap, text);
            QVERIFY2(needed.width() <= room.width() && needed.height() <= table->rowHeight(row), qPrintable(text));
        }
}

void OperatingRangeWindowTest::ticksAtRoundValues_data()
{
    QTest::addColumn<QString>("vinMin");
    QTest::addColumn<QStringList>("voltageLabels");
    QTest::newRow("from 43.2 V, the prefilled 90 %") << "43.2" << QStringList{"44", "45", "46", "47", "48"};
    QTest::newRow("from 40 V") << "40" << QStringList{"40", "42", "44", "46", "48"};
    QTest::newRow("from 47.5 V") << "47.5" << QStringList{"47.5", "47.6", "47.7", "47.8", "47.9", "48.0"};
    QTest::newRow("from 36 V, in dropout") << "36" << QStringList{"36", "38", "40", "42", "44", "46", "48"};
    QTest::newRow("from 46.25 V") << "46.25" << QStringList{"46.5", "47.0", "47.5", "48.0"};
}

// The voltage axis spans the range worked out, with its labels at round
// voltages inside it; the value axes' labels carry only the decimals that
// tell them apart.
void OperatingRangeWindowTest::ticksAtRoundValues()
{
    QFETCH(QString, vinMin);
    QFETCH(QStringList, voltageLabels);
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), vinMin);
    QVERIFY(w.envelope());
    for (QChartView* plot : {w.timesPlot(), w.currentsPlot()}) {
        const auto* x = static_cast<const QValueAxis*>(plot->chart()->axes(Qt::Horizontal).constFirst());
        QCOMPARE(x->min(), vinMin.toDouble());
        QCOMPARE(x->max(), 48.0);
        QCOMPARE(AxisLabels(x), voltageLabels);
        const auto* y = static_cast<const QValueAxis*>(plot->chart()->axes(Qt::Vertical).constFirst());
        const QStringList values = AxisLabels(y);
        QVERIFY2(values.size() >= 3, qPrintable(values.join(u' ')));
        QVERIFY2(NoNeedlessDecimals(values), qPrintable(values.join(u' ')));
    }
}

void OperatingRangeWindowTest::tabWalksEveryControlOnce_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// The window opens with the focus in Vin min; Tab meets every control once
// in order and comes back, Shift+Tab the other way round. The table lets
// Tab through, the arrows move inside it.
void OperatingRangeWindowTest::tabWalksEveryControlOnce()
{
    QFETCH(bool, backwards);
    OperatingRangeWindow w;
    w.setDesign(k48V);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.input(EnvelopeInputRole::VinMin));
    QStringList order{QStringLiteral("VinMin"), QStringLiteral("LedResistance"), QStringLiteral("Esr"),
                      QStringLiteral("ResistorTolerance"), QStringLiteral("ThresholdTolerance"), QStringLiteral("Warnings"),
                      QStringLiteral("Summary"), QStringLiteral("TimesPlot"), QStringLiteral("CurrentsPlot"),
                      QStringLiteral("Copy"), QStringLiteral("CopyPicture"), QStringLiteral("SavePoints")};
    if (backwards)
        std::reverse(order.begin() + 1, order.end());
    QStringList walked;
    for (qsizetype i = 0; i <= order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        walked += focus->objectName();
        if (focus == w.summaryTable()) {
            // Down moves a row inside the table; the focus stays.
            const int row = w.summaryTable()->currentRow();
            QTest::keyClick(focus, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), focus);
            QCOMPARE(w.summaryTable()->currentRow(), row + 1);
        }
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(walked, order + QStringList{order.front()});
}

// Whatever control has the focus shows it: about its edge the window looks
// otherwise than with the focus nowhere. The window is walked once first,
// so that the table has its current row either way.
void OperatingRangeWindowTest::focusedControlsShowTheFocus()
{
    OperatingRangeWindow w;
    w.setDesign(k48V);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QList<QWidget*> controls;
    for (QWidget* focus = QApplication::focusWidget(); !controls.contains(focus); focus = QApplication::focusWidget()) {
        controls += focus;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(controls.size(), 12);
    QApplication::focusWidget()->clearFocus();
    const QImage nowhere = w.grab().toImage();
    QStringList unmarked;
    for (QWidget* control : controls) {
        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage focused = w.grab().toImage();
        // The band from 2 pixels inside the control's edge to 3 outside it.
        const QRect outer = QRect(control->mapTo(&w, QPoint(0, 0)), control->size()).adjusted(-3, -3, 3, 3);
        const QRect inner = outer.adjusted(5, 5, -5, -5);
        int differing = 0;
        for (int y = outer.top(); y <= outer.bottom(); ++y)
            for (int x = outer.left(); x <= outer.right(); ++x)
                if (!inner.contains(x, y) && focused.pixel(x, y) != nowhere.pixel(x, y))
                    ++differing;
        // At least one side's length of changed pixels.
        if (differing < std::min(control->width(), control->height()))
            unmarked += control->objectName();
    }
    QCOMPARE(unmarked, QStringList());
}

void OperatingRangeWindowTest::keysPressTheButtons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    const auto enter = [](const char* button, const char* result) {
        QTest::addRow("Enter on %s", button) << button << int(Qt::Key_Return) << int(Qt::NoModifier) << result;
        QTest::addRow("keypad Enter on %s", button) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << result;
    };
    enter("Copy", "summary");
    enter("CopyPicture", "picture");
    enter("SavePoints", "save dialog");
    for (const char* focus : {"VinMin", "Summary", "TimesPlot", "Copy"})
        QTest::addRow("Ctrl+S in %s", focus) << focus << int(Qt::Key_S) << int(Qt::ControlModifier) << "save dialog";
    // Enter elsewhere presses nothing.
    for (const char* focus : {"VinMin", "Summary", "TimesPlot"})
        QTest::addRow("Enter in %s", focus) << focus << int(Qt::Key_Return) << int(Qt::NoModifier) << "nothing";
}

// Enter and keypad Enter press the focused button, as the help says; Ctrl+S
// saves the points wherever the focus is.
void OperatingRangeWindowTest::keysPressTheButtons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    OperatingRangeWindow w;
    w.setDesign(k48V);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* target = w.findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    bool dialog = false;
    Steps steps([&dialog] {
        if (QFileDialog* d = Shown<QFileDialog>()) {
            dialog = true;
            d->reject();
        }
        return dialog;
    });
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(50);
    QString seen = QStringLiteral("nothing");
    if (dialog)
        seen = QStringLiteral("save dialog");
    else if (!QGuiApplication::clipboard()->image().isNull())
        seen = QStringLiteral("picture");
    else if (QGuiApplication::clipboard()->text() == w.summaryText())
        seen = QStringLiteral("summary");
    QCOMPARE(seen, result);
}

void OperatingRangeWindowTest::screenReaderReadsTheTableAndPlots()
{
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.summaryTable());
    QVERIFY(table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("工作范围汇总"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), static_cast<int>(kEnvelopeSummaryCount));
    QCOMPARE(cells->columnCount(), 2);
    QCOMPARE(cells->cellAt(3, 0)->text(QAccessible::Name), QStringLiteral("最低输入电压时关断时间"));
    QCOMPARE(cells->cellAt(3, 1)->text(QAccessible::Name), QStringLiteral("0.5091us"));

    for (QChartView* plot : {w.timesPlot(), w.currentsPlot()}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(plot);
        QVERIFY(a);
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        QVERIFY(a->text(QAccessible::Description).contains(QStringLiteral("40V")));
    }
    QVERIFY(QAccessible::queryAccessibleInterface(w.timesPlot())->text(QAccessible::Description).contains(QStringLiteral("0.5091us")));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.input(EnvelopeInputRole::Esr))->text(QAccessible::Name),
             QStringLiteral("输出电容ESR (ohm)"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.warningsLabel())->text(QAccessible::Name), w.warningsLabel()->text());
    // A window, as the calculator is, and its warnings an alert.
    QCOMPARE(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.warningsLabel())->role(), QAccessible::AlertMessage);
}

// Under English every row, input, warning and heading is English.
void OperatingRangeWindowTest::englishNamesEveryRow()
{
    QVERIFY(InstallTranslations(*QCoreApplication::instance(), InterfaceLanguage::English));
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));
    const auto isAscii = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    QVERIFY(isAscii(w.windowTitle()));
    for (int row = 0; row < w.summaryTable()->rowCount(); ++row)
        QVERIFY2(isAscii(w.summaryTable()->item(row, 0)->text()), qPrintable(w.summaryTable()->item(row, 0)->text()));
    QVERIFY2(isAscii(w.warningsLabel()->text()), qPrintable(w.warningsLabel()->text()));
    QVERIFY2(isAscii(w.summaryText()), qPrintable(w.summaryText()));
    QVERIFY(isAscii(QString::fromUtf8(w.pointsCsv())));
    QVERIFY(isAscii(w.timesPlot()->accessibleName()));
    QVERIFY(isAscii(w.currentsPlot()->accessibleDescription()));
    for (QAbstractSeries* s : w.timesPlot()->chart()->series())
        QVERIFY2(isAscii(s->name()), qPrintable(s->name()));
}

void OperatingRangeWindowTest::placedBesideItsCalculator_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("keep");
    QTest::addColumn<QPoint>("expected");
    // A 1920 x 1040 area and a window of 1182 x 722 outside.
    QTest::newRow("room on the right") << QRect(0, 0, 600, 500) << QRect(0, 0, 600, 500) << QPoint(600, 0);
    QTest::newRow("room on the left only") << QRect(1300, 100, 600, 500) << QRect(1300, 100, 600, 500) << QPoint(118, 100);
    QTest::newRow("room below only") << QRect(400, 0, 1200, 300) << QRect(400, 0, 1200, 300) << QPoint(400, 300);
    // The enlarged calculator fills the area: the corner that covers the
    // least of its inputs, which lie along its top left.
    QTest::newRow("no room: off the inputs") << QRect(0, 0, 1920, 1040) << QRect(0, 0, 700, 300) << QPoint(738, 0);
}

// A secondary window opens beside its calculator where the screen has room
// for it, else where it covers the least of the inputs.
void OperatingRangeWindowTest::placedBesideItsCalculator()
{
    QFETCH(QRect, owner);
    QFETCH(QRect, keep);
    QFETCH(QPoint, expected);
    QCOMPARE(BesideTopLeft(QSize(1182, 722), owner, keep, QRect(0, 0, 1920, 1040)), expected);
}

void OperatingRangeWindowTest::openedFromTheCalculator_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Main01") << "Main01";
    QTest::newRow("main02") << "main02";
}

// The schematic's menu entry and its key open the window of the last
// completed design, once there is one; every completed Calculate after
// updates it, one that fails leaves it as it is.
void OperatingRangeWindowTest::openedFromTheCalculator()
{
    QFETCH(QString, window);
    CalculatorFixture f(window);
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* picture = f.window->findChild<SchematicPicture*>();
    QVERIFY(picture);
    QAction* entry = picture->operatingRangeAction();
    QVERIFY(picture->actions().contains(entry));
    QCOMPARE(entry->text(), QStringLiteral("工作范围…"));
    QVERIFY(!entry->isEnabled());
    QTest::keyClick(f.window.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!f.window->operatingRangeWindow());

    SetTexts(*f.window, {QStringLiteral("48"), QStringLiteral("36"), QStringLiteral("1.5"), QStringLiteral("0.2")});
    f.window->calculate();
    QVERIFY(entry->isEnabled());
    f.window->activateWindow();
    QTest::keyClick(f.text(1), Qt::Key_R, Qt::ControlModifier);
    OperatingRangeWindow* range = f.window->operatingRangeWindow();
    QVERIFY(range);
    QVERIFY(range->isVisible());
    QVERIFY(!range->isModal());
    QVERIFY(range->isWindow());
    QCOMPARE(range->input(EnvelopeInputRole::VinMin)->text(), QStringLiteral("43.2"));
    QCOMPARE(Shown(*range, "switchingFrequencyHz"), QStringLiteral("181.89kHz"));
    // Its copies and points name the calculator's product and targets.
    const QStringList context = range->contextLines();
    QVERIFY2(context.value(0).startsWith(QStringLiteral("产品: RQ48")), qPrintable(context.join(u'|')));
    QCOMPARE(context.mid(1, 4), (QStringList{QStringLiteral("最高输入电压 (V): 48"), QStringLiteral("最高LED电压 (V): 36"),
                                             QStringLiteral("LED电流 (A): 1.5"), QStringLiteral("调光频率 (kHz): 0.2")}));

    // The calculator still takes input while the window is open.
    SetTexts(*f.window, {QStringLiteral("24"), QStringLiteral("12"), QStringLiteral("0.35"), QString()});
    f.window->calculate();
    QCOMPARE(range->input(EnvelopeInputRole::VinMin)->text(), QStringLiteral("21.6"));
    QCOMPARE(Shown(*range, "switchingFrequencyHz"), QStringLiteral("230kHz"));
    SetTexts(*f.window, {QStringLiteral("150"), QStringLiteral("12"), QStringLiteral("1"), QString()});
    f.window->calculate();
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(Shown(*range, "switchingFrequencyHz"), QStringLiteral("230kHz"));
    // A design that completes without an LED voltage has no inductor to
    // buy: the window says so instead of showing the design before.
    SetTexts(*f.window, {QStringLiteral("24"), QStringLiteral("0"), QStringLiteral("1"), QString()});
    f.window->calculate();
    QVERIFY(!range->envelope());
    QCOMPARE(range->warningsLabel()->text(), QStringLiteral("该设计没有可用的电感、检流电阻或输出电容"));
    QCOMPARE(Shown(*range, "switchingFrequencyHz"), QString());
    SetTexts(*f.window, {QStringLiteral("24"), QStringLiteral("12"), QStringLiteral("0.35"), QString()});
    f.window->calculate();
    QCOMPARE(Shown(*range, "switchingFrequencyHz"), QStringLiteral("230kHz"));

    // Closed and opened again: the same window, as it was left.
    range->close();
    entry->trigger();
    QCOMPARE(f.window->operatingRangeWindow(), range);
    QVERIFY(range->isVisible());
}

QTEST_MAIN(OperatingRangeWindowTest)
#include "operating_range_window_test.moc"
