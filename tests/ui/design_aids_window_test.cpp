/*
 * Drives a calculator window as a user would, then checks what it shows beside the results: a
 * warning icon on the schematic, tooltips on three labels and the text put on the clipboard. Each
 * check starts from texts passed to the fixture's calculate, and reads the outcome back from
 * widgets found by object name. The icon's tooltip serves as the reference text for the warning,
 * against which the accessible text and the last copied line are compared. The placement and
 * lifetime checks run once per window layout, the clipboard check on one layout only.
 */
#include "windows/calculator_window.h"
#include "windows/schematic_picture.h"

#include "calculator_windows.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <cmath>


using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

struct Window : CalculatorFixture {
    using CalculatorFixture::CalculatorFixture;

    void calculate(const QStringList& texts)
    {
        // The texts go in before the calculation runs, so each call works on a full set of inputs;
        // an empty string leaves that box blank.
        SetTexts(*window, texts);
        window->calculate();
    }

    // The search is by object name through all descendants and gives null when no label has that
    // name.
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name)); }
    QLabel* icon() const { return label("WarningIcon"); }
};

} // namespace

class DesignAidsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void warningIconCoversNothingDrawn_data();
    void warningIconCoversNothingDrawn();
    void aidsFollowTheLastCompletedDesign_data();
    void aidsFollowTheLastCompletedDesign();
    void copyResultsEndsWithTheWarning();
};

// The column name must match the one the tests fetch, and each row's value selects the window the
// fixture builds.
void BothWindows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Main01") << "Main01";
    QTest::newRow("main02") << "main02";
}

void DesignAidsWindowTest::warningIconCoversNothingDrawn_data() { BothWindows(); }

// The icon sits on the schematic right after Label4's text, sized by its
// font, over nothing but the picture's black background: no line, no
// label's text.
void DesignAidsWindowTest::warningIconCoversNothingDrawn()
{
    QFETCH(QString, window);
    Window w(window);
    w.calculate({"100", "3", "1", ""});
    QLabel* icon = w.icon();
    QVERIFY(icon);
    QVERIFY(icon->isVisible());
    const QRect place = icon->geometry();
    const QLabel* frequency = w.label("Label4");
    const QFontMetrics metrics = frequency->fontMetrics();
    // A square with a side of 1.5 font heights, rounded: a height of 15 gives 22.5, so 23 pixels.
    QCOMPARE(place.size(), QSize(1, 1) * static_cast<int>(std::lround(1.5 * metrics.height())));
    const int textEnd = frequency->x() + metrics.horizontalAdvance(frequency->text());
    QVERIFY2(place.left() > textEnd && place.left() - textEnd <= metrics.height(),
             qPrintable(QStringLiteral("%1 after %2").arg(place.left()).arg(textEnd)));

    QWidget* client = icon->parentWidget();
    QCOMPARE(client, frequency->parentWidget());
    QVERIFY(client->rect().contains(place));
    for (const QLabel* other : client->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (other != icon && other->isVisible()) {
            // The width is measured from the text, since a label's own rectangle may be wider than
            // what it draws.
            const QRect text(other->pos(), QSize(other->fontMetrics().horizontalAdvance(other->text()), other->height()));
            QVERIFY2(!text.intersects(place), qPrintable(other->objectName()));
        }

    // Grabbing the parent also renders its children, so the icon must be hidden or its own pixels
    // would fail the black check.
    icon->hide();
    const QImage beneath = client->grab(place).toImage();
    icon->show();
    for (int y = 0; y < beneath.height(); ++y)
        for (int x = 0; x < beneath.width(); ++x)
            QVERIFY2(beneath.pixelColor(x, y) == QColor(Qt::black),
                     qPrintable(QStringLiteral("drawn at %1, %2").arg(place.x() + x).arg(place.y() + y)));
}

void DesignAidsWindowTest::aidsFollowTheLastCompletedDesign_data() { BothWindows(); }

// Before any design there is nothing to tell; a run that ends with a
// message keeps what the last completed design showed.
void DesignAidsWindowTest::aidsFollowTheLastCompletedDesign()
{
    QFETCH(QString, window);
    Window w(window);
    QVERIFY(!w.icon()->isVisible());
    for (const char* name : {"Label9", "Label5", "Label13"})
        QVERIFY2(w.label(name)->toolTip().isEmpty(), name);

    w.calculate({"12", "11.7", "1", ""});
    QVERIFY(w.icon()->isVisible());
    const QString warning = w.icon()->toolTip();
    QVERIFY(warning.contains(QStringLiteral("最小关断时间")));
    // Name and description, joined by a full-width colon, must rebuild the whole tooltip.
    QCOMPARE(AccessibleText(w.icon(), QAccessible::Name) + QStringLiteral("：")
                 + AccessibleText(w.icon(), QAccessible::Description),
             warning);
    for (const char* name : {"Label9", "Label5", "Label13"}) {
        QLabel* l = w.label(name);
        QVERIFY2(!l->toolTip().isEmpty(), name);
        QCOMPARE(AccessibleText(l, QAccessible::Description), l->toolTip());
    }
    QVERIFY(w.label("Label9")->toolTip().startsWith(QStringLiteral("E96电阻: 0.249ohm")));
    QVERIFY(w.label("Label5")->toolTip().startsWith(QStringLiteral("E12电感: 3.9uH")));
    QCOMPARE(w.label("Label13")->toolTip(), QStringLiteral("调光对比度: 100:1"));

    w.calculate({"150", "3", "1", ""});
    // The count covers the whole fixture, so it also shows that the first calculation raised no
    // message.
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.icon()->isVisible());
    QCOMPARE(w.icon()->toolTip(), warning);

    // A completed design without a warning does replace the old state: the icon goes and the ratio
    // moves from 100:1 to 27.78:1.
    w.calculate({"24", "12", "0.35", "20"});
    QVERIFY(!w.icon()->isVisible());
    QCOMPARE(w.label("Label13")->toolTip(), QStringLiteral("调光对比度: 27.78:1"));
}

void DesignAidsWindowTest::copyResultsEndsWithTheWarning()
{
    Window w(QStringLiteral("Main01"));
    w.calculate({"100", "3", "1", ""});
    w.window->findChild<SchematicPicture*>()->copyResultsAction()->trigger();
    // Blank lines are dropped, so the positions below, counted back from the end, refer to lines
    // with text.
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 5);
    QCOMPARE(lines.last(), QStringLiteral("警告: ") + w.icon()->toolTip());
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("调光对比度: 100:1"));
    QVERIFY(lines.at(lines.size() - 5).startsWith(QStringLiteral("E96电阻: 0.249ohm")));
    QVERIFY(lines.at(lines.size() - 6).startsWith(QStringLiteral("输出电容: ")));
}

QTEST_MAIN(DesignAidsWindowTest)
#include "design_aids_window_test.moc"
