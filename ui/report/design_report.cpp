#include "report/design_report.h"

#include "design_fields.h"
#include "losses.h"
#include "operating_envelope.h"
#include "platform/fonts.h"
#include "platform/language.h"
#include "platform/twips.h"
#include "products.h"
#include "run_calculation.h"
#include "value_text.h"
#include "windows/calculator_window.h"
#include "windows/design_aids_view.h"
#include "windows/losses_window.h"
#include "windows/operating_range_window.h"
#include "windows/window_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace ledbuck::ui {

namespace {

// The widest picture of the report, CSS pixels (96 to the inch): what A4's
// and Letter's width leave between QTextDocument's 2 cm print margins.
constexpr int kPictureWidth = 640;
// The plots as the report draws them, pixels, two side by side (with the
// legend under them where they have one), the losses by part beside their
// table: each part keeps to one page of A4 or Letter in either language.
constexpr QSize kHalfPlotSize(318, 250);
constexpr QSize kBarsPlotSize(300, 400);
// What an SVG picture is drawn at: the screen resolution the windows'
// layouts are made for, so that point sizes and pixels keep their ratio.
constexpr int kPictureDpi = 96;
// The start of a picture's address in the report: an SVG inline.
constexpr QLatin1StringView kSvgUriPrefix("data:image/svg+xml;base64,");
// Headings and paragraphs close enough for each part to keep to its page.
constexpr char kStyle[] = "h1 { font-size: 16pt; margin-top: 0; margin-bottom: 6px; }\n"
                          "h2 { font-size: 12pt; margin-top: 4px; margin-bottom: 2px; }\n"
                          "p { margin-top: 1px; margin-bottom: 2px; }\n"
                          "table { border-collapse: collapse; }\n"
                          "td { vertical-align: top; }\n";

QString FromUtf8(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }
QString Escaped(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")); }

// A picture drawn by paint onto an SVG of size pixels.
template <typename Paint>
QByteArray SvgOf(QSize size, const QString& title, Paint paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kPictureDpi);
    svg.setTitle(title);
    QPainter painter(&svg);
    paint(painter);
    painter.end();
    // Qt's name of the generic family is not CSS's, which a browser knows
    // (and fontconfig as well).
    return bytes.replace(R"(font-family="Sans Serif")", R"(font-family="sans-serif")");
}

// The picture as the report's HTML names it, width pixels wide.
QString ImageHtml(const QByteArray& svg, QSize size, const QString& alt)
{
    const int width = std::min(size.width(), kPictureWidth);
    const int height = static_cast<int>(std::lround(size.height() * double(width) / size.width()));
    return QStringLiteral("<p><img src=\"%1%2\" width=\"%3\" height=\"%4\" alt=\"%5\"></p>\n")
        .arg(kSvgUriPrefix, QString::fromLatin1(svg.toBase64()))
        .arg(width)
        .arg(height)
        .arg(alt.toHtmlEscaped());
}

// The schematic with its labels, as the calculator window lays them over
// it (the layout table's places, fonts, colours and alignment) and with the
// captions of the run.
QByteArray SchematicSvg(const WindowLayout& layout, const ProductWindow& product, const RunResult& run, QSize& size)
{
    const auto picture = std::find_if(layout.controls.begin(), layout.controls.end(),
                                      [](const ControlRow& c) { return c.role.kind == Role::Picture; });
    // The picture box's client area: inside its two-pixel border.
    constexpr int kBorder = 2;
    size = TwipsRect(0, 0, picture->width, picture->height).size() - QSize(2 * kBorder, 2 * kBorder);
    const QPalette palette = QApplication::palette();
    return SvgOf(size, ReportTexts::tr("电路图"), [&](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), size), palette.button());
        const QRectF drawn(QPointF(0, 0), QSizeF(layout.pictureWidth, layout.pictureHeight));
        p.fillRect(drawn, Qt::black);
        QSvgRenderer schematic(FromUtf8(product.schematic));
        schematic.render(&p, drawn);
        for (const ControlRow& c : layout.controls) {
            if (c.parent != Parent::Picture)
                continue;
            const QRect r = TwipsRect(c.left, c.top, c.width, c.height);
            const QString text = c.role.kind == Role::Result
                ? ShownCaption(run.captions[static_cast<std::size_t>(c.role.index)].line())
                : LayoutText(c.text);
            if (const QColor back = FixedColour(c.background, palette); back.isValid())
                p.fillRect(r, back);
            const QColor fore = FixedColour(c.foreground, palette);
            p.setPen(fore.isValid() ? fore : palette.color(QPalette::WindowText));
            p.setFont(FontFor(c.font));
            p.drawText(r, static_cast<int>(AlignmentFor(c.alignment)), text);
        }
    });
}

// A window's plot at the report's size. The window is never shown, and a
// hidden view's resize waits for its showing: the chart is sized itself,
// before the window draws into it (a chart laid out small once keeps its
// axes' titles cut short).
void SizePlot(QChartView& view, QSize plotSize)
{
    view.chart()->resize(plotSize);
    // The chart lays itself out in posted events.
    QCoreApplication::sendPostedEvents();
}

// A plot of its window as sized by SizePlot, with the legend under it
// where it has one, drawn at the plot's width. The legend is taken out of
// the window first (it is the caller's then): a widget drawn on request
// has its window's pending resize sent, whose layout would size the plots
// to the window's.
QByteArray PlotSvg(QChartView& view, PlotLegend* legend, QSize& size)
{
    if (legend)
        legend->setParent(nullptr);
    QCoreApplication::sendPostedEvents();
    QChart* chart = view.chart();
    const QSize plotSize = chart->size().toSize();
    const int legendHeight = legend ? legend->heightForWidth(plotSize.width()) : 0;
    if (legend)
        legend->resize(plotSize.width(), legendHeight);
    size = QSize(plotSize.width(), plotSize.height() + legendHeight);
    return SvgOf(size, view.accessibleName(), [&](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        p.setRenderHints(view.renderHints());
        chart->scene()->render(&p, QRectF(QPointF(0, 0), plotSize), chart->geometry());
        if (legend)
            legend->render(&p, QPoint(0, plotSize.height()));
    });
}

// A table of a window as HTML, with its column headings.
QString TableHtml(const QTableWidget& table)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem* head = table.horizontalHeaderItem(column);
        html += QStringLiteral("<th>%1</th>").arg(Escaped(head ? head->text() : QString()));
    }
    html += QStringLiteral("</tr>\n");
    for (int row = 0; row < table.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            html += QStringLiteral("<td>%1</td>").arg(Escaped(item ? item->text() : QString()));
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

// Name and value rows, perRow pairs side by side.
QString PairsHtml(const QList<std::pair<QString, QString>>& pairs, int perRow = 1)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
    for (qsizetype i = 0; i < pairs.size(); i += perRow) {
        html += QStringLiteral("<tr>");
        for (qsizetype j = i; j < i + perRow; ++j) {
            const auto [name, value] = j < pairs.size() ? pairs[j] : std::pair<QString, QString>();
            html += QStringLiteral("<th align=\"left\">%1</th><td>%2</td>").arg(Escaped(name), Escaped(value));
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

// A window's table of names and values as pairs.
QList<std::pair<QString, QString>> PairsOf(const QTableWidget& table)
{
    QList<std::pair<QString, QString>> pairs;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QTableWidgetItem* name = table.item(row, 0);
        const QTableWidgetItem* value = table.item(row, 1);
        pairs.append({name ? name->text() : QString(), value ? value->text() : QString()});
    }
    return pairs;
}

// Pictures or tables side by side, each cell as wide as it needs.
QString SideBySide(const QList<QString>& cells)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr>");
    for (const QString& cell : cells)
        html += QStringLiteral("<td>%1</td>").arg(cell);
    return html + QStringLiteral("</tr></table>\n");
}

QString Heading(const QString& text, bool newPage = false)
{
    return QStringLiteral("<h2%1>%2</h2>\n")
        .arg(newPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString(), Escaped(text));
}

QString Paragraphs(const QString& text)
{
    return QStringLiteral("<p>%1</p>\n").arg(Escaped(text));
}

// A number of a design file's parameters as a window's box takes it; the
// box is left as the window fills it where the design has none, and takes
// a value of another type as it is, for the window to say what is wrong.
std::optional<QString> BoxTextOf(const std::optional<OrderedJson>& object, std::string_view key)
{
    if (!object || !object->is_object())
        return std::nullopt;
    const auto it = object->find(std::string(key));
    if (it == object->end() || it->is_null())
        return std::nullopt;
    if (it->is_number())
        return QString::fromStdString(NumberToText(it->get<double>()));
    return QString::fromStdString(it->dump());
}

// The members of a design's "envelope" and the operating-range window's
// boxes they fill.
struct EnvelopeMember {
    std::string_view key;
    EnvelopeInputRole role;
};
constexpr std::array<EnvelopeMember, kEnvelopeInputCount> kEnvelopeMembers = {{
    {"vinMinV", EnvelopeInputRole::VinMin},
    {"ledDynamicResistanceOhm", EnvelopeInputRole::LedResistance},
    {"coutEsrOhm", EnvelopeInputRole::Esr},
    {"senseResistorTolerancePercent", EnvelopeInputRole::ResistorTolerance},
    {"senseThresholdTolerancePercent", EnvelopeInputRole::ThresholdTolerance},
}};

} // namespace

QString DesignFingerprint(const DesignDocument& doc)
{
    const std::string request = RequestLineOf(doc);
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(request.data(), static_cast<qsizetype>(request.size())),
                                 QCryptographicHash::Sha256)
            .toHex());
}

ReportMade MakeDesignReport(const DesignDocument& doc, const QString& fileName, const QDateTime& made)
{
    const ProductWindow* product = FindProductWindow(doc.product);
    const WindowLayout* layout = product ? LayoutFor(*product) : nullptr;
    if (!layout)
        return {std::nullopt, ReportTexts::tr("未知的产品“%1”").arg(FromUtf8(doc.product))};
    std::array<std::string_view, kInputBoxCount> texts;
    std::copy(doc.texts.begin(), doc.texts.end(), texts.begin());
    SystemClock clock;
    DesignVariables record;
    const RunResult run = RunCalculation(*product, texts, clock, record);
    if (run.end != RunEnd::Completed) {
        const QString why = run.end == RunEnd::RuleMessage ? ShownMessage(run.message)
                                                           : FromUtf8(DescribeRunFailure(run));
        return {std::nullopt, ReportTexts::tr("设计的试算没有完成：%1").arg(why)};
    }
    const Design& design = run.design;
    const QString productName = FromUtf8(product->product);

    DesignReport report;
    report.title = ReportTexts::tr("设计报告 %1").arg(productName);
    report.fingerprint = DesignFingerprint(doc);

    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>%2</title>\n<style>\nbody { font-family: \"%4\", sans-serif; }\n%3</style>\n"
                                  "</head>\n<body>\n<h1>%2</h1>\n")
                       .arg(EnglishFieldNames() ? QStringLiteral("en") : QStringLiteral("zh-CN"),
                            report.title.toHtmlEscaped(), QLatin1String(kStyle),
                            FontFor(FontStyle::Dialog).family().toHtmlEscaped());
    html += PairsHtml({
        {ReportTexts::tr("产品"), productName},
        {ReportTexts::tr("日期"), QLocale().toString(made, QStringLiteral("yyyy-MM-dd HH:mm"))},
        {ReportTexts::tr("程序版本"), QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion()},
        {ReportTexts::tr("设计文件"), fileName.isEmpty() ? ReportTexts::tr("未保存") : fileName},
    }, 2);
    html += PairsHtml({{ReportTexts::tr("指纹 (SHA-256)"), report.fingerprint}});

    html += Heading(ReportTexts::tr("输入"));
    QList<std::pair<QString, QString>> inputs;
    for (std::size_t i = 0; i < kInputBoxCount; ++i) {
        const QString typed = QString::fromStdString(doc.texts[i]);
        inputs.append({TargetName(kTargetFields[i]),
                       typed.isEmpty() ? QString() : typed + FromUtf8(kTargetFields[i].shownUnit)});
    }
    html += PairsHtml(inputs, 2);

    html += Heading(ReportTexts::tr("电路图"));
    QSize size;
    const QByteArray schematic = SchematicSvg(*layout, *product, run, size);
    html += QStringLiteral("<p>%1</p>\n").arg(ImageHtml(schematic, size, ReportTexts::tr("电路图 %1").arg(productName)));

    html += Heading(ReportTexts::tr("结果"));
    QList<std::pair<QString, QString>> results;
    for (const DesignField* field : FieldsBySignalPath())
        if (HasField(*product, *field))
            results.append({FieldName(*field), QString::fromStdString(NumberToText(ShownValue(*field, design)))
                                                   + FromUtf8(field->shownUnit)});
    html += PairsHtml(results, 2);

    // The operating range and the losses as their windows show them, from
    // the design's parameters; the windows are never shown.
    QString parts; // the pages of the operating range and the losses
    QStringList warnings; // every part's, each line "part: warning"
    std::vector<std::unique_ptr<PlotLegend>> legends; // taken out of their window
    std::unique_ptr<OperatingRangeWindow> range;
    if (doc.envelope) {
        range = std::make_unique<OperatingRangeWindow>();
        SizePlot(*range->timesPlot(), kHalfPlotSize);
        SizePlot(*range->currentsPlot(), kHalfPlotSize);
        range->setDesign(EnvelopeDesignOf(design), EnvelopeContext{product->product, design.targets});
        for (const EnvelopeMember& m : kEnvelopeMembers)
            if (const std::optional<QString> text = BoxTextOf(doc.envelope, m.key))
                range->input(m.role)->setText(*text);
        parts += Heading(range->windowTitle(), true);
        parts += Paragraphs(range->warningsLabel()->text());
        if (range->envelope() && !range->envelope()->warnings.empty())
            warnings += ReportTexts::tr("%1：%2").arg(range->windowTitle(), range->warningsLabel()->text());
        if (range->envelope()) {
            parts += PairsHtml(PairsOf(*range->summaryTable()), 2);
            QList<QString> plots;
            for (const auto& [view, legend] : {std::pair{range->timesPlot(), range->timesLegend()},
                                               std::pair{range->currentsPlot(), range->currentsLegend()}}) {
                legends.emplace_back(legend);
                const QByteArray plot = PlotSvg(*view, legend, size);
                plots += ImageHtml(plot, size, view->accessibleName());
            }
            parts += SideBySide(plots);
        }
    }
    if (doc.losses) {
        LossesWindow losses;
        SizePlot(*losses.barsPlot(), kBarsPlotSize);
        SizePlot(*losses.efficiencyPlot(), kHalfPlotSize);
        SizePlot(*losses.temperaturesPlot(), kHalfPlotSize);
        losses.setSubject(LossesSubjectOf(design, *product, [&] {
            std::array<QString, kInputBoxCount> typed;
            std::transform(doc.texts.begin(), doc.texts.end(), typed.begin(),
                           [](const std::string& t) { return QString::fromStdString(t); });
            return typed;
        }()));
        losses.followRange(range.get());
        for (const LossParameterRow& row : kLossParameters)
            if (const std::optional<QString> text = BoxTextOf(doc.losses, row.key))
                losses.parameterBox(row.parameter)->setText(*text);
        parts += Heading(losses.windowTitle(), true);
        parts += Paragraphs(losses.overviewLabel()->text());
        if (losses.analysis()) {
            parts += Paragraphs(losses.warningsLabel()->text());
            if (!losses.analysis()->warnings.empty())
                warnings += ReportTexts::tr("%1：%2").arg(losses.windowTitle(), losses.warningsLabel()->text());
            // The bars beside the table are narrow for their title, which
            // goes above them, where it can wrap.
            QChart* barsChart = losses.barsPlot()->chart();
            const QString barsTitle = barsChart->title();
            barsChart->setTitle(QString());
            const QByteArray bars = PlotSvg(*losses.barsPlot(), nullptr, size);
            parts += SideBySide({TableHtml(*losses.lossTable()),
                                QStringLiteral("<p align=\"center\"><b>%1</b></p>%2")
                                    .arg(Escaped(barsTitle), ImageHtml(bars, size, losses.barsPlot()->accessibleName()))});
            QList<QString> halves;
            for (QChartView* view : {losses.efficiencyPlot(), losses.temperaturesPlot()}) {
                const QByteArray plot = PlotSvg(*view, nullptr, size);
                halves += ImageHtml(plot, size, view->accessibleName());
            }
            parts += SideBySide(halves);
        } else {
            // The parameters' own complaints.
            for (const LossParameterRow& row : kLossParameters)
                if (const QLabel* error = losses.parameterError(row.parameter); error && !error->text().isEmpty()
                    && !error->isHidden())
                    parts += Paragraphs(error->text());
        }
    }
    const DesignAidsTexts aids = DesignAidsTextsFor(design.aids);
    html += Heading(ReportTexts::tr("设计辅助（标准件）"));
    html += Paragraphs(aids.aidLines().join(u'\n'));
    if (!aids.warning.isEmpty())
        warnings.prepend(ReportTexts::tr("%1：%2").arg(ReportTexts::tr("设计辅助"), aids.warning));
    html += Heading(ReportTexts::tr("警告"));
    html += Paragraphs(warnings.isEmpty() ? ReportTexts::tr("没有警告") : warnings.join(u'\n'));
    if (doc.notes && !doc.notes->empty()) {
        html += Heading(ReportTexts::tr("备注"));
        html += Paragraphs(QString::fromStdString(*doc.notes));
    }

    html += parts;
    html += QStringLiteral("</body>\n</html>\n");
    report.html = std::move(html);
    return {std::move(report), QString()};
}

QPageSize ReportPageSize(const QLocale& locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

namespace {

// Draws the report's SVG pictures (images named by an SVG data: URI) as
// vectors; any other image as QTextDocument draws it.
class SvgImageHandler final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit SvgImageHandler(QObject* parent) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        // CSS pixels, on the layout's device as QTextDocument scales images.
        const QPaintDevice* device = doc->documentLayout()->paintDevice();
        const double scale = device ? device->logicalDpiX() / double(kPictureDpi) : 1;
        return QSizeF(image.width(), image.height()) * scale;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override
    {
        const QString name = format.toImageFormat().name();
        if (!name.startsWith(kSvgUriPrefix))
            return;
        QSvgRenderer svg(QByteArray::fromBase64(name.mid(kSvgUriPrefix.size()).toLatin1()));
        svg.render(painter, rect);
    }
};

} // namespace

std::unique_ptr<QTextDocument> ReportDocument(const DesignReport& report)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->registerHandler(QTextFormat::ImageObject, new SvgImageHandler(doc.get()));
    doc->setDefaultFont(FontFor(FontStyle::Dialog));
    doc->setMetaInformation(QTextDocument::DocumentTitle, report.title);
    doc->setHtml(report.html);
    return doc;
}

void PrintReport(const DesignReport& report, QPagedPaintDevice& device)
{
    ReportDocument(report)->print(&device);
}

std::optional<ReportFormat> ReportFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ReportFormat::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return ReportFormat::Html;
    return std::nullopt;
}

QByteArray ReportFileBytes(const DesignReport& report, ReportFormat format, const QPageSize& pageSize)
{
    if (format == ReportFormat::Html)
        return report.html.toUtf8();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(pageSize);
    pdf.setTitle(report.title);
    pdf.setCreator(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion());
    PrintReport(report, pdf);
    return bytes;
}

} // namespace ledbuck::ui

#include "design_report.moc"
