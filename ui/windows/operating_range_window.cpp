#include "windows/operating_range_window.h"

#include "calculate_design.h"
#include "design_aids.h"
#include "design_fields.h"
#include "frequency_search.h"
#include "record_export.h"
#include "round_to_decimals.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"
#include "platform/window_placement.h"
#include "windows/window_accessibility.h"
#include "windows/window_keys.h"
#include "windows/plot_axes.h"
#include "windows/window_parts.h"
#include "records/record_file.h"
#include "value_text.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace ledbuck::ui {

namespace {

// Vin min before anyone types one: this share of Vin max.
constexpr double kPrefilledVinMinShare = 0.9;
// Digits shown for a figure; the CSV keeps every digit.
constexpr int kShownDigits = 4;
constexpr int kSignificantDigitsOfVinMin = 6;
// The smallest plot with its legend, pixels, that still shows its axes'
// labels, its legend and curves that can be told apart; the legend takes
// about kLegendRowHeight a row of it.
constexpr int kPlotMinimumWidth = 360;
constexpr int kPlotMinimumHeight = 180;
constexpr int kLegendRowHeight = 24;
// Digits an input box shows whole however small the window is made.
constexpr int kInputMinimumDigits = 8;
// The window's first size, pixels: room for the table's 17 rows and both
// plots. Where a screen's available area is smaller the window opens as
// large as the area allows, and where even its smallest layout does not fit
// its contents scroll.
constexpr QSize kFirstSize(1180, 700);
// How often and how long to look for the window manager's frame after the
// first showing: every 25 ms for up to 2 s.
constexpr std::chrono::milliseconds kFramePollInterval{25};
constexpr int kFramePollTries = 80;
// Pixels above and below a table row's text.
constexpr int kRowPadding = 4;
// The failing part of the range, under the curves.
const QColor kFailingShade(220, 40, 40, 56);
// Each curve's colour; a minimum time is drawn dashed in its time's colour.
const QColor kOnTimeColour(0x1f, 0x77, 0xb4);
const QColor kOffTimeColour(0xe0, 0x6c, 0x00);
const QColor kRippleColour(0x1f, 0x77, 0xb4);
const QColor kPeakColour(0x2c, 0xa0, 0x2c);
const QColor kInputCapacitorColour(0x94, 0x67, 0xbd);
const QColor kWarningColour(0xb0, 0x00, 0x00);

// The window's own texts, translated in a context of their own.
struct RangeTexts {
    Q_DECLARE_TR_FUNCTIONS(OperatingRange)
};

// A row's name in the interface language.
template <typename Of>
QString EnvelopeFieldName(const EnvelopeField<Of>& field)
{
    const std::string_view name = EnglishFieldNames() ? field.englishName : field.name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The inputs in tab order; each a line edit whose text is a number or,
// where the input is optional, empty.
struct InputRow {
    EnvelopeInputRole role;
    const char* caption;
    const char* objectName;
};
constexpr std::array<InputRow, kEnvelopeInputCount> kInputRows = {{
    {EnvelopeInputRole::VinMin, QT_TRANSLATE_NOOP("OperatingRange", "最低输入电压 (V)"), "VinMin"},
    {EnvelopeInputRole::LedResistance,
     QT_TRANSLATE_NOOP("OperatingRange", "LED串动态电阻 (ohm)"), "LedResistance"},
    {EnvelopeInputRole::Esr, QT_TRANSLATE_NOOP("OperatingRange", "输出电容ESR (ohm)"), "Esr"},
    {EnvelopeInputRole::ResistorTolerance,
     QT_TRANSLATE_NOOP("OperatingRange", "检流电阻误差 (%)"), "ResistorTolerance"},
    {EnvelopeInputRole::ThresholdTolerance,
     QT_TRANSLATE_NOOP("OperatingRange", "检流阈值误差 (%)"), "ThresholdTolerance"},
}};

// How the window shows a quantity of each unit, and how the CSV heads and
// writes it: in SI units, a fraction as a percentage (as the window shows
// it). A unit shown as the calculator shows it has the calculator's
// decimals; any other shows kShownDigits significant digits.
struct ShownUnit {
    EnvelopeUnit unit;
    double scale; // shown = SI x scale
    const char* suffix;
    const char* csvUnit;
    double csvScale; // written = SI x csvScale
    std::optional<int> decimals;
};
const std::array<ShownUnit, 6> kShownUnits = {{
    {EnvelopeUnit::Fraction, 100, "%", "%", 100, std::nullopt},
    {EnvelopeUnit::Seconds, 1e6, "us", "s", 1, std::nullopt},
    {EnvelopeUnit::Amperes, 1, "A", "A", 1, std::nullopt},
    {EnvelopeUnit::Volts, 1, "V", "V", 1, std::nullopt},
    {EnvelopeUnit::Hertz, 1e-3, "kHz", "Hz", 1, kFrequencyDecimals},
    {EnvelopeUnit::Henries, 1e6, "uH", "H", 1, std::nullopt},
}};

const ShownUnit& Shown(EnvelopeUnit unit)
{
    return *std::find_if(kShownUnits.begin(), kShownUnits.end(), [unit](const ShownUnit& u) { return u.unit == unit; });
}

// Shown values from this far from 1 of their unit on carry an exponent.
constexpr double kPlainBelow = 1e6;
constexpr double kPlainFrom = 1e-4;

// A value in its shown unit: with the unit's decimals where it has them,
// else kShownDigits significant digits; plain between kPlainFrom and
// kPlainBelow, otherwise as a mantissa and exponent (2.805E-11).
QString Brief(double value, std::optional<int> decimals = std::nullopt)
{
    const double rounded = decimals ? RoundToDecimals(value, *decimals) : RoundToSignificantDigits(value, kShownDigits);
    const double size = std::abs(rounded);
    if (rounded == 0 || (size >= kPlainFrom && size < kPlainBelow))
        return QString::fromStdString(NumberToText(rounded));
    QString text = QString::number(rounded, 'E', kShownDigits - 1);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    qsizetype end = e;
    while (text[end - 1] == QLatin1Char('0'))
        --end;
    if (text[end - 1] == QLatin1Char('.'))
        --end;
    return text.left(end) + text.mid(e);
}

// Why a value is missing. A switch in dropout has no switching cycle, so
// none of the cycle's quantities; a value that needs an optional input is
// missing while that input is blank; otherwise there is none (no frequency
// meets both minimum times).
enum class Missing { NoValue, Dropout };

QString MissingText(Missing why) { return why == Missing::Dropout ? RangeTexts::tr("欠压") : RangeTexts::tr("无"); }

QString ShownValue(std::optional<double> value, EnvelopeUnit unit, Missing why = Missing::NoValue)
{
    if (!value)
        return MissingText(why);
    const ShownUnit& u = Shown(unit);
    return Brief(*value * u.scale, u.decimals) + QLatin1String(u.suffix);
}

// The summary's values read from the switch at Vin min: missing there when
// that switch is in dropout.
constexpr std::array<std::string_view, 3> kSummaryKeysAtVinMin = {"dutyAtVinMin", "offTimeAtVinMinS", "rippleAtVinMinA"};

// The summary's values that need optional inputs, and what they say while
// one of them is blank.
struct NeedsInputs {
    std::string_view key;
    std::initializer_list<EnvelopeInputRole> inputs;
    const char* missing;
};
const std::array<NeedsInputs, 3> kNeedsInputs = {{
    {"ledRippleA", {EnvelopeInputRole::LedResistance}, QT_TRANSLATE_NOOP("OperatingRange", "需输入LED动态电阻")},
    {"ledCurrentMinA", {EnvelopeInputRole::ResistorTolerance, EnvelopeInputRole::ThresholdTolerance},
     QT_TRANSLATE_NOOP("OperatingRange", "需输入检流电阻误差和检流阈值误差")},
    {"ledCurrentMaxA", {EnvelopeInputRole::ResistorTolerance, EnvelopeInputRole::ThresholdTolerance},
     QT_TRANSLATE_NOOP("OperatingRange", "需输入检流电阻误差和检流阈值误差")},
}};

using BlankInputs = std::array<bool, kEnvelopeInputCount>;

QString ShownSummaryValue(const EnvelopeField<OperatingEnvelope>& field, const OperatingEnvelope& e, const BlankInputs& blank)
{
    const std::optional<double> value = field.value(e);
    if (!value) {
        for (const NeedsInputs& needs : kNeedsInputs)
            if (needs.key == field.key
                && std::any_of(needs.inputs.begin(), needs.inputs.end(),
                               [&](EnvelopeInputRole r) { return blank[static_cast<std::size_t>(r)]; }))
                return RangeTexts::tr(needs.missing);
    }
    const bool atVinMin = std::find(kSummaryKeysAtVinMin.begin(), kSummaryKeysAtVinMin.end(), field.key) !=
                          kSummaryKeysAtVinMin.end();
    const bool dropout = atVinMin && e.points.front().inDropout();
    return ShownValue(value, field.unit, dropout ? Missing::Dropout : Missing::NoValue);
}

// A point's value as the copied table shows it, without its unit.
QString ShownPointValue(const EnvelopeField<EnvelopePoint>& field, const EnvelopePoint& p)
{
    if (const std::optional<double> v = field.value(p))
        return Brief(*v * Shown(field.unit).scale, Shown(field.unit).decimals);
    return MissingText(p.inDropout() ? Missing::Dropout : Missing::NoValue);
}

QString Microseconds(std::optional<double> seconds) { return ShownValue(seconds, EnvelopeUnit::Seconds); }

QString ErrorText(EnvelopeError error)
{
    switch (error) {
    case EnvelopeError::None: break;
    case EnvelopeError::VinMin: return RangeTexts::tr("最低输入电压须大于0且不大于最高输入电压");
    case EnvelopeError::LedDynamicResistance: return RangeTexts::tr("LED串动态电阻须大于0");
    case EnvelopeError::CoutEsr: return RangeTexts::tr("输出电容ESR不得小于0");
    case EnvelopeError::SenseResistorTolerance: return RangeTexts::tr("检流电阻误差须在0%至50%之间");
    case EnvelopeError::SenseThresholdTolerance: return RangeTexts::tr("检流阈值误差须在0%至50%之间");
    case EnvelopeError::Design: return RangeTexts::tr("该设计没有可用的电感、检流电阻或输出电容");
    }
    return {};
}

QString WarningText(EnvelopeWarning warning, const OperatingEnvelope& e)
{
    switch (warning) {
    case EnvelopeWarning::DropoutAtVinMin:
        return RangeTexts::tr("最低输入电压时占空比达到%1：输入电压不足以驱动LED串").arg(ShownValue(e.dutyAtVinMin, EnvelopeUnit::Fraction));
    case EnvelopeWarning::OffTimeBelowMinimumAtVinMin:
        return RangeTexts::tr("最低输入电压时关断时间%1，小于最小关断时间%3：输入电压%2以上才能稳流")
            .arg(Microseconds(e.offTimeAtVinMinS), ShownValue(e.vinMinForOffTimeV, EnvelopeUnit::Volts),
                 Microseconds(e.timing.minOffTimeS));
    case EnvelopeWarning::OnTimeBelowMinimumAtVinMax:
        return RangeTexts::tr("最高输入电压时导通时间%1，小于最小导通时间%2")
            .arg(Microseconds(e.onTimeAtVinMaxS), Microseconds(e.timing.minOnTimeS));
    case EnvelopeWarning::NoFrequencyForRange:
        return RangeTexts::tr("%1至%2之间没有在整个输入电压范围内满足最小导通和关断时间的频率")
            .arg(ShownValue(e.timing.lowestFrequencyHz, EnvelopeUnit::Hertz),
                 ShownValue(e.timing.highestFrequencyHz, EnvelopeUnit::Hertz));
    }
    return {};
}

// What is wrong with a box's text that is not a number, naming the box and
// the text. A comma gets a word of its own: it is neither a decimal point
// nor a digit group here.
QString NotANumberText(const QString& caption, const QString& text)
{
    const QString shown = text.trimmed();
    if (shown.contains(QLatin1Char(',')) || shown.contains(QChar(u'，')))
        return RangeTexts::tr("%1不是数字：“%2”（小数点用“.”，不用逗号，数字不分组）").arg(caption, shown);
    return RangeTexts::tr("%1不是数字：“%2”").arg(caption, shown);
}

QString SiNumber(double value)
{
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return QString::fromLatin1(buf, static_cast<qsizetype>(end - buf));
}

QValueAxis* Axis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTickCount(kValueTicks);
    return axis;
}

QLineSeries* Line(const QString& name, const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    auto* s = new QLineSeries;
    s->setName(name);
    QPen pen(colour);
    pen.setStyle(style);
    pen.setWidth(2);
    s->setPen(pen);
    return s;
}

std::optional<double> Scaled(std::optional<double> value, double scale)
{
    if (!value)
        return std::nullopt;
    return *value * scale;
}

// The points' y(p), leaving out the points that have none.
QLineSeries* Curve(const QString& name, const QColor& colour, const OperatingEnvelope& e,
                   std::optional<double> (*y)(const EnvelopePoint&))
{
    QLineSeries* s = Line(name, colour);
    for (const EnvelopePoint& p : e.points)
        if (const std::optional<double> v = y(p))
            s->append(p.vinV, *v);
    return s;
}

QLineSeries* Level(const QString& name, const QColor& colour, double x0, double x1, double y)
{
    QLineSeries* s = Line(name, colour, Qt::DashLine);
    s->append(x0, y);
    s->append(x1, y);
    return s;
}

void Attach(QChart* chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// A plot against the input voltage; its two axes stay, its series are drawn
// afresh for each envelope.
QChartView* Plot(const QString& title, const QString& accessibleName, const QString& yTitle)
{
    auto* chart = new QChart;
    chart->addAxis(Axis(RangeTexts::tr("输入电压 (V)")), Qt::AlignBottom);
    chart->addAxis(Axis(yTitle), Qt::AlignLeft);
    chart->setTitle(title);
    // The chart's own legend puts every entry in one row and cuts the
    // names to fit it; PlotLegend, under the plot, wraps instead.
    chart->legend()->hide();
    // Square, so that the legend under it continues its ground.
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::white); // the ground of the legend under it
    view->setMinimumSize(kPlotMinimumWidth, kPlotMinimumHeight - kLegendRowHeight);
    view->setAccessibleName(accessibleName);
    // The view takes the focus, its drawing surface does not: a screen
    // reader meets the plot once, by its name. The surface passes its
    // focus policy on to the view, whose focus proxy it is: the view's own
    // comes after.
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    view->setFocusPolicy(Qt::TabFocus);
    return view;
}

// Warnings and faults in the warning colour, the all-clear in the usual one.
void SetWarning(QLabel* label, bool warning)
{
    QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : QPalette();
    if (warning)
        palette.setColor(QPalette::WindowText, kWarningColour);
    label->setPalette(palette);
}

QValueAxis* XAxis(QChart* chart) { return static_cast<QValueAxis*>(chart->axes(Qt::Horizontal).constFirst()); }
QValueAxis* YAxis(QChart* chart) { return static_cast<QValueAxis*>(chart->axes(Qt::Vertical).constFirst()); }

constexpr const char* kPointsSuffix = "csv";

// Takes the chart's series away, for drawing afresh; the axes stay.
void Clear(QChart* chart) { chart->removeAllSeries(); }

// The legend's entries for the chart's series, in their order: a curve's
// pen, an area's fill; the parts of one shading share a name and an entry.
QList<PlotLegend::Entry> LegendEntries(const QChart* chart)
{
    QList<PlotLegend::Entry> entries;
    QStringList named;
    for (const QAbstractSeries* s : chart->series()) {
        if (named.contains(s->name()))
            continue;
        named += s->name();
        if (const auto* line = qobject_cast<const QLineSeries*>(s))
            entries += PlotLegend::Entry{s->name(), line->pen(), Qt::NoBrush};
        else if (const auto* area = qobject_cast<const QAreaSeries*>(s))
            entries += PlotLegend::Entry{s->name(), Qt::NoPen, area->brush()};
    }
    return entries;
}

// The summary's columns' ceilings, in multiples of the font's height:
// beyond them the names wrap at word boundaries, the sentences that say
// what a value needs anywhere.
constexpr std::array<double, 2> kSummaryColumnCeilingEms = {16.0, 10.0};

void ShowAxes(QChart* chart, bool shown)
{
    for (QAbstractAxis* axis : chart->axes())
        axis->setVisible(shown);
}

} // namespace

PlotLegend::PlotLegend(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(RangeTexts::tr("图例"));
}

void PlotLegend::setEntries(const QList<Entry>& entries)
{
    entries_ = entries;
    note_.clear();
    QStringList names;
    for (const Entry& e : entries_)
        names += e.name;
    setAccessibleDescription(names.join(RangeTexts::tr("，")));
    changed();
}

void PlotLegend::setNote(const QString& note)
{
    entries_.clear();
    note_ = note;
    setAccessibleDescription(note);
    changed();
}

void PlotLegend::changed()
{
    updateGeometry();
    update();
}

namespace {

// A legend's measures in multiples of its font's height: the line sample's
// length, the room between sample and name and between entries, and the
// margin around them all.
constexpr double kSampleEms = 2.0;
constexpr double kSampleGapEms = 0.4;
constexpr double kEntryGapEms = 1.2;
constexpr double kLegendMarginEms = 0.3;

int Ems(const QFontMetrics& metrics, double ems) { return static_cast<int>(std::lround(ems * metrics.height())); }

} // namespace

int PlotLegend::entryWidth(const Entry& entry) const
{
    const QFontMetrics m = fontMetrics();
    return Ems(m, kSampleEms) + Ems(m, kSampleGapEms) + m.horizontalAdvance(entry.name);
}

QList<QRect> PlotLegend::entryRects(int width) const
{
    const QFontMetrics m = fontMetrics();
    const int margin = Ems(m, kLegendMarginEms);
    const int gap = Ems(m, kEntryGapEms);
    const int right = width - margin;
    QList<QRect> rects;
    int x = margin;
    int y = margin;
    for (const Entry& e : entries_) {
        const int w = entryWidth(e);
        if (x > margin && x + w > right) {
            x = margin;
            y += m.height();
        }
        rects += QRect(x, y, w, m.height());
        x += w + gap;
    }
    return rects;
}

int PlotLegend::heightForWidth(int width) const
{
    const QFontMetrics m = fontMetrics();
    const int margin = Ems(m, kLegendMarginEms);
    if (!note_.isEmpty())
        return m.boundingRect(QRect(0, 0, std::max(1, width - 2 * margin), 1 << 16), Qt::TextWordWrap, note_).height()
            + 2 * margin;
    const QList<QRect> rects = entryRects(width);
    return (rects.isEmpty() ? m.height() : rects.back().bottom() + 1) + margin;
}

QSize PlotLegend::minimumSizeHint() const
{
    const QFontMetrics m = fontMetrics();
    int widest = 0;
    for (const Entry& e : entries_)
        widest = std::max(widest, entryWidth(e));
    const int width = std::max(widest, kPlotMinimumWidth / 2) + 2 * Ems(m, kLegendMarginEms);
    return {width, heightForWidth(width)};
}

QSize PlotLegend::sizeHint() const
{
    const int width = std::max(minimumSizeHint().width(), kPlotMinimumWidth);
    return {width, heightForWidth(width)};
}

void PlotLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics m = fontMetrics();
    const int margin = Ems(m, kLegendMarginEms);
    if (!note_.isEmpty()) {
        painter.drawText(rect().marginsRemoved(QMargins(margin, margin, margin, margin)), Qt::TextWordWrap, note_);
        return;
    }
    const QList<QRect> rects = entryRects(width());
    const int sample = Ems(m, kSampleEms);
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const QRect r = rects[i];
        const QRect swatch(r.left(), r.top() + m.height() / 4, sample, m.height() / 2);
        if (e.pen.style() == Qt::NoPen) {
            painter.fillRect(swatch, e.fill);
        } else {
            painter.setPen(e.pen);
            painter.drawLine(swatch.left(), swatch.center().y(), swatch.right(), swatch.center().y());
        }
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(r.left() + sample + Ems(m, kSampleGapEms), r.top(), r.width(), r.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, e.name);
    }
}

OperatingRangeWindow::OperatingRangeWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("OperatingRange"));
    setWindowTitle(RangeTexts::tr("工作范围"));

    auto* form = new QFormLayout;
    for (const InputRow& row : kInputRows) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QLatin1String(row.objectName));
        const QString caption = RangeTexts::tr(row.caption);
        edit->setAccessibleName(caption);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kInputMinimumDigits);
        form->addRow(caption, edit);
        inputs_[static_cast<std::size_t>(row.role)] = edit;
        connect(edit, &QLineEdit::textChanged, this, &OperatingRangeWindow::update);
        connect(edit, &QLineEdit::textChanged, this, &OperatingRangeWindow::inputTextsChanged);
    }
    connect(input(EnvelopeInputRole::VinMin), &QLineEdit::textEdited, this, [this] { vinMinTyped_ = true; });

    warnings_ = new RangeWarningsLabel;
    warnings_->setObjectName(QStringLiteral("Warnings"));
    warnings_->setWordWrap(true);
    warnings_->setTextFormat(Qt::PlainText);
    warnings_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    warnings_->setFocusPolicy(Qt::TabFocus);

    summary_ = new QTableWidget(0, 2);
    summary_->setObjectName(QStringLiteral("Summary"));
    summary_->setAccessibleName(RangeTexts::tr("工作范围汇总"));
    summary_->setHorizontalHeaderLabels({RangeTexts::tr("项目"), RangeTexts::tr("数值")});
    summary_->verticalHeader()->hide();
    summary_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * kRowPadding);
    // Columns kept whole by KeepColumnsWhole; a row as tall as its text.
    summary_->verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2 * kRowPadding);
    summary_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    summary_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summary_->setSelectionBehavior(QAbstractItemView::SelectRows);
    summary_->setRowCount(static_cast<int>(kEnvelopeSummaryCount));
    for (std::size_t i = 0; i < kEnvelopeSummaryFields.size(); ++i) {
        summary_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(EnvelopeFieldName(kEnvelopeSummaryFields[i])));
        summary_->setItem(static_cast<int>(i), 1, new QTableWidgetItem);
    }
    KeepColumnsWhole(*summary_, kSummaryColumnCeilingEms);
    HideRowsWhileHidden(*this, *summary_);

    timesPlot_ = Plot(RangeTexts::tr("导通时间和关断时间"), RangeTexts::tr("导通时间和关断时间随输入电压变化图"),
                      RangeTexts::tr("时间 (us)"));
    timesPlot_->setObjectName(QStringLiteral("TimesPlot"));
    currentsPlot_ = Plot(RangeTexts::tr("电流"), RangeTexts::tr("电感纹波、峰值电流和输入电容有效值电流随输入电压变化图"),
                         RangeTexts::tr("电流 (A)"));
    currentsPlot_->setObjectName(QStringLiteral("CurrentsPlot"));
    const auto withLegend = [](QChartView* plot, PlotLegend*& legend, const char* name) {
        auto* box = new QWidget;
        box->setObjectName(QLatin1String(name));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(QMargins());
        column->setSpacing(0);
        legend = new PlotLegend;
        column->addWidget(plot, 1);
        column->addWidget(legend);
        return box;
    };
    timesBox_ = withLegend(timesPlot_, timesLegend_, "TimesPlotBox");
    currentsBox_ = withLegend(currentsPlot_, currentsLegend_, "CurrentsPlotBox");

    auto* copy = new QPushButton(RangeTexts::tr("复制"));
    copy->setObjectName(QStringLiteral("Copy"));
    auto* copyPicture = new QPushButton(RangeTexts::tr("复制图片"));
    copyPicture->setObjectName(QStringLiteral("CopyPicture"));
    auto* save = new QPushButton(RangeTexts::tr("保存数据点..."));
    save->setObjectName(QStringLiteral("SavePoints"));
    connect(copy, &QPushButton::clicked, this, &OperatingRangeWindow::copySummary);
    connect(copyPicture, &QPushButton::clicked, this, &OperatingRangeWindow::copyPicture);
    connect(save, &QPushButton::clicked, this, &OperatingRangeWindow::savePoints);

    // The inputs, warnings and table as wide as the table needs; the plots
    // take the rest.
    auto* leftColumn = new QWidget;
    leftColumn->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(QMargins());
    left->addLayout(form);
    left->addWidget(warnings_);
    left->addWidget(summary_, 1);
    auto* plots = new QVBoxLayout;
    plots->addWidget(timesBox_, 1);
    plots->addWidget(currentsBox_, 1);
    columns_ = new QBoxLayout(QBoxLayout::LeftToRight);
    columns_->addWidget(leftColumn);
    columns_->addLayout(plots, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(copyPicture);
    buttons->addWidget(save);
    // The contents lie on a widget of their own, so that on a small screen
    // they can go into a scroll area (fitScreen).
    // Their margins stay those of a window's layout.
    auto* whole = new QVBoxLayout(this);
    contents_ = new QWidget(this);
    contents_->setObjectName(QStringLiteral("Contents"));
    auto* outer = new QVBoxLayout(contents_);
    outer->setContentsMargins(whole->contentsMargins());
    outer->addLayout(columns_, 1);
    outer->addLayout(buttons);
    whole->setContentsMargins(QMargins());
    whole->addWidget(contents_);

    // Tab order: the inputs, the warnings, the table, the plots, the buttons;
    // the window opens with the focus in Vin min. Tab and Shift+Tab leave
    // the table, the arrows move inside it.
    QWidget* previous = inputs_.back();
    for (QWidget* next : std::initializer_list<QWidget*>{warnings_, summary_, timesPlot_, currentsPlot_, copy, copyPicture, save}) {
        setTabOrder(previous, next);
        previous = next;
    }
    summary_->setTabKeyNavigation(false);
    RingTheFocusOf(*this, {warnings_, summary_, timesPlot_, currentsPlot_});
    input(EnvelopeInputRole::VinMin)->setFocus();
    // Enter and keypad Enter press the focused button, as in the calculator.
    SetUpKeyboard(*this);
    PressFocusedButtonOnEnter(*this);
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &OperatingRangeWindow::savePoints);
    AddHelpKey(*this);
    resize(kFirstSize);
    update();
}

void OperatingRangeWindow::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        if (QWindow* handle = windowHandle())
            connect(handle, &QWindow::screenChanged, this, [this] { fitScreen(false); });
        fitScreen(true);
        watchForFrame();
    }
    QWidget::showEvent(event);
}

// The window was fitted with an estimate of the frame: once the window
// manager has framed it, it is fitted again with the real one.
void OperatingRangeWindow::watchForFrame()
{
    auto* timer = new QTimer(this);
    timer->setInterval(kFramePollInterval);
    connect(timer, &QTimer::timeout, this, [this, timer, tries = 0]() mutable {
        const QWindow* handle = windowHandle();
        const bool framed = handle && !handle->frameMargins().isNull();
        if (framed)
            fitScreen(false);
        if (framed || ++tries >= kFramePollTries)
            timer->deleteLater();
    });
    timer->start();
}

// The contents scroll where the screen's available area has no room for
// their smallest layout. At first the window takes its first size, as far
// as the area has room for it: where that is less, it goes to the middle of
// the area, else where the window manager puts it. Later it only becomes
// smaller where the area does, and is moved inside the area when it is not.
void OperatingRangeWindow::fitScreen(bool first)
{
    const QRect area = AvailableArea(screen());
    if (area.isEmpty())
        return;
    const QWindow* handle = windowHandle();
    const QMargins frame = handle && !handle->frameMargins().isNull() ? handle->frameMargins() : EstimatedWindowFrame();
    const QSize room = area.size().shrunkBy(frame);
    // Where the screen is too narrow for the table and the plots side by
    // side, the plots go under the table, whole in the screen's width, and
    // the contents scroll down only.
    const bool stacked = StackWhileTooWide(*contents_, {columns_}, room.width()) > 0;
    // One above the other, each plot takes its first size's height: the
    // contents scroll to it rather than squeeze it.
    for (QWidget* box : {timesBox_, currentsBox_})
        box->setMinimumHeight(stacked ? kFirstSize.height() / 2 : 0);
    contents_->layout()->activate(); // its cached sizes were those before
    const QSize smallest = contents_->minimumSizeHint();
    const bool scrolls = smallest.width() > room.width() || smallest.height() > room.height();
    if (scrolls && !scroller_) {
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName(QStringLiteral("ContentsScroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setWidgetResizable(true);
        delete layout()->replaceWidget(contents_, scroller_); // the item that held contents_
        scroller_->setWidget(contents_);
    }
    if (scrolls)
        setMinimumSize(smallest.boundedTo(room));
    const QSize wanted = (first ? kFirstSize : size()).boundedTo(room).expandedTo(minimumSize());
    if (wanted != size())
        resize(wanted);
    // Beside the calculator it belongs to, else in the middle of the area.
    if (first && parentWidget())
        PlaceFrame(*this, BesideTopLeft(wanted.grownBy(frame), parentWidget()->window()->frameGeometry(),
                                        parentWidget()->window()->frameGeometry(), area), frame);
    else if (first && wanted != kFirstSize)
        PlaceFrame(*this, CentredTopLeft(wanted.grownBy(frame), screen()), frame);
    else if (!first && !area.contains(frameGeometry()))
        PlaceFrame(*this, frameGeometry().topLeft(), frame);
}

QLineEdit* OperatingRangeWindow::input(EnvelopeInputRole role) const { return inputs_[static_cast<std::size_t>(role)]; }

void OperatingRangeWindow::setDesign(const std::optional<EnvelopeDesign>& design,
                                     const std::optional<EnvelopeContext>& context)
{
    designSet_ = true;
    design_ = design;
    context_ = context;
    prefillVinMin();
    update();
}

void OperatingRangeWindow::prefillVinMin()
{
    if (!design_ || vinMinTyped_)
        return;
    const double prefilled = RoundToSignificantDigits(kPrefilledVinMinShare * design_->vinMaxV, kSignificantDigitsOfVinMin);
    const QString text = QString::fromStdString(NumberToText(prefilled));
    QLineEdit* box = input(EnvelopeInputRole::VinMin);
    if (box->text() == text)
        return;
    {
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
    Q_EMIT inputTextsChanged();
}

EnvelopeInputTexts OperatingRangeWindow::inputTexts() const
{
    EnvelopeInputTexts inputs;
    for (std::size_t i = 0; i < kEnvelopeInputCount; ++i)
        inputs.texts[i] = inputs_[i]->text();
    inputs.vinMinTyped = vinMinTyped_;
    return inputs;
}

void OperatingRangeWindow::setInputTexts(const EnvelopeInputTexts& inputs)
{
    vinMinTyped_ = inputs.vinMinTyped;
    for (std::size_t i = 0; i < kEnvelopeInputCount; ++i) {
        const QSignalBlocker quiet(inputs_[i]);
        inputs_[i]->setText(inputs.texts[i]);
    }
    prefillVinMin();
    update();
    Q_EMIT inputTextsChanged();
}

void OperatingRangeWindow::update()
{
    envelope_.reset();
    if (!designSet_)
        return showError(RangeTexts::tr("请先完成一次计算"));
    if (!design_)
        return showError(ErrorText(EnvelopeError::Design));

    EnvelopeInputs in;
    std::array<std::optional<double>, kEnvelopeInputCount> values;
    for (const InputRow& row : kInputRows) {
        const auto i = static_cast<std::size_t>(row.role);
        const BoxNumber read = ReadBox(inputs_[i]->text());
        if (!read.ok)
            return showError(NotANumberText(RangeTexts::tr(row.caption), inputs_[i]->text()));
        values[i] = read.value;
        blank_[i] = !read.value;
    }
    const auto value = [&values](EnvelopeInputRole role) { return values[static_cast<std::size_t>(role)]; };
    if (!value(EnvelopeInputRole::VinMin))
        return showError(RangeTexts::tr("请输入最低输入电压"));
    in.vinMinV = *value(EnvelopeInputRole::VinMin);
    in.ledDynamicResistanceOhm = value(EnvelopeInputRole::LedResistance);
    in.coutEsrOhm = value(EnvelopeInputRole::Esr).value_or(0);
    in.senseResistorTolerancePercent = value(EnvelopeInputRole::ResistorTolerance);
    in.senseThresholdTolerancePercent = value(EnvelopeInputRole::ThresholdTolerance);

    EnvelopeResult result = ComputeOperatingEnvelope(*design_, in);
    if (!result.envelope)
        return showError(ErrorText(result.error));
    envelope_ = std::move(result.envelope);
    showEnvelope(*design_, *envelope_);
}

void OperatingRangeWindow::showError(const QString& text)
{
    SetWarning(warnings_, true);
    warnings_->setText(text);
    warnings_->setAccessibleName(text);
    for (int row = 0; row < summary_->rowCount(); ++row)
        summary_->item(row, 1)->setText(QString());
    KeepColumnsWhole(*summary_, kSummaryColumnCeilingEms);
    // Nothing is plotted from inputs that are wrong: no curves, no axes
    // (whose last range would look current), and the legend says why.
    for (QChartView* view : {timesPlot_, currentsPlot_}) {
        Clear(view->chart());
        ShowAxes(view->chart(), false);
        view->setAccessibleDescription(RangeTexts::tr("未绘图：%1").arg(text));
    }
    for (PlotLegend* legend : {timesLegend_, currentsLegend_})
        legend->setNote(RangeTexts::tr("未绘图：%1").arg(text));
}

void OperatingRangeWindow::showEnvelope(const EnvelopeDesign& design, const OperatingEnvelope& e)
{
    for (std::size_t i = 0; i < kEnvelopeSummaryFields.size(); ++i) {
        const auto& field = kEnvelopeSummaryFields[i];
        summary_->item(static_cast<int>(i), 1)->setText(ShownSummaryValue(field, e, blank_));
    }
    KeepColumnsWhole(*summary_, kSummaryColumnCeilingEms);

    QStringList warnings;
    for (const EnvelopeWarning w : e.warnings)
        warnings += WarningText(w, e);
    const QString warningText = warnings.isEmpty() ? RangeTexts::tr("整个输入电压范围内满足最小导通时间和最小关断时间")
                                                   : warnings.join(QLatin1Char('\n'));
    SetWarning(warnings_, !warnings.isEmpty());
    warnings_->setText(warningText);
    warnings_->setAccessibleName(warningText);

    const double x0 = e.points.front().vinV;
    const double x1 = e.points.back().vinV;
    // A range of one voltage still gets an axis of some width.
    const double xMin = x0 < x1 ? x0 : x0 - 0.5;
    const double xMax = x0 < x1 ? x1 : x1 + 0.5;
    constexpr double kMicro = 1e6;
    // The duty falls as the input voltage rises: the points in dropout, if
    // any, come first. The point at Vin max always switches. A screen
    // reader hears where the dropout is, then the figures of the points
    // that switch.
    const auto switching = std::find_if(e.points.begin(), e.points.end(), [](const EnvelopePoint& p) { return !p.inDropout(); });
    const EnvelopePoint& first = *switching;
    const EnvelopePoint& last = e.points.back();
    const QString dropoutPart =
        switching == e.points.begin()
            ? QString()
            : RangeTexts::tr("输入电压%1至%2欠压；")
                  .arg(ShownValue(x0, EnvelopeUnit::Volts), ShownValue(std::prev(switching)->vinV, EnvelopeUnit::Volts));
    const QString switchingFrom = ShownValue(first.vinV, EnvelopeUnit::Volts);
    const QString switchingTo = ShownValue(last.vinV, EnvelopeUnit::Volts);

    // (a) The times, their minimums and where either fails.
    {
        QChart* chart = timesPlot_->chart();
        Clear(chart);
        ShowAxes(chart, true);
        double yMax = design.timing.minOnTimeS * kMicro;
        double yMin = 0;
        for (const EnvelopePoint& p : e.points) {
            if (p.inDropout())
                continue;
            yMax = std::max({yMax, *p.onTimeS * kMicro, *p.offTimeS * kMicro});
            yMin = std::min({yMin, *p.offTimeS * kMicro});
        }
        QValueAxis* x = XAxis(chart);
        SetRoundTicks(x, xMin, xMax);
        QValueAxis* y = YAxis(chart);
        SetNiceRange(y, yMin, yMax);
        yMin = y->min();
        yMax = y->max();

        const VinInterval ok = RegulatingVinInterval(design);
        const auto shade = [&](double from, double to) {
            from = std::max(from, xMin);
            to = std::min(to, xMax);
            if (!(from < to))
                return;
            auto* top = new QLineSeries;
            top->append(from, yMax);
            top->append(to, yMax);
            auto* bottom = new QLineSeries;
            bottom->append(from, yMin);
            bottom->append(to, yMin);
            auto* area = new QAreaSeries(top, bottom);
            // An area series does not own its edges; the chart deletes the
            // area on the next update, and its edges with it.
            top->setParent(area);
            bottom->setParent(area);
            area->setName(RangeTexts::tr("不满足最小时间"));
            area->setColor(kFailingShade);
            area->setBorderColor(Qt::transparent);
            Attach(chart, area, x, y);
        };
        if (ok.low <= ok.high) {
            shade(xMin, ok.low);
            shade(ok.high, xMax);
        } else {
            shade(xMin, xMax);
        }

        Attach(chart, Curve(EnvelopeFieldName(kEnvelopePointFields[2]), kOnTimeColour, e,
                            [](const EnvelopePoint& p) -> std::optional<double> { return Scaled(p.onTimeS, kMicro); }), x, y);
        Attach(chart, Curve(EnvelopeFieldName(kEnvelopePointFields[3]), kOffTimeColour, e,
                            [](const EnvelopePoint& p) -> std::optional<double> { return Scaled(p.offTimeS, kMicro); }), x, y);
        const SwitchTiming& timing = design.timing;
        Attach(chart,
               Level(RangeTexts::tr("最小导通时间 %1").arg(Microseconds(timing.minOnTimeS)), kOnTimeColour, xMin, xMax,
                     timing.minOnTimeS * kMicro),
               x, y);
        Attach(chart,
               Level(RangeTexts::tr("最小关断时间 %1").arg(Microseconds(timing.minOffTimeS)), kOffTimeColour, xMin, xMax,
                     timing.minOffTimeS * kMicro),
               x, y);
        timesLegend_->setEntries(LegendEntries(chart));
        timesPlot_->setAccessibleDescription(
            dropoutPart + RangeTexts::tr("输入电压%1至%2：导通时间%3至%4，关断时间%5至%6")
                              .arg(switchingFrom, switchingTo, Microseconds(last.onTimeS), Microseconds(first.onTimeS),
                                   Microseconds(first.offTimeS), Microseconds(last.offTimeS)));
    }

    // (b) The currents.
    {
        QChart* chart = currentsPlot_->chart();
        Clear(chart);
        ShowAxes(chart, true);
        double yMax = 0;
        double yMin = 0;
        for (const EnvelopePoint& p : e.points) {
            if (p.inDropout())
                continue;
            yMax = std::max({yMax, *p.rippleA, *p.peakCurrentA, p.inputCapacitorRmsA.value_or(0)});
            yMin = std::min({yMin, *p.rippleA});
        }
        QValueAxis* x = XAxis(chart);
        SetRoundTicks(x, xMin, xMax);
        QValueAxis* y = YAxis(chart);
        SetNiceRange(y, yMin, yMax);
        Attach(chart, Curve(EnvelopeFieldName(kEnvelopePointFields[4]), kRippleColour, e,
                            [](const EnvelopePoint& p) { return p.rippleA; }), x, y);
        Attach(chart, Curve(EnvelopeFieldName(kEnvelopePointFields[5]), kPeakColour, e,
                            [](const EnvelopePoint& p) { return p.peakCurrentA; }), x, y);
        Attach(chart, Curve(EnvelopeFieldName(kEnvelopePointFields[7]), kInputCapacitorColour, e,
                            [](const EnvelopePoint& p) { return p.inputCapacitorRmsA; }), x, y);
        currentsLegend_->setEntries(LegendEntries(chart));
        currentsPlot_->setAccessibleDescription(
            dropoutPart + RangeTexts::tr("输入电压%1至%2：电感纹波%3至%4，最大峰值电流%5，最大输入电容有效值电流%6")
                              .arg(switchingFrom, switchingTo, ShownValue(first.rippleA, EnvelopeUnit::Amperes),
                                   ShownValue(last.rippleA, EnvelopeUnit::Amperes),
                                   ShownValue(e.peakCurrentMaxA, EnvelopeUnit::Amperes),
                                   ShownValue(e.inputCapacitorRmsMaxA, EnvelopeUnit::Amperes)));
    }
}

QStringList OperatingRangeWindow::contextLines() const
{
    QStringList lines;
    if (!design_)
        return lines;
    const auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); };
    const auto number = [](double v) { return QString::fromStdString(NumberToText(v)); };
    // The targets as the design was made from them; without the context,
    // the three the envelope's design carries.
    const DesignTargets targets = context_ ? context_->targets
                                           : DesignTargets{design_->vinMaxV, design_->vledV, design_->iledA, DimmingInput::Empty()};
    if (context_)
        lines += RangeTexts::tr("产品") + QStringLiteral(": ") + text(context_->product);
    const std::array<QString, kInputBoxCount> values = {
        number(targets.vin), number(targets.vled), number(targets.iled),
        targets.dimming.kind == DimmingInput::Kind::Number ? number(targets.dimming.kilohertz) : RangeTexts::tr("未输入")};
    for (std::size_t i = 0; i < kTargetFields.size(); ++i) {
        if (i == kTargetFields.size() - 1 && !context_)
            break; // the dimming input is not known without the context
        const TargetField& f = kTargetFields[i];
        lines += text(EnglishFieldNames() ? f.englishName : f.name) + QStringLiteral(" (") + text(f.shownUnit) +
                 QStringLiteral("): ") + values[i];
    }
    for (const InputRow& row : kInputRows) {
        const QString typed = inputs_[static_cast<std::size_t>(row.role)]->text().trimmed();
        if (!typed.isEmpty())
            lines += RangeTexts::tr(row.caption) + QStringLiteral(": ") + typed;
    }
    return lines;
}

QString OperatingRangeWindow::summaryText() const
{
    if (!envelope_)
        return {};
    const OperatingEnvelope& e = *envelope_;
    QStringList lines = contextLines();
    for (const auto& field : kEnvelopeSummaryFields)
        lines += EnvelopeFieldName(field) + QStringLiteral(": ") + ShownSummaryValue(field, e, blank_);
    for (const EnvelopeWarning w : e.warnings)
        lines += RangeTexts::tr("警告: %1").arg(WarningText(w, e));
    lines += QString();
    QStringList heading;
    for (const auto& field : kEnvelopePointFields)
        heading += EnvelopeFieldName(field) + QStringLiteral(" (") + QLatin1String(Shown(field.unit).suffix) + QLatin1Char(')');
    lines += heading.join(QLatin1Char('\t'));
    for (const EnvelopePoint& p : e.points) {
        QStringList cells;
        for (const auto& field : kEnvelopePointFields)
            cells += ShownPointValue(field, p);
        lines += cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray OperatingRangeWindow::pointsCsv() const
{
    if (!envelope_)
        return {};
    const auto cell = [](const QString& t) { return QString::fromStdString(CsvField(t.toStdString())); };
    QString csv;
    for (const QString& line : contextLines()) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        csv += cell(line.left(colon)) + QLatin1Char(',') + cell(line.mid(colon + 2)) + QStringLiteral("\r\n");
    }
    csv += QStringLiteral("\r\n");
    QStringList heading;
    for (const auto& field : kEnvelopePointFields) {
        const char* unit = Shown(field.unit).csvUnit;
        QString h = EnvelopeFieldName(field);
        if (*unit)
            h += QStringLiteral(" (") + QLatin1String(unit) + QLatin1Char(')');
        heading += cell(h);
    }
    csv += heading.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const EnvelopePoint& p : envelope_->points) {
        QStringList cells;
        for (const auto& field : kEnvelopePointFields) {
            const std::optional<double> v = field.value(p);
            cells += v ? SiNumber(*v * Shown(field.unit).csvScale) : QString();
        }
        csv += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The byte-order mark makes spreadsheets read the file as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

QImage OperatingRangeWindow::plotsPicture() const
{
    const QPixmap top = timesBox_->grab();
    const QPixmap bottom = currentsBox_->grab();
    const qreal ratio = top.devicePixelRatio();
    // The context above the plots, in as many lines as they need.
    const QString heading = contextLines().join(QStringLiteral("    "));
    const int width = std::max(top.width(), bottom.width());
    const QFontMetrics metrics = fontMetrics();
    const int margin = metrics.height() / 2;
    const QRect textRoom(margin, margin, static_cast<int>(width / ratio) - 2 * margin, 1 << 16);
    const int headingHeight =
        heading.isEmpty() ? 0 : static_cast<int>(std::ceil((metrics.boundingRect(textRoom, Qt::TextWordWrap, heading).height() + 2 * margin) * ratio));
    QImage picture(width, headingHeight + top.height() + bottom.height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(textRoom, Qt::TextWordWrap, heading);
    painter.drawPixmap(QPointF(0, headingHeight / ratio), top);
    painter.drawPixmap(QPointF(0, (headingHeight + top.height()) / ratio), bottom);
    painter.end();
    return picture;
}

void OperatingRangeWindow::copySummary() const
{
    if (envelope_ && !UserModalBoxOpen())
        QGuiApplication::clipboard()->setText(summaryText());
}

void OperatingRangeWindow::copyPicture() const
{
    if (!UserModalBoxOpen())
        QGuiApplication::clipboard()->setImage(plotsPicture());
}

void OperatingRangeWindow::savePoints()
{
    if (!envelope_ || UserModalBoxOpen())
        return;
    // The points shown when Save was asked for, whatever changes meanwhile.
    const QByteArray csv = pointsCsv();
    SaveBytesAs(*this, RangeTexts::tr("保存数据点"), RangeTexts::tr("工作范围"), RangeTexts::tr("CSV 文件 (*.csv)"),
                QString::fromLatin1(kPointsSuffix), csv, RangeTexts::tr("无法保存 %1：%2"));
}

void OperatingRangeWindow::closeEvent(QCloseEvent* event)
{
    RejectOwnDialogs(*this);
    QWidget::closeEvent(event);
}

} // namespace ledbuck::ui
