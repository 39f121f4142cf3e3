#include "application_icon.h"
#include "calculator_window.h"
#include "twips.h"

#include <QApplication>
#include <QCommandLineParser>

#include <memory>

int main(int argc, char** argv)
{
    using namespace ledbuck;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledbuck"));
    QApplication::setApplicationVersion(QStringLiteral(LEDBUCK_VERSION));
    QApplication::setWindowIcon(ui::ApplicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("LED buck converter design calculator"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption product(QStringLiteral("product"),
                                     QStringLiteral("Open the calculator of <product>: RQ4860 or RQ4870/RQ4871."),
                                     QStringLiteral("product"), QStringLiteral("RQ4860"));
    parser.addOption(product);
    parser.process(app);

    const ProductWindow* window = FindProductWindow(parser.value(product).toStdString());
    if (!window) {
        qCritical("unknown product: %s", qPrintable(parser.value(product)));
        return 64;
    }
    const bool second = window->windowName == "main02";
    auto calculator = std::make_unique<ui::CalculatorWindow>(second ? ui::Main02Layout() : ui::Main01Layout(),
                                                             *window, ProgramDesignVariables());
    // The compact size in which the product selection opens it.
    calculator->SetOuterHeight(2415);
    calculator->SetOuterWidth(2355);
    calculator->show();
    return app.exec();
}
