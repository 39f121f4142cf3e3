#include "records/record_file.h"

#include "record_export.h"
#include "records/record_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ledbuck::ui {

namespace {

// Translation context of the record file's texts.
struct RecordFile {
    Q_DECLARE_TR_FUNCTIONS(RecordFile)
};

constexpr const char* kTextSuffix = "txt";
constexpr const char* kCsvSuffix = "csv";

} // namespace

QByteArray RecordFileContents(const RecordList& list, RecordFileType type)
{
    const auto count = static_cast<std::size_t>(list.count());
    if (type == RecordFileType::Csv) {
        const std::string csv = RecordsCsv(
            count, [&list](std::size_t row) { return list.lineUtf8(static_cast<int>(row)); },
            RecordFile::tr("时间").toStdString());
        return QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
    }
    QByteArray out;
    for (std::size_t row = 0; row < count; ++row) {
        const std::string_view line = list.lineUtf8(static_cast<int>(row));
        out.append(line.data(), static_cast<qsizetype>(line.size()));
        out.append('\n');
    }
    return out;
}

QString WriteRecordFile(const QString& path, const QByteArray& contents)
{
    // QSaveFile would put a regular file in place of a device or a link's
    // target that is not a regular file, and fails on a folder with a
    // vaguer reason.
    const QFileInfo info(path);
    if (info.isDir())
        return RecordFile::tr("这是一个文件夹");
    if (info.exists() && !info.isFile())
        return RecordFile::tr("这不是普通文件");

    QSaveFile file(path);
    // Unbuffered, so that a full disk shows at the write with the system's
    // reason rather than at commit without one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write that fills the disk returns what it got in without an error;
    // the next one reports the system's reason.
    for (qsizetype done = 0; done < contents.size();) {
        const qint64 written = file.write(contents.constData() + done, contents.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += static_cast<qsizetype>(written);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

std::optional<RecordFileTarget> AskRecordFileTarget(QWidget* parent)
{
    const QString textFilter = RecordFile::tr("文本文件 (*.txt)");
    const QString csvFilter = RecordFile::tr("CSV 文件 (*.csv)");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();

    QFileDialog dialog(parent, RecordFile::tr("保存记录"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({textFilter, csvFilter});
    dialog.setDefaultSuffix(QString::fromLatin1(kTextSuffix));
    dialog.setDirectory(folder);
    dialog.selectFile(RecordFile::tr("试算记录") + QLatin1Char('.') + QLatin1String(kTextSuffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(filter == csvFilter ? kCsvSuffix : kTextSuffix));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;

    RecordFileTarget target;
    target.path = dialog.selectedFiles().constFirst();
    // A name typed with one of the two suffixes decides the type; any other
    // name takes the chosen filter's.
    const QString suffix = QFileInfo(target.path).suffix().toLower();
    if (suffix == QLatin1String(kCsvSuffix))
        target.type = RecordFileType::Csv;
    else if (suffix == QLatin1String(kTextSuffix))
        target.type = RecordFileType::Text;
    else
        target.type = dialog.selectedNameFilter() == csvFilter ? RecordFileType::Csv : RecordFileType::Text;
    return target;
}

} // namespace ledbuck::ui
