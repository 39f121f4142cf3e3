#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace ledbuck::ui {

class RecordList;

enum class RecordFileType {
    Text, // the lines as listed, UTF-8, each ending in LF
    Csv,  // one row per record, RFC 4180
};

struct RecordFileTarget {
    QString path;
    RecordFileType type = RecordFileType::Text;
};

// The bytes of a record file of the given type.
QByteArray RecordFileContents(const RecordList& list, RecordFileType type);

// Writes contents to path atomically: afterwards either the whole new file
// is there or an old one is untouched, and nothing else is left behind.
// Returns the reason for a failure, empty on success. Only a regular file (or
// a link to one) is replaced: folders and devices are refused.
QString WriteRecordFile(const QString& path, const QByteArray& contents);

// The save dialog: a text file or a CSV file; nullopt when cancelled.
std::optional<RecordFileTarget> AskRecordFileTarget(QWidget* parent);

} // namespace ledbuck::ui
