// Each row of the product registry gets a window of its own: made from the
// layout table its row names, with that table's title, the row's schematic
// (a resource that renders at the table's picture size), and kept for the
// row's later use.
#include "products.h"
#include "program.h"
#include "windows/calculator_window.h"
#include "windows/window_layout.h"

#include <QSvgRenderer>
#include <QTest>

#include <set>

using namespace ledbuck;
using namespace ledbuck::ui;

class ProductWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachRowHasItsOwnWindow_data();
    void eachRowHasItsOwnWindow();
    void noTwoRowsShareAWindow();
};

void ProductWindowsTest::eachRowHasItsOwnWindow_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < ProductWindows().size(); ++i)
        QTest::newRow(std::string(ProductWindows()[i].windowName).c_str()) << static_cast<int>(i);
}

void ProductWindowsTest::eachRowHasItsOwnWindow()
{
    QFETCH(int, row);
    const ProductWindow& product = ProductWindows()[static_cast<std::size_t>(row)];
    const WindowLayout* layout = LayoutFor(product);
    QVERIFY2(layout, "the row names a layout table");

    const QString schematic = QString::fromUtf8(product.schematic.data(), static_cast<qsizetype>(product.schematic.size()));
    QSvgRenderer svg(schematic);
    QVERIFY2(svg.isValid(), qPrintable(schematic));
    QCOMPARE(svg.defaultSize(), QSize(layout->pictureWidth, layout->pictureHeight));

    Program program;
    CalculatorWindow& window = program.calculator(product);
    QCOMPARE(window.objectName().toStdString(), std::string(product.windowName));
    QCOMPARE(window.windowTitle(), LayoutText(layout->title));
    QCOMPARE(&program.calculator(product), &window);
    QCOMPARE(program.existingCalculator(product.windowName), &window);
}

void ProductWindowsTest::noTwoRowsShareAWindow()
{
    Program program;
    std::set<const CalculatorWindow*> windows;
    std::set<const WindowLayout*> layouts;
    for (const ProductWindow& product : ProductWindows()) {
        windows.insert(&program.calculator(product));
        layouts.insert(LayoutFor(product));
    }
    QCOMPARE(windows.size(), ProductWindows().size());
    QCOMPARE(layouts.size(), ProductWindows().size());
    QCOMPARE(CalculatorLayouts().size(), ProductWindows().size());
}

QTEST_MAIN(ProductWindowsTest)
#include "product_windows_test.moc"
