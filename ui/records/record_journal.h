#pragma once

#include "result_labels.h"
#include "run_calculation.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledbuck::ui {

// One record as it was made: its time and the product and four texts that
// give its lines and design again (a calculation is a pure function of them).
struct JournalRecord {
    std::string time;    // "yyyy/MM/dd HH:mm:ss", as its dated line shows it
    std::string product; // as the product registry names it
    std::array<std::string, kInputBoxCount> texts; // as typed

    bool operator==(const JournalRecord&) const = default;
};

// The records of one run of the program, in the order they were made.
struct JournalSession {
    std::string id;
    std::string started; // "yyyy/MM/dd HH:mm:ss"
    std::vector<JournalRecord> records;
};

// The journal file's size, bytes, past which its oldest records go: 4 MiB,
// some 25 000 records of about 170 bytes. The file is then cut to three
// quarters of it, so that the rewrite comes seldom.
inline constexpr std::int64_t kJournalCapBytes = 4 * 1024 * 1024;

// A record's line in the journal: one JSON object, UTF-8, no line break:
// {"session":…,"started":…,"time":…,"product":…,"texts":[4 strings]}.
std::string JournalLine(std::string_view session, std::string_view started, const JournalRecord& record);

// A line read back: nullopt for one that is no whole record (cut off,
// damaged, a field missing or of another type, a time that is none).
struct JournalEntry {
    std::string session;
    std::string started;
    JournalRecord record;
};
std::optional<JournalEntry> ParseJournalLine(std::string_view line);

// The sessions of a journal's bytes by their first record, each with its
// records in file order; lines that are no record are passed over.
std::vector<JournalSession> JournalSessions(std::string_view bytes);

// The record's lines and design as its calculation makes them, at its
// time; nullopt where they cannot be made (a product the program no longer
// has, texts that no longer give a completed calculation).
std::optional<RunResult> ReplayRecord(const JournalRecord& record);

// The journal of the records the calculator windows make, in the user's
// data folder: each record is appended as one line as it is made and is on
// the disk before append returns, so that however the program ends
// (closed, crashed, killed) every record made is kept. Several programs may
// append to one journal at once: each line goes in one write at the end.
class RecordJournal {
public:
    // A journal at path for a session that starts now, with a new id; the
    // file is made with its first record. capBytes: kJournalCapBytes.
    explicit RecordJournal(QString path, std::int64_t capBytes = kJournalCapBytes);
    RecordJournal(const RecordJournal&) = delete;
    RecordJournal& operator=(const RecordJournal&) = delete;

    // history.jsonl in the application's data folder (on Linux
    // $XDG_DATA_HOME/ledbuck, by default ~/.local/share/ledbuck).
    static QString DefaultPath();

    const QString& path() const { return path_; }
    const std::string& sessionId() const { return session_; }
    const std::string& sessionStarted() const { return started_; }

    // Appends the record, flushed to the disk; where the file then passes
    // its cap, its oldest records are dropped until it holds three quarters
    // of the cap: the oldest sessions whole, the oldest one left maybe in
    // part (this one too, where it alone is that large). The
    // reason of a failure, empty on success. A last line cut off by an
    // earlier crash is ended first, so that it does not swallow this one.
    QString append(const JournalRecord& record);

    // The sessions before this one, newest first, read again from the file;
    // an unreadable or missing file has none. error: why it could not be
    // read, empty when it could (or is not there).
    std::vector<JournalSession> earlierSessions(QString* error = nullptr) const;
    // Removes every earlier session's records, keeping this session's; the
    // file is replaced in one step. The reason of a failure, empty on success.
    QString clearEarlier();

    // Whether a failure of append is yet to be told: true once, at the first.
    bool tellFailureOnce();

private:
    // Replaces the file, in one step, with its newest records that fit in
    // budget bytes (and all of this session's where keepThisSession).
    QString rewrite(std::int64_t budget, bool keepThisSession);
    QString readAll(std::string& bytes) const;

    QString path_;
    std::int64_t cap_;
    std::string session_;
    std::string started_;
    bool failureTold_ = false;
};

} // namespace ledbuck::ui
