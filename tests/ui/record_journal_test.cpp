// The journal of records: what is written comes back grouped by session,
// damage to the file costs only the damaged lines, the cap drops the oldest
// records, clearing keeps the running session's, and a record comes back
// with the lines its calculation gave.
#include "records/record_journal.h"

#include "products.h"
#include "run_calculation.h"

#include "../fake_clock.h"
#include "../worked_examples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace ledbuck;
using namespace ledbuck::ui;

// Lets Qt Test carry a record in a data column: addColumn and QFETCH pass row values through the
// meta-type system.
Q_DECLARE_METATYPE(JournalRecord)

namespace {

// The defaults are a set of inputs the calculation accepts, so a row spells out only what it is
// about. Swapping the first two texts, for example, is enough to make a record that breaks a rule.
JournalRecord Record(const std::string& time, const std::string& product = "RQ4860",
                     std::array<std::string, kInputBoxCount> texts = {"24", "12", "0.35", ""})
{
    return {time, product, std::move(texts)};
}

// A file that cannot be opened reads as no bytes, so a missing journal and an empty one look alike
// here; the check for exactly one line end fails for both.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder must exist already, since QFile makes none: tests that plant a file before any
// journal has written call mkpath first.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Keeps the order of the sessions given, newest first, with each session's records oldest first.
// Index 0 is thus the first record of the newest session, not the oldest in the file.
std::vector<JournalRecord> RecordsOf(const std::vector<JournalSession>& sessions)
{
    std::vector<JournalRecord> out;
    for (const JournalSession& s : sessions)
        out.insert(out.end(), s.records.begin(), s.records.end());
    return out;
}

// QCOMPARE wants both sides of one type; the cast lets sizes be compared with plain int literals.
template <typename Container>
int Count(const Container& c)
{
    return static_cast<int>(c.size());
}

} // namespace

// The tests mostly write through one RecordJournal and read through another on the same path. Each
// object is a session of its own and earlierSessions() leaves the asking session out, so a journal
// cannot be checked by reading back its own records.
class RecordJournalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void textsComeBackAsTyped_data();
    void textsComeBackAsTyped();
    void sessionsGroupedNewestFirst();
    void damagedLinesPassedOver_data();
    void damagedLinesPassedOver();
    void appendAfterCutOffLineKeepsBoth();
    void capDropsOldestSessions();
    void sessionAloneOverCapKeepsItsNewest();
    void clearKeepsRunningSession();
    void notAFileRefused();
    void replayGivesTheRunsLines();
    void replayRefusesWhatCannotBeMade_data();
    void replayRefusesWhatCannotBeMade();
    void defaultPathInDataFolder();

private:
    // Removed with all its contents when the test object goes.
    QTemporaryDir dir_;
    // Set anew by init() before each test and data row; its folder is not made there.
    QString path_;
};

void RecordJournalTest::initTestCase()
{
    // Nothing here may reach the user's own data folder.
    QStandardPaths::setTestModeEnabled(true);
    // A failure here makes Qt Test skip every test function, so none runs without a folder.
    QVERIFY(dir_.isValid());
}

void RecordJournalTest::init()
{
    // A folder of its own for each test and row.
    const QString row = QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : "");
    // The row "plain" gives "textsComeBackAsTyped-plain/history.jsonl"; a test without rows has
    // nothing after the dash. As the folder does not exist yet, tests that append first also show
    // that append() makes it.
    path_ = dir_.filePath(QStringLiteral("%1-%2/history.jsonl").arg(QTest::currentTestFunction(), row));
}

void RecordJournalTest::textsComeBackAsTyped_data()
{
    QTest::addColumn<JournalRecord>("record");
    QTest::newRow("plain") << Record("2026/12/22 10:00:00");
    QTest::newRow("quotes, backslash, comma") << Record("2026/12/22 10:00:00", "RQ4860", {"\"24\"", "1\\2", "0,35", ","});
    // Unescaped, these line breaks would split one record over several lines of the file; the
    // count of line ends in the test would then be more than one.
    QTest::newRow("line break and tab") << Record("2026/12/22 10:00:00", "RQ4860", {"24\n", "\t12", "0.35\r", "\n"});
    QTest::newRow("Chinese and emoji") << Record("2026/12/22 10:00:00", "RQ4870/RQ4871", {"２４", "十二", "0.35🙂", "调光"});
    QTest::newRow("empty") << Record("2026/12/22 10:00:00", "RQ4860", {"", "", "", ""});
    QTest::newRow("long text") << Record("2026/12/22 10:00:00", "RQ4860", {std::string(5000, '9'), "12", "0.35", ""});
}

void RecordJournalTest::textsComeBackAsTyped()
{
    QFETCH(JournalRecord, record);
    {
        RecordJournal journal(path_);
        // append() returns the reason for a failure, so an empty string means the record was
        // written.
        QCOMPARE(journal.append(record), QString());
    }
    // One line, ended.
    const QByteArray bytes = ReadBytes(path_);
    QCOMPARE(bytes.count('\n'), 1);
    QVERIFY(bytes.endsWith('\n'));
    // A new object has a new session, which makes the record just written an earlier one.
    const RecordJournal next(path_);
    const std::vector<JournalSession> sessions = next.earlierSessions();
    QCOMPARE(Count(sessions), 1);
    QCOMPARE(Count(sessions[0].records), 1);
    QVERIFY(sessions[0].records[0] == record);
}

// Two programs appending at once, then a third reading: each session's
// records in the order made, sessions newest first, its own left out.
void RecordJournalTest::sessionsGroupedNewestFirst()
{
    RecordJournal first(path_);
    RecordJournal second(path_);
    // The two are made one right after the other, so ids must differ even then; equal ones would
    // merge both programs' records into one session.
    QVERIFY(first.sessionId() != second.sessionId());
    QCOMPARE(first.append(Record("2026/12/22 10:00:00")), QString());
    QCOMPARE(second.append(Record("2026/12/22 10:00:01")), QString());
    QCOMPARE(first.append(Record("2026/12/22 10:00:02")), QString());
    RecordJournal third(path_);
    QCOMPARE(third.append(Record("2026/12/22 10:00:03")), QString());

    const std::vector<JournalSession> sessions = third.earlierSessions();
    QCOMPARE(Count(sessions), 2);
    // The second session comes first although the first one made the later record (10:00:02
    // against 10:00:01): the order follows the sessions, not their last records.
    QCOMPARE(sessions[0].id, second.sessionId());
    QCOMPARE(sessions[1].id, first.sessionId());
    QCOMPARE(sessions[1].started, first.sessionStarted());
    QCOMPARE(Count(sessions[1].records), 2);
    QCOMPARE(QString::fromStdString(sessions[1].records[0].time), QStringLiteral("2026/12/22 10:00:00"));
    QCOMPARE(QString::fromStdString(sessions[1].records[1].time), QStringLiteral("2026/12/22 10:00:02"));
    // From the first program's side the other two are earlier.
    QCOMPARE(Count(first.earlierSessions()), 2);
}

void RecordJournalTest::damagedLinesPassedOver_data()
{
    // Both lines belong to session "s1" and differ by a second, so the rows count records, not
    // sessions.
    const QByteArray good = QByteArray::fromStdString(JournalLine("s1", "2026/12/22 09:00:00", Record("2026/12/22 10:00:00")));
    const QByteArray other = QByteArray::fromStdString(JournalLine("s1", "2026/12/22 09:00:00", Record("2026/12/22 10:00:01")));
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records"); // read back
    QTest::newRow("cut off last line") << good + '\n' + other.left(other.size() / 2) << 1;
    // Keeps five bytes after the word "texts", so the line breaks off just past the key.
    QTest::newRow("cut off inside a text") << good + '\n' + other.left(other.indexOf("texts") + 10) << 1;
    // Only the line end is missing here: a last line that is complete in itself still counts,
    // unlike the cut ones above.
    QTest::newRow("whole last line without its end") << good + '\n' + other << 2;
    QTest::newRow("garbage between") << good + "\n\x01\xff{not json\n" + other + '\n' << 2;
    // Built with a length, because a string literal would end at its first zero byte.
    QTest::newRow("zeros from a crash between") << good + '\n' + QByteArray(64, '\0') + '\n' + other + '\n' << 2;
    QTest::newRow("empty lines and CRLF") << "\n\n" + good + "\r\n\n" + other + '\n' << 2;
    QTest::newRow("an array") << "[1,2]\n" + other + '\n' << 1;
    // Valid JSON, but one text short of the four input boxes: the record is dropped whole, not
    // filled up. The line end stands in a literal of its own since a raw string would keep the
    // backslash and the n.
    QTest::newRow("three texts") << R"({"session":"s","started":"2026/12/22 09:00:00","time":"2026/12/22 10:00:00","product":"RQ4860","texts":["1","2","3"]})"
                                    "\n" + other + '\n' << 1;
    QTest::newRow("a number for a text") << R"({"session":"s","started":"2026/12/22 09:00:00","time":"2026/12/22 10:00:00","product":"RQ4860","texts":["1","2","3",4]})"
                                            "\n" + other + '\n' << 1;
    QTest::newRow("time that is none") << R"({"session":"s","started":"2026/12/22 09:00:00","time":"2026/13/22 10:00:00","product":"RQ4860","texts":["1","2","3",""]})"
                                          "\n" + other + '\n' << 1;
    QTest::newRow("session missing") << R"({"started":"2026/12/22 09:00:00","time":"2026/12/22 10:00:00","product":"RQ4860","texts":["1","2","3",""]})"
                                        "\n" + other + '\n' << 1;
    // Nothing readable at all still gives an empty list and no error.
    QTest::newRow("only a cut-off line") << good.left(10) << 0;
}

void RecordJournalTest::damagedLinesPassedOver()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    WriteBytes(path_, bytes);
    const RecordJournal journal(path_);
    QString error;
    QCOMPARE(RecordsOf(journal.earlierSessions(&error)).size(), static_cast<std::size_t>(records));
    // Damaged lines are not reported: the error is for a journal that cannot be read as a whole.
    QCOMPARE(error, QString());
}

// A crash mid-write leaves a line without its end: the next record still
// comes back, and so do the whole records before.
void RecordJournalTest::appendAfterCutOffLineKeepsBoth()
{
    const std::string before = JournalLine("s1", "2026/12/22 09:00:00", Record("2026/12/22 10:00:00"));
    const std::string cut = JournalLine("s1", "2026/12/22 09:00:00", Record("2026/12/22 10:00:01"));
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    // The cut line has neither its last three bytes nor a line end. Were the next record written
    // straight after it, both would form one unreadable line and the new record would be lost too.
    WriteBytes(path_, QByteArray::fromStdString(before + '\n' + cut.substr(0, cut.size() - 3)));
    {
        RecordJournal journal(path_);
        QCOMPARE(journal.append(Record("2026/12/22 11:00:00")), QString());
    }
    const RecordJournal next(path_);
    const std::vector<JournalRecord> records = RecordsOf(next.earlierSessions());
    // The records of 11:00:00 and 10:00:00 remain; the cut one of 10:00:01 is the only loss.
    QCOMPARE(Count(records), 2);
    QCOMPARE(QString::fromStdString(records[0].time), QStringLiteral("2026/12/22 11:00:00"));
    QCOMPARE(QString::fromStdString(records[1].time), QStringLiteral("2026/12/22 10:00:00"));
}

// Past its cap the file loses its oldest sessions, whole, down to three
// quarters of the cap; the newest stay.
void RecordJournalTest::capDropsOldestSessions()
{
    // Measured with a real session id, as the journals below write it, plus one byte for the line
    // end.
    const std::int64_t lineBytes = static_cast<std::int64_t>(
        JournalLine(RecordJournal(path_).sessionId(), "2026/12/22 09:00:00", Record("2026/12/22 10:00:00")).size() + 1);
    // Six sessions of three records make 18 lines, so the cap is first passed by the eleventh, the
    // second record of the fourth session.
    const std::int64_t cap = lineBytes * 10; // ten records
    std::vector<std::string> sessionIds;
    for (int s = 0; s < 6; ++s) {
        RecordJournal journal(path_, cap);
        sessionIds.push_back(journal.sessionId());
        for (int r = 0; r < 3; ++r)
            QCOMPARE(journal.append(Record(QStringLiteral("2026/12/22 10:0%1:0%2").arg(s).arg(r).toStdString())),
                     QString());
        QVERIFY2(QFileInfo(path_).size() <= cap, qPrintable(QString::number(QFileInfo(path_).size())));
    }
    const RecordJournal reader(path_, cap);
    const std::vector<JournalSession> sessions = reader.earlierSessions();
    QVERIFY(!sessions.empty());
    QCOMPARE(sessions.front().id, sessionIds.back());
    QCOMPARE(Count(sessions.front().records), 3);
    // The oldest went, newest first: what is left is a run of the latest.
    QVERIFY(sessions.size() < sessionIds.size());
    // With six sessions, index 0 must be the sixth, index 1 the fifth and so on: a gap would mean
    // that a newer session went before an older one.
    for (std::size_t i = 0; i < sessions.size(); ++i)
        QCOMPARE(sessions[i].id, sessionIds[sessionIds.size() - 1 - i]);
    QVERIFY(RecordsOf(sessions).size() * static_cast<std::size_t>(lineBytes) <= static_cast<std::size_t>(cap));
}

// A session that alone passes the cap keeps its newest records.
void RecordJournalTest::sessionAloneOverCapKeepsItsNewest()
{
    // Two times of 19 characters, the product and the texts alone take 52 bytes a line, so twenty
    // lines, over 1040 bytes, are sure to pass this.
    const std::int64_t cap = 1000;
    RecordJournal journal(path_, cap);
    for (int r = 0; r < 20; ++r)
        QCOMPARE(journal.append(Record(QStringLiteral("2026/12/22 10:00:%1").arg(r, 2, 10, QLatin1Char('0')).toStdString())),
                 QString());
    QVERIFY(QFileInfo(path_).size() <= cap);
    // Read through another object, for which the writing session is an earlier one.
    const std::vector<JournalRecord> records = RecordsOf(RecordJournal(path_, cap).earlierSessions());
    QVERIFY(!records.empty());
    QCOMPARE(QString::fromStdString(records.back().time), QStringLiteral("2026/12/22 10:00:19"));
}

void RecordJournalTest::clearKeepsRunningSession()
{
    {
        RecordJournal earlier(path_);
        QCOMPARE(earlier.append(Record("2026/12/22 10:00:00")), QString());
        QCOMPARE(earlier.append(Record("2026/12/22 10:00:01")), QString());
    }
    RecordJournal running(path_);
    QCOMPARE(running.append(Record("2026/12/22 11:00:00")), QString());
    QCOMPARE(Count(running.earlierSessions()), 1);
    QCOMPARE(running.clearEarlier(), QString());
    QCOMPARE(Count(running.earlierSessions()), 0);
    // The running session's record is still there for the next start.
    const std::vector<JournalSession> next = RecordJournal(path_).earlierSessions();
    // One session, not two: the earlier one is gone from the file itself, not just hidden from the
    // running journal.
    QCOMPARE(Count(next), 1);
    QCOMPARE(next[0].id, running.sessionId());
    QCOMPARE(Count(next[0].records), 1);
    // Clearing a journal not made yet does nothing.
    RecordJournal none(dir_.filePath(QStringLiteral("none/history.jsonl")));
    QCOMPARE(none.clearEarlier(), QString());
    QVERIFY(!QFileInfo::exists(none.path()));
}

// A folder, or on Linux a named pipe, in the journal's place: refused with a
// reason at once, neither read nor written (a pipe would hold the program up).
void RecordJournalTest::notAFileRefused()
{
    const QString folder = dir_.filePath(QStringLiteral("folder.jsonl"));
    QVERIFY(QDir().mkpath(folder));
    std::vector<QString> paths{folder};
#ifndef _WIN32
    const QString pipe = dir_.filePath(QStringLiteral("pipe.jsonl"));
    // The owner may read and write the pipe, so a refusal comes from its being a pipe and not from
    // its permissions.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    paths.push_back(pipe);
#endif
    for (const QString& path : paths) {
        RecordJournal journal(path);
        QVERIFY(!journal.append(Record("2026/12/22 10:00:00")).isEmpty());
        QString error;
        QVERIFY(journal.earlierSessions(&error).empty());
        // The list alone would not do, as it is empty for an empty journal too; the error tells
        // the two apart.
        QVERIFY(!error.isEmpty());
        QVERIFY(!journal.clearEarlier().isEmpty());
    }
}

// The record's lines come back as its run gave them, at its time.
void RecordJournalTest::replayGivesTheRunsLines()
{
    for (const examples::WorkedExample& example : examples::kWorkedExamples) {
        std::array<std::string, kInputBoxCount> texts;
        std::array<std::string_view, kInputBoxCount> views;
        // Each view points into the copy in texts, not into the example, so texts must stay
        // unchanged until the run is over.
        for (std::size_t i = 0; i < texts.size(); ++i)
            views[i] = texts[i] = example.texts[i];
        // A fresh clock and fresh design variables for each example keep one run from affecting
        // the next.
        SequenceClock clock = TwoSecondClock();
        DesignVariables dv{};
        const ProductWindow& product = *FindProductWindow("RQ4860");
        const RunResult run = RunCalculation(product, views, clock, dv);
        // A run that wrote no record leaves nothing to replay.
        if (!run.recorded)
            continue;
        const JournalRecord record{FormatTimestamp(run.recordTime), "RQ4860", texts};
        const std::optional<RunResult> replayed = ReplayRecord(record);
        QVERIFY2(replayed, example.name);
        for (std::size_t i = 0; i < kRecordLineCount; ++i)
            QCOMPARE(replayed->record[i].text(), run.record[i].text());
        // Ties the dated line to the example's written-out text; the comparison above only shows
        // that run and replay agree with each other.
        QCOMPARE(replayed->record[0].text(), std::string_view(example.record[0]));
    }
}

void RecordJournalTest::replayRefusesWhatCannotBeMade_data()
{
    // Each row spoils one thing and keeps the rest of a good record, so a refusal can have only
    // that cause.
    QTest::addColumn<JournalRecord>("record");
    QTest::newRow("unknown product") << Record("2026/12/22 10:00:00", "RQ9999");
    QTest::newRow("not a number") << Record("2026/12/22 10:00:00", "RQ4860", {"x", "12", "0.35", ""});
    // An input voltage of 12 under an LED voltage of 24: each text is a number, but they do not go
    // together.
    QTest::newRow("broken rule") << Record("2026/12/22 10:00:00", "RQ4860", {"12", "24", "0.35", ""});
    QTest::newRow("time that is none") << Record("yesterday");
}

void RecordJournalTest::replayRefusesWhatCannotBeMade()
{
    QFETCH(JournalRecord, record);
    QVERIFY(!ReplayRecord(record));
}

void RecordJournalTest::defaultPathInDataFolder()
{
    // The test mode set in initTestCase() applies here too, so this is the test folder and not the
    // user's.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(!folder.isEmpty());
    // Only the folder is compared; the file's name is left open.
    QCOMPARE(QFileInfo(RecordJournal::DefaultPath()).absolutePath(), QFileInfo(folder).absoluteFilePath());
}

// No window is needed, so this main makes a QCoreApplication and the test runs without a display.
QTEST_GUILESS_MAIN(RecordJournalTest)
#include "record_journal_test.moc"
