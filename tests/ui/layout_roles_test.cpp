// The calculator windows wire their controls by the roles in the layout
// tables: the tables' check catches a missing, doubled or misplaced role,
// and a window whose controls carry other names still works.
#include "windows/calculator_window.h"
#include "windows/picture_label.h"
#include "platform/language.h"
#include "platform/twips.h"
#include "records/record_list.h"

#include "calculator_windows.h"

#include "../fake_clock.h"
#include "../worked_examples.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// A window's table with every object name replaced by the row's number, so
// that nothing can be found by its usual name.
struct RenamedLayout {
    // Copies the layout and its rows, renames the copied rows and then points the copied layout at
    // them, so the shipped table stays as it is. Roles, positions and texts are unchanged; only
    // the names differ.
    explicit RenamedLayout(const WindowLayout& original)
        : layout(original)
        , controls(original.controls.begin(), original.controls.end())
    {
        // The reservation is essential: the rows keep c_str() pointers into these strings. If the
        // vector grew, it would move the strings, and a short one such as "row7" usually stores
        // its characters inside the object, so its pointer would be left dangling.
        names.reserve(controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i)
            controls[i].name = names.emplace_back("row" + std::to_string(i)).c_str();
        layout.objectName = "renamed";
        // Up to here the copied layout still refers to the original rows; this makes it use the
        // renamed ones.
        layout.controls = controls;
    }
    // A copy's layout and names would still point into the vectors of the object it was copied
    // from, so copying is ruled out.
    RenamedLayout(const RenamedLayout&) = delete;
    RenamedLayout& operator=(const RenamedLayout&) = delete;

    // The object name of the row with this role.
    QString nameOf(ControlRole role) const
    {
        const ControlRow* c = FindRow(controls, role);
        return c ? QString::fromUtf8(c->name) : QString();
    }

    WindowLayout layout;
    std::vector<ControlRow> controls;
    // Holds the characters that the rows' name pointers refer to, so the object has to live as
    // long as a window built from its layout.
    std::vector<std::string> names;
};

// Removes every translation the application has.
void UninstallTranslations()
{
    // findChildren returns a list of its own, so the loop may delete the translators it walks
    // over.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

// The data tables pass examples and layouts by pointer, and Qt's meta-type system has to know both
// pointer types. The macro stands outside the namespaces, so the names are written in full.
Q_DECLARE_METATYPE(const ledbuck::examples::WorkedExample*)
Q_DECLARE_METATYPE(const ledbuck::ui::WindowLayout*)

class LayoutRolesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps number formats independent of the machine's settings, since captions are compared
        // character by character.
        QLocale::setDefault(QLocale::c());
#ifdef Q_OS_WIN
        // Under wine with the test fonts (scripts/test-windows), which lack
        // Arial: its metric twin, which Linux draws the labels in, stands in.
        if (!QFontDatabase::hasFamily(QStringLiteral("Arial")))
            QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
#endif
    }
    void tablesCheckTheirRoles_data();
    void tablesCheckTheirRoles();
    void windowWiresByRoleNotName_data();
    void windowWiresByRoleNotName();
    void inputRowsKeepOneGap_data();
    void inputRowsKeepOneGap();
    void growingLabelsShowTheirText_data();
    void growingLabelsShowTheirText();
};

void LayoutRolesTest::inputRowsKeepOneGap_data()
{
    QTest::addColumn<const WindowLayout*>("layout");
    // Only the pointer goes into the row, so the layouts have to stay alive until the test has
    // run.
    for (const WindowLayout* layout : CalculatorLayouts())
        QTest::newRow(layout->objectName) << layout;
}

// Each input row reads caption, box, unit with the same room on either
// side of the box in every window: the caption right-aligned to end there,
// the unit starting there, on the box's row.
void LayoutRolesTest::inputRowsKeepOneGap()
{
    QFETCH(const WindowLayout*, layout);
    // In twips, 1440 to the inch, so 105 are 7 pixels at 96 dpi. The comparisons below stay in
    // twips and are therefore exact, with no rounding to pixels.
    constexpr int kGapTwips = 105; // the RQ4860 window's
    for (const ControlRow& box : layout->controls) {
        if (box.role.kind != Role::Input)
            continue;
        // Returns the first row that passes the test, or end() when there is none.
        const auto row = [&](auto test) {
            return std::find_if(layout->controls.begin(), layout->controls.end(), test);
        };
        // A caption has no role to find it by. It is recognised as a label directly on the window
        // whose text equals the box's accessible name, so the two texts have to be kept the same.
        const auto caption = row([&](const ControlRow& c) {
            return c.kind == ControlKind::Label && c.parent == Parent::Window && std::strcmp(c.text, box.accessibleName) == 0;
        });
        // The unit is found by role: it carries the index of its input box.
        const auto unit = row([&](const ControlRow& c) { return c.role == UnitRole(static_cast<InputBox>(box.role.index)); });
        // Both searches have to succeed before the iterators are used below; the box's name tells
        // which input row is at fault.
        QVERIFY2(caption != layout->controls.end() && unit != layout->controls.end(), box.name);
        QCOMPARE(caption->alignment, Alignment::Right);
        // The caption's right edge is left + width. A caption at 500 with a width of 1395 ends at
        // 1895, so its box has to start at 2000.
        QCOMPARE(box.left - (caption->left + caption->width), kGapTwips);
        QCOMPARE(unit->left - (box.left + box.width), kGapTwips);
        QCOMPARE(caption->top, box.top);
        QCOMPARE(unit->top, box.top);
    }
}

void LayoutRolesTest::tablesCheckTheirRoles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("row");       // the object name of the row to change; empty: none
    QTest::addColumn<int>("kind");          // its new role
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("focusKind");     // -1: the table's own first focus
    QTest::addColumn<int>("parent");        // the row's new parent; -1: unchanged
    QTest::addColumn<bool>("accepted");

    const int none = static_cast<int>(Role::None);
    const int input = static_cast<int>(Role::Input);
    const int result = static_cast<int>(Role::Result);
    const int calculate = static_cast<int>(Role::Calculate);
    const int keep = -1;
    // The unchanged tables have to be accepted; otherwise the refusals below would prove nothing.
    QTest::newRow("Main01 as shipped") << "Main01" << "" << 0 << 0 << -1 << keep << true;
    QTest::newRow("main02 as shipped") << "main02" << "" << 0 << 0 << -1 << keep << true;
    // The first focus moves to the clear button, a role the changed table still has, so the
    // refusal is due to the missing calculate button and not to a focus without a control.
    QTest::newRow("no calculate button") << "Main01" << "Command1" << none << 0 << static_cast<int>(Role::Clear)
                                         << keep << false;
    QTest::newRow("two calculate buttons") << "main02" << "Command2" << calculate << 0 << -1 << keep << false;
    // Text2 takes over index 0, so that input has two boxes and the index Text2 had is left
    // without one.
    QTest::newRow("input box twice") << "Main01" << "Text2" << input << 0 << -1 << keep << false;
    // Indexes start at 0, so 4 is the first one past the four input boxes.
    QTest::newRow("input box beyond Text4") << "main02" << "Text4" << input << 4 << -1 << keep << false;
    QTest::newRow("result label missing") << "main02" << "Label8" << none << 0 << -1 << keep << false;
    // Valid indexes run from 0 to kResultLabelCount - 1, so the count itself is the first one out
    // of range.
    QTest::newRow("result label beyond the last") << "Main01" << "Label16" << result << kResultLabelCount << -1
                                                  << keep << false;
    // This row and the next two put a role on the wrong kind of control. Having a control for a
    // role is not enough; it must be one that can play it.
    QTest::newRow("result on a text box") << "Main01" << "Text1" << result << 0 << -1 << keep << false;
    QTest::newRow("calculate on a label") << "main02" << "Label1" << calculate << 0 << -1 << keep << false;
    QTest::newRow("records on a frame") << "Main01" << "Frame1" << static_cast<int>(Role::Records) << 0 << -1
                                        << keep << false;
    QTest::newRow("first focus on no control") << "Main01" << "" << 0 << 0 << none << keep << false;
    // The role exists in the table here, but a label is no place for the keyboard focus.
    QTest::newRow("first focus on a result label") << "main02" << "" << 0 << 0 << result << keep << false;
    // Label16 gets its own index, so the new parent is what the check has to object to.
    QTest::newRow("result label on the window")
        << "Main01" << "Label16" << result << static_cast<int>(ResultLabel::Label16) << -1
        << static_cast<int>(Parent::Window) << false;
    QTest::newRow("input box on the picture") << "main02" << "Text1" << input << 0 << -1
                                              << static_cast<int>(Parent::Picture) << false;
}

void LayoutRolesTest::tablesCheckTheirRoles()
{
    QFETCH(QString, window);
    QFETCH(QString, row);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, focusKind);
    QFETCH(int, parent);
    QFETCH(bool, accepted);

    const WindowLayout& layout = LayoutOf(window);
    // The changes go into a copy, because the other rows of this test start from the same shipped
    // table.
    std::vector<ControlRow> controls(layout.controls.begin(), layout.controls.end());
    if (!row.isEmpty()) {
        // A misspelt name in the data would leave the table unchanged and test nothing, so not
        // finding the row is a failure.
        bool found = false;
        for (ControlRow& c : controls) {
            if (QString::fromUtf8(c.name) == row) {
                c.role = {static_cast<Role>(kind), index};
                if (parent >= 0)
                    c.parent = static_cast<Parent>(parent);
                found = true;
            }
        }
        QVERIFY2(found, qPrintable(row));
    }
    // A negative focusKind keeps the table's own first focus; otherwise the given role is used
    // with index 0.
    const ControlRole focus = focusKind < 0 ? layout.firstFocus : ControlRole{static_cast<Role>(focusKind), 0};
    QCOMPARE(WiresEveryRole(controls, focus), accepted);
}

void LayoutRolesTest::windowWiresByRoleNotName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<const examples::WorkedExample*>("example");
    for (const char* window : {"Main01", "main02"})
        QTest::addRow("%s %s", window, examples::kOffTimeDecides.name) << window << &examples::kOffTimeDecides;
}

void LayoutRolesTest::windowWiresByRoleNotName()
{
    QFETCH(QString, window);
    QFETCH(const examples::WorkedExample*, example);

    // Declared before the window and so destroyed after it, since the window works from rows and
    // names that this object owns.
    const RenamedLayout renamed(LayoutOf(window));
    DesignVariables record;
    SequenceClock clock = TwoSecondClock();
    QStringList messages;
    // The product is looked up by the original window name, because the renamed layout no longer
    // carries it.
    CalculatorWindow w(renamed.layout, ProductOf(window), record);
    w.setClock(clock);
    // Messages are collected instead of shown; a message box would wait for a click.
    w.setMessagePresenter([&messages](QWidget*, const QString& text) { messages.append(text); });
    w.setCloseHandler([] {});
    w.show();
    QApplication::setActiveWindow(&w);
    // focusWidget() answers for the active window, so the focus check below has to wait until this
    // one is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Goes from the role to the renamed row and from there to the child widget of that name. The
    // casts in the helpers after it give null for a widget of the wrong class.
    const auto control = [&](ControlRole role) { return w.findChild<QWidget*>(renamed.nameOf(role)); };
    const auto input = [&](int i) { return qobject_cast<QLineEdit*>(control(InputRole(static_cast<InputBox>(i)))); };
    const auto button = [&](Role r) { return qobject_cast<QPushButton*>(control(Acts(r))); };

    QCOMPARE(QApplication::focusWidget(), control(renamed.layout.firstFocus));
    for (int i = 0; i < kInputBoxCount; ++i) {
        QVERIFY(input(i));
        QTest::keyClicks(input(i), QString::fromUtf8(example->texts[static_cast<std::size_t>(i)]));
    }
    QTest::mouseClick(button(Role::Calculate), Qt::LeftButton);

    // No message means that the run accepted the inputs, so the captions compared next are
    // results.
    QVERIFY(messages.isEmpty());
    for (int i = 0; i < kResultLabelCount; ++i) {
        const auto* label = qobject_cast<QLabel*>(control(ResultRole(static_cast<ResultLabel>(i))));
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromUtf8(example->captions[static_cast<std::size_t>(i)]));
    }
    QStringList expectedRecord;
    for (const char* line : example->record)
        expectedRecord.append(QString::fromUtf8(line));
    auto* list = qobject_cast<RecordList*>(control(Acts(Role::Records)));
    QVERIFY(list);
    // Comparing whole lists checks the order and the number of lines along with their text.
    QCOMPARE(list->lines(), expectedRecord);

    QTest::mouseClick(button(Role::Clear), Qt::LeftButton);
    for (int i = 0; i < kInputBoxCount; ++i)
        QCOMPARE(input(i)->text(), QString());
    // Clear empties the inputs but must leave the record alone; the list loses its lines only
    // through the separate ClearRecords button.
    QCOMPARE(list->count(), static_cast<int>(expectedRecord.size()));
    QTest::mouseClick(button(Role::ClearRecords), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
}

void LayoutRolesTest::growingLabelsShowTheirText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("english");
    // Two windows in two languages give four rows.
    for (const char* window : {"Main01", "main02"})
        for (const bool english : {false, true})
            QTest::addRow("%s %s", window, english ? "English" : "Chinese") << window << english;
}

// A label whose row lets it grow to its text shows the whole text, centred
// on its row and standing on its row's bottom, on black with a clear pixel
// all round (nothing of the schematic under it), its text over no other
// label; in Chinese it keeps its row's rectangle.
void LayoutRolesTest::growingLabelsShowTheirText()
{
    QFETCH(QString, window);
    QFETCH(bool, english);
    constexpr int kClearMargin = 1; // pixels of black around the label
    if (english)
        QVERIFY(InstallTranslations(*qApp, InterfaceLanguage::English));
    // The guard runs on every way out, including the early return of a failed check. It is created
    // before the window, so the translations are removed after the window is gone.
    const auto uninstall = qScopeGuard([] { UninstallTranslations(); });
    const WindowLayout& layout = LayoutOf(window);
    const ProductWindow& product = ProductOf(layout);
    DesignVariables record;
    CalculatorWindow w(layout, product, record);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The schematic is drawn a second time without the labels, so the pixels that lie under them
    // can be examined.
    QSvgRenderer svg(QString::fromUtf8(product.schematic.data(), static_cast<qsizetype>(product.schematic.size())));
    QVERIFY(svg.isValid());
    QImage schematic(layout.pictureWidth, layout.pictureHeight, QImage::Format_RGB32);
    // A new QImage has undefined contents. On white, a place where the drawing leaves the
    // background bare counts as not black and fails the check below.
    schematic.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter p(&schematic);
        svg.render(&p, QRectF(0, 0, layout.pictureWidth, layout.pictureHeight));
    }

    // Counted because the loop would pass without checking anything if no row had a width to grow
    // to.
    int growing = 0;
    for (const ControlRow& c : layout.controls) {
        if (c.growsToWidth == 0)
            continue;
        ++growing;
        const auto* label = w.findChild<PictureLabel*>(QString::fromUtf8(c.name));
        QVERIFY(label);
        const QRect row = TwipsRect(c.left, c.top, c.width, c.height);
        const QRect placed = label->geometry();
        // In Chinese the label has to keep its row's rectangle exactly, and the remaining checks
        // concern only labels that may have grown.
        if (!english) {
            QCOMPARE(placed, row);
            continue;
        }
        const QFontMetrics metrics = label->fontMetrics();
        const int flags = Qt::AlignCenter | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The height offered is practically unlimited, so the result shows how high the text gets
        // at the label's width; the check below compares that with the height the label has.
        const QRect text = metrics.boundingRect(QRect(0, 0, placed.width(), QWIDGETSIZE_MAX), flags, label->text());
        QVERIFY2(text.width() <= placed.width() && text.height() <= placed.height(),
                 qPrintable(QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                                .arg(QLatin1String(c.name), label->text())
                                .arg(text.width()).arg(text.height()).arg(placed.width()).arg(placed.height())));
        // growsToWidth is the upper limit, except for a label that has kept its row's own width.
        QVERIFY2(placed.width() <= TwipsToPixels(c.growsToWidth) || placed.width() == row.width(), c.name);
        // left + right is twice the centre, which avoids halves. A row from 10 to 29 sums to 39
        // and a label from 5 to 35 to 40: half a pixel apart, which rounding can cause, so a
        // difference of 1 passes.
        QVERIFY2(std::abs((placed.left() + placed.right()) - (row.left() + row.right())) <= 1, c.name);
        // With the bottom edge held in place, a label that needs more height can gain it only
        // upwards.
        QCOMPARE(placed.bottom(), row.bottom());
        QVERIFY2(schematic.rect().contains(placed), c.name);
        // The margin is clipped to the picture, because a label at the very edge has no pixels
        // beyond it to read.
        const QRect clear = placed.adjusted(-kClearMargin, -kClearMargin, kClearMargin, kClearMargin)
                                .intersected(schematic.rect());
        // QRect's right() and bottom() are the last pixels inside the rectangle, hence the <= in
        // both loops.
        for (int y = clear.top(); y <= clear.bottom(); ++y)
            for (int x = clear.left(); x <= clear.right(); ++x)
                if (schematic.pixel(x, y) != qRgb(0, 0, 0))
                    QFAIL(qPrintable(QStringLiteral("%1 covers drawing at %2,%3").arg(QLatin1String(c.name)).arg(x).arg(y)));
        // The area of the text itself, centred in the label as it is drawn. Overlap is judged by
        // this rectangle, so the empty black border of a label may touch a neighbour, but its
        // words may not.
        const QRect drawn = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, text.size(), placed);
        // Only children of the same parent are compared, since their geometries share one
        // coordinate system.
        for (const auto* other : label->parentWidget()->findChildren<PictureLabel*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(other == label || !drawn.intersects(other->geometry()),
                     qPrintable(QStringLiteral("%1 over %2").arg(QLatin1String(c.name), other->objectName())));
    }
    QVERIFY(growing > 0);
}

QTEST_MAIN(LayoutRolesTest)
#include "layout_roles_test.moc"
