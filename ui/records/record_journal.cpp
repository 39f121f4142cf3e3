/*
 * Keeps calculation records in a file of JSON lines and reads them back grouped by session. Each
 * append puts one line on the disk, and a file grown past its cap goes through rewrite, which
 * keeps only the newest records. Reading runs from readAll through JournalSessions to
 * ParseJournalLine, which passes over lines that are no whole record; ReplayRecord makes a result
 * again by running the calculation on a record's stored texts at its stored time. The session id
 * made in the constructor marks this object's lines, and earlierSessions and clearEarlier use it
 * to tell them from the others.
 */
#include "records/record_journal.h"

#include "clock.h"
#include "design_variables.h"
#include "products.h"
#include "records/record_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ledbuck::ui {

namespace {

// Translation context of the journal's texts.
struct RecordJournalTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordJournal)
};

constexpr const char* kFileName = "history.jsonl";
// The file is cut to this share of its cap when it passes it.
constexpr std::int64_t kCutNumerator = 3;
// The quarter left free spares the next appends a rewrite: with a cap of 1000 bytes the file is
// cut to at most 750, so about 250 bytes of records fit before the next cut.
constexpr std::int64_t kCutDenominator = 4;

// JournalLine writes these keys and ParseJournalLine looks them up. After a change to one, lines
// already in a journal no longer parse, and the next rewrite drops them.
constexpr const char* kSessionKey = "session";
constexpr const char* kStartedKey = "started";
constexpr const char* kTimeKey = "time";
constexpr const char* kProductKey = "product";
constexpr const char* kTextsKey = "texts";

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "yyyy/MM/dd HH:mm:ss" as FormatTimestamp writes it; nullopt for any other text.
std::optional<LocalDateTime> ParseTimestamp(std::string_view text)
{
    // A '0' stands for any digit, every other character for itself.
    constexpr std::string_view kPattern = "0000/00/00 00:00:00";
    if (text.size() != kPattern.size())
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i])
            return std::nullopt;
    }
    // Needs the pattern check above, which proves length and digits. For "2024/05/17 08:30:00",
    // number(5, 2) reads '0' and '5' and gives 5.
    const auto number = [text](std::size_t from, std::size_t digits) {
        int value = 0;
        for (std::size_t i = from; i < from + digits; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    // Values built from digits can't be negative, so hour, minute and second need only an upper
    // bound.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60)
        return std::nullopt;
    return t;
}

// Gives the same time at each call, so a calculation run again gets the record's time and not the
// present one.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const LocalDateTime& t) : t_(t) {}
    LocalDateTime Now() override { return t_; }

private:
    LocalDateTime t_;
};

std::optional<std::string> StringField(const QJsonObject& object, const char* key)
{
    // A missing key gives an undefined value, which is no string either, so both cases end as
    // nullopt. An empty string is a value and is returned.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString().toStdString();
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::generic_category().message(error).c_str()); }

std::FILE* OpenForAppending(const QString& path)
{
    // "a": every write goes to the end, whoever else appends; "+": the last
    // byte can be read.
#ifdef _WIN32
    return _wfopen(reinterpret_cast<const wchar_t*>(path.utf16()), L"a+b");
#else
    return std::fopen(QFile::encodeName(path).constData(), "a+b");
#endif
}

// Puts what the file holds on the disk (its data; its size with it).
bool SyncToDisk(std::FILE* file)
{
#ifdef _WIN32
    // Works on the descriptor and doesn't see what stdio still buffers, so append calls fflush
    // first.
    return _commit(_fileno(file)) == 0;
#elif defined(__APPLE__)
    return ::fsync(fileno(file)) == 0;
#else
    return ::fdatasync(fileno(file)) == 0;
#endif
}

} // namespace

std::string JournalLine(std::string_view session, std::string_view started, const JournalRecord& record)
{
    QJsonArray texts;
    for (const std::string& text : record.texts)
        texts.append(Utf8(text));
    const QJsonObject object{{QLatin1String(kSessionKey), Utf8(session)},
                             {QLatin1String(kStartedKey), Utf8(started)},
                             {QLatin1String(kTimeKey), Utf8(record.time)},
                             {QLatin1String(kProductKey), Utf8(record.product)},
                             {QLatin1String(kTextsKey), texts}};
    // JSON escapes line breaks inside strings, so a record stays on one line whatever its texts
    // hold. The line's own end is added by append.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

std::optional<JournalEntry> ParseJournalLine(std::string_view line)
{
    QJsonParseError error{};
    // fromRawData wraps the bytes without a copy, so line must stay valid until the parse is done.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    JournalEntry entry;
    const auto session = StringField(object, kSessionKey);
    const auto started = StringField(object, kStartedKey);
    const auto time = StringField(object, kTimeKey);
    const auto product = StringField(object, kProductKey);
    const QJsonValue texts = object.value(QLatin1String(kTextsKey));
    // The texts must number exactly kInputBoxCount, which also keeps the index in the loop below
    // in range. A change of that count makes lines written before it unreadable here.
    if (!session || session->empty() || !started || !ParseTimestamp(*started) || !time || !ParseTimestamp(*time)
        || !product || !texts.isArray() || texts.toArray().size() != kInputBoxCount)
        return std::nullopt;
    for (std::size_t i = 0; i < entry.record.texts.size(); ++i) {
        const QJsonValue text = texts.toArray().at(static_cast<qsizetype>(i));
        if (!text.isString())
            return std::nullopt;
        entry.record.texts[i] = text.toString().toStdString();
    }
    entry.session = *session;
    entry.started = *started;
    entry.record.time = *time;
    entry.record.product = *product;
    return entry;
}

std::vector<JournalSession> JournalSessions(std::string_view bytes)
{
    std::vector<JournalSession> sessions;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Without a further LF find gives npos, which min turns into the end, so an unended last
        // line is still tried. For "a\nb" the lines end at 1 and 3, and at becomes 2, then 4,
        // which ends the loop.
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::optional<JournalEntry> entry = ParseJournalLine(bytes.substr(at, end - at));
        at = end + 1;
        if (!entry)
            continue;
        // Sessions are few: looked for from the newest, which the next
        // record most likely belongs to.
        auto session = std::find_if(sessions.rbegin(), sessions.rend(),
                                    [&](const JournalSession& s) { return s.id == entry->session; });
        // A session stands where its first line stood and takes its start time from that line. The
        // iterator is fetched anew because push_back may have moved the sessions.
        if (session == sessions.rend()) {
            sessions.push_back({entry->session, entry->started, {}});
            session = sessions.rbegin();
        }
        session->records.push_back(std::move(entry->record));
    }
    return sessions;
}

std::optional<RunResult> ReplayRecord(const JournalRecord& record)
{
    const ProductWindow* product = FindProductWindow(record.product);
    const std::optional<LocalDateTime> time = ParseTimestamp(record.time);
    if (!product || !time)
        return std::nullopt;
    FixedClock clock(*time);
    // Starts zeroed and is dropped afterwards, so a replay leaves no trace in variables used
    // elsewhere.
    DesignVariables scratch{};
    std::array<std::string_view, kInputBoxCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = record.texts[i];
    RunResult result = RunCalculation(*product, texts, clock, scratch);
    if (!result.recorded)
        return std::nullopt;
    return result;
}

// Touches no file: the folder and the journal are made by the first append. The random id keeps
// apart the lines of several programs that write to the same file.
RecordJournal::RecordJournal(QString path, std::int64_t capBytes)
    : path_(std::move(path))
    , cap_(capBytes)
    , session_(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString())
{
    SystemClock clock;
    started_ = FormatTimestamp(clock.Now());
}

QString RecordJournal::DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QLatin1String(kFileName));
}

// Returns the reason of a failure, empty on success. The reason can also come from the cut at the
// end, when the record itself is already on the disk.
QString RecordJournal::append(const JournalRecord& record)
{
    const QFileInfo info(path_);
    // Opening a named pipe or a device would hold the program up or write
    // where no record is kept.
    if (info.exists() && !info.isFile())
        return RecordJournalTexts::tr("这不是普通文件");
    if (!QDir().mkpath(info.absolutePath()))
        return RecordJournalTexts::tr("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(info.absolutePath()));

    std::string line = JournalLine(session_, started_, record);
    // Lets the next append find an ended line. In an empty file the seek to the last byte below
    // fails, so no LF is put before the first record.
    line.push_back('\n');
    errno = 0;
    std::FILE* file = OpenForAppending(path_);
    if (!file)
        return ErrnoText(errno);
    // A last line without its end was cut off as it was written: it gets
    // one, so that this record is a line of its own.
    if (std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n')
        line.insert(line.begin(), '\n');
    // A read is followed by a seek before the write; the write goes to the
    // end whatever the position.
    bool ok = std::fseek(file, 0, SEEK_END) == 0 && std::fwrite(line.data(), 1, line.size(), file) == line.size()
        && std::fflush(file) == 0 && SyncToDisk(file);
    // Taken before ftell and fclose, which may change errno.
    const int error = errno;
    const long size = std::ftell(file);
    // fclose stands first so that the file is closed even when a write has failed.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        return ErrnoText(error ? error : EIO);
    // The position after the write is the size of the whole file, this record included. The
    // product comes before the division, as 3 / 4 alone would be 0 in integers. With false, this
    // session's older records may go too.
    if (size > cap_)
        return rewrite(cap_ * kCutNumerator / kCutDenominator, false);
    return {};
}

QString RecordJournal::readAll(std::string& bytes) const
{
    const QFileInfo info(path_);
    // A journal not yet written is no failure: bytes stays as passed in, which is empty from both
    // callers.
    if (!info.exists())
        return {};
    if (!info.isFile())
        return RecordJournalTexts::tr("这不是普通文件");
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    bytes = file.readAll().toStdString();
    return {};
}

std::vector<JournalSession> RecordJournal::earlierSessions(QString* error) const
{
    std::string bytes;
    const QString reason = readAll(bytes);
    if (error)
        *error = reason;
    // After a failed read bytes is empty and so is the list; only error tells that from an empty
    // history.
    std::vector<JournalSession> sessions = JournalSessions(bytes);
    std::erase_if(sessions, [this](const JournalSession& s) { return s.id == session_; });
    // Puts the newest session first; the records within each keep the order of the file.
    std::reverse(sessions.begin(), sessions.end());
    return sessions;
}

// No line fits in a budget of 0, so only this session's records stay.
QString RecordJournal::clearEarlier() { return rewrite(0, true); }

// Keeps the newest records whose lines fit in budget bytes, and where
// keepThisSession every record of this session besides; lines that are no
// record go.
QString RecordJournal::rewrite(std::int64_t budget, bool keepThisSession)
{
    std::string bytes;
    if (const QString reason = readAll(bytes); !reason.isEmpty())
        return reason;
    if (bytes.empty())
        return {};
    struct Line {
        std::string_view text;
        bool keep = false;
    };
    // The lines are views into bytes, which must not change until kept is built.
    std::vector<Line> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        lines.push_back({std::string_view(bytes).substr(at, end - at)});
        at = end + 1;
    }
    // Goes from the newest line back. With a budget of 100 and sizes 40, 50, 30 and 5, the first
    // two stay (90), the 30 would make 120 and sets full, and the 5 goes although it would fit, so
    // the budgeted records have no gap.
    std::int64_t used = 0;
    bool full = false;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::optional<JournalEntry> entry = ParseJournalLine(line->text);
        if (!entry)
            continue;
        // One more for the LF that is written back after each kept line.
        const auto size = static_cast<std::int64_t>(line->text.size()) + 1;
        // These lines don't count towards used, so the file may end up larger than budget.
        if (keepThisSession && entry->session == session_) {
            line->keep = true;
        } else if (!full && used + size <= budget) {
            line->keep = true;
            used += size;
        } else {
            full = true; // nothing older is kept
        }
    }
    std::string kept;
    kept.reserve(bytes.size());
    for (const Line& line : lines)
        if (line.keep)
            kept.append(line.text).push_back('\n');
    // The file is replaced as a whole, so a failed write leaves the old journal as it was.
    return WriteRecordFile(path_, QByteArrayView(kept.data(), static_cast<qsizetype>(kept.size())));
}

// True at the first call on this object and false from then on, so a caller can report a repeated
// failure a single time.
bool RecordJournal::tellFailureOnce()
{
    if (failureTold_)
        return false;
    failureTold_ = true;
    return true;
}

} // namespace ledbuck::ui
