#pragma once

#include "record_store.h"
#include "run_calculation.h"

#include <QAbstractListModel>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace ledbuck::ui {

// The lines of the record list: records kept as values, whose lines are
// made when asked for (the last record's kept for the next line asked),
// and free text lines between them (the history's session headings). Each
// record is kRecordLineCount lines: its dated line, its value lines and a
// blank line. Lines are only appended at the end or all cleared.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // A run of records, or of free lines, in list order.
    struct Segment {
        int firstRow = 0;
        int rows = 0;
        bool records = false;
        std::size_t first = 0; // index of its first record, or of its first free line
    };
    // What the list holds.
    struct Contents {
        RecordStore records;
        std::vector<QString> texts; // the free lines
        std::vector<Segment> segments;
        int rows = 0;
    };

    explicit RecordListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const { return contents_.rows; }
    void appendRecord(const RecordValue& record);
    void appendText(const QString& line);
    const Contents& contents() const { return contents_; }
    // Takes what the list holds, leaving it empty; reset() puts contents in
    // its place.
    Contents take();
    void reset(Contents contents);

    QString line(int row) const;
    // The record that row is a line of, nullopt on a free line.
    struct RecordAt {
        std::size_t index; // in contents().records
        int firstRow;      // its dated line
    };
    std::optional<RecordAt> recordAt(int row) const;
    // The blank line that ends a record.
    bool isSeparator(int row) const;
    // The dated line of the nearest record at or above row, -1 without one.
    int recordStartAtOrAbove(int row) const;
    // The dated line of the first record below row, count() without one.
    int nextRecordStart(int row) const;

private:
    const Segment& segmentOf(int row) const;
    void appendRows(bool records, int rows);

    Contents contents_;
    // The last record rendered, by its index; npos for none.
    mutable std::size_t cachedRecord_ = static_cast<std::size_t>(-1);
    mutable std::array<QString, kRecordLineCount> cachedLines_;
};

// The lines of a record as the list shows them.
std::array<QString, kRecordLineCount> RecordShownLines(const RecordValue& record);

// Every line of contents, each ending in LF, as UTF-8; stops early (the
// result then unusable) once cancel is set, done counting lines written.
std::string ContentsText(const RecordListModel::Contents& contents, std::atomic<std::size_t>* done = nullptr,
                         const std::atomic<bool>* cancel = nullptr);

} // namespace ledbuck::ui
