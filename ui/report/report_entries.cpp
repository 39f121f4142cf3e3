/*
 * Turns a calculator window's design, or a design file named in a job, into a report that is
 * written as PDF or HTML or sent to a printer. The two menu entries share one path: the inputs of
 * the last completed calculation are put into the window's design document, the report is made,
 * then exported or printed, with failures shown in a box. Jobs take their inputs from the design
 * file itself, need no window, and report failures as text and an exit status.
 */
#include "report/report_entries.h"

#include "platform/console_output.h"
#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"
#include "records/record_file.h"
#include "report/design_report.h"
#include "windows/calculator_window.h"
#include "windows/design_document.h"
#include "windows/schematic_picture.h"
#include "windows/window_parts.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>

namespace ledbuck::ui {

namespace {

QString FromUtf8(const std::string& t) { return QString::fromStdString(t); }

// The paper of the user's own locale, whatever the interface's language.
QPageSize UserPageSize() { return ReportPageSize(QLocale::system()); }

// The report of the window's design as of its last completed calculation;
// a failure said in a box.
std::optional<DesignReport> WindowReport(CalculatorWindow& window, const DesignFiles& files)
{
    // Empty until a calculation has completed; the caller then gets no report and no box is shown.
    const std::optional<std::array<QString, kInputBoxCount>> inputs = window.completedInputs();
    if (!inputs)
        return std::nullopt;
    DesignDocument doc = files.documentOf(window);
    // The boxes may have been edited since that calculation, so the completed inputs replace the
    // document's texts. The copy writes over existing elements and does not grow doc.texts.
    std::transform(inputs->begin(), inputs->end(), doc.texts.begin(), [](const QString& t) { return t.toStdString(); });
    const ReportMade made = MakeDesignReport(doc, QFileInfo(files.filePath(window)).fileName(),
                                             QDateTime::currentDateTime());
    // Callers can stop silently on an empty result, as the reason has already been shown here.
    if (!made.report)
        ShowFailure(window, ReportTexts::tr("无法生成报告：%1").arg(made.error));
    return made.report;
}

// The name offered for the report: the design file's, else the product's.
QString OfferedName(const CalculatorWindow& window, const DesignFiles& files)
{
    // Only the last suffix is dropped, so "lamp.v2.json" offers "lamp.v2". A design without a file
    // path gives an empty name.
    const QString name = QFileInfo(files.filePath(window)).completeBaseName();
    if (!name.isEmpty())
        return name;
    // A product's name may hold a slash: RQ4870/RQ4871.
    return QString::fromUtf8(window.product().product.data(), static_cast<qsizetype>(window.product().product.size()))
        .replace(QLatin1Char('/'), QLatin1Char('-'));
}

void ExportReport(CalculatorWindow& window, const DesignFiles& files)
{
    const std::optional<DesignReport> report = WindowReport(window, files);
    if (!report)
        return;
    const QStringList filters = {ReportTexts::tr("PDF 文件 (*.pdf)"), ReportTexts::tr("HTML 文件 (*.html)")};
    const QString path = AskSaveFilePath(&window, ReportTexts::tr("导出报告"),
                                         ReportTexts::tr("%1 报告").arg(OfferedName(window, files)), filters,
                                         {QStringLiteral("pdf"), QStringLiteral("html")});
    // An empty path ends the export with nothing written and nothing said.
    if (path.isEmpty())
        return;
    // The dialog gives the chosen filter's suffix to a name typed without one.
    const std::optional<ReportFormat> format = ReportFormatOf(path);
    if (!format) {
        ShowFailure(window, ReportTexts::tr("无法导出报告到 %1：文件名须以 .pdf 或 .html 结尾")
                                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // An empty reason means the file was written; otherwise the text goes into the box.
    const QString reason = WriteRecordFile(path, ReportFileBytes(*report, *format, UserPageSize()));
    if (!reason.isEmpty())
        ShowFailure(window, ReportTexts::tr("无法导出报告到 %1：%2").arg(QDir::toNativeSeparators(path), reason));
}

void PrintWindowReport(CalculatorWindow& window, const DesignFiles& files)
{
    // Made before the dialog opens, so a failure shows before a printer is chosen, and the report
    // carries the time of the request, not of printing.
    const std::optional<DesignReport> report = WindowReport(window, files);
    if (!report)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so the locale's paper is its starting choice.
    printer.setPageSize(UserPageSize());
    printer.setDocName(report->title);
    QPrintDialog dialog(&printer, &window);
    dialog.setWindowTitle(ReportTexts::tr("打印报告"));
    if (ExecUserModal(dialog) != QDialog::Accepted)
        return;
    PrintReport(*report, printer);
    // The state is read after the drawing, when an error met while printing can show.
    if (printer.printerState() == QPrinter::Error)
        ShowFailure(window, ReportTexts::tr("无法打印报告到 %1").arg(printer.printerName()));
}

} // namespace

void AttachReportEntries(CalculatorWindow& window, DesignFiles& files)
{
    SchematicPicture* picture = window.picture();
    // The window is the connection's context, so the connection ends with it; files is held by
    // reference and must outlive it.
    QObject::connect(picture->exportReportAction(), &QAction::triggered, &window, [&window, &files] {
        if (!UserModalBoxOpen())
            ExportReport(window, files);
    });
    QObject::connect(picture->printReportAction(), &QAction::triggered, &window, [&window, &files] {
        if (!UserModalBoxOpen())
            PrintWindowReport(window, files);
    });
}

int RunReportJobs(const QList<ReportJob>& jobs)
{
    int status = 0;
    // Sets the status to 1 and nothing sets it back, so one failed job decides the result even
    // when later ones succeed.
    const auto fail = [&status](const QString& file, const QString& why) {
        TellUser(OutputStream::Error, QStringLiteral("ledbuck: %1: %2\n").arg(QDir::toNativeSeparators(file), why));
        status = 1;
    };
    for (const ReportJob& job : jobs) {
        // Checked first, so a wrong output name costs neither a read nor a calculation.
        const std::optional<ReportFormat> format = ReportFormatOf(job.output);
        if (!format) {
            fail(job.output, QStringLiteral("unknown report type '.%1': the name must end in .pdf or .html")
                                 .arg(QFileInfo(job.output).suffix()));
            continue;
        }
        const DesignRead read = ReadDesignFile(FileSystemPath(job.design));
        if (!read.document) {
            fail(job.design, QStringLiteral("not a design that can be read: %1").arg(FromUtf8(read.error)));
            continue;
        }
        const ReportMade made = MakeDesignReport(*read.document, QFileInfo(job.design).fileName(),
                                                 QDateTime::currentDateTime());
        if (!made.report) {
            fail(job.design, made.error);
            continue;
        }
        // Write failures name the output file; read and calculation failures name the design.
        const QString reason = WriteRecordFile(job.output, ReportFileBytes(*made.report, *format, UserPageSize()));
        if (!reason.isEmpty())
            fail(job.output, QStringLiteral("cannot write the report: %1").arg(reason));
    }
    return status;
}

} // namespace ledbuck::ui
