// Saving the records as CSV: 10^5 records of varied designs, each design
// made again from its texts, the file's contents built and written with the
// atomic save (temporary file, fsync, rename) as the list saves, against dd copying a file of the same bytes with conv=fsync
// into the same folder, runs interleaved; prints both medians, the bytes
// and the ratio. The folder is the working folder, so that fsync reaches a
// disk (run it from a folder on one, not on tmpfs).
#include "design.h"
#include "record_export.h"
#include "run_calculation.h"
#include "value_text.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "resident_memory.h"
#include "design_fields.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kRuns = 7;

// Varied designs that all complete, as soak makes them: input 12..100 V,
// LED string up to 80 % of it, 0.1..5 A, dimming off or up to 20 kHz.
std::array<std::string, 4> Texts(int i)
{
    const int vin = 12 + i % 89;
    const double vled = vin * (1 + i % 8) / 10.0;
    const double iled = 0.1 + (i % 50) * 0.1;
    const auto text = [](double v) { return ledbuck::NumberToText(v); };
    return {std::to_string(vin), text(vled), text(iled), i % 3 == 0 ? std::string() : std::to_string(i % 21)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ledbuck::ui::RecordList list;
    // The records as the window keeps them: values, of completed designs.
    for (int i = 0, made = 0; made < kRecords; ++i) {
        const std::array<std::string, 4> t = Texts(i);
        const ledbuck::ProductWindow& product = ledbuck::ProductWindows()[static_cast<std::size_t>(i) % 2];
        const std::array<std::string_view, 4> texts = {t[0], t[1], t[2], t[3]};
        if (!ledbuck::RecordLines(product, texts, {}))
            continue;
        list.appendRecord({{2027, 1, 2, 10, i / 60 % 60, i % 60}, &product, texts, ledbuck::DesignOutcome::Completed});
        ++made;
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
        // The save as the list makes it: built on several threads, written
        // piece by piece, no progress dialog.
        t.start();
        const QString error = ledbuck::ui::SaveRecordFile(saved, list, ledbuck::ui::RecordFileType::Csv,
                                                          std::chrono::hours(1));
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
    // Each run's save against the dd beside it.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < saveMs.size(); ++i)
        ratios.push_back(saveMs[i] / ddMs[i]);
    std::sort(ratios.begin(), ratios.end());
    std::printf("%d records, %lld bytes: save median %.1f ms (contents alone %.1f ms), dd conv=fsync median %.1f ms, "
                "ratio %.2f (runs %.2f to %.2f)\n",
                kRecords, static_cast<long long>(bytes), save, Median(buildMs), dd, save / dd, ratios.front(),
                ratios.back());
    return 0;
}
