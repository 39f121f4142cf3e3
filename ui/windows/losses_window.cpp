/*
 * Turns a design and the typed part parameters into losses, efficiency and junction temperatures,
 * shown as an overview, warnings, a table and three plots. A changed box, a new subject or a
 * change in the followed range window ends in update(), which drops the old result, checks the
 * texts and goes on to either showError() or showAnalysis(); the latter draws the plots last.
 * analysis_ and envelope_ hold the current result, and the copy, picture and CSV commands read
 * them, doing nothing while there is no analysis. The constant tables tie keys, parts and units to
 * the figures, so screen and exports name them alike.
 */
#include "windows/losses_window.h"

#include "design_aids.h"
#include "design_fields.h"
#include "record_export.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"
#include "records/record_file.h"
#include "value_text.h"
#include "windows/operating_range_window.h"
#include "windows/plot_axes.h"
#include "windows/window_keys.h"
#include "windows/window_parts.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QValueAxis>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ledbuck::ui {

namespace {

using P = LossParameter;

// Vin min where the operating-range window has none: this share of Vin max.
constexpr double kVinMinShareOfVinMax = 0.9;
// Digits shown for a figure; the CSV keeps every digit.
constexpr int kShownDigits = 4;
// Digits a parameter box shows whole.
constexpr int kBoxMinimumDigits = 9;
// The smallest plot, pixels, that still shows its axes' labels and legend.
constexpr int kPlotMinimumWidth = 380;
constexpr int kPlotMinimumHeight = 200;
// The window's first size, pixels, as far as the screen's available area
// has room for it; the contents scroll where the window is smaller.
constexpr QSize kFirstSize(1400, 780);
// Pixels above and below a table row's text.
constexpr int kRowPadding = 3;
// The table's columns' ceilings (part, quantity, value, limit), in multiples
// of the font's height; beyond them a text wraps.
constexpr std::array<double, 4> kTableColumnCeilingEms = {8.0, 14.0, 10.0, 14.0};
// Serves both as the scale from a fraction to per cent and as the value from which drawPlots()
// starts its search for the lowest efficiency.
constexpr double kPercent = 100;
const QColor kWarningColour(0xb0, 0x00, 0x00);
// Each package's colour in the temperatures' plot; its maximum dashed in it.
const QColor kMosfetColour(0x1f, 0x77, 0xb4);
const QColor kIcColour(0x2c, 0xa0, 0x2c);
const QColor kDiodeColour(0xe0, 0x6c, 0x00);
const QColor kEfficiencyColour(0x94, 0x67, 0xbd);
const QColor kBarColour(0x1f, 0x77, 0xb4);
// Marks a figure over its limit, before the figure: a sign that is not a
// colour, for those who cannot tell the colours apart.
constexpr char16_t kOverSign = u'⚠';
// Written without its dot: csvFileName() puts the dot in front, and savePoints() cuts off this
// length plus one.
constexpr const char* kPointsSuffix = "csv";

// The window's own texts, translated in a context of their own.
struct LossTexts {
    // Gives a static tr() with the context "Losses". The QT_TRANSLATE_NOOP entries below have to
    // name the same context, or their lookup falls back to the source text.
    Q_DECLARE_TR_FUNCTIONS(Losses)
};

// The length is passed along, so the view need not end in a null character.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Rounds to significant digits, not to decimals: 12.3456 is rounded to 12.35 and 0.0123456 to
// 0.01235.
QString Brief(double value) { return QString::fromStdString(NumberToText(RoundToSignificantDigits(value, kShownDigits))); }

// Without a precision std::to_chars writes the shortest text that reads back as the same double,
// with a point as decimal sign whatever the locale.
QString SiNumber(double value)
{
    char buf[64];
    // The shortest form of a double takes at most 24 characters, so 64 bytes are enough and the
    // error code is not looked at.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return QString::fromLatin1(buf, static_cast<qsizetype>(end - buf));
}

// The parts the parameters are grouped by, in the order of LossPart.
constexpr std::array<const char*, 7> kPartCaptions = {
    QT_TRANSLATE_NOOP("Losses", "环境"),   QT_TRANSLATE_NOOP("Losses", "开关"),
    QT_TRANSLATE_NOOP("Losses", "MOSFET"), QT_TRANSLATE_NOOP("Losses", "二极管"),
    QT_TRANSLATE_NOOP("Losses", "电感"),   QT_TRANSLATE_NOOP("Losses", "输入电容"),
    QT_TRANSLATE_NOOP("Losses", "IC"),
};

QString ParameterName(const LossParameterRow& s) { return Utf8(EnglishFieldNames() ? s.englishName : s.name); }
QString ParameterCaption(const LossParameterRow& s) { return ParameterName(s) + QStringLiteral(" (") + Utf8(s.unit) + u')'; }
double DefaultOf(const LossParameterRow& s, bool externalMosfet) { return externalMosfet ? s.defaultWithMosfet : s.defaultInternal; }

// The search result is dereferenced unchecked, so key must name a row of kLossFields. A key added
// to one of the tables below needs its row there first.
const LossField& Field(std::string_view key)
{
    return *std::find_if(kLossFields.begin(), kLossFields.end(), [key](const LossField& f) { return f.key == key; });
}
QString FieldName(const LossField& f) { return Utf8(EnglishFieldNames() ? f.englishName : f.name); }

// How the window shows a quantity of each unit, and how the CSV heads it.
struct ShownUnit {
    LossUnit unit;
    double scale; // shown = SI x scale
    const char* suffix;
    const char* siUnit; // the CSV's, empty for a fraction
};
constexpr std::array<ShownUnit, 4> kShownUnits = {{
    {LossUnit::Volts, 1, "V", "V"},
    {LossUnit::Watts, 1, "W", "W"},
    {LossUnit::Celsius, 1, "°C", "°C"},
    {LossUnit::Fraction, kPercent, "%", ""},
}};

// Also dereferenced unchecked: a new LossUnit needs a row in kShownUnits before a field may carry
// it.
const ShownUnit& Shown(LossUnit unit)
{
    return *std::find_if(kShownUnits.begin(), kShownUnits.end(), [unit](const ShownUnit& u) { return u.unit == unit; });
}

// Scales before rounding, so the four digits are those of the quantity as shown: a fraction of
// 0.91234 becomes 91.234, is rounded to 91.23 and gets its "%" without a space.
QString WithUnit(double value, LossUnit unit)
{
    const ShownUnit& u = Shown(unit);
    return Brief(value * u.scale) + QString::fromUtf8(u.suffix);
}

// The rows of the loss table: each package's losses by mechanism, then its
// own sum and junction temperature; the switch is the MOSFET's where there
// is one, else inside the IC. Keys name rows of kLossFields.
enum class ForProduct { Both, ExternalMosfet, InternalSwitch };
struct TableRow {
    // Only a filler where partCaption is given, since PartCaption() then does not look at it; the
    // rows below put Ambient there.
    LossPart part; // the part the row belongs to, as the parameters group it
    const char* partCaption; // where it is not the parameters' group name
    std::string_view key;
    ForProduct product;
};
constexpr const char* kSenseResistorCaption = QT_TRANSLATE_NOOP("Losses", "检流电阻");
constexpr const char* kWholeCaption = QT_TRANSLATE_NOOP("Losses", "合计");
// The order is that of the table on screen. The three switch losses stand here twice with opposite
// products, so one of each pair is shown: 19 rows with an external MOSFET, 16 without. The size is
// written out, and a shorter list would leave rows with an empty key, for which Field() finds
// nothing.
constexpr std::array<TableRow, 22> kTableRows = {{
    {LossPart::Mosfet, nullptr, "switchConductionW", ForProduct::ExternalMosfet},
    {LossPart::Mosfet, nullptr, "switchSwitchingW", ForProduct::ExternalMosfet},
    {LossPart::Mosfet, nullptr, "switchCapacitiveW", ForProduct::ExternalMosfet},
    {LossPart::Mosfet, nullptr, "mosfetW", ForProduct::ExternalMosfet},
    {LossPart::Mosfet, nullptr, "mosfetJunctionC", ForProduct::ExternalMosfet},
    {LossPart::Ic, nullptr, "switchConductionW", ForProduct::InternalSwitch},
    {LossPart::Ic, nullptr, "switchSwitchingW", ForProduct::InternalSwitch},
    {LossPart::Ic, nullptr, "switchCapacitiveW", ForProduct::InternalSwitch},
    {LossPart::Ic, nullptr, "icQuiescentW", ForProduct::Both},
    {LossPart::Ic, nullptr, "icGateDriveW", ForProduct::ExternalMosfet},
    {LossPart::Ic, nullptr, "icW", ForProduct::Both},
    {LossPart::Ic, nullptr, "icJunctionC", ForProduct::Both},
    {LossPart::Diode, nullptr, "diodeW", ForProduct::Both},
    {LossPart::Diode, nullptr, "diodeJunctionC", ForProduct::Both},
    {LossPart::Inductor, nullptr, "inductorCopperW", ForProduct::Both},
    {LossPart::Inductor, nullptr, "inductorCoreW", ForProduct::Both},
    {LossPart::Inductor, nullptr, "inductorW", ForProduct::Both},
    {LossPart::Ambient, kSenseResistorCaption, "senseResistorW", ForProduct::Both},
    {LossPart::InputCapacitor, nullptr, "inputCapacitorW", ForProduct::Both},
    {LossPart::Ambient, kWholeCaption, "outputPowerW", ForProduct::Both},
    {LossPart::Ambient, kWholeCaption, "totalLossW", ForProduct::Both},
    {LossPart::Ambient, kWholeCaption, "efficiency", ForProduct::Both},
}};

bool RowFor(const TableRow& row, bool externalMosfet)
{
    // For a row of one kind of product the two booleans have to agree: an InternalSwitch row makes
    // the comparison in brackets false, which matches externalMosfet being false.
    return row.product == ForProduct::Both || (row.product == ForProduct::ExternalMosfet) == externalMosfet;
}

QString PartCaption(const TableRow& row)
{
    return LossTexts::tr(row.partCaption ? row.partCaption : kPartCaptions[static_cast<std::size_t>(row.part)]);
}

// The junction temperatures, each with its maximum and its warning.
struct Junction {
    std::string_view key;
    LossParameter maximum;
    LossWarning over;
    // A pointer to the member, so that one loop can read the same temperature out of any
    // LossPoint, as q.*j.value does in drawPlots().
    std::optional<double> LossPoint::*value;
    // Held by address; it points to one of the colour constants above, which have static storage
    // like this table.
    const QColor* colour;
    bool mosfetOnly;
    LossPart part;
};
// Limits in the table, warning texts and the lines of the temperature plot all come from these
// rows. The keys must also be rows of kLossFields, since the names shown are looked up there.
const std::array<Junction, 3> kJunctions = {{
    {"mosfetJunctionC", P::MosfetJunctionMaxC, LossWarning::MosfetJunctionOverMaximum, &LossPoint::mosfetJunctionC,
     &kMosfetColour, true, LossPart::Mosfet},
    {"icJunctionC", P::IcJunctionMaxC, LossWarning::IcJunctionOverMaximum, &LossPoint::icJunctionC, &kIcColour, false, LossPart::Ic},
    {"diodeJunctionC", P::DiodeJunctionMaxC, LossWarning::DiodeJunctionOverMaximum, &LossPoint::diodeJunctionC,
     &kDiodeColour, false, LossPart::Diode},
}};

// Null means that the key is no junction temperature, and showAnalysis() uses that to tell whether
// a row has a temperature limit.
const Junction* JunctionOf(std::string_view key)
{
    for (const Junction& j : kJunctions)
        if (j.key == key)
            return &j;
    return nullptr;
}

// The package that holds the switch: its junction and its own sum are
// missing when it runs away thermally, and so are the switch's conduction
// loss, the total and the efficiency.
bool MissingInRunaway(std::string_view key)
{
    // The keys of both packages stand here, whichever of them holds the switch. That does no harm,
    // because showAnalysis() asks only about figures that are absent: an icW that was computed
    // beside a MOSFET in runaway is still shown.
    return key == "switchConductionW" || key == "mosfetW" || key == "mosfetJunctionC" || key == "icW"
           || key == "icJunctionC" || key == "totalLossW" || key == "efficiency";
}

QString RunawayText() { return LossTexts::tr("热失控"); }
QString DropoutText() { return LossTexts::tr("欠压"); }

// The highest of a point's figure over Vin max and the envelope's points.
std::optional<double> Highest(const LossAnalysis& a, std::optional<double> LossPoint::*value)
{
    // The figure at Vin max may itself be missing; the first point that has one then takes its
    // place. With none at Vin max and 95, none and 90 at the points the result is 95, and it is
    // empty only if no point has a figure.
    std::optional<double> high = a.atVinMax.*value;
    if (a.points)
        for (const LossPoint& p : *a.points)
            if ((p.*value) && (!high || *(p.*value) > *high))
                high = p.*value;
    return high;
}

QString WarningText(LossWarning warning, const LossAnalysis& a, const LossDesign& d)
{
    switch (warning) {
    case LossWarning::ThermalRunaway:
        return LossTexts::tr("%1热失控：导通损耗随温度上升比散热快，没有稳定的结温（减小导通电阻、其温度系数或热阻）")
            .arg(d.externalMosfet ? QStringLiteral("MOSFET") : QStringLiteral("IC"));
    case LossWarning::MosfetJunctionOverMaximum:
    case LossWarning::DiodeJunctionOverMaximum:
    case LossWarning::IcJunctionOverMaximum: {
        const Junction& j = *std::find_if(kJunctions.begin(), kJunctions.end(), [warning](const Junction& x) { return x.over == warning; });
        // Highest() is dereferenced unchecked: this relies on the warning being raised only where
        // Vin max or at least one point has the temperature.
        return LossTexts::tr("%1最高%2，超过最高结温%3")
            .arg(FieldName(Field(j.key)), WithUnit(*Highest(a, j.value), LossUnit::Celsius),
                 WithUnit(a.parameters[j.maximum], LossUnit::Celsius));
    }
    case LossWarning::SenseResistorOverRating: {
        const QString loss = WithUnit(*Highest(a, &LossPoint::senseResistorW), LossUnit::Watts);
        // A missing rating means that no E96 resistor is rated high enough, so there is no second
        // figure to name and the text has one place to fill.
        if (!d.senseResistorRatingW)
            return LossTexts::tr("检流电阻损耗最高%1：没有额定功率足够的E96电阻").arg(loss);
        return LossTexts::tr("检流电阻损耗最高%1，超过E96电阻的额定功率%2")
            .arg(loss, WithUnit(*d.senseResistorRatingW, LossUnit::Watts));
    }
    }
    // Reached only by a value outside the cases above. As the switch has no default label,
    // compilers can warn when a new LossWarning is left out of it.
    return {};
}

QString NotANumberText(const QString& name, const QString& text)
{
    const QString shown = text.trimmed();
    // A comma, half-width or full-width, gets the longer text that explains the decimal point:
    // "1,5" is told to use ".", while "abc" is only said to be no number. The two-argument arg()
    // fills both places in one pass, so a "%1" typed by the user appears as typed.
    if (shown.contains(u',') || shown.contains(u'，'))
        return LossTexts::tr("%1不是数字：“%2”（小数点用“.”，不用逗号，数字不分组）").arg(name, shown);
    return LossTexts::tr("%1不是数字：“%2”").arg(name, shown);
}

QString OutOfRangeText(const LossParameterRow& s, const QString& text)
{
    const QString unit = Utf8(s.unit);
    const QString low = QString::fromStdString(NumberToText(s.low)) + unit;
    const QString high = QString::fromStdString(NumberToText(s.high)) + unit;
    // The upper end always belongs to the range, the lower one only without lowExclusive. With a
    // low of 0 and a high of 10 the exclusive wording refuses 0 itself but takes 10.
    const QString range = s.lowExclusive ? LossTexts::tr("须大于%1且不大于%2").arg(low, high)
                                         : LossTexts::tr("须在%1至%2之间").arg(low, high);
    return LossTexts::tr("%1超出范围：“%2”（%3）").arg(ParameterName(s), text.trimmed(), range);
}

// A file name's characters: those no file system takes become "_".
QString FileNamePart(QString text)
{
    // One "_" replaces each forbidden character, so "a/b:c" becomes "a_b_c". Control characters
    // below 0x20 are replaced too, and blanks at the ends go last. The text is a copy, so the
    // caller's stays as it was.
    for (QChar& c : text)
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    return text.trimmed();
}

void SetWarning(QLabel* label, bool warning)
{
    // Starts from the parent's palette and not from the label's own, which may still hold the
    // warning colour of an earlier call; that is how a false argument takes the colour away. A
    // label not yet in a layout has no parent and starts from the default palette.
    QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : QPalette();
    if (warning)
        palette.setColor(QPalette::WindowText, kWarningColour);
    label->setPalette(palette);
}

QChartView* Plot(const QString& accessibleName, const QString& objectName)
{
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The view takes ownership of the chart. The view itself has no parent until the constructor
    // puts it into a layout.
    auto* view = new QChartView(chart);
    view->setObjectName(objectName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(kPlotMinimumWidth, kPlotMinimumHeight);
    view->setAccessibleName(accessibleName);
    // The view takes the focus, its drawing surface does not: a screen
    // reader meets the plot once, by its name.
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    // Reached with Tab but not focused by a click.
    view->setFocusPolicy(Qt::TabFocus);
    return view;
}

// Takes the chart's series and axes away, for drawing afresh.
void Clear(QChart* chart)
{
    // removeAllSeries() also deletes the series, whereas removeAxis() only hands the axis back to
    // the caller; without the delete below, each redraw would leave its old axes behind. axes()
    // returns a list of its own, so removing while looping over it does not disturb the loop.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// Its range, grid lines and labels are set by SetNiceRange or SetRoundTicks.
QValueAxis* Axis(QChart* chart, const QString& title, Qt::Alignment where)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    // From here on the chart owns the axis. A series must still be attached to it, or it is not
    // drawn to this axis' scale.
    chart->addAxis(axis, where);
    return axis;
}

QLineSeries* Line(QChart* chart, const QString& name, const QColor& colour, Qt::PenStyle style)
{
    auto* s = new QLineSeries;
    s->setName(name);
    QPen pen(colour);
    pen.setStyle(style);
    pen.setWidth(2);
    s->setPen(pen);
    // The chart takes ownership. The points may be appended afterwards, as the callers do.
    chart->addSeries(s);
    return s;
}

void AttachBoth(QAbstractSeries* s, QAbstractAxis* x, QAbstractAxis* y)
{
    // Both the series and the axes must have been added to the same chart before this, since
    // attachAxis() refuses them otherwise.
    s->attachAxis(x);
    s->attachAxis(y);
}

} // namespace

LossesSubject LossesSubjectOf(const Design& design, const ProductWindow& product,
                              const std::array<QString, kInputBoxCount>& inputs)
{
    // The inputs are kept as typed, not as numbers: they serve the heading of the exports and the
    // file name, not the calculation.
    return {LossDesignOf(design), Utf8(product.product), inputs};
}

// Builds the widgets once; later calls only change texts, visibility, rows and chart contents. The
// order at the end matters: layouts first, then the tab chain, the size, fitScreen() and the first
// update().
LossesWindow::LossesWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Losses"));
    setWindowTitle(LossTexts::tr("损耗与温度"));

    auto* note = new QLabel(LossTexts::tr("空白的框用灰字所示的默认值：那是占位器件的典型数值，不是你的器件的。"
                                          "请填入所用器件数据手册中的数值。"));
    note->setObjectName(QStringLiteral("DefaultsNote"));
    note->setWordWrap(true);

    // The parameters by part, each a caption, a box and its unit, with a
    // line below for what is wrong with its text.
    auto* parameters = new QWidget;
    auto* parametersLayout = new QVBoxLayout(parameters);
    parametersLayout->addWidget(note);
    // Runs over the parts outside and over all parameters inside, so that a group keeps the order
    // of kLossParameters even if the rows of one part are not next to each other there.
    for (std::size_t part = 0; part < groups_.size(); ++part) {
        auto* group = new QGroupBox(LossTexts::tr(kPartCaptions[part]));
        group->setObjectName(QStringLiteral("Part%1").arg(part));
        auto* grid = new QGridLayout(group);
        // Counts grid rows, two for each parameter: the first has caption, box and unit in rows 0
        // and its error in row 1, the second starts at row 2.
        int line = 0;
        for (const LossParameterRow& s : kLossParameters) {
            if (static_cast<std::size_t>(s.part) != part)
                continue;
            // Boxes and errors are filed by the parameter's value and not by their place on
            // screen; the other methods find them by that index.
            const auto i = static_cast<std::size_t>(s.parameter);
            auto* box = new QLineEdit;
            box->setObjectName(Utf8(s.key));
            box->setAccessibleName(ParameterCaption(s));
            // Room for a datasheet's figure, and no more: the table and
            // the plots need the width.
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kBoxMinimumDigits);
            // A first default only; setSubject() replaces it by the one that fits the product.
            box->setPlaceholderText(QString::fromStdString(NumberToText(s.defaultWithMosfet)));
            auto* caption = new QLabel(ParameterName(s));
            caption->setBuddy(box);
            auto* unit = new QLabel(Utf8(s.unit));
            auto* error = new QLabel;
            error->setObjectName(Utf8(s.key) + QStringLiteral("Error"));
            error->setWordWrap(true);
            // The error repeats what the user typed, and anything like "<b>" in it would otherwise
            // be taken as markup.
            error->setTextFormat(Qt::PlainText);
            SetWarning(error, true);
            // Hidden by itself, so that showing the window does not show it too; an empty grid row
            // takes up no room until update() finds something wrong.
            error->hide();
            grid->addWidget(caption, line, 0);
            grid->addWidget(box, line, 1);
            grid->addWidget(unit, line, 2);
            grid->addWidget(error, line + 1, 0, 1, 3);
            line += 2;
            boxes_[i] = box;
            errors_[i] = error;
            // Connected before the signal below. Slots run in the order of their connection, so
            // whoever hears parameterTextsChanged finds the analysis already made for the new
            // text.
            connect(box, &QLineEdit::textChanged, this, &LossesWindow::update);
            connect(box, &QLineEdit::textChanged, this, &LossesWindow::parameterTextsChanged);
        }
        grid->setColumnStretch(0, 1);
        groups_[part] = group;
        parametersLayout->addWidget(group);
    }
    defaults_ = new QPushButton(LossTexts::tr("恢复默认值"));
    defaults_->setObjectName(QStringLiteral("RestoreDefaults"));
    connect(defaults_, &QPushButton::clicked, this, &LossesWindow::restoreDefaults);
    auto* defaultsRow = new QHBoxLayout;
    defaultsRow->addWidget(defaults_);
    defaultsRow->addStretch(1);
    parametersLayout->addLayout(defaultsRow);
    parametersLayout->addStretch(1);

    // The parameters scroll on their own where the window is not as tall
    // as they are; the view follows the focus.
    auto* parametersScroller = parametersScroller_ = new QScrollArea;
    parametersScroller->setObjectName(QStringLiteral("ParametersScroller"));
    parametersScroller->setFrameShape(QFrame::NoFrame);
    parametersScroller->setFocusPolicy(Qt::NoFocus);
    parametersScroller->setWidgetResizable(true);
    parametersScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parametersScroller->setWidget(parameters);
    // There is no horizontal scroll bar, so the column has to be wide enough for its contents and
    // the vertical bar together; otherwise the bar would cover the right edge or the units would
    // be cut.
    parametersScroller->setMinimumWidth(parameters->sizeHint().width()
                                        + parametersScroller->verticalScrollBar()->sizeHint().width());
    parametersScroller->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    overview_ = new QLabel;
    overview_->setObjectName(QStringLiteral("Overview"));
    overview_->setWordWrap(true);
    overview_->setTextFormat(Qt::PlainText);

    warnings_ = new QLabel;
    warnings_->setObjectName(QStringLiteral("Warnings"));
    warnings_->setWordWrap(true);
    warnings_->setTextFormat(Qt::PlainText);
    warnings_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Has to follow the interaction flags, because setting them gives the label a focus policy of
    // their own and Tab would pass it by.
    warnings_->setFocusPolicy(Qt::TabFocus);

    table_ = new QTableWidget(0, 4);
    table_->setObjectName(QStringLiteral("LossTable"));
    table_->setAccessibleName(LossTexts::tr("损耗与结温表"));
    table_->setHorizontalHeaderLabels(
        {LossTexts::tr("部件"), LossTexts::tr("项目"), LossTexts::tr("数值"), LossTexts::tr("限值")});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * kRowPadding);
    // Columns kept whole by KeepColumnsWhole; a row as tall as its text.
    table_->verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2 * kRowPadding);
    // The limit column, the last one, takes whatever width is left over.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    // As wide as its columns, the plots taking the rest.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    HideRowsWhileHidden(*this, *table_);

    barsPlot_ = Plot(LossTexts::tr("最高输入电压时各部件损耗柱状图"), QStringLiteral("BarsPlot"));
    efficiencyPlot_ = Plot(LossTexts::tr("效率随输入电压变化图"), QStringLiteral("EfficiencyPlot"));
    temperaturesPlot_ = Plot(LossTexts::tr("结温随输入电压变化图"), QStringLiteral("TemperaturesPlot"));

    auto* copy = new QPushButton(LossTexts::tr("复制"));
    copy->setObjectName(QStringLiteral("Copy"));
    auto* copyPicture = new QPushButton(LossTexts::tr("复制图片"));
    copyPicture->setObjectName(QStringLiteral("CopyPicture"));
    auto* save = new QPushButton(LossTexts::tr("保存为CSV..."));
    save->setObjectName(QStringLiteral("SavePoints"));
    connect(copy, &QPushButton::clicked, this, &LossesWindow::copyLosses);
    connect(copyPicture, &QPushButton::clicked, this, &LossesWindow::copyPicture);
    connect(save, &QPushButton::clicked, this, &LossesWindow::savePoints);

    auto* middle = new QVBoxLayout;
    middle->addWidget(overview_);
    middle->addWidget(warnings_);
    middle->addWidget(table_, 1);
    auto* plots = new QVBoxLayout;
    plots->addWidget(barsPlot_, 1);
    plots->addWidget(efficiencyPlot_, 1);
    plots->addWidget(temperaturesPlot_, 1);
    // The parameters and the table, and the plots: side by side, or, on a
    // narrow screen, one above the other (fitScreen).
    parts_ = new QBoxLayout(QBoxLayout::LeftToRight);
    parts_->addWidget(parametersScroller);
    parts_->addLayout(middle);
    // The nesting gives fitScreen() its two steps: turning columns_ puts the plots below, and
    // turning parts_ as well puts the table below the parameters.
    columns_ = new QBoxLayout(QBoxLayout::LeftToRight);
    columns_->addLayout(parts_);
    columns_->addLayout(plots, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(copyPicture);
    buttons->addWidget(save);
    // The contents scroll where the window is smaller than their smallest
    // layout (a small screen, a large scale), rather than being cut by the
    // screen's edge; their margins stay those of a window's layout.
    auto* whole = new QVBoxLayout(this);
    auto* contents = contents_ = new QWidget;
    contents->setObjectName(QStringLiteral("Contents"));
    auto* outer = new QVBoxLayout(contents);
    // Must be read before the margins of whole are set to zero below; after that there would be
    // none to pass on.
    outer->setContentsMargins(whole->contentsMargins());
    outer->addLayout(columns_, 1);
    outer->addLayout(buttons);
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("ContentsScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(contents);
    whole->setContentsMargins(QMargins());
    whole->addWidget(scroller);

    // Tab order: the parameters, Restore defaults, the warnings, the table,
    // the plots, the buttons; the window opens with the focus in the first
    // parameter. Tab and Shift+Tab leave the table, the arrows move inside.
    QWidget* previous = boxes_.front();
    // setTabOrder() links just two widgets, so each one linked is handed on as the start of the
    // next link. The loop meets the first box as its own predecessor and must not link it to
    // itself. It also needs both widgets in the same window, which is why this comes after the
    // layouts.
    for (QLineEdit* box : boxes_) {
        if (box != previous)
            setTabOrder(previous, box);
        previous = box;
    }
    for (QWidget* next : std::initializer_list<QWidget*>{defaults_, warnings_, table_, barsPlot_, efficiencyPlot_,
                                                         temperaturesPlot_, copy, copyPicture, save}) {
        setTabOrder(previous, next);
        previous = next;
    }
    RingTheFocusOf(*this, {warnings_, table_, barsPlot_, efficiencyPlot_, temperaturesPlot_});
    boxes_.front()->setFocus();
    SetUpKeyboard(*this);
    PressFocusedButtonOnEnter(*this);
    // Runs the same method as the button; savePoints() checks for itself whether there is anything
    // to save.
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &LossesWindow::savePoints);
    AddHelpKey(*this);
    // Nine tenths of the available area, each side bounded on its own. On 1920 x 1040 that is 1728
    // x 936 and the first size stays 1400 x 780; on 1366 x 728 it becomes 1229 x 655.
    const QSize room = screen() ? screen()->availableSize() * 9 / 10 : kFirstSize;
    resize(kFirstSize.boundedTo(room));
    // After resize(), since it works from width() and height().
    fitScreen();
    update();
}

// Where the window is too narrow for the parameters, the table and the
// plots side by side, the plots go under the parameters and the table, and
// where it is too narrow even for those two, the table under the
// parameters: each then as tall as the window, the plots a third of the
// first size each, and the contents scroll down only.
void LossesWindow::fitScreen()
{
    // The contents as wide as the window less the scroll bar they have
    // where they scroll down.
    const int room = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    parametersScroller_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding); // as side by side
    // The count is used below as the number of layouts turned: 0 is everything side by side, 1 has
    // the plots below, 2 has the table below the parameters too.
    const int stacked = StackWhileTooWide(*contents_, {columns_, parts_}, room);
    const QMargins margins = contents_->layout()->contentsMargins();
    // The height a block may have to fill the window exactly once: a window 780 high with margins
    // of 9 above and below gives 762.
    const int screenful = height() - margins.top() - margins.bottom();
    parametersScroller_->setMinimumHeight(stacked > 0 ? screenful : 0);
    // Alone in its row, the parameters' column takes the window's width.
    parametersScroller_->setSizePolicy(stacked > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                                       QSizePolicy::Expanding);
    table_->setMinimumHeight(stacked > 1 ? screenful : 0);
    // Stacked, a plot gets at least 780 / 3 = 260 pixels, and side by side the usual 200. The
    // latter also undoes an earlier stacking.
    for (QChartView* plot : {barsPlot_, efficiencyPlot_, temperaturesPlot_})
        plot->setMinimumHeight(stacked > 0 ? kFirstSize.height() / 3 : kPlotMinimumHeight);
    contents_->layout()->activate(); // its cached sizes were those before
}

QLineEdit* LossesWindow::parameterBox(LossParameter parameter) const { return boxes_[static_cast<std::size_t>(parameter)]; }
QLabel* LossesWindow::parameterError(LossParameter parameter) const { return errors_[static_cast<std::size_t>(parameter)]; }

std::optional<double> LossesWindow::vinMin() const
{
    if (!envelope_)
        return std::nullopt;
    // The envelope's points begin at its lowest voltage, so this is the Vin min really used in the
    // analysis, whether it came from the range window or from the share of Vin max.
    return envelope_->points.front().vinV;
}

void LossesWindow::setSubject(const LossesSubject& subject)
{
    // Tells "nothing calculated yet" apart from "calculated, but the design is unusable";
    // showError() words the two differently.
    subjectSet_ = true;
    subject_ = subject;
    // Without a design the product counts as one with an external MOSFET, so no parameter box is
    // hidden or emptied.
    const bool externalMosfet = !subject.design || subject.design->externalMosfet;
    // The boxes of parts the product does not have are hidden and emptied;
    // the others show their defaults for this product.
    for (const LossParameterRow& s : kLossParameters) {
        QLineEdit* box = boxes_[static_cast<std::size_t>(s.parameter)];
        // Without this, clearing a box would run update() while later boxes still have the former
        // product's defaults. The single update() at the end serves for all of them.
        const QSignalBlocker quiet(box);
        if (s.mosfetOnly && !externalMosfet)
            box->clear();
        box->setPlaceholderText(QString::fromStdString(NumberToText(DefaultOf(s, externalMosfet))));
    }
    groups_[static_cast<std::size_t>(LossPart::Mosfet)]->setVisible(externalMosfet);
    update();
}

void LossesWindow::followRange(const OperatingRangeWindow* range)
{
    // The former window is let go first, or its changes would go on causing updates here, and
    // passing the same window twice would connect it twice. With null nothing is followed any
    // more, and Vin min falls back to the share of Vin max.
    if (range_)
        disconnect(range_, &OperatingRangeWindow::inputTextsChanged, this, nullptr);
    range_ = range;
    // Any change of its boxes, typed, prefilled or set from a design file.
    if (range)
        connect(range, &OperatingRangeWindow::inputTextsChanged, this, &LossesWindow::update);
    update();
}

void LossesWindow::restoreDefaults()
{
    if (UserModalBoxOpen())
        return;
    // Emptying a box is what restores its default, as a blank text is handed on as "no value
    // given". The signals are held back so that one update() serves for all boxes, and
    // parameterTextsChanged is sent by hand after it.
    for (QLineEdit* box : boxes_) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    update();
    Q_EMIT parameterTextsChanged();
}

bool LossesWindow::externalMosfet() const { return !subject_.design || subject_.design->externalMosfet; }

LossParameterTexts LossesWindow::parameterTexts() const
{
    LossParameterTexts texts;
    // The raw texts, neither trimmed nor checked: one that is not a number is given back as well
    // and can be set again just as it was.
    for (std::size_t i = 0; i < kLossParameterCount; ++i)
        texts[i] = boxes_[i]->text();
    return texts;
}

void LossesWindow::setParameterTexts(const LossParameterTexts& texts)
{
    for (const LossParameterRow& s : kLossParameters) {
        QLineEdit* box = boxes_[static_cast<std::size_t>(s.parameter)];
        const QSignalBlocker quiet(box);
        // A text for a MOSFET-only parameter is dropped when the product has no external MOSFET.
        // The subject therefore has to be set before the texts, not after them, if such texts are
        // to be kept.
        box->setText(s.mosfetOnly && !externalMosfet() ? QString() : texts[static_cast<std::size_t>(s.parameter)]);
    }
    update();
    Q_EMIT parameterTextsChanged();
}

// Hides QWidget::update(): called on this class it computes afresh and does not merely repaint.
// The old result goes first, so that an early return leaves nothing behind for the exports to
// take.
void LossesWindow::update()
{
    analysis_.reset();
    envelope_.reset();
    vinMinFromRange_ = false;
    // The texts are emptied and not just hidden, because further down an error text that is not
    // empty is what marks a box as wrong.
    for (QLabel* error : errors_) {
        error->hide();
        error->clear();
    }
    // A box's description: its default, and what is wrong with its text.
    for (const LossParameterRow& s : kLossParameters) {
        QLineEdit* box = boxes_[static_cast<std::size_t>(s.parameter)];
        // The unit apart from the number: "1/°C" would run into a figure.
        box->setAccessibleDescription(LossTexts::tr("默认值%1").arg(box->placeholderText() + u' ' + Utf8(s.unit)));
    }
    if (!subjectSet_ || !subject_.design)
        return showError();
    const LossDesign& d = *subject_.design;

    // An element left empty means "use the default"; blank boxes and parameters the product does
    // not have stay that way.
    LossParameterValues given{};
    for (const LossParameterRow& s : kLossParameters) {
        const auto i = static_cast<std::size_t>(s.parameter);
        if (s.mosfetOnly && !d.externalMosfet)
            continue;
        // There are three outcomes: a number, a blank box (ok, but without a value) and a text
        // that cannot be read. The loop goes on after an unreadable one, so all such boxes get
        // their message at once.
        const BoxNumber read = ReadBox(boxes_[i]->text());
        if (!read.ok) {
            errors_[i]->setText(NotANumberText(ParameterName(s), boxes_[i]->text()));
        }
        given[i] = read.value;
    }
    // Every number out of range is said at its box: ResolveLossParameters
    // finds the first, so each is checked alone.
    for (std::size_t i = 0; i < kLossParameterCount; ++i) {
        if (!given[i])
            continue;
        LossParameterValues alone{};
        alone[i] = given[i];
        const LossParametersResult r = ResolveLossParameters(alone, d.externalMosfet);
        // kLossParameters is indexed by the parameter's value here, so its rows must stand in the
        // order of the LossParameter enumeration.
        if (r.error)
            errors_[i]->setText(r.error->kind == LossParameterError::Kind::OutOfRange
                                    ? OutOfRangeText(kLossParameters[i], boxes_[i]->text())
                                    : LossTexts::tr("%1：该产品没有此参数").arg(ParameterName(kLossParameters[i])));
    }
    bool wrong = false;
    for (std::size_t i = 0; i < kLossParameterCount; ++i) {
        if (errors_[i]->text().isEmpty())
            continue;
        wrong = true;
        errors_[i]->show();
        // Appended to the description that was set anew above, so the messages of earlier runs do
        // not pile up in it.
        boxes_[i]->setAccessibleDescription(boxes_[i]->accessibleDescription() + u'\n' + errors_[i]->text());
    }
    // All values together this time, which also yields the full set with the defaults filled in. A
    // refusal here stops the analysis even if no single box was found wrong.
    const LossParametersResult resolved = ResolveLossParameters(given, d.externalMosfet);
    if (wrong || !resolved.parameters)
        return showError();

    // Vin min: the operating-range window's while it makes an envelope of
    // this design, else the share of Vin max.
    if (range_) {
        const BoxNumber read = ReadBox(range_->input(EnvelopeInputRole::VinMin)->text());
        // A blank box, an unreadable text or a Vin min for which no envelope can be made all lead
        // to the fallback below. They count as no error in this window, since the box belongs to
        // the other one.
        if (read.ok && read.value) {
            EnvelopeResult e = ComputeOperatingEnvelope(d.design, EnvelopeInputs{.vinMinV = *read.value});
            if (e.envelope) {
                envelope_ = std::move(e.envelope);
                vinMinFromRange_ = true;
            }
        }
    }
    // With a Vin max of 48 V this asks for an envelope from 43.2 V.
    if (!envelope_)
        envelope_ = ComputeOperatingEnvelope(d.design, EnvelopeInputs{.vinMinV = kVinMinShareOfVinMax * d.design.vinMaxV}).envelope;
    // There may still be no envelope, and the analysis then gets a null pointer. In that case the
    // overview leaves out the line on the input range.
    analysis_ = AnalyseLosses(d, *resolved.parameters, envelope_ ? &*envelope_ : nullptr);
    showAnalysis();
}

// Nothing shown that is not of the parameters and design as they are now.
void LossesWindow::showError()
{
    // The subject is asked about first: before the first one is set the design is missing as well,
    // and the message would then blame the design instead of asking for a calculation.
    QString text;
    if (!subjectSet_)
        text = LossTexts::tr("请先完成一次计算");
    else if (!subject_.design)
        text = LossTexts::tr("该设计没有可用的电感或检流电阻");
    else
        text = LossTexts::tr("参数有误，见其输入框下的说明：没有结果");
    overview_->setText(text);
    overview_->setAccessibleName(text);
    SetWarning(overview_, true);
    warnings_->clear();
    warnings_->setAccessibleName(QString());
    table_->setRowCount(0);
    // The descriptions go with the curves; otherwise a screen reader would still read out figures
    // that are no longer on screen.
    for (QChartView* view : {barsPlot_, efficiencyPlot_, temperaturesPlot_}) {
        Clear(view->chart());
        view->chart()->setTitle(QString());
        view->setAccessibleDescription(QString());
    }
}

void LossesWindow::showAnalysis()
{
    // Needs both analysis_ and the subject's design; update() calls this only after it has set the
    // one and checked the other.
    const LossAnalysis& a = *analysis_;
    const LossDesign& d = *subject_.design;
    const LossPoint& p = a.atVinMax;
    // Without output power at Vin max the design is in dropout. In the table that reason goes
    // before thermal runaway for any figure that is missing.
    const bool dropout = !p.outputPowerW;

    QString overview = LossTexts::tr("最高输入电压%1时效率%2")
                           .arg(WithUnit(p.vinV, LossUnit::Volts),
                                p.efficiency ? WithUnit(*p.efficiency, LossUnit::Fraction)
                                             : (p.thermalRunaway ? RunawayText() : DropoutText()));
    if (envelope_) {
        const QString from = WithUnit(envelope_->points.front().vinV, LossUnit::Volts);
        // The "90%" in the second text is written out and repeats kVinMinShareOfVinMax; whoever
        // changes the constant must change this text and its translations with it.
        overview += u'\n' + (vinMinFromRange_ ? LossTexts::tr("输入电压%1至%2（最低输入电压取自工作范围窗口）")
                                              : LossTexts::tr("输入电压%1至%2（最低输入电压取最高输入电压的90%）"))
                                .arg(from, WithUnit(p.vinV, LossUnit::Volts));
        if (a.efficiencyMin)
            overview += LossTexts::tr("，最低效率%1").arg(WithUnit(*a.efficiencyMin, LossUnit::Fraction));
    }
    overview_->setText(overview);
    overview_->setAccessibleName(overview);
    // Takes away the warning colour that showError() may have left.
    SetWarning(overview_, false);

    QStringList warnings;
    for (const LossWarning w : a.warnings)
        warnings += QString(kOverSign) + u' ' + WarningText(w, a, d);
    const QString warningText = warnings.isEmpty() ? LossTexts::tr("各结温都不超过其最高结温，检流电阻损耗不超过其额定功率")
                                                   : warnings.join(u'\n');
    SetWarning(warnings_, !warnings.isEmpty());
    warnings_->setText(warningText);
    warnings_->setAccessibleName(warningText);

    table_->setRowCount(0);
    for (const TableRow& row : kTableRows) {
        if (!RowFor(row, d.externalMosfet))
            continue;
        const LossField& f = Field(row.key);
        // The table gives the figures at Vin max only, while the warnings name the highest over
        // all points. A warning and the row for the same quantity may therefore show different
        // numbers.
        const std::optional<double> v = LossValue(f, p);
        QString value;
        QString limit;
        bool over = false;
        // A missing figure gets the first reason that fits: dropout, then runaway if the key is
        // one that runaway takes away, and otherwise a plain "none".
        if (v)
            value = WithUnit(*v, f.unit);
        else
            value = dropout ? DropoutText() : p.thermalRunaway && MissingInRunaway(row.key) ? RunawayText() : LossTexts::tr("无");
        if (const Junction* j = JunctionOf(row.key)) {
            const double max = a.parameters[j->maximum];
            limit = LossTexts::tr("最高%1").arg(WithUnit(max, LossUnit::Celsius));
            // A temperature equal to the maximum is not over it: 150 °C against 150 °C stays
            // unmarked.
            over = v && *v > max;
            if (over)
                limit += LossTexts::tr("，超过最高结温");
            if (!v && !dropout)
                over = true; // runaway: no steady temperature at all
        } else if (row.key == "senseResistorW") {
            limit = d.senseResistorRatingW ? LossTexts::tr("额定%1").arg(WithUnit(*d.senseResistorRatingW, LossUnit::Watts))
                                           : LossTexts::tr("没有足够的E96电阻");
            // With no resistor of a sufficient rating, whatever loss was computed counts as over
            // the limit.
            over = v && (!d.senseResistorRatingW || *v > *d.senseResistorRatingW);
            if (over)
                limit += LossTexts::tr("，超过额定功率");
        }
        // The sign becomes part of the cell's text, so it also reaches the copied text, which
        // lossesText() reads back from these cells.
        if (over)
            value = QString(kOverSign) + u' ' + value;
        const int r = table_->rowCount();
        table_->insertRow(r);
        const QStringList cells{PartCaption(row), FieldName(f), value, limit};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // A part's quantity without a limit: the blank cell says so
            // to assistive technology.
            if (cells[c].isEmpty())
                item->setData(Qt::AccessibleTextRole, LossTexts::tr("无限值"));
            // Only the value and the limit, columns 2 and 3, are marked; the part and the quantity
            // keep their normal look.
            if (over && c >= 2) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setForeground(kWarningColour);
            }
            table_->setItem(r, c, item);
        }
    }
    KeepColumnsWhole(*table_, kTableColumnCeilingEms);
    fitScreen(); // the table's width may have changed
    drawPlots();
}

void LossesWindow::drawPlots()
{
    const LossAnalysis& a = *analysis_;
    const LossDesign& d = *subject_.design;
    const LossPoint& p = a.atVinMax;

    // (a) The losses by part at Vin max.
    {
        QChart* chart = barsPlot_->chart();
        Clear(chart);
        chart->setTitle(LossTexts::tr("最高输入电压%1时各部件损耗").arg(WithUnit(p.vinV, LossUnit::Volts)));
        struct Bar {
            const char* caption;
            std::string_view key;
        };
        // Listed from the top of the plot downwards, with the MOSFET's bar first and only where
        // the product has one.
        std::vector<Bar> bars;
        if (d.externalMosfet)
            bars.push_back({kPartCaptions[static_cast<std::size_t>(LossPart::Mosfet)], "mosfetW"});
        for (const Bar& b : {Bar{kPartCaptions[static_cast<std::size_t>(LossPart::Ic)], "icW"},
                             Bar{kPartCaptions[static_cast<std::size_t>(LossPart::Diode)], "diodeW"},
                             Bar{kPartCaptions[static_cast<std::size_t>(LossPart::Inductor)], "inductorW"},
                             Bar{kSenseResistorCaption, "senseResistorW"},
                             Bar{kPartCaptions[static_cast<std::size_t>(LossPart::InputCapacitor)], "inputCapacitorW"}})
            bars.push_back(b);
        auto* set = new QBarSet(LossTexts::tr("损耗 (W)"));
        set->setColor(kBarColour);
        QStringList categories;
        QList<qreal> values;
        QStringList described;
        double high = 0;
        for (const Bar& b : bars) {
            const std::optional<double> v = LossValue(Field(b.key), p);
            const QString caption = LossTexts::tr(b.caption);
            // A part without a figure (thermal runaway, dropout) gets no
            // bar, and says why under it.
            categories += v ? caption : caption + u'\n' + (p.thermalRunaway ? RunawayText() : DropoutText());
            // A zero stands in for a missing figure, so that values and categories keep the same
            // length and index; the bar then has no length.
            values += v.value_or(0);
            high = std::max(high, v.value_or(0));
            described += caption + u' ' + (v ? WithUnit(*v, LossUnit::Watts) : p.thermalRunaway ? RunawayText() : DropoutText());
        }
        // Bars across, the parts from the top down, so that every part's
        // name has room beside its bar.
        std::reverse(categories.begin(), categories.end());
        // Turned together with the categories, since a value finds its name by index. The spoken
        // description is not turned and keeps the order from the top down.
        std::reverse(values.begin(), values.end());
        set->append(values);
        auto* series = new QHorizontalBarSeries;
        series->append(set);
        // The set belongs to the series and the series to the chart, so Clear() removes them all
        // on the next drawing.
        chart->addSeries(series);
        auto* parts = new QBarCategoryAxis;
        parts->append(categories);
        chart->addAxis(parts, Qt::AlignLeft);
        QValueAxis* watts = Axis(chart, LossTexts::tr("损耗 (W)"), Qt::AlignBottom);
        SetNiceRange(watts, 0, high);
        AttachBoth(series, parts, watts);
        chart->legend()->hide();
        barsPlot_->setAccessibleDescription(described.join(LossTexts::tr("，")));
    }

    // (b) and (c) against the input voltage, over the envelope's points.
    QChart* eff = efficiencyPlot_->chart();
    QChart* temps = temperaturesPlot_->chart();
    // Cleared before the check for points, so that no curves of an earlier analysis remain when
    // there are none to draw now.
    Clear(eff);
    Clear(temps);
    eff->setTitle(LossTexts::tr("效率"));
    temps->setTitle(LossTexts::tr("结温（虚线：最高结温）"));
    if (!a.points) {
        efficiencyPlot_->setAccessibleDescription(QString());
        temperaturesPlot_->setAccessibleDescription(QString());
        return;
    }
    const auto& points = *a.points;
    const double x0 = points.front().vinV;
    const double x1 = points.back().vinV;
    // If all points share one voltage the axis would have no length, so it is widened by half a
    // volt on each side: 48 V gives 47.5 to 48.5.
    const double xMin = x0 < x1 ? x0 : x0 - 0.5;
    const double xMax = x0 < x1 ? x1 : x1 + 0.5;
    const QString range = LossTexts::tr("输入电压%1至%2：").arg(WithUnit(x0, LossUnit::Volts), WithUnit(x1, LossUnit::Volts));
    {
        QValueAxis* x = Axis(eff, LossTexts::tr("输入电压 (V)"), Qt::AlignBottom);
        SetRoundTicks(x, xMin, xMax);
        QValueAxis* y = Axis(eff, LossTexts::tr("效率 (%)"), Qt::AlignLeft);
        QLineSeries* s = Line(eff, FieldName(Field("efficiency")), kEfficiencyColour, Qt::SolidLine);
        // The two start at opposite ends, so the first efficiency replaces both: 88 and then 93
        // per cent end as a low of 88 and a high of 93.
        double low = kPercent;
        double high = 0;
        std::optional<double> first;
        std::optional<double> last;
        for (const LossPoint& q : points) {
            // A point without an efficiency adds nothing to the line, which then runs straight
            // from the point before it to the one after.
            if (!q.efficiency)
                continue;
            const double e = *q.efficiency * kPercent;
            s->append(q.vinV, e);
            low = std::min(low, e);
            high = std::max(high, e);
            // value_or() keeps the first efficiency once there is one, while last is overwritten
            // each time. Together they give the description the values at the two ends.
            first = first.value_or(*q.efficiency);
            last = q.efficiency;
        }
        // If no point has an efficiency, low is still 100 and high still 0; the min() keeps the
        // range from being upside down.
        SetNiceRange(y, std::min(low, high), high);
        AttachBoth(s, x, y);
        eff->legend()->hide();
        efficiencyPlot_->setAccessibleDescription(
            first ? range + LossTexts::tr("效率%1至%2").arg(WithUnit(*first, LossUnit::Fraction), WithUnit(*last, LossUnit::Fraction))
                  : range + LossTexts::tr("没有效率"));
    }
    {
        QValueAxis* x = Axis(temps, LossTexts::tr("输入电压 (V)"), Qt::AlignBottom);
        SetRoundTicks(x, xMin, xMax);
        QValueAxis* y = Axis(temps, LossTexts::tr("结温 (°C)"), Qt::AlignLeft);
        // Both ends start at the ambient temperature, so the axis has a sensible range even when
        // the points have no junction temperature.
        double low = a.parameters[P::AmbientC];
        double high = low;
        QStringList described;
        for (const Junction& j : kJunctions) {
            if (j.mosfetOnly && !d.externalMosfet)
                continue;
            const QString name = FieldName(Field(j.key));
            // Named after the part alone, which is enough for the legend, as the title already
            // says what is plotted.
            QLineSeries* s = Line(temps, LossTexts::tr(kPartCaptions[static_cast<std::size_t>(j.part)]), *j.colour, Qt::SolidLine);
            std::optional<double> from;
            std::optional<double> to;
            for (const LossPoint& q : points) {
                if (const std::optional<double> t = q.*j.value) {
                    s->append(q.vinV, *t);
                    low = std::min(low, *t);
                    high = std::max(high, *t);
                    from = from.value_or(*t);
                    to = t;
                }
            }
            AttachBoth(s, x, y);
            const double max = a.parameters[j.maximum];
            QLineSeries* m = Line(temps, LossTexts::tr("%1最高%2").arg(name, WithUnit(max, LossUnit::Celsius)), *j.colour, Qt::DashLine);
            m->append(xMin, max);
            m->append(xMax, max);
            AttachBoth(m, x, y);
            // The dashed line is explained by the plot's title, so its legend entry is hidden. The
            // legend has an entry for it only once the series is in the chart, which Line() has
            // seen to.
            temps->legend()->markers(m).constFirst()->setVisible(false);
            // Takes the maximum into the range, or the dashed line could lie above the plot when
            // the part stays cool.
            high = std::max(high, max);
            described += from ? name + u' ' + WithUnit(*from, LossUnit::Celsius) + LossTexts::tr("至")
                                    + WithUnit(*to, LossUnit::Celsius) + LossTexts::tr("（最高%1）").arg(WithUnit(max, LossUnit::Celsius))
                              : name + u' ' + RunawayText();
        }
        // Zero is always in the range: an ambient of 25 °C still gives an axis from 0, and one of
        // -40 °C takes it down to -40.
        SetNiceRange(y, std::min(low, 0.0), high);
        temperaturesPlot_->setAccessibleDescription(range + described.join(LossTexts::tr("，")));
    }
}

QString LossesWindow::lossesText() const
{
    if (!analysis_)
        return {};
    const LossAnalysis& a = *analysis_;
    // The design first, as the picture, the CSV and the operating range's
    // copies give it.
    QStringList lines;
    for (const auto& [name, value] : context())
        lines += name + QStringLiteral(": ") + value;
    lines += overview_->text().split(u'\n');
    for (const LossParameterRow& s : kLossParameters) {
        // Only typed parameters are listed; a parameter that is not named was left at its default.
        const QString text = boxes_[static_cast<std::size_t>(s.parameter)]->text().trimmed();
        if (!text.isEmpty())
            lines += ParameterCaption(s) + QStringLiteral(": ") + text;
    }
    // Read back from the cells, so the copy has the same rounding, signs and limits as the screen,
    // in the same order.
    for (int r = 0; r < table_->rowCount(); ++r) {
        QString line = table_->item(r, 0)->text() + u' ' + table_->item(r, 1)->text() + QStringLiteral(": ")
                       + table_->item(r, 2)->text();
        if (!table_->item(r, 3)->text().isEmpty())
            line += QStringLiteral(" (") + table_->item(r, 3)->text() + u')';
        lines += line;
    }
    for (const LossWarning w : a.warnings)
        lines += LossTexts::tr("警告: %1").arg(WarningText(w, a, *subject_.design));
    if (a.points) {
        // An empty line parts the summary from the table of points, whose cells are separated by
        // tabs so that they paste into the columns of a spreadsheet.
        lines += QString();
        QStringList heading{LossTexts::tr("输入电压 (V)")};
        for (const std::string_view key : kLossPointKeys) {
            const LossField& f = Field(key);
            heading += FieldName(f) + QStringLiteral(" (") + QString::fromUtf8(Shown(f.unit).suffix) + u')';
        }
        lines += heading.join(u'\t');
        for (const LossPoint& q : *a.points) {
            QStringList cells{Brief(q.vinV)};
            for (const std::string_view key : kLossPointKeys) {
                const LossField& f = Field(key);
                const std::optional<double> v = LossValue(f, q);
                // Scaled and rounded as on screen, but without the unit, which stands in the
                // heading. The reasons for a missing figure are judged for each point here, and
                // not at Vin max as in the window's table.
                cells += v                  ? Brief(*v * Shown(f.unit).scale)
                         : !q.outputPowerW  ? DropoutText()
                         : q.thermalRunaway ? RunawayText()
                                            : LossTexts::tr("无");
            }
            lines += cells.join(u'\t');
        }
    }
    return lines.join(u'\n') + u'\n';
}

QList<QPair<QString, QString>> LossesWindow::context() const
{
    // The inputs are matched to kTargetFields by index, so both must keep the same order.
    QList<QPair<QString, QString>> pairs{{LossTexts::tr("产品"), subject_.product}};
    for (std::size_t i = 0; i < kTargetFields.size(); ++i)
        pairs.append({TargetName(kTargetFields[i]) + QStringLiteral(" (") + Utf8(kTargetFields[i].shownUnit) + u')',
                      subject_.inputs[i].trimmed()});
    // Left out where there is no envelope; given with all its digits and not rounded to four.
    if (const std::optional<double> low = vinMin())
        pairs.append({LossTexts::tr("最低输入电压 (V)"), SiNumber(*low)});
    return pairs;
}

QByteArray LossesWindow::pointsCsv() const
{
    if (!analysis_ || !analysis_->points)
        return {};
    const auto cell = [](const QString& t) { return QString::fromStdString(CsvField(t.toStdString())); };
    QString csv;
    for (const auto& [name, value] : context())
        csv += cell(name) + u',' + cell(value) + QStringLiteral("\r\n");
    csv += QStringLiteral("\r\n");
    QStringList heading{QString::fromStdString(CsvField(LossTexts::tr("输入电压 (V)").toStdString()))};
    // All fields are written here, whereas the copied text has only those of kLossPointKeys.
    for (const LossField& f : kLossFields) {
        QString h = FieldName(f);
        // A fraction has an empty unit text, whose first character is the terminating null, so its
        // heading gets no brackets.
        if (const char* unit = Shown(f.unit).siUnit; *unit)
            h += QStringLiteral(" (") + QString::fromUtf8(unit) + u')';
        heading += QString::fromStdString(CsvField(h.toStdString()));
    }
    csv += heading.join(u',') + QStringLiteral("\r\n");
    for (const LossPoint& q : *analysis_->points) {
        // Numbers need no CsvField(): SiNumber() writes no comma, quote or line break.
        QStringList cells{SiNumber(q.vinV)};
        for (const LossField& f : kLossFields) {
            const std::optional<double> v = LossValue(f, q);
            // A missing figure becomes an empty cell and not a word, so the columns hold nothing
            // but numbers. Values stay unscaled: an efficiency of 91.2 % is written as 0.912.
            cells += v ? SiNumber(*v) : QString();
        }
        csv += cells.join(u',') + QStringLiteral("\r\n");
    }
    // The byte-order mark makes spreadsheets read the file as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

QString LossesWindow::csvFileName() const
{
    // Title, product and the inputs that are not blank, joined by spaces: an input of "24" with
    // the unit V adds "24V". Forbidden characters are replaced before the dot and suffix are
    // added.
    QStringList parts{windowTitle(), subject_.product};
    for (std::size_t i = 0; i < kTargetFields.size(); ++i)
        if (!subject_.inputs[i].trimmed().isEmpty())
            parts += subject_.inputs[i].trimmed() + Utf8(kTargetFields[i].shownUnit);
    return FileNamePart(parts.join(u' ')) + u'.' + QLatin1String(kPointsSuffix);
}

QImage LossesWindow::plotsPicture() const
{
    const std::array<QPixmap, 3> plots{barsPlot_->grab(), efficiencyPlot_->grab(), temperaturesPlot_->grab()};
    int width = 0;
    int height = 0;
    for (const QPixmap& p : plots) {
        // The plots are stacked, so the widest one sets the width and the heights add up. Both are
        // in device pixels, as QPixmap gives them.
        width = std::max(width, p.width());
        height += p.height();
    }
    // The context above the plots, in as many lines as they need.
    QStringList parts;
    for (const auto& [name, value] : context())
        parts += name + QStringLiteral(": ") + value;
    const QString heading = parts.join(QStringLiteral("    "));
    // Device pixels for one logical pixel. Texts and painter positions below are logical, image
    // and pixmap sizes are not, hence the divisions and multiplications by it.
    const qreal ratio = plots.front().devicePixelRatio();
    const QFontMetrics metrics = fontMetrics();
    const int margin = metrics.height() / 2;
    // The height is merely a bound no heading reaches; the text wraps at the width and the height
    // it needs is measured next.
    const QRect textRoom(margin, margin, static_cast<int>(width / ratio) - 2 * margin, 1 << 16);
    // Measured logically and turned into device pixels, rounded up so that no row of pixels is
    // lost: a text 30 high with margins of 8 at a ratio of 1.5 gives 46 x 1.5 = 69.
    const int headingHeight = static_cast<int>(
        std::ceil((metrics.boundingRect(textRoom, Qt::TextWordWrap, heading).height() + 2 * margin) * ratio));
    QImage picture(width, headingHeight + height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Has to be set before the painter starts, which from then on takes logical coordinates.
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    // The font the heading was measured in; with another one the lines could break elsewhere and
    // run into the first plot.
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(textRoom, Qt::TextWordWrap, heading);
    qreal y = headingHeight / ratio;
    for (const QPixmap& p : plots) {
        painter.drawPixmap(QPointF(0, y), p);
        y += p.height() / ratio;
    }
    // The painting is finished before the image is handed on.
    painter.end();
    return picture;
}

void LossesWindow::copyLosses() const
{
    // Without an analysis lossesText() is empty, and setting it would wipe what the clipboard
    // holds.
    if (analysis_ && !UserModalBoxOpen())
        QGuiApplication::clipboard()->setText(lossesText());
}

void LossesWindow::copyPicture() const
{
    if (analysis_ && !UserModalBoxOpen())
        QGuiApplication::clipboard()->setImage(plotsPicture());
}

void LossesWindow::savePoints()
{
    // An analysis without points has nothing for the rows of the file, so there is nothing to save
    // even though the window shows figures for Vin max.
    if (!analysis_ || !analysis_->points || UserModalBoxOpen())
        return;
    // The points shown when Save was asked for, whatever changes meanwhile.
    const QByteArray csv = pointsCsv();
    QString name = csvFileName();
    // The suffix is passed to the save call on its own, so it is taken off the name here: three
    // letters and the dot, four characters.
    name.chop(static_cast<qsizetype>(std::strlen(kPointsSuffix)) + 1);
    SaveBytesAs(*this, LossTexts::tr("保存损耗"), name, LossTexts::tr("CSV 文件 (*.csv)"),
                QString::fromLatin1(kPointsSuffix), csv, LossTexts::tr("无法保存 %1：%2"));
}

void LossesWindow::closeEvent(QCloseEvent* event)
{
    RejectOwnDialogs(*this);
    QWidget::closeEvent(event);
}

} // namespace ledbuck::ui
