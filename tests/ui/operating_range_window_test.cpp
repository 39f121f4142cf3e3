// The operating-range window on fixed designs: what typing into its inputs
// shows in the table, the warnings and the plots, what it copies and saves,
// and what a screen reader gets.
#include "windows/operating_range_window.h"

#include "design_fields.h"

#include "platform/language.h"
#include "windows/schematic_picture.h"

#include "calculator_windows.h"

#include <QAccessible>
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

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// The designs of the calculation for 48 V / 36 V / 1.5 A (181.89 kHz) and
// 24 V / 12 V / 0.35 A (230 kHz), as their design aids suggest the parts.
constexpr EnvelopeDesign k48V{48, 36, 1.5, 181890, 220e-6, 68e-6, 0.165};
constexpr EnvelopeDesign k24V{24, 12, 0.35, 230000, 47e-6, 150e-6, 0.715};

// The value shown beside the row named by its key.
QString Shown(const OperatingRangeWindow& w, std::string_view key)
{
    for (std::size_t i = 0; i < kEnvelopeSummaryFields.size(); ++i)
        if (kEnvelopeSummaryFields[i].key == key)
            return w.summaryTable()->item(static_cast<int>(i), 1)->text();
    qFatal("no such row");
}

// Types text over what the box holds: ASCII key by key, anything else as
// an input method commits it.
void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(edit, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    }
}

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
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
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
    void copiesAndSavesThePoints();
    void plotsShadeTheFailingRange();
    void screenReaderReadsTheTableAndPlots();
    void englishNamesEveryRow();
    void openedFromTheCalculator_data();
    void openedFromTheCalculator();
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
    QCOMPARE(Shown(w, "switchingFrequencyHz"), QStringLiteral("181.9kHz"));
    QCOMPARE(Shown(w, "inductorH"), QStringLiteral("68uH"));
    QCOMPARE(Shown(w, "ledRippleA"), QStringLiteral("无"));
    QCOMPARE(w.warningsLabel()->text(),
             QStringLiteral("最低输入电压时关断时间0.5091us，小于最小关断时间1.2us：输入电压46.51V以上才能稳流"));

    // r_D, then both tolerances, fill their rows.
    Type(w.input(EnvelopeInputRole::LedResistance), QStringLiteral("2"));
    Type(w.input(EnvelopeInputRole::Esr), QStringLiteral("0.05"));
    QCOMPARE(Shown(w, "ledRippleA"), QStringLiteral("0.01725A"));
    Type(w.input(EnvelopeInputRole::ResistorTolerance), QStringLiteral("1"));
    QCOMPARE(Shown(w, "ledCurrentMinA"), QStringLiteral("无"));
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
    QCOMPARE(Shown(w, "ledRippleA"), QStringLiteral("无"));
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
    QVERIFY(w.timesPlot()->chart()->series().isEmpty());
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

void OperatingRangeWindowTest::copiesAndSavesThePoints()
{
    OperatingRangeWindow w;
    w.setDesign(k48V);
    Type(w.input(EnvelopeInputRole::VinMin), QStringLiteral("40"));

    const QStringList lines = w.summaryText().split(QLatin1Char('\n'));
    QCOMPARE(lines.front(), QStringLiteral("最低输入电压 (V): 40"));
    QVERIFY(lines.contains(QStringLiteral("最低输入电压时关断时间: 0.5091us")));
    QVERIFY(lines.contains(QStringLiteral("警告: 最低输入电压时关断时间0.5091us，小于最小关断时间1.2us：输入电压46.51V以上才能稳流")));
    const qsizetype heading = lines.indexOf(QStringLiteral(
        "输入电压 (V)\t占空比 (%)\t导通时间 (us)\t关断时间 (us)\t电感纹波 (A)\t峰值电流 (A)\t电感有效值电流 (A)\t输入电容有效值电流 (A)"));
    QVERIFY(heading > 0);
    QCOMPARE(lines[heading - 1], QString());
    QCOMPARE(lines.size() - heading, 1 + 21 + 1); // the points and the final line break
    QVERIFY(lines[heading + 1].startsWith(QStringLiteral("40\t90.74\t4.989\t0.5091\t")));
    QVERIFY(lines[heading + 21].startsWith(QStringLiteral("48\t")));

    // SI units, every digit, CRLF rows.
    const QList<QByteArray> rows = w.pointsCsv().split('\n');
    QCOMPARE(rows.size(), 1 + 21 + 1);
    QCOMPARE(rows.front(), QStringLiteral("输入电压 (V),占空比,导通时间 (s),关断时间 (s),电感纹波 (A),峰值电流 (A),"
                                          "电感有效值电流 (A),输入电容有效值电流 (A)\r").toUtf8());
    QVERIFY(rows[1].startsWith("40,0.9074074074074074,4.988770176521015e-06,5.090581812776544e-07,"));
    QVERIFY(rows[21].startsWith("48,0.7577319587628866,"));
    QVERIFY(rows.back().isEmpty());

    const QImage picture = w.plotsPicture();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.height(), w.timesPlot()->grab().height() + w.currentsPlot()->grab().height());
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
    QCOMPARE(lines, (QStringList{QStringLiteral("导通时间"), QStringLiteral("关断时间"), QStringLiteral("最小导通时间1.5us"),
                                 QStringLiteral("最小关断时间1.2us")}));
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
    QCOMPARE(Shown(*range, "switchingFrequencyHz"), QStringLiteral("181.9kHz"));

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
