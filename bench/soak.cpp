// One calculator window (offscreen) through 100,000 completed calculations
// of varied designs, the event loop running between them: once clearing the
// records every 10,000, once never (1,000,000 record lines). Reports the
// time per calculation at the start and at the end, the resident memory
// growth per record, and whether the newest record is in view.
#include "windows/calculator_window.h"
#include "resident_memory.h"
#include "records/record_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Designs that all complete: input 12..100 V, LED string up to 80 % of it,
// 0.1..5 A, dimming off or up to 20 kHz.
std::array<QString, 4> Design(int i)
{
    const int vin = 12 + i % 89;
    const double vled = vin * (1 + i % 8) / 10.0;
    const double iled = 0.1 + (i % 50) * 0.1;
    return {QString::number(vin), QString::number(vled, 'g', 6), QString::number(iled, 'g', 6),
            i % 3 == 0 ? QString() : QString::number(i % 21)};
}

void Soak(const char* name, int clearEvery)
{
    using namespace ledbuck;
    constexpr int kRuns = 100000;
    constexpr int kSample = 1000;
    DesignVariables record;
    ui::CalculatorWindow window(ui::Main01Layout(), *FindProductWindow("RQ4860"), record);
    window.show();
    QApplication::processEvents();
    std::array<QLineEdit*, 4> boxes{};
    for (int i = 0; i < 4; ++i)
        boxes[static_cast<std::size_t>(i)] = window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1));
    auto* calculate = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* clear = window.findChild<QPushButton*>(QStringLiteral("Command3"));
    const long startKb = ResidentKilobytes();

    std::vector<double> first, last;
    int completed = 0;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        if (clearEvery && i > 0 && i % clearEvery == 0)
            clear->click();
        const auto texts = Design(i);
        for (std::size_t b = 0; b < 4; ++b)
            boxes[b]->setText(texts[b]);
        const qint64 linesBefore = window.RecordLineCount();
        timer.start();
        calculate->click();
        QApplication::processEvents(); // repaint included
        const double us = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
        completed += window.RecordLineCount() == linesBefore + 10;
        if (i < kSample)
            first.push_back(us);
        else if (i >= kRuns - kSample)
            last.push_back(us);
    }
    const long endKb = ResidentKilobytes();
    const int lines = static_cast<int>(window.RecordLineCount());
    const auto* list = window.findChild<ui::RecordList*>(QStringLiteral("List1"));
    const bool newestVisible = list->topIndex() + list->visibleRows() >= lines && list->topIndex() <= lines - 1;
    std::printf("%s: %d/%d completed, %d record lines at the end, newest record %s\n", name, completed, kRuns,
                lines, newestVisible ? "in view" : "NOT in view");
    std::printf("  time per calculation: median %.1f us over the first %d, %.1f us over the last %d (ratio %.2f)\n",
                Median(first), kSample, Median(last), kSample, Median(last) / Median(first));
    // The records the list holds at the end: those since the last clearing.
    const int records = lines / 10;
    std::printf("  resident memory: %ld KiB -> %ld KiB, %.1f bytes per record held\n", startKb, endKb,
                records ? (endKb - startKb) * 1024.0 / records : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Soak("clearing every 10,000", 10000);
    Soak("never clearing", 0);
    return 0;
}
