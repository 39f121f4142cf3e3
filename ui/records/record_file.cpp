#include "records/record_file.h"

#include "record_export.h"
#include "platform/console_output.h"
#include "platform/language.h"
#include "platform/user_modal_filter.h"
#include "records/record_list.h"
#include "windows/design_aids_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <filesystem>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <io.h>
// _waccess's mode asking for write access.
constexpr int kWriteAccess = 2;
#else
#include <fcntl.h> // sync_file_range where there is one
#include <unistd.h>
#endif

#include <vector>

namespace ledbuck::ui {

namespace {

// Translation context of the record file's texts.
struct RecordFile {
    Q_DECLARE_TR_FUNCTIONS(RecordFile)
};

constexpr const char* kTextSuffix = "txt";
constexpr const char* kCsvSuffix = "csv";

// Where the save dialog's last folder and type are kept, per user.
constexpr const char* kSettingsOrganization = "ledbuck";
constexpr const char* kSettingsApplication = "ledbuck";
constexpr const char* kFolderKey = "RecordFile/folder";
constexpr const char* kTypeKey = "RecordFile/type"; // kTextSuffix or kCsvSuffix

// A temporary file is named kTemporaryPrefix, random letters and digits,
// kTemporarySuffix: short, so that a file of any name the folder takes can
// be written beside its own.
constexpr const char* kTemporaryPrefix = "ledbuck-";
constexpr int kTemporaryRandomLength = 6;
constexpr const char* kTemporarySuffix = ".tmp";
// Names tried before giving up, each taken already by another file.
constexpr int kTemporaryNameAttempts = 100;

// The system's path of a file, as the C library and std::filesystem take it.
std::filesystem::path SystemPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// The system's own words for an error.
QString SystemText(const std::error_code& error) { return QString::fromLocal8Bit(error.message().c_str()); }

// The reason for the error of the step that failed in folder: the reasons
// the program names itself, in the interface's language; the system's text
// follows where it says more than the name (an operation refused by the
// folder's attributes rather than by access rights, a quota rather than a
// full disk). A missing file or folder is named so only where the folder
// is gone: a file system may refuse a new file with the same error (/proc
// does). Any other reason is the system's text.
QString NamedReason(const std::error_code& error, const QString& folder)
{
    const std::error_condition condition = error.default_error_condition();
    const auto withSystemText = [&error](const QString& named) {
        return RecordFile::tr("%1（%2）").arg(named, SystemText(error));
    };
    if (condition == std::errc::read_only_file_system)
        return RecordFile::tr("只读文件系统");
    if (condition == std::errc::permission_denied)
        return RecordFile::tr("没有权限");
    if (condition == std::errc::operation_not_permitted)
        return withSystemText(RecordFile::tr("没有权限"));
    if (condition == std::errc::no_space_on_device)
        return RecordFile::tr("磁盘空间不足");
#ifdef EDQUOT
    if (condition == std::error_condition(EDQUOT, std::generic_category()))
        return withSystemText(RecordFile::tr("磁盘空间不足"));
#endif
    if (condition == std::errc::no_such_file_or_directory && !QFileInfo(folder).isDir())
        return RecordFile::tr("文件夹不存在");
    if (condition == std::errc::is_a_directory)
        return RecordFile::tr("这是一个文件夹");
    return SystemText(error);
}

struct TemporaryFile {
    QString path;
    std::FILE* file;
};

// A new file in folder with a random name; nullopt, with error set, when
// none can be made.
std::optional<TemporaryFile> CreateTemporaryFile(const QString& folder, std::error_code& error)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        QString name = QLatin1String(kTemporaryPrefix);
        for (int i = 0; i < kTemporaryRandomLength; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const QString path = QDir(folder).filePath(name + QLatin1String(kTemporarySuffix));
        const std::filesystem::path systemPath = SystemPath(path);
        errno = 0;
        // "x": made here, never an existing file opened.
#ifdef _WIN32
        std::FILE* file = _wfopen(systemPath.c_str(), L"wbx");
#else
        std::FILE* file = std::fopen(systemPath.c_str(), "wbx");
#endif
        if (file)
            return TemporaryFile{path, file};
        error = LastError();
        if (error.default_error_condition() != std::errc::file_exists)
            return std::nullopt;
    }
    return std::nullopt;
}

// Writes contents, puts them on the disk and closes the file; false with
// error set when any of it fails (the file is closed all the same).
bool WriteBytes(std::FILE* file, std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Asks the system to start writing what the file holds so far to the disk,
// so that the closing flush has less left to wait for; only where it can.
void StartWriteBack(std::FILE* file)
{
#if defined(__linux__)
    if (std::fflush(file) == 0)
        ::sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)file;
#endif
}

bool WriteAndClose(std::FILE* file, const RecordFileWriter& write, std::error_code& error)
{
    errno = 0;
    bool ok = write(file) && std::fflush(file) == 0;
#ifdef _WIN32
    ok = ok && _commit(_fileno(file)) == 0;
#else
    ok = ok && ::fsync(fileno(file)) == 0;
#endif
    if (!ok)
        error = LastError();
    if (std::fclose(file) != 0 && ok) {
        error = LastError();
        ok = false;
    }
    if (!ok && !error)
        error = std::make_error_code(std::errc::io_error);
    return ok;
}

// The old file's permissions for the new one, where the system keeps them.
void CopyPermissions(const QString& from, const QString& to)
{
    std::error_code ignored;
    const auto permissions = std::filesystem::status(SystemPath(from), ignored).permissions();
    if (!ignored)
        std::filesystem::permissions(SystemPath(to), permissions, ignored);
}

// Puts from in the place of to in one step, replacing it.
bool Rename(const QString& from, const QString& to, std::error_code& error)
{
    std::filesystem::rename(SystemPath(from), SystemPath(to), error);
    return !error;
}

// Whether the user may write the file at path; false with error set when not.
bool MayWrite(const QString& path, std::error_code& error)
{
    errno = 0;
#ifdef _WIN32
    const bool may = _waccess(SystemPath(path).c_str(), kWriteAccess) == 0;
#else
    const bool may = ::access(SystemPath(path).c_str(), W_OK) == 0;
#endif
    if (!may)
        error = LastError();
    return may;
}

bool RemoveFile(const QString& path, std::error_code& error)
{
    std::filesystem::remove(SystemPath(path), error);
    return !error;
}

} // namespace

namespace {

NameLanguage CsvLanguage() { return EnglishFieldNames() ? NameLanguage::English : NameLanguage::Chinese; }

// The headings of the CSV's own columns, in the interface's language.
struct CsvHeadingTexts {
    std::string product = RecordFile::tr("产品").toStdString();
    std::string time = RecordFile::tr("时间").toStdString();
    std::string warnings = RecordFile::tr("警告").toStdString();
    CsvHeadings view() const { return {product, time, warnings}; }
};

// The warning as the design aids show it; QCoreApplication::translate,
// which the texts are made with, may be called from any thread.
std::string WarningCell(const NoFrequencyWarning& warning)
{
    DesignAids aids;
    aids.noFrequency = warning;
    return DesignAidsTextsFor(aids).warning.toStdString();
}

// The CSV in pieces to be written one after another.
std::vector<std::string> CsvPieces(const RecordStore& records, CsvProgress progress)
{
    return DesignsCsvPieces(records, CsvLanguage(), CsvHeadingTexts().view(), WarningCell, progress);
}

// The reason a cancelled save gives; not shown.
QString CancelledReason() { return RecordFile::tr("已取消"); }

} // namespace

std::string RecordFileBytes(const RecordListModel::Contents& contents, RecordFileType type, CsvProgress progress)
{
    if (type == RecordFileType::Csv)
        return DesignsCsv(contents.records, CsvLanguage(), CsvHeadingTexts().view(), WarningCell, progress);
    return ContentsText(contents, progress.done, progress.cancel);
}

std::string RecordFileBytes(const RecordList& list, RecordFileType type)
{
    return RecordFileBytes(list.model()->contents(), type);
}

QByteArray RecordFileContents(const RecordList& list, RecordFileType type)
{
    return QByteArray::fromStdString(RecordFileBytes(list, type));
}

QString SaveRecordFile(const QString& path, const RecordList& list, RecordFileType type,
                       std::chrono::milliseconds progressDelay, QWidget* parent, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    // What the worker reads: a copy, so that nothing the window does
    // meanwhile reaches it (records are small).
    const RecordListModel::Contents contents = list.model()->contents();
    const bool csv = type == RecordFileType::Csv;
    const std::size_t total = csv ? contents.records.size() : static_cast<std::size_t>(contents.rows);

    std::atomic<std::size_t> done{0};
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool written = false;  // the file is on the disk, its place not yet taken, or the save failed
    std::optional<bool> verdict;        // whether it takes the old one's place
    const CsvProgress progress{&done, &cancel};
    const auto commit = [&] {
        std::unique_lock lock(mutex);
        written = true;
        changed.notify_all();
        changed.wait(lock, [&] { return verdict.has_value(); });
        return *verdict;
    };
    const auto write = [&](std::FILE* file) {
        if (!csv) {
            const std::string text = ContentsText(contents, &done, &cancel);
            return !cancel.load() && WriteBytes(file, text);
        }
        // The rows come in pieces, made on several threads: each is written
        // as it is, its way to the disk started at once.
        for (const std::string& piece : CsvPieces(contents.records, progress)) {
            if (!WriteBytes(file, piece))
                return false;
            StartWriteBack(file);
        }
        return !cancel.load();
    };
    QString reason;
    std::thread worker([&] {
        QString why = WriteRecordFileWith(path, write, commit);
        std::unique_lock lock(mutex);
        reason = std::move(why);
        written = true;
        changed.notify_all();
    });
    const auto decide = [&](bool go) {
        std::unique_lock lock(mutex);
        verdict = go;
        changed.notify_all();
    };

    bool waitedOut = progressDelay.count() <= 0;
    if (!waitedOut) {
        std::unique_lock lock(mutex);
        waitedOut = !changed.wait_for(lock, progressDelay, [&] { return written; });
    }
    bool go = true;
    if (waitedOut) {
        QProgressDialog dialog(RecordFile::tr("正在保存记录…"), RecordFile::tr("取消"), 0, 0, parent);
        dialog.setWindowTitle(RecordFile::tr("保存记录"));
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        // The range in thousands, which an int holds for any list.
        constexpr std::size_t kPerStep = 1000;
        dialog.setMaximum(static_cast<int>(std::max<std::size_t>(1, total / kPerStep)));
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, &QDialog::reject);
        QTimer poll;
        constexpr int kPollMilliseconds = 50;
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            dialog.setValue(static_cast<int>(std::min(done.load(), total) / kPerStep));
            std::unique_lock lock(mutex);
            if (written)
                dialog.accept();
        });
        poll.start(kPollMilliseconds);
        go = ExecUserModal(dialog) == QDialog::Accepted;
    }
    if (!go)
        cancel = true;
    decide(go);
    worker.join();
    if (!go) {
        if (cancelled)
            *cancelled = true;
        return {};
    }
    return reason;
}

QString WriteRecordFile(const QString& path, QByteArrayView contents)
{
    return WriteRecordFileWith(path, [contents](std::FILE* file) {
        return WriteBytes(file, std::string_view(contents.data(), static_cast<std::size_t>(contents.size())));
    });
}

QString WriteRecordFileWith(const QString& path, const RecordFileWriter& write, const std::function<bool()>& commit)
{
    // Only a regular file is replaced: renaming over a device or a link's
    // target that is not a regular file would put a regular file there.
    const QFileInfo info(path);
    if (info.isDir())
        return RecordFile::tr("这是一个文件夹");
    if (info.exists() && !info.isFile())
        return RecordFile::tr("这不是普通文件");
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return RecordFile::tr("文件夹不存在");
    // A link stays and its file is replaced, in that file's folder.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString targetFolder = QFileInfo(target).absolutePath();
    // A file the user may not write is not replaced either, though the
    // folder would let it be.
    std::error_code error;
    if (info.exists() && !MayWrite(target, error))
        return NamedReason(error, targetFolder);

    // The new contents go to a file of their own beside the old one, which
    // then takes its place in one step: whatever fails, the old file stays.
    const std::optional<TemporaryFile> temporary = CreateTemporaryFile(targetFolder, error);
    if (!temporary)
        return NamedReason(error, targetFolder);
    const bool written = WriteAndClose(temporary->file, write, error);
    if (written && commit && !commit()) {
        std::error_code removeError;
        RemoveFile(temporary->path, removeError);
        return CancelledReason();
    }
    if (written && info.exists())
        CopyPermissions(target, temporary->path);
    if (written && Rename(temporary->path, target, error))
        return {};

    QString reason = NamedReason(error, targetFolder);
    std::error_code removeError;
    if (!RemoveFile(temporary->path, removeError))
        reason += QLatin1Char('\n') +
                  RecordFile::tr("临时文件“%1”无法删除（%2），其中有这些记录。")
                      .arg(QDir::toNativeSeparators(temporary->path), NamedReason(removeError, targetFolder));
    return reason;
}

namespace {

// The file dialog of the program's own, whose windows the user-modal filter
// knows, with its own question before a file is replaced.
class RecordFileDialog final : public QFileDialog {
public:
    RecordFileDialog(QWidget* parent, const QString& caption) : QFileDialog(parent, caption)
    {
        setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == QFileDialog::AcceptSave && files.size() == 1) {
            const QFileInfo chosen(files.constFirst());
            if (chosen.exists() && !chosen.isDir() && !confirmReplace(chosen))
                return;
        }
        QFileDialog::accept();
    }

private:
    bool confirmReplace(const QFileInfo& file)
    {
        QMessageBox question(QMessageBox::Warning, windowTitle(),
                             RecordFile::tr("“%1”已存在。\n要替换它吗？").arg(file.fileName()),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        return ExecUserModal(question) == QMessageBox::Yes;
    }
};

// The user's settings file of the program, where QSettings keeps it (also
// after QSettings::setPath); empty where settings are kept in no file
// (Windows' registry).
QString SettingsFilePath()
{
#ifdef _WIN32
    return {};
#else
    // QSettings reads its files as soon as it is made: one made for names
    // that no file has tells the place without opening the program's own.
    const QFileInfo probe(QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("ledbuck-settings-place"), QStringLiteral("none"))
                              .fileName());
    const QDir root(QFileInfo(probe.absolutePath()).absolutePath());
    return root.filePath(QString::fromLatin1(kSettingsOrganization) + QLatin1Char('/') +
                         QString::fromLatin1(kSettingsApplication) + QLatin1Char('.') + probe.suffix());
#endif
}

// The save dialog's settings, or nullptr where the settings file is there
// but is no regular file (reading a FIFO would hold the program up until
// something writes to it): the dialog then opens with the defaults and
// leaves that file alone. notice tells so the first time in a session.
std::unique_ptr<QSettings> OpenRecordFileSettings(QString& notice)
{
    const QString path = SettingsFilePath();
    if (path.isEmpty())
        return std::make_unique<QSettings>(QString::fromLatin1(kSettingsOrganization),
                                           QString::fromLatin1(kSettingsApplication));
    const QFileInfo file(path);
    if (!file.exists() || file.isFile())
        return std::make_unique<QSettings>(path, QSettings::NativeFormat);
    static bool told = false;
    if (!told) {
        told = true;
        notice = RecordFile::tr("设置文件“%1”不是普通文件，没有读取：对话框使用默认的文件夹和类型，也不记住这次的选择。")
                     .arg(QDir::toNativeSeparators(path));
        if (HasConsole(OutputStream::Error))
            std::fprintf(stderr, "ledbuck: %s\n", qPrintable(notice));
    }
    return nullptr;
}

// Shows text under the dialog's own controls, for all to read.
void AddNotice(QFileDialog& dialog, const QString& text)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* label = new QLabel(text, &dialog);
    label->setObjectName(QStringLiteral("settingsNotice"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

// The folder a save dialog opens in: the last one chosen while it is still
// there, else the documents folder, else the home folder. settings may be
// null (no settings to read).
QString SaveFolder(const QSettings* settings)
{
    QString folder = settings ? settings->value(QString::fromLatin1(kFolderKey)).toString() : QString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder;
}

} // namespace

std::unique_ptr<QSettings> OpenProgramSettings(QString& notice) { return OpenRecordFileSettings(notice); }

std::optional<RecordFileTarget> AskRecordFileTarget(QWidget* parent)
{
    const QString textFilter = RecordFile::tr("文本文件 (*.txt)");
    const QString csvFilter = RecordFile::tr("CSV 文件 (*.csv)");
    QString notice;
    const std::unique_ptr<QSettings> settings = OpenRecordFileSettings(notice);
    const QString folder = SaveFolder(settings.get());
    const bool csv = settings && settings->value(QString::fromLatin1(kTypeKey)).toString() == QLatin1String(kCsvSuffix);
    const auto suffixOf = [&](const QString& filter) {
        return QString::fromLatin1(filter == csvFilter ? kCsvSuffix : kTextSuffix);
    };

    RecordFileDialog dialog(parent, RecordFile::tr("保存记录"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({textFilter, csvFilter});
    dialog.selectNameFilter(csv ? csvFilter : textFilter);
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    dialog.setDirectory(folder);
    dialog.selectFile(RecordFile::tr("试算记录") + QLatin1Char('.') + suffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (!notice.isEmpty())
        AddNotice(dialog, notice);
    // Modal to the user, not to Qt, so that closing the window underneath
    // still ends the program (see UserModalFilter).
    if (ExecUserModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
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

    if (settings) {
        settings->setValue(QString::fromLatin1(kFolderKey), QFileInfo(target.path).absolutePath());
        settings->setValue(QString::fromLatin1(kTypeKey),
                           QString::fromLatin1(target.type == RecordFileType::Csv ? kCsvSuffix : kTextSuffix));
    }
    return target;
}

namespace {

// A file dialog of the program's own, in the remembered folder, modal to
// the user; the folder of the file chosen is remembered. setUp says what
// the dialog is for. Empty when cancelled.
template <typename SetUp>
QString AskFilePath(QWidget* parent, const QString& caption, const QString& filter, SetUp setUp)
{
    QString notice;
    const std::unique_ptr<QSettings> settings = OpenRecordFileSettings(notice);
    RecordFileDialog dialog(parent, caption);
    dialog.setNameFilter(filter);
    dialog.setDirectory(SaveFolder(settings.get()));
    setUp(dialog);
    if (!notice.isEmpty())
        AddNotice(dialog, notice);
    if (ExecUserModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    if (settings)
        settings->setValue(QString::fromLatin1(kFolderKey), QFileInfo(path).absolutePath());
    return path;
}

} // namespace

QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& name, const QString& filter,
                        const QString& suffix)
{
    return AskFilePath(parent, caption, filter, [&](QFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(name + QLatin1Char('.') + suffix);
    });
}

QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                        const QStringList& suffixes)
{
    return AskFilePath(parent, caption, filters.join(QStringLiteral(";;")), [&](QFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffixes.value(0));
        dialog.selectFile(name + QLatin1Char('.') + suffixes.value(0));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, suffixes](const QString& f) {
            dialog.setDefaultSuffix(suffixes.value(filters.indexOf(f)));
        });
    });
}

QString AskOpenFilePath(QWidget* parent, const QString& caption, const QString& filter)
{
    return AskFilePath(parent, caption, filter, [](QFileDialog& dialog) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    });
}

} // namespace ledbuck::ui
