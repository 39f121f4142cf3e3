// Prints every text that the calculator windows show for a list of runs,
// so that two builds can be compared byte for byte: after each run its
// messages, the thirteen result labels and the record lines it added.
//
// Reads one run a line from standard input, the product and the four texts
// separated by tabs ("RQ4860\t24\t12\t0.35\t"). Both windows live for the
// whole list and share one record, as in the program; the clock always
// reads 2026/12/22 10:00:00.
// Usage: window_texts [en]   (en: under the English translation)
#if __has_include("windows/calculator_window.h")
#include "platform/language.h"
#include "windows/calculator_window.h"
#include "windows/window_layout.h"
#else
#include "calculator_window.h"
#include "language.h"
#include "window_layout.h"
#endif

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace ledbuck;
using namespace ledbuck::ui;

class FixedClock final : public Clock {
public:
    LocalDateTime Now() override { return {2026, 12, 22, 10, 0, 0}; }
};

constexpr const char* kLabels[] = {"Label2", "Label3",  "Label4",  "Label8",  "Label9",  "Label5", "Label6",
                                   "Label12", "Label13", "Label14", "Label15", "Label10", "Label16"};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "en")
        InstallTranslations(app, InterfaceLanguage::English);

    DesignVariables record;
    FixedClock clock;
    QStringList messages;
    CalculatorWindow main01(Main01Layout(), *FindProductWindow("RQ4860"), record);
    CalculatorWindow main02(Main02Layout(), *FindProductWindow("RQ4870/RQ4871"), record);
    for (CalculatorWindow* w : {&main01, &main02}) {
        w->setClock(clock);
        w->setMessagePresenter([&messages](QWidget*, const QString& text) { messages.append(text); });
        w->show();
    }

    std::string line;
    long run = 0;
    while (std::getline(std::cin, line)) {
        const QStringList fields = QString::fromStdString(line).split(QLatin1Char('\t'));
        if (fields.size() != 5)
            continue;
        CalculatorWindow& w = fields[0] == QLatin1String("RQ4860") ? main01 : main02;
        for (int i = 0; i < 4; ++i)
            w.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1))->setText(fields[i + 1]);
        const qsizetype before = w.recordLines().size();
        messages.clear();
        w.calculate();
        QString out = QStringLiteral("run %1 %2\n").arg(++run).arg(fields[0]);
        for (const QString& m : messages)
            out += QStringLiteral("message ") + m + QLatin1Char('\n');
        for (const char* name : kLabels)
            out += QLatin1String(name) + QLatin1Char(' ') + w.findChild<QLabel*>(QLatin1String(name))->text()
                + QLatin1Char('\n');
        const QStringList lines = w.recordLines();
        for (qsizetype i = before; i < lines.size(); ++i)
            out += QStringLiteral("record ") + lines[i] + QLatin1Char('\n');
        std::fputs(out.toUtf8().constData(), stdout);
    }
    return 0;
}
