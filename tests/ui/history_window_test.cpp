// The history window: earlier sessions' records from the journal, newest
// first under a line per session, copied, saved and cleared as a user does
// it, with the keyboard; and the calculator windows that fill the journal.
#include "windows/history_window.h"

#include "records/record_list.h"
#include "platform/plain_message_box.h"

#include "calculator_windows.h"

#include "../worked_examples.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// The worked example's dated line shows this time.
constexpr const char* kExampleTime = "2026/12/22 10:00:00";

JournalRecord TypicalAt(const std::string& time, const std::string& product = "RQ4860")
{
    JournalRecord record{time, product, {}};
    for (std::size_t i = 0; i < record.texts.size(); ++i)
        record.texts[i] = examples::kTypical.texts[i];
    return record;
}

QStringList TypicalLines()
{
    QStringList lines;
    for (const char* line : examples::kTypical.record)
        lines.append(QString::fromUtf8(line));
    return lines;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A journal with two earlier sessions (the older with one record, the
// newer with two, one of each product) and the running session's record.
struct HistoryFixture {
    HistoryFixture()
    {
        path = dir.filePath(QStringLiteral("data/history.jsonl"));
        {
            RecordJournal older(path);
            olderId = older.sessionId();
            QCOMPARE(older.append(TypicalAt("2026/12/20 09:00:00")), QString());
        }
        {
            RecordJournal newer(path);
            newerId = newer.sessionId();
            QCOMPARE(newer.append(TypicalAt(kExampleTime)), QString());
            QCOMPARE(newer.append(TypicalAt("2026/12/22 10:05:00", "RQ4870/RQ4871")), QString());
        }
        running = std::make_unique<RecordJournal>(path);
        QCOMPARE(running->append(TypicalAt("2026/12/23 08:00:00")), QString());
        window = std::make_unique<HistoryWindow>(*running);
        window->setQuestion([this](QWidget*, const QString& text) {
            questions.append(text);
            return answer;
        });
        window->setMessagePresenter([this](QWidget*, const QString& text) { messages.append(text); });
    }

    QTemporaryDir dir;
    QString path;
    std::string olderId;
    std::string newerId;
    std::unique_ptr<RecordJournal> running;
    std::unique_ptr<HistoryWindow> window;
    bool answer = false;
    QStringList questions;
    QStringList messages;
};

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newestFirstBySession();
    void copiedAndSaved_data();
    void copiedAndSaved();
    void clearAsksFirst_data();
    void clearAsksFirst();
    void clearFailureTold();
    void damagedAndUnmadeRecords();
    void keyboard();
    void calculatorKeepsRecords();
    void journalFailureToldOnce();
};

void HistoryWindowTest::initTestCase()
{
    // Nothing here may reach the user's own data folder.
    QStandardPaths::setTestModeEnabled(true);
}

// Sessions newest first, each under its line; within one, records newest
// first, with the lines the record list showed; the running session's left
// out.
void HistoryWindowTest::newestFirstBySession()
{
    HistoryFixture f;
    const QStringList lines = f.window->list()->lines();
    const qsizetype record = TypicalLines().size();
    QCOMPARE(lines.size(), 2 + 3 * record);
    QVERIFY2(lines[0].startsWith(QStringLiteral("会话 ")), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(QStringLiteral("RQ4860, RQ4870/RQ4871")), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(QStringLiteral("2 条记录")), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("---2026/12/22 10:05:00---"));
    QCOMPARE(lines.mid(1 + record, record), TypicalLines());
    const QString olderHeader = lines[1 + 2 * record];
    QVERIFY2(olderHeader.startsWith(QStringLiteral("会话 ")) && olderHeader.contains(QStringLiteral("1 条记录")),
             qPrintable(olderHeader));
    QCOMPARE(lines[2 + 2 * record], QStringLiteral("---2026/12/20 09:00:00---"));
    QVERIFY(!lines.join(u'\n').contains(QStringLiteral("2026/12/23")));
    // Each record is kept as a value for the CSV, from its dated line on.
    QCOMPARE(static_cast<int>(f.window->list()->model()->contents().records.size()), 3);
    QCOMPARE(f.window->list()->model()->recordAt(1 + record)->firstRow, 1 + record);
    QVERIFY(f.window->summary()->text().contains(QStringLiteral("3 条")));
}

void HistoryWindowTest::copiedAndSaved_data()
{
    QTest::addColumn<int>("type"); // -1: Copy all; otherwise a RecordFileType
    QTest::newRow("copy all") << -1;
    QTest::newRow("text file") << static_cast<int>(RecordFileType::Text);
    QTest::newRow("CSV file") << static_cast<int>(RecordFileType::Csv);
}

void HistoryWindowTest::copiedAndSaved()
{
    QFETCH(int, type);
    HistoryFixture f;
    const QStringList lines = f.window->list()->lines();
    const QString expectedText = lines.join(u'\n') + u'\n';
    if (type < 0) {
        QApplication::clipboard()->clear();
        f.window->copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), expectedText);
        return;
    }
    const QString target = f.dir.filePath(QStringLiteral("saved"));
    f.window->list()->setSaveDialog([&](QWidget*) {
        return std::optional<RecordFileTarget>(RecordFileTarget{target, static_cast<RecordFileType>(type)});
    });
    f.window->saveButton()->click();
    const QString saved = QString::fromUtf8(ReadBytes(target));
    if (static_cast<RecordFileType>(type) == RecordFileType::Text) {
        QCOMPARE(saved, expectedText);
        return;
    }
    // A heading row and a row per record, newest first, each with its product.
    const QStringList rows = saved.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 4);
    QVERIFY2(rows[1].startsWith(QStringLiteral("RQ4870/RQ4871,2026/12/22 10:05:00,")), qPrintable(rows[1]));
    QVERIFY2(rows[2].startsWith(QStringLiteral("RQ4860,2026/12/22 10:00:00,")), qPrintable(rows[2]));
    QVERIFY2(rows[3].startsWith(QStringLiteral("RQ4860,2026/12/20 09:00:00,")), qPrintable(rows[3]));
}

void HistoryWindowTest::clearAsksFirst_data()
{
    QTest::addColumn<bool>("boxOpen");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("no") << false << false << false;
    QTest::newRow("yes") << false << true << true;
    QTest::newRow("under an open box") << true << true << false;
}

void HistoryWindowTest::clearAsksFirst()
{
    QFETCH(bool, boxOpen);
    QFETCH(bool, answer);
    QFETCH(bool, cleared);
    HistoryFixture f;
    f.answer = answer;
    const QByteArray before = ReadBytes(f.path);
    {
        std::optional<UserModalScope> open;
        if (boxOpen)
            open.emplace();
        f.window->clearHistory();
    }
    QCOMPARE(f.questions.size(), boxOpen ? 0 : 1);
    QCOMPARE(ReadBytes(f.path) == before, !cleared);
    QCOMPARE(f.window->list()->count() == 0, cleared);
    QCOMPARE(f.window->clearButton()->isEnabled(), !cleared);
    QVERIFY(f.messages.isEmpty());
    // The running session's record stays for the next start.
    const std::vector<JournalSession> next = RecordJournal(f.path).earlierSessions();
    QCOMPARE(static_cast<int>(next.size()), cleared ? 1 : 3);
    QCOMPARE(next.front().id, f.running->sessionId());
}

// Clearing that cannot be done says why, as does the summary of a journal
// that cannot be read (here a folder has taken the file's place).
void HistoryWindowTest::clearFailureTold()
{
    HistoryFixture f;
    f.answer = true;
    QVERIFY(QFile::remove(f.path));
    QVERIFY(QDir().mkpath(f.path));
    f.window->clearHistory();
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].contains(QDir::toNativeSeparators(f.path)), qPrintable(f.messages[0]));
    QVERIFY2(f.window->summary()->text().contains(QDir::toNativeSeparators(f.path)),
             qPrintable(f.window->summary()->text()));
    QCOMPARE(f.window->list()->count(), 0);
}

// A cut-off line is passed over; a record whose product the program no
// longer has is left out and counted in the summary.
void HistoryWindowTest::damagedAndUnmadeRecords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.jsonl"));
    {
        RecordJournal earlier(path);
        QCOMPARE(earlier.append(TypicalAt(kExampleTime)), QString());
        QCOMPARE(earlier.append(TypicalAt(kExampleTime, "RQ0000")), QString());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray::fromStdString(JournalLine("cut", kExampleTime, TypicalAt(kExampleTime))).left(40));
    file.close();
    RecordJournal running(path);
    HistoryWindow window(running);
    QCOMPARE(window.list()->lines().mid(1), TypicalLines());
    QVERIFY2(window.summary()->text().contains(QStringLiteral("1 条记录的产品或输入已无法试算")),
             qPrintable(window.summary()->text()));
}

// Tab runs from the list through the buttons; Escape closes; the list
// carries its name for a screen reader.
void HistoryWindowTest::keyboard()
{
    HistoryFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(QApplication::focusWidget(), f.window->list());
    QCOMPARE(AccessibleText(f.window->list(), QAccessible::Name), QStringLiteral("较早会话的试算记录"));
    for (QPushButton* next : {f.window->copyButton(), f.window->saveButton(), f.window->clearButton(),
                              f.window->closeButton()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.window->isVisible());
}

// A completed calculation's record goes to the journal as it is made, a
// failed one's does not; History… in the list's menu (and Ctrl+H) opens the
// window, which leaves the running session's record to the list.
void HistoryWindowTest::calculatorKeepsRecords()
{
    QTemporaryDir dir;
    RecordJournal journal(dir.filePath(QStringLiteral("history.jsonl")));
    CalculatorFixture f(QStringLiteral("Main01"));
    f.window->setJournal(journal);
    SetTexts(*f.window, Texts(examples::kTypical));
    f.window->calculate();
    SetTexts(*f.window, {QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("0.35"), QString()});
    f.window->calculate();
    const std::vector<JournalSession> sessions = RecordJournal(journal.path()).earlierSessions();
    QCOMPARE(static_cast<int>(sessions.size()), 1);
    QCOMPARE(sessions[0].id, journal.sessionId());
    QCOMPARE(static_cast<int>(sessions[0].records.size()), 1);
    QVERIFY(sessions[0].records[0] == TypicalAt(kExampleTime));

    QAction* history = f.list()->findChild<QAction*>(QStringLiteral("History"));
    QVERIFY(history);
    QVERIFY(f.list()->actions().contains(history));
    QCOMPARE(history->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    {
        const UserModalScope open;
        history->trigger();
        QVERIFY(!f.window->findChild<HistoryWindow*>());
    }
    history->trigger();
    auto* window = f.window->findChild<HistoryWindow*>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->list()->count(), 0);
    QCOMPARE(f.list()->count(), static_cast<int>(TypicalLines().size()));
}

// A journal that cannot be written is said once, naming it; the list keeps
// every record.
void HistoryWindowTest::journalFailureToldOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.jsonl"));
    QVERIFY(QDir().mkpath(path));
    RecordJournal journal(path);
    CalculatorFixture f(QStringLiteral("Main01"), TwoRunClock());
    f.window->setJournal(journal);
    SetTexts(*f.window, Texts(examples::kTypical));
    f.window->calculate();
    f.window->calculate();
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(f.messages[0]));
    QCOMPARE(f.list()->count(), 2 * static_cast<int>(TypicalLines().size()));
}

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
