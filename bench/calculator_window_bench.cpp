// A shown calculator window on the offscreen platform: the time from a
// click on Calculate to the repaint finished, with the worst-case design
// (no frequency qualifies), and the resident memory after 10,000
// calculations against a fresh window.
#include "windows/calculator_window.h"
#include "resident_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ledbuck;

    DesignVariables record;
    ui::CalculatorWindow window(ui::Main01Layout(), *FindProductWindow("RQ4860"), record);
    window.show();
    QApplication::processEvents();
    const long freshKb = ResidentKilobytes();

    const char* texts[] = {"100", "3", "1", ""}; // the worst case: 225001 tries literally
    for (int i = 0; i < 4; ++i)
        window.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1))->setText(QString::fromUtf8(texts[i]));
    auto* calculate = window.findChild<QPushButton*>(QStringLiteral("Command1"));

    constexpr int kClicks = 2000;
    std::vector<double> micros;
    micros.reserve(kClicks);
    QElapsedTimer timer;
    for (int i = 0; i < kClicks; ++i) {
        timer.start();
        QTest::mouseClick(calculate, Qt::LeftButton);
        window.repaint(); // synchronous: returns with the paint done
        micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        QApplication::processEvents();
    }
    std::printf("click to repaint, worst-case design: median %.1f us, min %.1f us over %d clicks\n",
                Median(micros), *std::min_element(micros.begin(), micros.end()), kClicks);

    // As in use: the event loop runs between clicks.
    for (int i = kClicks; i < 10000; ++i) {
        calculate->click();
        QApplication::processEvents();
    }
    const long afterKb = ResidentKilobytes();
    std::printf("resident memory: fresh window %ld KiB, after 10000 calculations %ld KiB (+%ld KiB, %ld record lines)\n",
                freshKb, afterKb, afterKb - freshKb, static_cast<long>(window.RecordLineCount()));
    return 0;
}
