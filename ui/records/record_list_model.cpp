/*
 * Keeps the list's contents as runs of records and runs of free lines, and turns a row number into
 * text by finding its run and then the place inside it. Appending extends the last run or starts
 * another, so neighbouring runs differ in kind; the row lookups rely on that and on each run
 * starting where the one before ends. Records are rendered when a line is asked for, and the last
 * rendering is kept for the next call. ContentsText() writes contents out without a model.
 */
#include "records/record_list_model.h"

#include "platform/language.h"

#include <algorithm>

namespace ledbuck::ui {

namespace {

constexpr int kLines = static_cast<int>(kRecordLineCount);

} // namespace

std::array<QString, kRecordLineCount> RecordShownLines(const RecordValue& record)
{
    std::array<QString, kRecordLineCount> shown;
    // A record is kept only from a completed run, whose texts give the same
    // design again.
    if (const auto lines = RecordLines(*record.product, record.texts, record.time))
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i] = ShownCaption((*lines)[i].line());
    return shown;
}

RecordListModel::RecordListModel(QObject* parent) : QAbstractListModel(parent) {}

int RecordListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return line(index.row());
}

void RecordListModel::appendRows(bool records, int rows)
{
    std::vector<Segment>& segments = contents_.segments;
    // Must run before the record or text is stored, as a new run's first is the store's size at
    // this point. With two records and then one free line listed, a third record opens a run with
    // first 2 and firstRow 2 * kLines + 1.
    if (segments.empty() || segments.back().records != records)
        segments.push_back({contents_.rows, 0, records,
                            records ? contents_.records.size() : contents_.texts.size()});
    segments.back().rows += rows;
    contents_.rows += rows;
}

void RecordListModel::appendRecord(const RecordValue& record)
{
    beginInsertRows({}, count(), count() + kLines - 1);
    appendRows(true, kLines);
    contents_.records.append(record);
    endInsertRows();
}

void RecordListModel::appendText(const QString& line)
{
    beginInsertRows({}, count(), count());
    appendRows(false, 1);
    contents_.texts.push_back(line);
    endInsertRows();
}

RecordListModel::Contents RecordListModel::take()
{
    beginResetModel();
    Contents taken = std::move(contents_);
    // Moving an int copies it, so without this rows would keep its value and count() would still
    // report the lines taken.
    contents_ = {};
    // Another record may come to have the cached index, and line() would then return the old
    // lines. Appending needs no such reset, as it leaves earlier indices alone.
    cachedRecord_ = static_cast<std::size_t>(-1);
    endResetModel();
    return taken;
}

void RecordListModel::reset(Contents contents)
{
    beginResetModel();
    contents_ = std::move(contents);
    cachedRecord_ = static_cast<std::size_t>(-1);
    endResetModel();
}

const RecordListModel::Segment& RecordListModel::segmentOf(int row) const
{
    // row must be within 0 to count() - 1, which also means that there is a run.
    const std::vector<Segment>& segments = contents_.segments;
    // Most lines asked for are in the last run (the calculator's list has
    // no other).
    if (row >= segments.back().firstRow)
        return segments.back();
    // With runs starting at 0, 5 and 8, row 6 finds the run at 8, and the one before it, at 5,
    // holds the row. The first run starts at 0, so there is always one before.
    const auto after = std::upper_bound(segments.begin(), segments.end(), row,
                                        [](int r, const Segment& s) { return r < s.firstRow; });
    return *(after - 1);
}

std::optional<RecordListModel::RecordAt> RecordListModel::recordAt(int row) const
{
    if (row < 0 || row >= count())
        return std::nullopt;
    const Segment& s = segmentOf(row);
    if (!s.records)
        return std::nullopt;
    // Whole division drops the line within the record: row s.firstRow + 2 * kLines + 1 gives
    // offset 2, the run's third record.
    const int offset = (row - s.firstRow) / kLines;
    return RecordAt{s.first + static_cast<std::size_t>(offset), s.firstRow + offset * kLines};
}

bool RecordListModel::isSeparator(int row) const
{
    const std::optional<RecordAt> r = recordAt(row);
    return r && row == r->firstRow + kLines - 1;
}

int RecordListModel::recordStartAtOrAbove(int row) const
{
    if (row < 0 || row >= count())
        return -1;
    if (const std::optional<RecordAt> r = recordAt(row))
        return r->firstRow;
    // Runs of free lines and of records take turns: a run of free lines
    // follows records, if any.
    const int runStart = segmentOf(row).firstRow;
    // kLines above a run of free lines is the dated line of the last record before it; a run at
    // row 0 has none above.
    return runStart > 0 ? runStart - kLines : -1;
}

int RecordListModel::nextRecordStart(int row) const
{
    if (row < 0 || row >= count())
        return count();
    const Segment& s = segmentOf(row);
    if (s.records) {
        const int next = recordAt(row)->firstRow + kLines;
        if (next < s.firstRow + s.rows)
            return next;
    }
    // The next run of records, past a run of free lines between.
    const auto at = std::find_if(contents_.segments.begin(), contents_.segments.end(),
                                 [&s](const Segment& t) { return t.firstRow > s.firstRow && t.records; });
    return at != contents_.segments.end() ? at->firstRow : count();
}

QString RecordListModel::line(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const Segment& s = segmentOf(row);
    if (!s.records)
        return contents_.texts[s.first + static_cast<std::size_t>(row - s.firstRow)];
    const std::size_t index = s.first + static_cast<std::size_t>((row - s.firstRow) / kLines);
    // One rendering serves all the lines of a record. This const method writes the cache, so two
    // threads must not call it at once.
    if (index != cachedRecord_) {
        cachedLines_ = RecordShownLines(contents_.records[index]);
        cachedRecord_ = index;
    }
    return cachedLines_[static_cast<std::size_t>((row - s.firstRow) % kLines)];
}

std::string ContentsText(const RecordListModel::Contents& contents, std::atomic<std::size_t>* done,
                         const std::atomic<bool>* cancel)
{
    // Lines between looks at the cancel flag and reports of progress.
    constexpr int kLinesPerReport = 4096;
    // A line's bytes, about, for reserving the text's room once.
    constexpr std::size_t kTypicalLineBytes = 24;
    std::string out;
    out.reserve(static_cast<std::size_t>(contents.rows) * kTypicalLineBytes);
    int sinceReport = 0;
    const auto wrote = [&](int lines) {
        sinceReport += lines;
        // cancel is looked at only past this point, so contents of fewer than 4096 lines are
        // written out whatever it says.
        if (sinceReport < kLinesPerReport)
            return true;
        if (done)
            done->fetch_add(static_cast<std::size_t>(sinceReport), std::memory_order_relaxed);
        sinceReport = 0;
        return !(cancel && cancel->load(std::memory_order_relaxed));
    };
    const auto append = [&out](const QString& line) {
        out += line.toStdString();
        out.push_back('\n');
    };
    for (const RecordListModel::Segment& s : contents.segments) {
        if (!s.records) {
            for (int i = 0; i < s.rows; ++i) {
                append(contents.texts[s.first + static_cast<std::size_t>(i)]);
                if (!wrote(1))
                    return {};
            }
            continue;
        }
        for (int i = 0; i < s.rows / kLines; ++i) {
            for (const QString& line : RecordShownLines(contents.records[s.first + static_cast<std::size_t>(i)]))
                append(line);
            if (!wrote(kLines))
                return {};
        }
    }
    // Adds the lines since the last report, so that a finished run has raised done by
    // contents.rows in all.
    if (done)
        done->fetch_add(static_cast<std::size_t>(sinceReport), std::memory_order_relaxed);
    return out;
}

} // namespace ledbuck::ui
