#pragma once

#include "record_export.h"
#include "records/record_list_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSettings;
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

// The bytes of a record file of the given type: the lines as the list
// shows them, or the CSV of its records (their designs made again).
std::string RecordFileBytes(const RecordList& list, RecordFileType type);
QByteArray RecordFileContents(const RecordList& list, RecordFileType type);
// The same of a list's contents; progress as the CSV's, counting records
// (CSV) or lines (text).
std::string RecordFileBytes(const RecordListModel::Contents& contents, RecordFileType type,
                            CsvProgress progress = {});

// Writes contents to path atomically: afterwards either the whole new file
// is there or an old one is untouched. Returns the reason for a failure,
// read from the error of the step that failed, in the interface's language
// (read-only file system, permission, no space, no such folder, a folder
// or not a regular file; otherwise the system's text), empty on success; a
// temporary file that could not be removed again is named in it. Only a
// regular file (or a link to one, which stays) is replaced: folders and
// devices are refused, and so is a file the user may not write.
QString WriteRecordFile(const QString& path, QByteArrayView contents);

// The same with the contents written by write, which returns false when a
// write failed (errno telling why). Where commit is given, it is asked once
// the file is written and on the disk, before it takes the place of the
// old one: false leaves the old file and gives the reason "cancelled".
using RecordFileWriter = std::function<bool(std::FILE* file)>;
QString WriteRecordFileWith(const QString& path, const RecordFileWriter& write,
                            const std::function<bool()>& commit = {});

// A save that takes longer than this shows its progress.
inline constexpr std::chrono::milliseconds kSaveProgressDelay{500};

// The list's records saved as WriteRecordFile saves, built and written on a
// thread of their own from a copy of the list's contents. Past
// progressDelay (at once when not positive) a progress dialog over parent
// shows, modal to the user (nothing underneath acts meanwhile), with
// Cancel: cancelled, the old file stays and cancelled is set. The reason
// of a failure, empty on success or cancel.
QString SaveRecordFile(const QString& path, const RecordList& list, RecordFileType type,
                       std::chrono::milliseconds progressDelay = kSaveProgressDelay, QWidget* parent = nullptr,
                       bool* cancelled = nullptr);

// The save dialog, modal to the user only (a close request to the window
// underneath still ends the program): a text file or a CSV file; nullopt
// when cancelled. It asks before replacing a file, opens in the folder and
// with the type chosen last (kept per user), and otherwise in the documents
// folder with the text type.
std::optional<RecordFileTarget> AskRecordFileTarget(QWidget* parent);

// The same save dialog for a file of one type, filter as "CSV 文件 (*.csv)"
// and suffix without its full stop: the path chosen, empty when cancelled.
// It opens with name.suffix in the folder of the last save through either
// dialog, and keeps the folder it was closed in for the next.
QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& name, const QString& filter,
                        const QString& suffix);

// The same for a file of one of several types, filters[i] with
// suffixes[i]: it opens with the first, and a name typed without a suffix
// takes that of the filter chosen.
QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                        const QStringList& suffixes);

// The open dialog of the same kind for one existing file, filter as for
// AskSaveFilePath: the path chosen, empty when cancelled. It opens in, and
// keeps, the folder the save dialogs share.
QString AskOpenFilePath(QWidget* parent, const QString& caption, const QString& filter);

// The program's user settings, which the dialogs above keep their folder
// in; nullptr where the settings file is there but is no regular file (it
// is then neither read nor written), notice then telling so the first time
// in a session.
std::unique_ptr<QSettings> OpenProgramSettings(QString& notice);

} // namespace ledbuck::ui
