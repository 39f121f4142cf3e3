// Saving the records as CSV: 10^5 records of varied designs, the file's
// contents built and written with the atomic save (temporary file, fsync,
// rename), against dd copying a file of the same bytes with conv=fsync
// into the same folder, runs interleaved; prints both medians, the bytes
// and the ratio. The folder is the working folder, so that fsync reaches a
// disk (run it from a folder on one, not on tmpfs).
#include "design.h"
#include "record_export.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "resident_memory.h"
#include "design_fields.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kRuns = 7;

struct Case {
    const char* product;
    std::array<const char*, 4> texts;
};
constexpr std::array<Case, 4> kCases = {{
    {"RQ4860", {"48", "36", "1.5", "0.2"}},
    {"RQ4870/RQ4871", {"24", "12", "0.35", ""}},
    {"RQ4860", {"100", "3", "1", "20"}},
    {"RQ4870/RQ4871", {"60", "24", "2", "1"}},
}};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ledbuck::ui::RecordList list;
    // The records as the window keeps them: the dated line, the value lines,
    // a blank line, and the design beside them.
    for (int i = 0; i < kRecords; ++i) {
        const Case& c = kCases[static_cast<std::size_t>(i) % kCases.size()];
        const ledbuck::ProductWindow& product = *ledbuck::FindProductWindow(c.product);
        const ledbuck::Design design = ledbuck::DesignFromTexts(product, {c.texts[0], c.texts[1], c.texts[2], c.texts[3]});
        const int header = list.count();
        list.appendLine("---2027/01/02 10:00:00---");
        for (std::size_t l = 0; l < ledbuck::kRecordLines.size(); ++l)
            list.appendLine("Vin: 48V");
        list.appendLine("");
        ledbuck::DesignRecord kept{{c.texts[0], c.texts[1], c.texts[2], c.texts[3]}, design,
                                   "检流电阻 E96: 0.165Ω; 电感 E12: 68uH", ""};
        list.keepDesign(header, std::move(kept));
    }

    const QString folder = QDir::currentPath();
    const QString saved = folder + QStringLiteral("/record-save-bench.csv");
    const QString copied = folder + QStringLiteral("/record-save-bench-dd.csv");
    std::vector<double> saveMs, buildMs, ddMs;
    qint64 bytes = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const std::string contents = ledbuck::ui::RecordFileBytes(list, ledbuck::ui::RecordFileType::Csv);
        buildMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        // The save as the list makes it: built and written in batches.
        t.start();
        const QString error = ledbuck::ui::SaveRecordFile(saved, list, ledbuck::ui::RecordFileType::Csv);
        saveMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 1;
        }
        bytes = static_cast<qint64>(contents.size());

        t.start();
        QProcess dd;
        dd.start(QStringLiteral("dd"), {QStringLiteral("if=") + saved, QStringLiteral("of=") + copied,
                                        QStringLiteral("bs=1M"), QStringLiteral("conv=fsync"),
                                        QStringLiteral("status=none")});
        if (!dd.waitForFinished(60000) || dd.exitCode() != 0) {
            std::fprintf(stderr, "dd failed\n");
            return 1;
        }
        ddMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    QFile::remove(saved);
    QFile::remove(copied);
    const double save = Median(saveMs);
    const double dd = Median(ddMs);
    std::printf("%d records, %lld bytes: save median %.1f ms (contents alone %.1f ms), dd conv=fsync median %.1f ms, "
                "ratio %.2f\n",
                kRecords, static_cast<long long>(bytes), save, Median(buildMs), dd, save / dd);
    return 0;
}
