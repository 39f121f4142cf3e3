#pragma once

#include "design_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QTextDocument;

namespace ledbuck::ui {

// The report of one design: its heading (product, date, program version,
// the design file's name and the fingerprint of its request), the four
// inputs, the schematic with its result captions, every result by name, the
// design aids, the warnings, the operating range and the losses where the
// design asks for them (their summaries, tables and plots, drawn by the
// windows that show them), and the notes.
//
// The layout is one HTML text, self-contained: the pictures are SVG inline
// as data: URIs. A PDF or a print is that HTML laid out by QTextDocument,
// whose images of this kind are drawn by ReportDocument as vectors, so the
// PDF keeps the pictures as vector graphics and all text as text.
struct DesignReport {
    QString title;       // "设计报告 RQ4860"
    QString fingerprint; // DesignFingerprint of the design, 64 hex digits
    QString html;        // the whole report, UTF-8 when written
};

// A report, or why there is none (the design's calculation did not complete).
struct ReportMade {
    std::optional<DesignReport> report;
    QString error;
};

// The SHA-256, in lower-case hex, of the design's request as `ledbuck-calc
// --jsonl` takes it (RequestLineOf: the compact JSON object of product,
// texts and, where the design has them, envelope and losses, in that order,
// UTF-8). Notes, other writers' members and saved results do not count.
QString DesignFingerprint(const DesignDocument& doc);

// The report of doc as worked out now, in the interface's language;
// fileName is the design file's name, empty for a design never saved.
ReportMade MakeDesignReport(const DesignDocument& doc, const QString& fileName, const QDateTime& made);

// The paper of the locale: Letter where it measures in US units, else A4.
QPageSize ReportPageSize(const QLocale& locale);

// The report laid out for paged output (ReportDocument's images drawn as
// vectors), to print onto a printer or a QPdfWriter.
std::unique_ptr<QTextDocument> ReportDocument(const DesignReport& report);
void PrintReport(const DesignReport& report, QPagedPaintDevice& device);

// The kinds of report file, by their suffix without its full stop.
enum class ReportFormat { Pdf, Html };
std::optional<ReportFormat> ReportFormatOf(const QString& path);

// The file's bytes: a PDF on pageSize, or the HTML in UTF-8.
QByteArray ReportFileBytes(const DesignReport& report, ReportFormat format, const QPageSize& pageSize);

// The texts of the report, in the context of this name.
class ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(ReportTexts)
};

} // namespace ledbuck::ui
