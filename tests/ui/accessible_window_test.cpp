// What a screen reader and a keyboard user get from the windows: the
// windows' roles and names, the controls' names in both languages, the
// warning as an alert announced once and reached by Tab after the
// schematic, the context menu from Shift+F10, Save records from anywhere in
// the calculator and the help dialog on F1.
#include "windows/calculator_window.h"
#include "calculator_windows.h"
#include "platform/language.h"
#include "records/record_list.h"
#include "windows/help_dialog.h"
#include "windows/product_select_window.h"
#include "windows/schematic_picture.h"
#include "windows/warning_icon.h"
#include "windows/window_accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <memory>

using namespace ledbuck;
using namespace ledbuck::ui;

Q_DECLARE_METATYPE(InterfaceLanguage)

namespace {

// How often a widget is shown: each showing is what the toolkit reports to
// assistive technology as its showing state turning on (the offscreen
// platform has no accessibility bridge to watch).
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shown += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

void UninstallTranslations()
{
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

QAccessible::Role RoleOf(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->role() : QAccessible::NoRole;
}

// Focusable controls of a window without an accessible name.
QStringList Unnamed(QWidget& window)
{
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->focusPolicy() & Qt::TabFocus && !w->isHidden() && !w->isWindow()
            && AccessibleText(w, QAccessible::Name).isEmpty())
            unnamed.append(w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className()));
    }
    return unnamed;
}

// Names of the objects below an interface that report themselves visible,
// as a screen reader walks them; of one role only, or of any.
QStringList VisibleItems(QAccessibleInterface* root, QAccessible::Role only = QAccessible::NoRole)
{
    QStringList visible;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        if (!child->state().invisible && (only == QAccessible::NoRole || child->role() == only))
            visible.append(child->text(QAccessible::Name));
        visible += VisibleItems(child, only);
    }
    return visible;
}

// Opens the focused control's context menu with Shift+F10 and gives the
// texts of the menu that opens (empty if none does), closing it again.
QStringList MenuFromShiftF10(QWidget* focus)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* a : menu->actions())
                if (!a->isSeparator())
                    texts.append(a->text());
            menu->close();
        }
    });
    QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    // A menu that did not open leaves the timer to run now.
    QCoreApplication::processEvents();
    return texts;
}

} // namespace

class AccessibleWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void cleanup() { UninstallTranslations(); }

    void namesAndRoles_data();
    void namesAndRoles();
    void productSelectionNamesItsBox_data();
    void productSelectionNamesItsBox();
    void warningIsAnAlertAnnouncedOnce_data();
    void warningIsAnAlertAnnouncedOnce();
    void warningFollowsTheSchematicInTabOrder();
    void shiftF10OpensTheFocusedControlsMenu_data();
    void shiftF10OpensTheFocusedControlsMenu();
    void saveRecordsFromAnywhere();
    void cannotActYetSaysWhyQuietly_data();
    void cannotActYetSaysWhyQuietly();
    void f1OpensHelp_data();
    void f1OpensHelp();
};

void AccessibleWindowTest::namesAndRoles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("schematic");
    QTest::addColumn<QStringList>("inputs");

    const QStringList zh = {"最高输入电压 (V)", "最高LED电压 (V)", "LED电流 (A)", "调光频率 (kHz)"};
    const QStringList en = {"Vin max (V)", "VLED max (V)", "ILED (A)", "Dim freq (kHz)"};
    QTest::newRow("Main01 Chinese") << "Main01" << InterfaceLanguage::Chinese << "电路图 RQ4860" << zh;
    QTest::newRow("main02 Chinese") << "main02" << InterfaceLanguage::Chinese << "电路图 RQ4870/RQ4871" << zh;
    QTest::newRow("Main01 English") << "Main01" << InterfaceLanguage::English << "Schematic RQ4860" << en;
    QTest::newRow("main02 English") << "main02" << InterfaceLanguage::English << "Schematic RQ4870/RQ4871" << en;
}

void AccessibleWindowTest::namesAndRoles()
{
    QFETCH(QString, window);
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, schematic);
    QFETCH(QStringList, inputs);

    InstallTranslations(*qApp, language);
    CalculatorFixture f(window);
    QWidget& w = *f.window;
    QCOMPARE(RoleOf(&w), QAccessible::Window);
    QCOMPARE(AccessibleText(&w, QAccessible::Name), w.windowTitle());
    auto* picture = w.findChild<SchematicPicture*>(QStringLiteral("Picture1"));
    QCOMPARE(AccessibleText(picture, QAccessible::Name), schematic);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(AccessibleText(f.text(i + 1), QAccessible::Name), inputs[i]);
    QCOMPARE(Unnamed(w), QStringList());
    // After a calculation with a warning too: the sign is named by it.
    SetTexts(w, {"100", "3", "1", ""});
    f.window->calculate();
    QCOMPARE(Unnamed(w), QStringList());
}

void AccessibleWindowTest::productSelectionNamesItsBox_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese") << InterfaceLanguage::Chinese << "产品";
    QTest::newRow("English") << InterfaceLanguage::English << "Product";
}

void AccessibleWindowTest::productSelectionNamesItsBox()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, name);
    InstallTranslations(*qApp, language);
    ProductSelectWindow select([](const ProductWindow&) -> CalculatorWindow& { std::abort(); });
    select.load();
    QCOMPARE(RoleOf(&select), QAccessible::Window);
    QCOMPARE(AccessibleText(&select, QAccessible::Name), select.windowTitle());
    QCOMPARE(AccessibleText(select.combo(), QAccessible::Name), name);
    QCOMPARE(AccessibleText(select.combo()->lineEdit(), QAccessible::Name), name);
    QCOMPARE(Unnamed(select), QStringList());

    // A product picked: the box keeps its name, the product is its value.
    select.show();
    QVERIFY(QTest::qWaitForWindowExposed(&select));
    select.combo()->setCurrentIndex(1);
    const QString picked = select.combo()->itemText(1);
    QCOMPARE(AccessibleText(select.combo(), QAccessible::Name), name);
    QCOMPARE(AccessibleText(select.combo(), QAccessible::Value), picked);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(select.combo());
    // The closed box's list is nowhere: no item of it to be read as shown.
    QCOMPARE(VisibleItems(box, QAccessible::ListItem), QStringList());
    select.combo()->showPopup();
    QTRY_VERIFY(select.combo()->view()->isVisible());
    QCOMPARE(box->childCount(), 2);
    QVERIFY(box->state().expanded);
    QVERIFY(VisibleItems(box, QAccessible::ListItem).contains(picked));
    select.combo()->hidePopup();
    QTRY_VERIFY(!select.combo()->view()->isVisible());
    QCOMPARE(VisibleItems(box, QAccessible::ListItem), QStringList());
    // Nor is anything of the window to be seen once it is hidden.
    select.hide();
    QCOMPARE(VisibleItems(QAccessible::queryAccessibleInterface(&select)), QStringList());
}

void AccessibleWindowTest::warningIsAnAlertAnnouncedOnce_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("starts");
    QTest::newRow("Main01 on-time too short") << "Main01" << QStringList{"100", "3", "1", ""}
                                              << "250kHz至25kHz之间没有满足最小导通时间";
    QTest::newRow("main02 off-time too short") << "main02" << QStringList{"12", "11.7", "1", ""}
                                               << "250kHz至25kHz之间没有满足最小关断时间";
}

void AccessibleWindowTest::warningIsAnAlertAnnouncedOnce()
{
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(QString, starts);

    CalculatorFixture f(window);
    auto* icon = f.window->findChild<WarningIcon*>();
    QVERIFY(icon);
    QCOMPARE(RoleOf(icon), QAccessible::AlertMessage);
    ShowCounter announced(icon);
    SetTexts(*f.window, texts);
    f.window->calculate();
    QVERIFY(icon->isVisible());
    QVERIFY2(icon->warning().startsWith(starts), qPrintable(icon->warning()));
    // Name and description read the warning once: the headline, then what
    // it leaves out, neither repeating the other.
    const QString name = AccessibleText(icon, QAccessible::Name);
    const QString description = AccessibleText(icon, QAccessible::Description);
    QVERIFY2(name.startsWith(starts) && name != icon->warning(), qPrintable(name));
    QVERIFY2(!description.isEmpty() && !name.contains(description) && !description.contains(name),
             qPrintable(description));
    QCOMPARE(name + QStringLiteral("：") + description, icon->warning());
    QCOMPARE(announced.shown, 1);
    // The same warning again, from the next calculation: announced again,
    // once.
    f.window->calculate();
    QCOMPARE(announced.shown, 2);
    // A design without a warning hides the sign and announces nothing.
    SetTexts(*f.window, {"24", "12", "0.35", ""});
    f.window->calculate();
    QVERIFY(!icon->isVisible());
    QCOMPARE(announced.shown, 2);
    // The record lines carry no warning.
    QVERIFY(!f.window->recordLines().join(QLatin1Char('\n')).contains(QStringLiteral("250kHz")));
}

void AccessibleWindowTest::warningFollowsTheSchematicInTabOrder()
{
    CalculatorFixture f("Main01");
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto* picture = f.window->findChild<SchematicPicture*>(QStringLiteral("Picture1"));
    auto* icon = f.window->findChild<WarningIcon*>();
    // Without a warning, Tab goes from the schematic back to the start.
    picture->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picture, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != icon);

    SetTexts(*f.window, {"100", "3", "1", ""});
    f.window->calculate();
    picture->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), icon);
    // A sighted keyboard user sees the warning as the focused sign's tooltip.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), icon->warning());
    // A calculation with a warning again, the sign focused: the focus stays.
    f.window->calculate();
    QCOMPARE(QApplication::focusWidget(), icon);
    QTest::keyClick(icon, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), picture);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void AccessibleWindowTest::shiftF10OpensTheFocusedControlsMenu_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("item");
    QTest::newRow("record list") << "List1" << "复制整条记录";
    QTest::newRow("schematic") << "Picture1" << "复制结果";
    QTest::newRow("input box") << "Text1" << QString(); // the text box's own menu
}

void AccessibleWindowTest::shiftF10OpensTheFocusedControlsMenu()
{
    QFETCH(QString, control);
    QFETCH(QString, item);
    CalculatorFixture f("Main01");
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    SetTexts(*f.window, Texts(examples::kTypical));
    f.window->calculate();
    auto* target = f.window->findChild<QWidget*>(control);
    target->setFocus(Qt::TabFocusReason);
    const QStringList items = MenuFromShiftF10(target);
    QVERIFY2(!items.isEmpty(), "no menu opened");
    if (!item.isEmpty())
        QVERIFY2(items.contains(item), qPrintable(items.join(u',')));
}

void AccessibleWindowTest::saveRecordsFromAnywhere()
{
    CalculatorFixture f("Main01");
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    int asked = 0;
    f.list()->setSaveDialog([&asked](QWidget*) -> std::optional<RecordFileTarget> {
        ++asked;
        return std::nullopt;
    });
    // Nothing to save yet.
    QTest::keyClick(f.text(1), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(asked, 0);
    SetTexts(*f.window, Texts(examples::kTypical));
    f.window->calculate();
    int expected = 0;
    for (QWidget* focus : {static_cast<QWidget*>(f.text(1)), static_cast<QWidget*>(f.button(1)),
                           f.window->findChild<QWidget*>(QStringLiteral("Picture1")),
                           static_cast<QWidget*>(f.list())}) {
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(asked == ++expected, qPrintable(focus->objectName()));
    }
}

void AccessibleWindowTest::cannotActYetSaysWhyQuietly_data()
{
    QTest::addColumn<QString>("what"); // "product" typed, or a key in the calculator
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");

    QTest::newRow("unknown product") << "product" << "RQ0000" << "没有名为“RQ0000”的产品";
    QTest::newRow("part of a name") << "product" << "RQ486" << "没有名为“RQ486”的产品";
    QTest::newRow("no product") << "product" << "" << "请先选择产品";
    QTest::newRow("Ctrl+R before a calculation") << "Ctrl+R" << "" << "试算完成后才能查看工作范围";
    QTest::newRow("Ctrl+Shift+R with no records") << "Ctrl+Shift+R" << "" << "没有试算记录可保存";
}

// What cannot act yet is said quietly, without a box, at the control that
// has the focus: a tooltip and the accessible description, until the next
// key. The menu entries that cannot act say why in their status tips.
void AccessibleWindowTest::cannotActYetSaysWhyQuietly()
{
    QFETCH(QString, what);
    QFETCH(QString, typed);
    QFETCH(QString, notice);

    QWidget* at = nullptr;
    std::unique_ptr<ProductSelectWindow> select;
    std::unique_ptr<CalculatorFixture> f;
    if (what == "product") {
        QVERIFY2(!FindProductWindow(typed.toStdString()), "a row names no product of the registry");
        select = std::make_unique<ProductSelectWindow>([](const ProductWindow&) -> CalculatorWindow& { std::abort(); });
        select->load();
        select->show();
        QApplication::setActiveWindow(select.get());
        QVERIFY(QTest::qWaitForWindowActive(select.get()));
        select->combo()->setEditText(typed);
        select->continueButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(select->continueButton(), Qt::Key_Return);
        QVERIFY(select->isVisible());
        QCOMPARE(select->combo()->currentText(), typed);
        at = select->combo();
    } else {
        f = std::make_unique<CalculatorFixture>("Main01");
        QApplication::setActiveWindow(f->window.get());
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
        at = f->text(1);
        at->setFocus(Qt::TabFocusReason);
        QAction* entry = what == "Ctrl+R" ? f->window->findChild<SchematicPicture*>()->operatingRangeAction()
                                          : f->list()->saveAction();
        QVERIFY(!entry->isEnabled());
        QCOMPARE(entry->statusTip(), notice);
        QTest::keyClick(at, Qt::Key_R, what == "Ctrl+R" ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f->window->operatingRangeWindow());
    }
    QCOMPARE(QuietNoticeAt(*at), notice);
    QCOMPARE(AccessibleText(at, QAccessible::Description), notice);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), notice);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QuietNoticeAt(*at), QString());
    QTRY_VERIFY(!QToolTip::isVisible());

    if (f) { // once it can act, the entry says nothing of why not
        SetTexts(*f->window, Texts(examples::kTypical));
        f->window->calculate();
        QCOMPARE(f->window->findChild<SchematicPicture*>()->operatingRangeAction()->statusTip(), QString());
        QCOMPARE(f->list()->saveAction()->statusTip(), QString());
    }
}

void AccessibleWindowTest::f1OpensHelp_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Chinese") << InterfaceLanguage::Chinese << "帮助与关于"
                             << QStringList{"名称", "版本", "许可证", "用法", "键盘", "手册页", "说明文件"};
    QTest::newRow("English") << InterfaceLanguage::English << "Help and about"
                             << QStringList{"Name", "Version", "Licence", "How to use", "Keyboard", "Manual page",
                                            "README"};
}

void AccessibleWindowTest::f1OpensHelp()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    InstallTranslations(*qApp, language);

    CalculatorFixture f("main02");
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.text(1), Qt::Key_F1);
    auto* help = f.window->findChild<HelpDialog*>();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), title);
    QCOMPARE(RoleOf(help), QAccessible::Dialog);
    QStringList shown;
    QMap<QString, QString> values;
    for (const auto& [caption, value] : help->rows()) {
        shown.append(caption);
        values.insert(caption, value);
    }
    QCOMPARE(shown, captions);
    QCOMPARE(values.value(captions[1]), QStringLiteral(LEDBUCK_VERSION));
    QVERIFY(values.value(captions[0]).startsWith(QStringLiteral("ledbuck")));
    QVERIFY(values.value(captions[2]).contains(QStringLiteral("MIT")));
#ifdef Q_OS_WIN
    // The documents beside the program, by their Windows paths.
    QVERIFY(values.value(captions[2]).contains(QStringLiteral("\\LICENSE.txt")));
    QVERIFY(values.value(captions[5]).contains(QStringLiteral("\\ledbuck-manual.txt")));
    QVERIFY(values.value(captions[6]).endsWith(QStringLiteral("\\README.txt")));
#else
    QVERIFY(values.value(captions[5]).contains(QStringLiteral("man ledbuck")));
    QVERIFY(values.value(captions[6]).endsWith(QStringLiteral("README.md")));
#endif
    // Every value is on screen, under its caption.
    for (const auto& [caption, value] : help->rows()) {
        bool found = false;
        for (const QLabel* l : help->findChildren<QLabel*>())
            found = found || l->text() == value;
        QVERIFY2(found, qPrintable(caption));
    }
    // F1 again brings the same dialog back; closing it leaves the window.
    help->close();
    QTest::keyClick(f.text(2), Qt::Key_F1);
    QCOMPARE(f.window->findChildren<HelpDialog*>().size(), 1);
    QTRY_VERIFY(help->isVisible());
    help->close();

    // The product selection has it too.
    ProductSelectWindow select([](const ProductWindow&) -> CalculatorWindow& { std::abort(); });
    select.show();
    QApplication::setActiveWindow(&select);
    QVERIFY(QTest::qWaitForWindowActive(&select));
    QTest::keyClick(select.combo(), Qt::Key_F1);
    QVERIFY(select.findChild<HelpDialog*>());
    QTRY_VERIFY(select.findChild<HelpDialog*>()->isVisible());
}

QTEST_MAIN(AccessibleWindowTest)
#include "accessible_window_test.moc"
