// One Calculate's cost on the record list (a record of ten lines appended,
// scrolled to the end, laid out and painted) at 10, 10^3, 10^5 and 10^6
// records, and the resident memory per record, offscreen. For the list that
// ships (records kept as values, their lines made when painted) and for the
// model/view lists it was chosen over, those fed from a compact buffer of
// the lines' text, at up to 10^5 records (10^6 lines). Bytes per record is
// the resident growth while filling over the records; at 10 and 10^3
// records fixed costs (fonts, first paint) dominate it. Each case runs in a
// process of its own, so that memory freed by one case does not hide the
// next one's growth.
#include "products.h"
#include "records/record_list.h"
#include "resident_memory.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTableView>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

constexpr int kCalculations = 200;      // timed Calculates per case
constexpr int kLinesPerCalculation = 10; // a record
constexpr int kListWidth = 137;          // List1's pixel size
constexpr int kListHeight = 200;

// A record as the run writes it.
constexpr std::array<std::string_view, kLinesPerCalculation> kRecord = {
    "---2026/12/22 10:00:00---", "Vin: 24V", "VLED: 12V", "ILED: 0.35A", "建议电感值: 132uH",
    "工作频率: 230kHz", "调光频率: 0kHz", "输出电容: 47uF", "最小占空比: 1%", "",
};

// The lines for a model/view list: all back to back, as the shipped list
// keeps them.
class LineModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(starts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const auto i = static_cast<std::size_t>(index.row());
        const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
        return QString::fromUtf8(text_.data() + starts_[i], static_cast<qsizetype>(end - starts_[i]));
    }
    void append(int lines)
    {
        const int first = rowCount();
        beginInsertRows({}, first, first + lines - 1);
        for (int i = 0; i < lines; ++i) {
            starts_.push_back(text_.size());
            text_.append(kRecord[static_cast<std::size_t>(first + i) % kRecord.size()]);
        }
        endInsertRows();
    }

private:
    std::string text_;
    std::vector<std::size_t> starts_;
};

enum class Design { RecordList, TableView, ListView };

const char* Name(Design d)
{
    switch (d) {
    case Design::RecordList: return "RecordList (ships)";
    case Design::TableView: return "QTableView, fixed rows";
    case Design::ListView: return "QListView, uniform sizes";
    }
    return "?";
}

// One list under test: fill, one Calculate, and the widget to paint.
struct Subject {
    virtual ~Subject() = default;
    virtual void fill(int records) = 0;
    virtual void calculate() = 0;
    virtual QWidget* widget() = 0;
};

// Records of varied completed designs, as the window appends them.
ledbuck::RecordValue Record(int i)
{
    static const std::array<std::string, 4> kVin = {"24", "36", "48", "60"};
    static const std::array<std::string, 4> kVled = {"12", "9", "20", "30"};
    static const std::array<std::string, 5> kIled = {"0.35", "1", "1.5", "0.7", "2"};
    static const std::array<std::string, 3> kDim = {"", "0.2", "1"};
    const auto at = [i](const auto& texts) -> std::string_view { return texts[static_cast<std::size_t>(i) % texts.size()]; };
    return {{2027, 1, 2, 10, i / 60 % 60, i % 60},
            &ledbuck::ProductWindows()[static_cast<std::size_t>(i) % 2],
            {at(kVin), at(kVled), at(kIled), at(kDim)},
            ledbuck::DesignOutcome::Completed};
}

struct ShippedList : Subject {
    ledbuck::ui::RecordList list;
    int made = 0;
    void fill(int records) override
    {
        // As the calculations add them: a record at a time, the events that
        // the scroll bar posts handled in between.
        for (int i = 0; i < records; ++i) {
            list.appendRecord(Record(made++));
            QApplication::processEvents();
        }
    }
    void calculate() override
    {
        list.appendRecord(Record(made++));
        list.setTopIndex(list.count() - 1);
        list.viewport()->repaint();
    }
    QWidget* widget() override { return &list; }
};

template <class View>
struct ModelViewList : Subject {
    LineModel model;
    View view;
    ModelViewList()
    {
        view.setModel(&model);
        if constexpr (std::is_same_v<View, QTableView>) {
            view.horizontalHeader()->hide();
            view.verticalHeader()->hide();
            view.horizontalHeader()->setStretchLastSection(true);
            view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height());
            view.setShowGrid(false);
        } else {
            view.setUniformItemSizes(true);
        }
    }
    // At once: inserting a record at a time costs these views time that
    // grows with the rows already there.
    void fill(int records) override { model.append(records * kLinesPerCalculation); }
    void calculate() override
    {
        model.append(kLinesPerCalculation);
        QMetaObject::invokeMethod(&view, &View::scrollToBottom, Qt::QueuedConnection);
        QApplication::processEvents(); // the queued scroll and the delayed layout
        view.viewport()->repaint();
    }
    QWidget* widget() override { return &view; }
};

std::unique_ptr<Subject> Make(Design d)
{
    switch (d) {
    case Design::RecordList: return std::make_unique<ShippedList>();
    case Design::TableView: return std::make_unique<ModelViewList<QTableView>>();
    case Design::ListView: return std::make_unique<ModelViewList<QListView>>();
    }
    return nullptr;
}

int RunCase(Design design, int records, int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<Subject> s = Make(design);
    s->widget()->resize(kListWidth, kListHeight);
    s->widget()->show();
    QApplication::processEvents();

    const long beforeKb = ResidentKilobytes();
    s->fill(records);
    QApplication::processEvents();
    const long afterKb = ResidentKilobytes();

    std::vector<double> micros;
    QElapsedTimer timer;
    for (int i = 0; i < kCalculations; ++i) {
        timer.start();
        s->calculate();
        micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%-26s %8d records: Calculate median %8.1f us, 90th percentile %8.1f us; %7.1f bytes/record\n",
                Name(design), records, micros[micros.size() / 2], micros[micros.size() * 9 / 10],
                1024.0 * static_cast<double>(afterKb - beforeKb) / records);
    std::fflush(stdout);
    return 0;
}

} // namespace

// Usage: record_list_bench [--shipped-only]
int main(int argc, char** argv)
{
    const bool shippedOnly = argc > 1 && std::strcmp(argv[1], "--shipped-only") == 0;
    for (const Design d : {Design::RecordList, Design::TableView, Design::ListView}) {
        if (shippedOnly && d != Design::RecordList)
            continue;
        for (const int records : {10, 1000, 100000, 1000000}) {
            // The model/view lists take minutes beyond 10^6 lines.
            constexpr int kMostViewRecords = 100000;
            if (d != Design::RecordList && records > kMostViewRecords)
                continue;
            const pid_t child = fork();
            if (child == 0)
                _exit(RunCase(d, records, argc, argv));
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                std::printf("%s at %d records did not finish\n", Name(d), records);
        }
    }
    return 0;
}
