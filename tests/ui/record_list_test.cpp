// The record list as a person and a screen reader meet it (selection, copy,
// accessible items), results copied from the schematic, and records saved
// to text and CSV files, failures included.
#include "windows/calculator_window.h"

#include "event_steps.h"
#include "records/record_list.h"
#include "records/row_selection.h"
#include "windows/schematic_picture.h"
#include "platform/language.h"
#include "platform/plain_message_box.h"
#include "platform/user_modal_filter.h"

#include "calculator_windows.h"

#include "../fake_clock.h"
#include "../worked_examples.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// Folders on small file systems of this process's own, where it may mount
// them: one that is full after a few kilobytes, one that is read-only.
struct ScratchMounts {
    // An empty path means that the file system could not be mounted; the tests ask for this and
    // then skip or use another way.
    QString small;
    QString readOnly;
};
// The mounts are made before the application and the test object exist, so their paths are kept
// here for the tests to find.
ScratchMounts g_mounts;

// The tests count on this being small: the full-disk test writes about 600 records to exceed 32768
// bytes.
constexpr const char* kSmallSize = "size=32k";

// Needs a private mount namespace, which only works while the process has a
// single thread: call before the application object exists.
void MountScratchFileSystems()
{
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return;
    char small[] = "/tmp/ledbuck-small-XXXXXX";
    char readOnly[] = "/tmp/ledbuck-readonly-XXXXXX";
    if (mkdtemp(small) && mount("tmpfs", small, "tmpfs", 0, kSmallSize) == 0)
        g_mounts.small = QString::fromLocal8Bit(small);
    // Read-only once it holds an older file.
    if (mkdtemp(readOnly) && mount("tmpfs", readOnly, "tmpfs", 0, kSmallSize) == 0) {
        const std::string existing = std::string(readOnly) + "/existing.txt";
        if (FILE* file = std::fopen(existing.c_str(), "w")) {
            std::fputs("an older file\n", file);
            std::fclose(file);
        }
        if (mount("tmpfs", readOnly, "tmpfs", MS_REMOUNT | MS_RDONLY, kSmallSize) == 0)
            g_mounts.readOnly = QString::fromLocal8Bit(readOnly);
        else
            umount(readOnly);
    }
}

void UnmountScratchFileSystems()
{
    for (const QString& dir : {g_mounts.small, g_mounts.readOnly}) {
        if (dir.isEmpty())
            continue;
        const QByteArray path = dir.toLocal8Bit();
        // The file system goes first, since a folder in use as a mount point cannot be removed.
        umount(path.constData());
        rmdir(path.constData());
    }
}

// A worked example's record, dated as given.
QStringList Record(const examples::WorkedExample& example, const QString& datedLine)
{
    QStringList lines{datedLine};
    for (std::size_t i = 1; i < example.record.size(); ++i)
        lines.append(QString::fromUtf8(example.record[i]));
    return lines;
}

// Two completed runs' records, as the calculation writes them.
const QStringList kFirstRecord = Record(examples::kTypical, QStringLiteral("---2026/12/22 10:00:00---"));
const QStringList kSecondRecord = Record(examples::kOffTimeDecides, QStringLiteral("---2026/12/22 10:05:01---"));

// The calculator window, active, for two runs, with stand-ins also for the
// save dialog and the record list's error messages.
struct Fixture : CalculatorFixture {
    enum class Dialogs { StandIns, Real };
    explicit Fixture(const QString& name = QStringLiteral("Main01"), Dialogs dialogs = Dialogs::StandIns)
        : CalculatorFixture(name, TwoRunClock())
    {
        if (dialogs == Dialogs::StandIns)
            list()->setSaveDialog([this](QWidget*) { return target; });
        if (dialogs == Dialogs::StandIns)
            list()->setErrorPresenter([this](QWidget*, const QString& text) { errors.append(text); });
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    SchematicPicture* picture() const { return window->findChild<SchematicPicture*>(QStringLiteral("Picture1")); }

    // This replaces the texts in the boxes without running anything, which lets a test change
    // inputs after a result.
    void type(const QStringList& texts) const { SetTexts(*window, texts); }
    void calculate(const QStringList& texts)
    {
        type(texts);
        QTest::mouseClick(button(1), Qt::LeftButton);
    }
    // Both records.
    void twoRecords()
    {
        calculate(Texts(examples::kTypical));
        calculate(Texts(examples::kOffTimeDecides));
        // The tests that start from two records take their row numbers from these 20 lines, so the
        // starting state is checked here.
        QCOMPARE(window->recordLines(), kFirstRecord + kSecondRecord);
    }

    QStringList errors;
    std::optional<RecordFileTarget> target;
};

// Scrolls a line into view and clicks it.
void ClickRow(RecordList* list, int row, Qt::KeyboardModifiers mods = {})
{
    // A row outside the view has an empty rectangle and nothing to click. After scrolling the
    // rectangle is asked for again, because it has moved.
    if (list->visualRect(row).isEmpty())
        list->setTopIndex(row);
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualRect(row).center());
}

// Runs gestures on the list: "click:3", "shift+click:6", "ctrl+click:2",
// "drag:2-5", "scroll:0", "Down", "shift+Down", "ctrl+Down", "ctrl+Space", "ctrl+A",
// "End", "shift+Home", "shift+PageUp".
void Perform(RecordList* list, const QStringList& steps)
{
    // Key steps need the focus, also when no click comes before them.
    list->setFocus();
    for (const QString& step : steps) {
        Qt::KeyboardModifiers mods;
        QString what = step;
        // Prefixes are taken off one at a time in whatever order they come: "ctrl+shift+click:12"
        // sets Ctrl, then Shift, and leaves "click:12".
        for (;;) {
            if (what.startsWith(QLatin1String("shift+"))) {
                mods |= Qt::ShiftModifier;
                what = what.mid(6);
            } else if (what.startsWith(QLatin1String("ctrl+"))) {
                mods |= Qt::ControlModifier;
                what = what.mid(5);
            } else {
                break;
            }
        }
        if (what.startsWith(QLatin1String("scroll:"))) {
            list->setTopIndex(what.mid(7).toInt());
        } else if (what.startsWith(QLatin1String("click:"))) {
            ClickRow(list, what.mid(6).toInt(), mods);
        } else if (what.startsWith(QLatin1String("drag:"))) {
            // From "drag:2-5" this cuts "2-5" and takes the parts before and after the hyphen,
            // rows 2 and 5.
            const int from = what.mid(5).section('-', 0, 0).toInt();
            const int to = what.mid(5).section('-', 1, 1).toInt();
            // Both ends must be in view at once, so the list is scrolled to the top first and
            // drags should stay within the first page.
            list->setTopIndex(0);
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualRect(from).center());
            QTest::mouseMove(list->viewport(), list->visualRect(to).center());
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualRect(to).center());
        } else {
            static const QMap<QString, Qt::Key> keys = {
                {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},     {"Home", Qt::Key_Home},         {"End", Qt::Key_End},
                {"Space", Qt::Key_Space}, {"A", Qt::Key_A}, {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
            };
            // A step that matches nothing fails the test by name instead of being passed over.
            QVERIFY2(keys.contains(what), qPrintable(step));
            QTest::keyClick(list, keys.value(what), mods);
        }
    }
}

// The ranges are half-open, so [2,5) gives rows 2, 3 and 4. The rows come out in the order of the
// ranges.
QList<int> SelectedRows(const RecordList* list)
{
    QList<int> rows;
    for (const auto& [first, end] : list->selection().ranges())
        for (int row = first; row < end; ++row)
            rows.append(row);
    return rows;
}

// Both ends are included here, unlike in the ranges of the selection: Rows(2, 6) holds five rows.
QList<int> Rows(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return rows;
}

QString Joined(const QStringList& lines)
{
    QString text;
    // A line break follows the last line too, so a single blank line gives one line break and not
    // an empty text.
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

// Accessibility events as a screen reader's bridge would get them.
struct AccessibilityEvent {
    // The child is the index of the line the event is about, as the list's accessible interface
    // counts them.
    QAccessible::Event type;
    int child;
};
// Qt takes a plain function as the handler, which has no object to write to, so the events are
// gathered in this global list.
QList<AccessibilityEvent> g_events;

void RecordEvent(QAccessibleEvent* event)
{
    // The two values are copied because the event itself is gone once the handler returns.
    g_events.append({event->type(), event->child()});
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // The marker text makes a file that cannot be opened differ from an empty one and shows up in
    // the failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Sets or clears a file's or folder's attribute (chattr): FS_APPEND_FL
// (+a), FS_IMMUTABLE_FL (+i); false where the file system or the
// process's rights do not allow it.
bool SetAttribute(const QString& path, int attribute, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | attribute : flags & ~attribute;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

bool SetAppendOnly(const QString& folder, bool on) { return SetAttribute(folder, FS_APPEND_FL, on); }

// The visible top-level widget of type T, if there is one.
template <typename T>
T* Shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// A file name typed into the dialog, as a user does: selectFile() can be
// undone by the folder's contents arriving later.
void Choose(QFileDialog* dialog, const QString& path)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
}

// The dialog's Save, pressed from the event loop (it may run a loop of its
// own, the question's).
void Accept(QFileDialog* dialog) { QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); }

// A visible message box whose text holds part.
QMessageBox* ShownBox(const QString& part)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text().contains(part))
            return box;
    return nullptr;
}

// Keeps QSettings in a folder of the test's own, emptied for each test.
QTemporaryDir* g_settingsFolder = nullptr;

void ForgetSettings()
{
    QDir(g_settingsFolder->path()).removeRecursively();
    QDir().mkpath(g_settingsFolder->path());
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class RecordListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        // The handler is called in place of the platform's own, and just while accessibility is
        // active. The tests therefore ask isActive() before they expect events.
        QAccessible::installUpdateHandler(RecordEvent);
        QAccessible::setActive(true);
    }
    // This runs before each row, so a test sees no events left over from an earlier one.
    void init() { g_events.clear(); }

    void rowSelectionRanges_data();
    void rowSelectionRanges();
    void accessibleListMirrorsTheLines();
    void accessibleSelectionAndFocus();
    void gestures_data();
    void gestures();
    void copySelection_data();
    void copySelection();
    void copyWholeRecords_data();
    void copyWholeRecords();
    void menuEntriesFollowTheList();
    void clearedRecordsCanBeRestored_data();
    void clearedRecordsCanBeRestored();
    void looks();
    void copyWholeRecordsAmongFreeLines();
    void copyResults_data();
    void copyResults();
    void copyPicture();
    void save_data();
    void save();
    void csvReadsBack();
    void saveShowsItsProgress_data();
    void saveShowsItsProgress();
    void saveFailures_data();
    void saveFailures();
    void saveKeepsAnOldFileWhenTheDiskIsFull();
    void saveToAnAppendOnlyFolder();
    void saveOverALinkKeepsTheLinkAndThePermissions();
    void failureReasonsInEnglish_data();
    void failureReasonsInEnglish();
    void failureReasonOfTheStepThatFailed_data();
    void failureReasonOfTheStepThatFailed();
    void saveDialogRemembersFolderAndType();
    void saveDialogAsksBeforeReplacing();
    void saveDialogReadsSettingsOnlyFromARegularFile();
    void closeRequestsReachTheWindowUnderSaveDialogs_data();
    void closeRequestsReachTheWindowUnderSaveDialogs();
    void saveDialogPopupsAnswerEscape_data();
    void saveDialogPopupsAnswerEscape();
    void popupsOfAnOpenBoxTakeInput_data();
    void popupsOfAnOpenBoxTakeInput();
};

void RecordListTest::rowSelectionRanges_data()
{
    QTest::addColumn<QStringList>("operations"); // "+a-b" selects, "-a-b" deselects
    QTest::addColumn<QString>("ranges");         // [first,end) ...

    QTest::newRow("one row") << QStringList{"+3-3"} << "[3,4)";
    // The ends may come in either order: 7 to 2 is rows 2 to 7, stored as [2,8).
    QTest::newRow("reversed range") << QStringList{"+7-2"} << "[2,8)";
    // The first range ends at 3 and the second starts at 3. With no row between them they become
    // one.
    QTest::newRow("touching ranges merge") << QStringList{"+0-2", "+3-4"} << "[0,5)";
    // Before the last step the ranges are [0,2), [5,7) and [9,10). Adding rows 1 to 9 touches all
    // three and leaves [0,10).
    QTest::newRow("bridging merges three") << QStringList{"+0-1", "+5-6", "+9-9", "+1-9"} << "[0,10)";
    QTest::newRow("gap stays") << QStringList{"+0-1", "+3-4"} << "[0,2) [3,5)";
    QTest::newRow("deselect the middle") << QStringList{"+0-9", "-4-5"} << "[0,4) [6,10)";
    QTest::newRow("deselect an edge") << QStringList{"+0-9", "-0-0", "-9-9"} << "[1,9)";
    // Taking out rows 2 to 8 shortens [0,3) to [0,2), drops [4,7) whole and leaves [9,10) of
    // [8,10).
    QTest::newRow("deselect across ranges") << QStringList{"+0-2", "+4-6", "+8-9", "-2-8"} << "[0,2) [9,10)";
    QTest::newRow("deselect nothing selected") << QStringList{"+0-1", "-5-6"} << "[0,2)";
    QTest::newRow("deselect everything") << QStringList{"+2-3", "-0-9"} << "";
    QTest::newRow("reselect inside") << QStringList{"+0-9", "+3-4"} << "[0,10)";
}

void RecordListTest::rowSelectionRanges()
{
    QFETCH(QStringList, operations);
    QFETCH(QString, ranges);
    RowSelection s;
    // The first character gives the direction and the rest is split at the hyphen, so the row
    // numbers in the table cannot be negative.
    for (const QString& op : operations)
        s.set(op.mid(1).section('-', 0, 0).toInt(), op.mid(1).section('-', 1, 1).toInt(), op.front() == '+');
    QStringList shown;
    int count = 0;
    for (const auto& [first, end] : s.ranges()) {
        shown.append(QStringLiteral("[%1,%2)").arg(first).arg(end));
        count += end - first;
    }
    QCOMPARE(shown.join(' '), ranges);
    // The count has to equal the summed lengths of the ranges, which would not hold if ranges
    // overlapped.
    QCOMPARE(s.count(), count);
    // The rows tried go one beyond 0 to 9 on both sides, so an end that is off by one shows.
    for (int row = -1; row <= 10; ++row) {
        bool inside = false;
        for (const auto& [first, end] : s.ranges())
            inside = inside || (row >= first && row < end);
        QCOMPARE(s.contains(row), inside);
    }
}

void RecordListTest::accessibleListMirrorsTheLines()
{
    Fixture f;
    RecordList* list = f.list();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::List);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("试算记录"));
    QCOMPARE(a->childCount(), 0);
    QVERIFY(!a->child(0));

    f.twoRecords();
    const QStringList lines = kFirstRecord + kSecondRecord;
    QCOMPARE(a->childCount(), lines.size());
    for (int row = 0; row < lines.size(); ++row) {
        QAccessibleInterface* item = a->child(row);
        QVERIFY(item);
        // The blank line that ends a record separates; it is no item to go to.
        const bool separator = row % kFirstRecord.size() == kFirstRecord.size() - 1;
        QCOMPARE(lines[row].isEmpty(), separator);
        QCOMPARE(item->role(), separator ? QAccessible::Separator : QAccessible::ListItem);
        QCOMPARE(bool(item->state().focusable), !separator);
        QCOMPARE(item->text(QAccessible::Name), lines[row]);
        QCOMPARE(item->parent(), a);
        QCOMPARE(a->indexOfChild(item), row);
        QCOMPARE(a->child(row), item); // the same item each time it is asked for
    }
    QVERIFY(!a->child(lines.size()));
    if (QAccessible::isActive()) { // a platform bridge listens: it learns of each line
        int inserted = 0;
        for (const AccessibilityEvent& e : g_events)
            inserted += e.type == QAccessible::TableModelChanged;
        QCOMPARE(inserted, lines.size());
    }

    // Scrolled: the names stay; only the lines in view are showing, and
    // only they have a place on the screen.
    list->setTopIndex(lines.size());
    const int top = list->topIndex();
    QVERIFY(top > 0);
    for (int row = 0; row < lines.size(); ++row) {
        QAccessibleInterface* item = a->child(row);
        QCOMPARE(item->text(QAccessible::Name), lines[row]);
        const bool inView = row >= top && row < top + list->visibleRows();
        QCOMPARE(!item->state().invisible, inView);
        QCOMPARE(!item->rect().isEmpty(), inView);
        if (inView)
            QCOMPARE(a->childAt(item->rect().center().x(), item->rect().center().y()), item);
    }

    // Clear records: no items, and the old ones are gone.
    const QAccessible::Id oldId = QAccessible::uniqueId(a->child(3));
    QTest::mouseClick(f.button(3), Qt::LeftButton);
    QCOMPARE(a->childCount(), 0);
    QVERIFY(!a->child(0));
    QVERIFY(!QAccessible::accessibleInterface(oldId));
    f.calculate({"24", "12", "0.35", ""});
    QCOMPARE(a->childCount(), 10);
    QCOMPARE(a->child(1)->text(QAccessible::Name), QStringLiteral("Vin: 24V"));
}

void RecordListTest::accessibleSelectionAndFocus()
{
    Fixture f;
    f.twoRecords();
    RecordList* list = f.list();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    QVERIFY(a->state().multiSelectable);
    QAccessibleTableInterface* table = a->tableInterface();
    QVERIFY(table);

    g_events.clear();
    // The click sets the anchor at row 2 and the shift+click extends to row 4, which also becomes
    // the current line. Selection and focus are thus checked on different rows.
    Perform(list, {"click:2", "shift+click:4"});
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(bool(a->child(row)->state().selected), row >= 2 && row <= 4);
    QCOMPARE(table->selectedRows(), (QList<int>{2, 3, 4}));
    QCOMPARE(table->selectedRowCount(), 3);
    QVERIFY(a->child(4)->state().focused);
    QVERIFY(!a->child(2)->state().focused);
    QCOMPARE(a->focusChild(), a->child(4));
    QCOMPARE(a->child(4)->tableCellInterface()->rowIndex(), 4);

    // A change of current line raises focus on that item, a change of
    // selection a selection event on it; seen where a platform bridge
    // listens (the offscreen platform has none).
    const auto raised = [](QAccessible::Event type, int child) {
        for (const AccessibilityEvent& e : g_events)
            if (e.type == type && e.child == child)
                return true;
        return !QAccessible::isActive();
    };
    QVERIFY(raised(QAccessible::Focus, 2));
    QVERIFY(raised(QAccessible::Focus, 4));
    QVERIFY(raised(QAccessible::SelectionAdd, 4));
    g_events.clear();
    // Row 3 lies inside the selection, so removing it must leave rows 2 and 4 as separate pieces.
    Perform(list, {"ctrl+click:3"});
    QVERIFY(raised(QAccessible::SelectionRemove, 3));
    QVERIFY(!a->child(3)->state().selected);
    QCOMPARE(table->selectedRows(), (QList<int>{2, 4}));

    // Selecting through the interface, as a screen reader may.
    QVERIFY(table->selectRow(10));
    QVERIFY(list->isSelected(10));
    QVERIFY(table->unselectRow(2));
    QCOMPARE(SelectedRows(list), (QList<int>{4, 10}));
}

void RecordListTest::gestures_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");

    QTest::newRow("click") << QStringList{"click:3"} << QList<int>{3} << 3;
    QTest::newRow("click replaces") << QStringList{"click:3", "click:5"} << QList<int>{5} << 5;
    QTest::newRow("shift+click down") << QStringList{"click:2", "shift+click:6"} << Rows(2, 6) << 6;
    QTest::newRow("shift+click up") << QStringList{"click:6", "shift+click:2"} << Rows(2, 6) << 2;
    // The anchor stays at row 4. The first shift+click selects 4 to 8, and the second drops 5 to 8
    // and selects 1 to 4.
    QTest::newRow("shift+click again from the same anchor")
        << QStringList{"click:4", "shift+click:8", "shift+click:1"} << Rows(1, 4) << 1;
    QTest::newRow("ctrl+click adds") << QStringList{"click:1", "ctrl+click:5", "ctrl+click:12"}
                                     << QList<int>{1, 5, 12} << 12;
    QTest::newRow("ctrl+click removes") << QStringList{"click:1", "shift+click:4", "ctrl+click:2"}
                                        << QList<int>{1, 3, 4} << 2;
    // The ctrl+click moves the anchor to row 10 and keeps row 1; adding Shift selects 10 to 12
    // without giving up row 1.
    QTest::newRow("ctrl+shift+click adds a range")
        << QStringList{"click:1", "ctrl+click:10", "ctrl+shift+click:12"} << (QList<int>{1} + Rows(10, 12)) << 12;
    QTest::newRow("drag") << QStringList{"drag:2-5"} << Rows(2, 5) << 5;
    // With no current line yet, Down takes the line at the top of the view, row 2, and does not
    // move past it.
    QTest::newRow("first Down lands on the top line") << QStringList{"scroll:2", "Down"} << QList<int>{2} << 2;
    QTest::newRow("Down moves the selection") << QStringList{"click:3", "Down"} << QList<int>{4} << 4;
    QTest::newRow("shift+Down extends") << QStringList{"click:3", "shift+Down", "shift+Down"} << Rows(3, 5) << 5;
    // From the anchor 3 the range is 3 to 4, then 3 alone, then 2 to 3, so it turns over at the
    // anchor.
    QTest::newRow("shift+Up past the anchor")
        << QStringList{"click:3", "shift+Down", "shift+Up", "shift+Up"} << Rows(2, 3) << 2;
    // The current line goes to 5 while row 3 stays selected, so the two must be kept apart.
    QTest::newRow("ctrl+Down moves only the focus") << QStringList{"click:3", "ctrl+Down", "ctrl+Down"}
                                                    << QList<int>{3} << 5;
    QTest::newRow("ctrl+Space toggles") << QStringList{"click:3", "ctrl+Down", "ctrl+Down", "ctrl+Space"}
                                        << QList<int>{3, 5} << 5;
    QTest::newRow("shift+End") << QStringList{"click:15", "shift+End"} << Rows(15, 19) << 19;
    QTest::newRow("shift+Home") << QStringList{"click:2", "shift+Home"} << Rows(0, 2) << 0;
    // Selecting everything leaves the current line at row 2.
    QTest::newRow("ctrl+A") << QStringList{"click:2", "ctrl+A"} << Rows(0, 19) << 2;
    QTest::newRow("Home after ctrl+A") << QStringList{"ctrl+A", "Home"} << QList<int>{0} << 0;
}

void RecordListTest::gestures()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    Fixture f;
    f.twoRecords();
    Perform(f.list(), steps);
    QCOMPARE(SelectedRows(f.list()), selected);
    QCOMPARE(f.list()->currentRow(), current);
}

void RecordListTest::copySelection_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");

    const QStringList all = kFirstRecord + kSecondRecord;
    QTest::newRow("one line") << QStringList{"click:3"} << "ILED: 0.35A\n";
    QTest::newRow("the blank line") << QStringList{"click:9"} << "\n";
    QTest::newRow("a range") << QStringList{"click:1", "shift+click:3"} << "Vin: 24V\nVLED: 12V\nILED: 0.35A\n";
    // Row 13 is clicked first, yet row 2 comes first in the copy, because the order is the list's
    // and not that of the clicks.
    QTest::newRow("lines of two records in list order")
        << QStringList{"click:13", "ctrl+click:2"} << "VLED: 12V\nILED: 1.5A\n";
    // Rows 8 to 11 are the last two lines of the first record, the blank one included, and the
    // first two of the second.
    QTest::newRow("across a record boundary") << QStringList{"click:8", "shift+click:11"}
                                              << Joined(all.mid(8, 4));
    QTest::newRow("all") << QStringList{"ctrl+A"} << Joined(all);
}

void RecordListTest::copySelection()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    Fixture f;
    f.twoRecords();
    // A known text is put there first, so a copy that did nothing cannot pass on what an earlier
    // row left behind.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Perform(f.list(), steps);
    QTest::keySequence(f.list(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // The raw bytes are compared as well, since text() alone would not show how the characters
    // were encoded for other programs.
    QCOMPARE(QApplication::clipboard()->mimeData()->data("text/plain"), clipboard.toUtf8());
    QCOMPARE(f.list()->selectedText(), clipboard);
}

// A record runs from its dated line through its blank line. Selecting any part of it yields the
// whole: row 5 stands for rows 0 to 9.
void RecordListTest::copyWholeRecords_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("a line in the middle") << QStringList{"click:5"} << kFirstRecord;
    QTest::newRow("the dated line") << QStringList{"click:10"} << kSecondRecord;
    QTest::newRow("the blank line ending a record") << QStringList{"click:9"} << kFirstRecord;
    // Two selected lines of the same record must not copy it twice.
    QTest::newRow("two lines of one record") << QStringList{"click:12", "ctrl+click:18"} << kSecondRecord;
    QTest::newRow("lines of both records") << QStringList{"click:3", "ctrl+click:15"} << kFirstRecord + kSecondRecord;
    QTest::newRow("all") << QStringList{"ctrl+A"} << kFirstRecord + kSecondRecord;
}

void RecordListTest::copyWholeRecords()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);
    Fixture f;
    f.twoRecords();
    Perform(f.list(), steps);
    f.list()->copyRecordsAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), Joined(lines));
}

void RecordListTest::menuEntriesFollowTheList()
{
    Fixture f;
    RecordList* list = f.list();
    QStringList texts;
    for (const QAction* a : list->actions())
        texts.append(a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(texts, (QStringList{"复制", "复制整条记录", "全选", "|", "保存记录…", "恢复清除的记录"}));

    const auto enabled = [list] {
        return QList<bool>{list->copyAction()->isEnabled(), list->copyRecordsAction()->isEnabled(),
                           list->selectAllAction()->isEnabled(), list->saveAction()->isEnabled()};
    };
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false})); // empty list
    list->setRowsSelected(0, 5, true);
    list->selectAll();
    Perform(list, {"ctrl+A", "shift+Down", "End"});
    QVERIFY(list->selection().empty());
    QCOMPARE(list->currentRow(), -1);
    f.calculate({"24", "12", "0.35", ""});
    QCOMPARE(enabled(), (QList<bool>{false, false, true, true})); // nothing selected
    Perform(list, {"click:2"});
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));

    // Clear records also clears the selection.
    QTest::mouseClick(f.button(3), Qt::LeftButton);
    QVERIFY(list->selection().empty());
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(enabled(), (QList<bool>{false, false, false, false}));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keySequence(list, QKeySequence(QKeySequence::Copy));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    f.calculate({"24", "12", "0.35", ""});
    QVERIFY(list->selection().empty());
}

void RecordListTest::clearedRecordsCanBeRestored_data()
{
    QTest::addColumn<QStringList>("steps"); // after two records; key@control or a step of its own
    QTest::addColumn<QString>("lines");     // "both records", "the new record", "none"

    QTest::newRow("Ctrl+Z right after the button") << QStringList{"clear", "ctrl+z@button"} << "both records";
    QTest::newRow("Ctrl+Z in the list") << QStringList{"clear", "ctrl+z@list"} << "both records";
    QTest::newRow("the context menu's entry") << QStringList{"clear", "menu"} << "both records";
    QTest::newRow("clearing the empty list keeps the offer")
        << QStringList{"clear", "clear", "ctrl+z@button"} << "both records";
    QTest::newRow("Ctrl+Z in a text box is the box's own") << QStringList{"clear", "ctrl+z@text"} << "none";
    QTest::newRow("a new run ends the offer") << QStringList{"clear", "calculate", "ctrl+z@button"}
                                              << "the new record";
    QTest::newRow("nothing cleared, nothing restored") << QStringList{"ctrl+z@button"} << "both records";
}

// Clear records empties the list at once and the empty list says how to
// undo it; undone, the records come back whole (lines and designs), the
// newest in view. The offer ends with the next run's first line.
void RecordListTest::clearedRecordsCanBeRestored()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lines);
    Fixture f;
    f.twoRecords();
    RecordList* list = f.list();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    QStringList hints; // the empty list's words after each clearing
    for (const QString& step : steps) {
        if (step == QLatin1String("clear")) {
            QTest::mouseClick(f.button(3), Qt::LeftButton);
            QCOMPARE(list->count(), 0);
            hints.append(a->text(QAccessible::Description));
            QVERIFY(list->restoreAction()->isEnabled());
        } else if (step == QLatin1String("menu")) {
            list->restoreAction()->trigger();
        } else if (step == QLatin1String("calculate")) {
            f.calculate({"24", "12", "0.35", ""});
        } else {
            QWidget* at = step.endsWith(QLatin1String("@list"))   ? static_cast<QWidget*>(list)
                          : step.endsWith(QLatin1String("@text")) ? static_cast<QWidget*>(TextBox(*f.window, 1))
                                                                  : f.button(3);
            at->setFocus();
            QTest::keySequence(at, QKeySequence(QKeySequence::Undo));
        }
    }
    const QStringList both = kFirstRecord + kSecondRecord;
    QCOMPARE(hints, QStringList(steps.count(QStringLiteral("clear")), QStringLiteral("记录已清除。按 Ctrl+Z 恢复。")));
    if (lines == QLatin1String("both records")) {
        QCOMPARE(f.window->recordLines(), both);
        QCOMPARE(list->model()->contents().records.size(), std::size_t(2));
        QVERIFY(list->topIndex() + list->visibleRows() >= list->count()); // the newest line in view
    } else if (lines == QLatin1String("the new record")) {
        QCOMPARE(f.window->recordLines().size(), kFirstRecord.size());
        QVERIFY(f.window->recordLines().first().startsWith(QLatin1String("---")));
    } else {
        QCOMPARE(list->count(), 0);
    }
    QCOMPARE(list->restoreAction()->isEnabled(), list->count() == 0 && lines == QLatin1String("none"));
    QCOMPARE(a->text(QAccessible::Description).isEmpty(), !list->restoreAction()->isEnabled());
}

// The list as it is seen: the current line framed also after a mouse
// click (the style's own frame shows only after Tab), and a dated line
// wider than the room the scroll bar leaves narrowed to fit, not cut off.
void RecordListTest::looks()
{
    RecordList list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::blue);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    list.setPalette(palette);
    for (int i = 0; i < 3; ++i)
        list.appendRecord({{2026, 12, 22, 10, 0, i}, &Main01(), {"24", "12", "0.35", ""}, DesignOutcome::Completed});
    const QString dated = list.line(0);
    QVERIFY(dated.startsWith(QLatin1String("---2026/12/22")));
    // Wide enough for every value line, not for the dated line beside the
    // scroll bar.
    const int datedWidth = list.fontMetrics().horizontalAdvance(dated);
    list.resize(datedWidth * 9 / 10 + list.verticalScrollBar()->sizeHint().width() + 2 * list.frameWidth(),
                list.rowHeight() * 8);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.verticalScrollBar()->isVisible());
    QVERIFY(list.viewport()->width() < datedWidth);

    Perform(&list, {"click:0", "ctrl+Down"}); // line 1 current, line 0 selected
    QCOMPARE(list.currentRow(), 1);
    QVERIFY(list.hasFocus());
    const QImage image = list.viewport()->grab().toImage();
    const QColor base(Qt::white);
    const auto differs = [&](int x, int y) { return image.pixelColor(x, y) != base; };

    // The dated line's last pixels before the viewport's edge are ground
    // (margin) while text reaches close to it: the line ends inside.
    const QRect dateRow = list.visualRect(0);
    const int edge = list.viewport()->width();
    const QColor highlight(Qt::blue);
    int textNearEdge = 0;
    for (int y = dateRow.top(); y <= dateRow.bottom(); ++y) {
        QCOMPARE(image.pixelColor(edge - 1, y), highlight);
        for (int x = edge - list.fontMetrics().horizontalAdvance(QLatin1Char('-')) * 2; x < edge - 2; ++x)
            textNearEdge += image.pixelColor(x, y) != highlight;
    }
    QVERIFY(textNearEdge > 0);

    // The current line has a frame: its left and right columns are no
    // ground, top to bottom.
    const QRect current = list.visualRect(1);
    for (int y = current.top(); y <= current.bottom(); ++y) {
        QVERIFY2(differs(current.left(), y), qPrintable(QStringLiteral("left column at %1").arg(y)));
        QVERIFY2(differs(current.right(), y), qPrintable(QStringLiteral("right column at %1").arg(y)));
    }
    // The line below, not current, has none.
    const QRect below = list.visualRect(2);
    QVERIFY(!differs(below.left(), below.center().y()));
}

// Copy whole records among the history's free lines: a record runs from its
// dated line to the line before the next record's, free lines after it
// included; a free line before any record stands alone.
void RecordListTest::copyWholeRecordsAmongFreeLines()
{
    RecordList list;
    const RecordValue record{{2026, 12, 22, 10, 0, 0}, &Main01(), {"24", "12", "0.35", ""}, DesignOutcome::Completed};
    list.appendText(QStringLiteral("会话 A"));
    list.appendRecord(record);
    list.appendRecord(record);
    list.appendText(QStringLiteral("会话 B"));
    list.appendRecord(record);
    QCOMPARE(list.count(), 2 + 3 * 10);
    const QStringList lines = list.lines();
    QCOMPARE(lines.mid(1, 10), kFirstRecord);
    const auto copied = [&](int first, int last) {
        list.clearSelection();
        list.setRowsSelected(first, last, true);
        return list.selectedRecordsText();
    };
    QCOMPARE(copied(0, 0), Joined(lines.mid(0, 1)));
    QCOMPARE(copied(3, 3), Joined(lines.mid(1, 10)));
    QCOMPARE(copied(21, 21), Joined(lines.mid(11, 11))); // the second record and the heading after it
    QCOMPARE(copied(15, 25), Joined(lines.mid(11, 21)));
    QCOMPARE(copied(31, 31), Joined(lines.mid(22, 10)));
    QCOMPARE(list.model()->recordAt(0), std::nullopt);
    QCOMPARE(list.model()->recordAt(25)->index, std::size_t(2));
}

void RecordListTest::copyResults_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("product");
    QTest::newRow("Main01") << "Main01" << "RQ4860";
    QTest::newRow("main02") << "main02" << "RQ4870/RQ4871";
}

void RecordListTest::copyResults()
{
    QFETCH(QString, window);
    QFETCH(QString, product);
    Fixture f(window);
    SchematicPicture* picture = f.picture();
    QCOMPARE(picture->contextMenuPolicy(), Qt::ActionsContextMenu);
    // The two copies first; the operating range and the losses follow them,
    // then, after a separator, the design file's entries, and after
    // another the report's.
    QCOMPARE(picture->actions().mid(0, 4), (QList<QAction*>{picture->copyResultsAction(), picture->copyPictureAction(),
                                                            picture->operatingRangeAction(), picture->lossesAction()}));
    QVERIFY(picture->actions().at(4)->isSeparator());
    QCOMPARE(picture->actions().mid(5, 4),
             (QList<QAction*>{picture->openDesignAction(), picture->saveDesignAction(), picture->saveDesignAsAction(),
                              picture->recentDesignsMenu()->menuAction()}));
    QVERIFY(picture->actions().at(9)->isSeparator());
    QCOMPARE(picture->actions().mid(10),
             (QList<QAction*>{picture->exportReportAction(), picture->printReportAction()}));
    QCOMPARE(picture->copyResultsAction()->text(), QStringLiteral("复制结果"));
    QCOMPARE(picture->copyPictureAction()->text(), QStringLiteral("复制图片"));

    // Before the first completed calculation: nothing to copy, also after
    // a run that ended with a message.
    f.calculate({"150", "12", "1", ""});
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(!picture->copyResultsAction()->isEnabled());
    QVERIFY(!picture->copyPictureAction()->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    picture->setFocus();
    QTest::keySequence(picture, QKeySequence(QKeySequence::Copy));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

    f.calculate({"24", "12", "0.35", ""});
    // The product, the inputs as typed, each result the product has by its
    // name, in the order of the signal path, then the aids.
    const QString mosfet = window == QLatin1String("Main01") ? QStringLiteral("MOSFET耐压: 40V\n") : QString();
    const QString expected = product + QStringLiteral("\n"
                                                      "最高输入电压: 24V\n"
                                                      "最高LED电压: 12V\n"
                                                      "LED电流: 0.35A\n"
                                                      "调光频率:\n"
                                                      "二极管耐压: 40V\n"
                                                      "二极管耐流: 3A\n"
                                                      "工作频率: 230kHz\n"
                                                      "电感值: 132uH\n"
                                                      "电感耐流: 0.525A\n"
                                                      "电感峰值电流: 0.4375A\n"
                                                      "开关导通时间: 2.082us\n"
                                                      "开关关断时间: 1.918us\n"
                                                      "开关占空比: 52.04%\n")
        + mosfet
        + QStringLiteral("检流电阻: 0.714ohm\n"
                         "检流电阻功率: 0.046W\n"
                         "实际调光频率: 0kHz\n"
                         "最小调光占空比: 1%\n"
                         "输出电容: 47uF\n"
                         "E96电阻: 0.715ohm，LED电流 0.3497A (误差 -0.0999%)，"
                         "功率 0.04549W，选用 1/10W\n"
                         "E24电阻: 0.68ohm，LED电流 0.3676A (误差 +5.042%)，"
                         "功率 0.04783W，选用 1/10W\n"
                         "E12电感: 150uH，纹波 0.1535A (LED电流的 43.85%)，"
                         "峰值电流 0.4267A，耐流 0.5121A\n"
                         "调光对比度: 100:1\n");
    QVERIFY(picture->copyResultsAction()->isEnabled());
    picture->setFocus();
    QTest::keySequence(picture, QKeySequence(QKeySequence::Copy));
    QCOMPARE(QApplication::clipboard()->text(), expected);

    // Inputs typed afterwards are not what the results were worked out from.
    f.type({"1e2", "3", "1", "0.2"});
    picture->copyResultsAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QTest::mouseClick(f.button(1), Qt::LeftButton);
    QVERIFY(QApplication::clipboard()->text() == expected); // copying waits for the user
    picture->copyResultsAction()->trigger();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("最高输入电压: 1e2V\n")));
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("调光频率: 0.2kHz\n二极管耐压: 100V\n")));
    // Every name once: the typed dimming frequency and the one used apart.
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\n实际调光频率: 0.2kHz\n")));
}

void RecordListTest::copyPicture()
{
    Fixture f;
    f.calculate({"24", "12", "0.35", ""});
    SchematicPicture* picture = f.picture();
    QVERIFY(picture->copyPictureAction()->isEnabled());
    picture->copyPictureAction()->trigger();
    const QImage image = QApplication::clipboard()->image();
    // The image is in device pixels, so sizes and points given in widget coordinates are scaled by
    // this ratio. At a ratio of 2 the point (4, 4) is read at (8, 8).
    const qreal ratio = picture->devicePixelRatioF();
    QCOMPARE(image.size(), picture->client()->size() * ratio);
    // The drawing's black ground, and a result label's green text on it.
    QCOMPARE(image.pixelColor(QPoint(4, 4) * ratio), QColor(Qt::black));
    const auto* label = picture->client()->findChild<QWidget*>(QStringLiteral("Label4"));
    bool green = false;
    // Text edges are blended with the ground, so one pixel above a threshold is looked for and not
    // an exact colour. The black ground alone has a green value of 0.
    for (int y = label->y(); y < label->y() + label->height(); ++y)
        for (int x = label->x(); x < label->x() + label->width(); ++x)
            green = green || image.pixelColor(QPoint(x, y) * ratio).green() > 150;
    QVERIFY(green);
}

void RecordListTest::save_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("text") << int(RecordFileType::Text) << "records.txt" << Joined(kFirstRecord + kSecondRecord).toUtf8();
    QTest::newRow("csv") << int(RecordFileType::Csv) << "records.csv"
                         << QStringLiteral(
                                "\uFEFF"
                                "产品,时间,最高输入电压 (V),最高LED电压 (V),LED电流 (A),调光频率 (kHz),二极管耐压 (V),"
                                "二极管耐流 (A),工作频率 (kHz),电感值 (uH),电感耐流 (A),电感峰值电流 (A),开关导通时间 (us),"
                                "开关关断时间 (us),开关占空比 (%),MOSFET耐压 (V),检流电阻 (ohm),检流电阻功率 (W),"
                                "实际调光频率 (kHz),最小调光占空比 (%),输出电容 (uF),"
                                "E96检流电阻 (ohm),E96电阻LED电流 (A),E96电阻电流误差 (%),E96电阻功率 (W),E96电阻额定功率 (W),"
                                "E24检流电阻 (ohm),E24电阻LED电流 (A),E24电阻电流误差 (%),E24电阻功率 (W),E24电阻额定功率 (W),"
                                "E12电感 (uH),E12电感纹波 (A),纹波占LED电流 (%),E12电感峰值电流 (A),E12电感耐流 (A),"
                                "调光对比度 (:1),警告\r\n"
                                "RQ4860,2026/12/22 10:00:00,24,12,0.35,,40,3,230,132,0.525,0.4375,2.082,1.918,52.04,40,"
                                "0.714,0.046,0,1,47,"
                                "0.715,0.3497,-0.0999,0.04549,0.1,0.68,0.3676,5.042,0.04783,0.1,"
                                "150,0.1535,43.85,0.4267,0.5121,100,\r\n"
                                "RQ4860,2026/12/22 10:05:01,48,36,1.5,0.2,60,3,181.89,58,2.25,1.875,3.753,1.2,75.77,60,"
                                "0.167,0.284,0.2,1,220,"
                                "0.165,1.515,1.01,0.287,1,0.16,1.562,4.167,0.296,1,68,0.6353,42.35,1.818,2.181,100,\r\n")
                                .toUtf8();
    // The longest names a folder takes (255 bytes on the usual Linux file
    // systems), and the shortest that a longer temporary name would not fit.
    const QByteArray text = Joined(kFirstRecord + kSecondRecord).toUtf8();
    QTest::newRow("name of 249 bytes") << int(RecordFileType::Text) << QString(245, QLatin1Char('r')) + ".txt" << text;
    QTest::newRow("name of 255 bytes") << int(RecordFileType::Text) << QString(251, QLatin1Char('r')) + ".txt" << text;
    QTest::newRow("Chinese name of 255 bytes")
        << int(RecordFileType::Text) << QString(82, QChar(0x8BB0)) + "rrrrr.txt" << text; // 记: 3 bytes
}

void RecordListTest::save()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    Fixture f;
    f.twoRecords();
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(QFile::encodeName(name).size() <= 255);
    f.target = RecordFileTarget{path, RecordFileType(type)};
    Perform(f.list(), {"click:3"}); // what is selected does not matter
    QTest::keySequence(f.list(), QKeySequence(kSaveRecordsKey));
    QCOMPARE(f.errors, QStringList());
    QCOMPARE(FileBytes(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    // Saved again over the old file, after one more run.
    f.calculate({"24", "12", "0.35", ""});
    f.list()->saveAction()->trigger();
    QCOMPARE(f.errors, QStringList());
    QVERIFY(FileBytes(path).startsWith(bytes));
    QVERIFY(FileBytes(path).size() > bytes.size());
    QCOMPARE(f.window->recordLines().size(), 30);
}

// The CSV as a spreadsheet reads it: Python's csv module gives one row per
// record of each product, every row as long as the headings, the values
// where the headings put them.
void RecordListTest::csvReadsBack()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    // The rows as Python's csv module reads them, the byte-order mark taken
    // off as a reader of UTF-8 with one does.
    const auto readCsv = [&python](const QString& file) {
        QProcess reader;
        reader.start(python, {QStringLiteral("-c"),
                              QStringLiteral("import csv, json, sys\n"
                                             "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', "
                                             "encoding='utf-8-sig')))))"),
                              file});
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
            return QJsonArray();
        return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.csv"));
    for (const char* window : {"Main01", "main02"}) {
        Fixture f(QString::fromLatin1(window));
        f.calculate({"24", "12", "0.35", ""});
        f.calculate({"100", "3", "1", "20"}); // with a warning
        f.target = RecordFileTarget{path, RecordFileType::Csv};
        f.list()->saveAction()->trigger();
        QCOMPARE(f.errors, QStringList());
        QVERIFY(FileBytes(path).startsWith("\xEF\xBB\xBF"));

        const QJsonArray rows = readCsv(path);
        QCOMPARE(rows.size(), 3);
        const QJsonArray head = rows[0].toArray();
        QCOMPARE(head.size(), 38);
        QCOMPARE(head[0].toString(), QStringLiteral("产品"));
        const auto cell = [&](int row, const char* heading) {
            for (int i = 0; i < head.size(); ++i)
                if (head[i].toString() == QString::fromUtf8(heading))
                    return rows[row].toArray()[i].toString();
            return QStringLiteral("<no such column>");
        };
        for (int row = 1; row < 3; ++row)
            QCOMPARE(rows[row].toArray().size(), head.size());
        const bool mosfet = QLatin1String(window) == QLatin1String("Main01");
        QCOMPARE(cell(1, "产品"), mosfet ? QStringLiteral("RQ4860") : QStringLiteral("RQ4870/RQ4871"));
        QCOMPARE(cell(1, "MOSFET耐压 (V)"), mosfet ? QStringLiteral("40") : QString());
        QCOMPARE(cell(1, "检流电阻 (ohm)"), QStringLiteral("0.714"));
        QCOMPARE(cell(2, "调光频率 (kHz)"), QStringLiteral("20"));
        QCOMPARE(cell(2, "最小调光占空比 (%)"), QStringLiteral("3.6"));
        QCOMPARE(cell(1, "E96检流电阻 (ohm)"), QStringLiteral("0.715"));
        QCOMPARE(cell(1, "E24电阻额定功率 (W)"), QStringLiteral("0.1"));
        QCOMPARE(cell(1, "调光对比度 (:1)"), QStringLiteral("100"));
        QCOMPARE(cell(1, "警告"), QString());
        const QString warning = QStringLiteral("250kHz至25kHz之间没有满足最小导通时间1.5us的频率");
        QVERIFY(cell(2, "警告").startsWith(warning));

        // The same through LibreOffice, where it is installed: opened as
        // comma-separated UTF-8 and saved as such again, the headings and
        // the Chinese warning come through.
        if (office.isEmpty())
            continue;
        const QString out = dir.filePath(QStringLiteral("office"));
        QProcess convert;
        convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                               QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                               QStringLiteral("--infilter=CSV:44,34,76,1"),
                               QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                               QStringLiteral("--outdir"), out, path});
        QVERIFY(convert.waitForFinished(120000));
        const QJsonArray officeRows = readCsv(QDir(out).filePath(QStringLiteral("records.csv")));
        QCOMPARE(officeRows.size(), 3);
        QCOMPARE(officeRows[0].toArray(), head);
        const int warningColumn = static_cast<int>(head.size()) - 1;
        QVERIFY(officeRows[2].toArray()[warningColumn].toString().startsWith(warning));
    }
    if (office.isEmpty())
        qInfo("LibreOffice is not installed: its part is skipped, the CSV read back by Python's csv module only");
}

// A save past its delay (here none) shows a progress dialog, modal to the
// user, that ends when the file is written, or, cancelled, leaves the old
// file as it was and no other.
void RecordListTest::saveShowsItsProgress_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("type");
    QTest::newRow("text, finished") << false << int(RecordFileType::Text);
    QTest::newRow("CSV, finished") << false << int(RecordFileType::Csv);
    QTest::newRow("text, cancelled") << true << int(RecordFileType::Text);
    QTest::newRow("CSV, cancelled") << true << int(RecordFileType::Csv);
}

void RecordListTest::saveShowsItsProgress()
{
    QFETCH(bool, cancel);
    QFETCH(int, type);
    Fixture f;
    f.twoRecords();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    f.target = RecordFileTarget{path, RecordFileType(type)};
    f.list()->setSaveProgressDelay(std::chrono::milliseconds(0));

    // The dialog as it shows, and whether the windows underneath know a box
    // is open; Cancel pressed from the dialog's own loop.
    struct Watch : QObject {
        bool cancel = false;
        int shown = 0;
        bool boxOpen = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* dialog = qobject_cast<QProgressDialog*>(watched); dialog && event->type() == QEvent::Show) {
                ++shown;
                boxOpen = UserModalBoxOpen();
                if (cancel)
                    QMetaObject::invokeMethod(
                        dialog,
                        [dialog] {
                            if (auto* button = dialog->findChild<QPushButton*>())
                                button->click();
                        },
                        Qt::QueuedConnection);
            }
            return false;
        }
    } watch;
    watch.cancel = cancel;
    qApp->installEventFilter(&watch);
    f.list()->saveAction()->trigger();
    qApp->removeEventFilter(&watch);

    QCOMPARE(watch.shown, 1);
    QVERIFY(watch.boxOpen);
    QCOMPARE(f.errors, QStringList());
    QCOMPARE(FileBytes(path), cancel ? QByteArray("old") : RecordFileContents(*f.list(), RecordFileType(type)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("records")});
    QVERIFY(!Shown<QProgressDialog>());
}

void RecordListTest::saveFailures_data()
{
    // %ro: a read-only folder, %tmp: a fresh folder, %dir: a folder made there
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    QTest::newRow("read-only folder") << "%ro/records.txt" << "";
    QTest::newRow("read-only file system") << "%rofs/records.txt" << "只读文件系统";
    QTest::newRow("an older file on a read-only file system") << "%rofs/existing.txt" << "只读文件系统";
    QTest::newRow("a file the user may not write") << "%tmp/%locked" << "没有权限";
    QTest::newRow("an immutable file") << "%tmp/%immutable"
                                       << QStringLiteral("没有权限（%1）").arg(QString::fromLocal8Bit(strerror(EPERM)));
    QTest::newRow("a folder as the path") << "%tmp/%dir" << "这是一个文件夹";
    QTest::newRow("missing folder") << "%tmp/no such folder/records.txt" << "文件夹不存在";
    QTest::newRow("name too long") << "%tmp/" + QString(300, QLatin1Char('x')) + ".txt" << "";
    QTest::newRow("device /dev/full") << "/dev/full" << "这不是普通文件";
}

void RecordListTest::saveFailures()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    QString readOnly = g_mounts.readOnly;
    if (path.contains(QLatin1String("%ro")) && readOnly.isEmpty()) {
        if (geteuid() == 0)
            QSKIP("no read-only file system could be mounted, and permissions do not bind root");
        readOnly = tmp.filePath(QStringLiteral("locked"));
        QDir().mkdir(readOnly);
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    if (path.contains(QLatin1String("%rofs"))) {
        if (g_mounts.readOnly.isEmpty())
            QSKIP("no read-only file system could be mounted");
        path.replace(QLatin1String("%rofs"), g_mounts.readOnly);
    }
    if (path.endsWith(QLatin1String("/%locked"))) {
        if (geteuid() == 0)
            QSKIP("permissions do not bind root");
        path.replace(QLatin1String("%locked"), QStringLiteral("records.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
    }
    QString immutable;
    const auto mutableAgain = qScopeGuard([&immutable] {
        if (!immutable.isEmpty())
            SetAttribute(immutable, FS_IMMUTABLE_FL, false);
    });
    if (path.endsWith(QLatin1String("/%immutable"))) {
        path.replace(QLatin1String("%immutable"), QStringLiteral("records.txt")).replace(QLatin1String("%tmp"), tmp.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (!SetAttribute(path, FS_IMMUTABLE_FL, true))
            QSKIP("no immutable file here (needs root and a file system that has the attribute)");
        immutable = path;
    }
    path.replace(QLatin1String("%ro"), readOnly).replace(QLatin1String("%tmp"), tmp.path());
    // The folder that must stay unchanged is the temporary one, never a
    // shared parent such as /tmp that other programs write into.
    if (path.endsWith(QLatin1String("/%dir"))) {
        path.replace(QLatin1String("%dir"), QStringLiteral("records.txt"));
        QVERIFY(QDir().mkdir(path));
    }
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    Fixture f;
    f.twoRecords();
    Perform(f.list(), {"click:3", "shift+click:5"});
    f.target = RecordFileTarget{path, RecordFileType::Text};
    f.list()->saveAction()->trigger();

    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors[0].contains(QDir::toNativeSeparators(path)), qPrintable(f.errors[0]));
    const QString shownReason = f.errors[0].section(QLatin1Char('\n'), 1);
    QVERIFY2(!shownReason.trimmed().isEmpty(), qPrintable(f.errors[0]));
    if (!reason.isEmpty())
        QCOMPARE(shownReason, reason);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    QCOMPARE(f.window->recordLines(), kFirstRecord + kSecondRecord);
    QCOMPARE(SelectedRows(f.list()), Rows(3, 5));
    if (path == QLatin1String("/dev/full"))
        QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
}

void RecordListTest::saveKeepsAnOldFileWhenTheDiskIsFull()
{
    if (g_mounts.small.isEmpty())
        QSKIP("no small file system could be mounted");
    const QString path = g_mounts.small + QStringLiteral("/records.txt");
    const QByteArray old = "an older file\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    Fixture f;
    f.twoRecords();
    // More than the file system holds.
    for (int i = 0; i < 600; ++i)
        f.calculate({"24", "12", "0.35", ""});
    f.target = RecordFileTarget{path, RecordFileType::Text};
    f.list()->saveAction()->trigger();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors[0].contains(path), qPrintable(f.errors[0]));
    QVERIFY2(f.errors[0].endsWith(QStringLiteral("\n磁盘空间不足")), qPrintable(f.errors[0]));
    QCOMPARE(FileBytes(path), old);
    QCOMPARE(QDir(g_mounts.small).entryList(QDir::Files | QDir::Hidden), QStringList{"records.txt"});
    QCOMPARE(f.window->recordLines().size(), 6020);
}

// In an append-only folder (chattr +a) the new file can be written but not
// put in the old one's place, nor removed again: the old file stays, and
// the message names the temporary file, which holds the records.
void RecordListTest::saveToAnAppendOnlyFolder()
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("append-only"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/records.txt");
    const QByteArray old = "an older file\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    if (!SetAppendOnly(folder, true))
        QSKIP("no append-only folder here (needs root and a file system that has the attribute)");
    const auto unlock = qScopeGuard([&] {
        SetAppendOnly(folder, false);
        QDir(folder).removeRecursively();
    });

    Fixture f;
    f.twoRecords();
    f.target = RecordFileTarget{path, RecordFileType::Text};
    f.list()->saveAction()->trigger();

    QCOMPARE(FileBytes(path), old);
    QCOMPARE(f.errors.size(), 1);
    const QStringList lines = f.errors[0].split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].contains(path), qPrintable(f.errors[0]));
    const QString refused = QStringLiteral("没有权限（%1）").arg(QString::fromLocal8Bit(strerror(EPERM)));
    QCOMPARE(lines[1], refused);
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.size(), 2);
    const QString temporary = folder + QLatin1Char('/') + (left[0] == QLatin1String("records.txt") ? left[1] : left[0]);
    QCOMPARE(lines[2], QStringLiteral("临时文件“%1”无法删除（%2），其中有这些记录。").arg(temporary, refused));
    QCOMPARE(FileBytes(temporary), Joined(kFirstRecord + kSecondRecord).toUtf8());
}

// Saving over a link replaces the file it points to, in that file's
// folder; the link stays, and so do the old file's permissions.
void RecordListTest::saveOverALinkKeepsTheLinkAndThePermissions()
{
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("elsewhere")));
    const QString file = tmp.filePath(QStringLiteral("elsewhere/records.txt"));
    const QString link = tmp.filePath(QStringLiteral("link.txt"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file\n");
    }
    const QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(file, permissions));
    QVERIFY(QFile::link(file, link));

    Fixture f;
    f.twoRecords();
    f.target = RecordFileTarget{link, RecordFileType::Text};
    f.list()->saveAction()->trigger();
    QCOMPARE(f.errors, QStringList());
    QCOMPARE(QFileInfo(link).symLinkTarget(), file);
    QCOMPARE(FileBytes(file), Joined(kFirstRecord + kSecondRecord).toUtf8());
    QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
    QCOMPARE(QDir(tmp.filePath(QStringLiteral("elsewhere"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"records.txt"});
}

void RecordListTest::failureReasonsInEnglish_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "%tmp/no such folder/records.txt" << "The folder does not exist";
    QTest::newRow("read-only file system") << "%rofs/records.txt" << "Read-only file system";
    QTest::newRow("an older file on a read-only file system") << "%rofs/existing.txt" << "Read-only file system";
    QTest::newRow("a folder") << "%tmp" << "This is a folder";
}

// The reasons the program names are in the interface's language.
void RecordListTest::failureReasonsInEnglish()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    if (path.contains(QLatin1String("%rofs")) && g_mounts.readOnly.isEmpty())
        QSKIP("no read-only file system could be mounted");
    QTemporaryDir tmp;
    path.replace(QLatin1String("%rofs"), g_mounts.readOnly).replace(QLatin1String("%tmp"), tmp.path());
    QVERIFY(InstallTranslations(*qApp, InterfaceLanguage::English));
    const auto chinese = qScopeGuard([] {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    });
    QCOMPARE(WriteRecordFile(path, "records\n"), reason);
}

void RecordListTest::failureReasonOfTheStepThatFailed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    // /proc refuses every new file with "no such file", its folders there.
    QTest::newRow("a file of /proc") << "/proc/version" << ENOENT;
    QTest::newRow("a new file in /proc") << "/proc/records.txt" << ENOENT;
}

// The reason is that of the error the failing step had, in the system's
// words where the program has none of its own.
void RecordListTest::failureReasonOfTheStepThatFailed()
{
    QFETCH(QString, path);
    QFETCH(int, error);
    if (!QFileInfo(QStringLiteral("/proc/version")).isFile())
        QSKIP("no /proc here");
    const QByteArray before = FileBytes(path);
    QCOMPARE(WriteRecordFile(path, "records\n"), QString::fromLocal8Bit(strerror(error)));
    QCOMPARE(FileBytes(path), before);
}

void RecordListTest::saveDialogRemembersFolderAndType()
{
    ForgetSettings();
    QTemporaryDir tmp;
    Fixture f(QStringLiteral("Main01"), Fixture::Dialogs::Real);
    f.twoRecords();
    const QString home = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString firstFolder = QDir(home).exists() ? home : QDir::homePath();

    // First: the documents folder and the text type; the name typed with
    // .csv chooses CSV.
    QString folderShown, filterShown, nameShown;
    const auto look = [&](QFileDialog* d) {
        folderShown = d->directory().absolutePath();
        filterShown = d->selectedNameFilter();
        nameShown = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    };
    {
        Steps steps([&] {
            QFileDialog* d = Shown<QFileDialog>();
            if (!d)
                return false;
            look(d);
            Choose(d, tmp.filePath(QStringLiteral("first.csv")));
            Accept(d);
            return true;
        });
        f.list()->saveAction()->trigger();
        QVERIFY(steps.finished());
    }
    QCOMPARE(folderShown, QDir(firstFolder).absolutePath());
    QCOMPARE(filterShown, QStringLiteral("文本文件 (*.txt)"));
    QCOMPARE(nameShown, QStringLiteral("试算记录.txt"));
    QVERIFY(FileBytes(tmp.filePath(QStringLiteral("first.csv"))).startsWith("\xEF\xBB\xBF" "产品,时间,"));

    // Then, also in a new settings object as a later run has it: that
    // folder and CSV.
    {
        Steps steps([&] {
            QFileDialog* d = Shown<QFileDialog>();
            if (!d)
                return false;
            look(d);
            d->reject();
            return true;
        });
        f.list()->saveAction()->trigger();
        QVERIFY(steps.finished());
    }
    QCOMPARE(folderShown, QDir(tmp.path()).absolutePath());
    QCOMPARE(filterShown, QStringLiteral("CSV 文件 (*.csv)"));
    QCOMPARE(nameShown, QStringLiteral("试算记录.csv"));

    // A remembered folder that has gone is not offered.
    tmp.remove();
    {
        Steps steps([&] {
            QFileDialog* d = Shown<QFileDialog>();
            if (!d)
                return false;
            look(d);
            d->reject();
            return true;
        });
        f.list()->saveAction()->trigger();
        QVERIFY(steps.finished());
    }
    QCOMPARE(folderShown, QDir(firstFolder).absolutePath());
    QCOMPARE(filterShown, QStringLiteral("CSV 文件 (*.csv)"));
}

// A FIFO or a folder where the settings file belongs is never opened (a
// FIFO would hold the program up): the dialog opens with the defaults,
// says so the first time, and leaves the odd file as it is.
void RecordListTest::saveDialogReadsSettingsOnlyFromARegularFile()
{
    ForgetSettings();
    const QString settingsFile = g_settingsFolder->filePath(QStringLiteral("ledbuck/ledbuck.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    QVERIFY(mkfifo(QFile::encodeName(settingsFile).constData(), 0600) == 0);
    // Lets a reader of the FIFO go on, and counts it.
    std::atomic<bool> stop = false;
    std::atomic<int> readers = 0;
    std::thread writer([&] {
        while (!stop) {
            const int fd = ::open(QFile::encodeName(settingsFile).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++readers;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto stopWriter = qScopeGuard([&] {
        stop = true;
        writer.join();
    });
    QTemporaryDir tmp;
    Fixture f(QStringLiteral("Main01"), Fixture::Dialogs::Real);
    f.twoRecords();
    const QString home = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString defaultFolder = QDir(QDir(home).exists() ? home : QDir::homePath()).absolutePath();

    // What each dialog showed: its folder, its type, the notice if any.
    QStringList seen;
    const auto open = [&](const QString& choose) {
        Steps steps([&] {
            QFileDialog* d = Shown<QFileDialog>();
            if (!d)
                return false;
            const auto* notice = d->findChild<QLabel*>(QStringLiteral("settingsNotice"));
            seen.append(d->directory().absolutePath() + QStringLiteral(" | ") + d->selectedNameFilter() +
                        QStringLiteral(" | ") + (notice && notice->isVisible() ? notice->text() : QString()));
            if (choose.isEmpty()) {
                d->reject();
            } else {
                Choose(d, choose);
                Accept(d);
            }
            return true;
        });
        f.list()->saveAction()->trigger();
        return steps.finished();
    };
    QVERIFY(open(tmp.filePath(QStringLiteral("records.csv"))));
    QVERIFY(open(QString()));
    QVERIFY(QFile::remove(settingsFile));
    QVERIFY(QDir().mkdir(settingsFile));
    QVERIFY(open(QString()));

    QCOMPARE(int(readers), 0);
    const QString defaults = defaultFolder + QStringLiteral(" | 文本文件 (*.txt) | ");
    QCOMPARE(seen, (QStringList{defaults + QStringLiteral("设置文件“%1”不是普通文件，没有读取：对话框使用默认的文件夹和类型，"
                                                          "也不记住这次的选择。")
                                               .arg(settingsFile),
                                defaults, defaults}));
    QVERIFY(QFileInfo(settingsFile).isDir());
    QVERIFY(FileBytes(tmp.filePath(QStringLiteral("records.csv"))).startsWith("\xEF\xBB\xBF" "产品,时间,"));
}

// The question before a file is replaced: No goes back to the dialog, the
// old file untouched; Yes saves.
void RecordListTest::saveDialogAsksBeforeReplacing()
{
    ForgetSettings();
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("old.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an older file\n");
    }
    Fixture f(QStringLiteral("Main01"), Fixture::Dialogs::Real);
    f.twoRecords();
    QStringList seen;
    bool defaultIsNo = true;
    int stage = 0;
    Steps steps([&] {
        QFileDialog* d = Shown<QFileDialog>();
        QMessageBox* question = ShownBox(QStringLiteral("“old.txt”已存在。"));
        switch (stage) {
        case 0: // the dialog: choose the old file (accept runs the question's loop)
            if (!d)
                return false;
            ++stage;
            Choose(d, path);
            Accept(d);
            return false;
        case 1: // No
        case 3: // Yes
            if (!question)
                return false;
            seen.append(question->text());
            defaultIsNo = defaultIsNo && question->defaultButton() == question->button(QMessageBox::No);
            question->button(stage == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
            ++stage;
            return stage == 4;
        case 2: // back in the dialog, the file unchanged: choose it again
            if (!d || question)
                return false;
            seen.append(QString::fromUtf8(FileBytes(path)));
            ++stage;
            Accept(d);
            return false;
        }
        return true;
    });
    f.list()->saveAction()->trigger();
    QVERIFY(steps.finished());
    QCOMPARE(seen, (QStringList{"“old.txt”已存在。\n要替换它吗？", "an older file\n", "“old.txt”已存在。\n要替换它吗？"}));
    QVERIFY(defaultIsNo);
    QCOMPARE(FileBytes(path), Joined(kFirstRecord + kSecondRecord).toUtf8());
}

void RecordListTest::closeRequestsReachTheWindowUnderSaveDialogs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("save dialog") << "save";
    QTest::newRow("replace question") << "question";
    QTest::newRow("save failure") << "failure";
}

// Whatever save dialog is open, it is modal to the user only: a close
// request to the calculator window gets through to it, where the program
// ends. Nothing is saved that had not been saved.
void RecordListTest::closeRequestsReachTheWindowUnderSaveDialogs()
{
    QFETCH(QString, dialog);
    ForgetSettings();
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("old.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an older file\n");
    }
    Fixture f(QStringLiteral("Main01"), Fixture::Dialogs::Real);
    if (dialog == QLatin1String("failure"))
        f.list()->setSaveDialog([&](QWidget*) { return RecordFileTarget{tmp.filePath(QStringLiteral("no such folder/x.txt")), RecordFileType::Text}; });
    f.twoRecords();
    bool modalToQt = true;
    int closeRequests = -1;
    bool chosen = false;
    Steps steps([&] {
        QWidget* open = nullptr;
        if (dialog == QLatin1String("save")) {
            open = Shown<QFileDialog>();
        } else if (dialog == QLatin1String("question")) {
            QFileDialog* d = Shown<QFileDialog>();
            if (d && !chosen) {
                chosen = true;
                Choose(d, path);
                Accept(d);
                return false;
            }
            open = ShownBox(QStringLiteral("已存在"));
        } else {
            open = ShownBox(QStringLiteral("无法保存记录"));
        }
        if (!open)
            return false;
        modalToQt = QApplication::activeModalWidget() != nullptr;
        f.window->windowHandle()->close(); // as the window manager asks
        closeRequests = f.closeRequests;
        // The test's close handler does not end the program: the dialogs
        // are closed here instead.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                QTimer::singleShot(0, d, &QDialog::reject);
        return true;
    });
    f.list()->saveAction()->trigger();
    QVERIFY(steps.finished());
    QVERIFY(!modalToQt);
    QCOMPARE(closeRequests, 1);
    QCOMPARE(FileBytes(path), QByteArray("an older file\n"));
}

void RecordListTest::saveDialogPopupsAnswerEscape_data()
{
    QTest::addColumn<QString>("popup");
    QTest::newRow("file name completer") << "completer"; // a popup without a parent
    QTest::newRow("file type list") << "types";
}

// A popup the save dialog opens takes the keys as the dialog does: Esc
// closes it, a second Esc the dialog. The keys go to the dialog's window,
// as the platform hands them on; Qt gives them to the open popup.
void RecordListTest::saveDialogPopupsAnswerEscape()
{
    QFETCH(QString, popup);
    ForgetSettings();
    QTemporaryDir tmp;
    {
        QFile file(tmp.filePath(QStringLiteral("records.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QSettings(QStringLiteral("ledbuck"), QStringLiteral("ledbuck")).setValue(QStringLiteral("RecordFile/folder"), tmp.path());
    Fixture f(QStringLiteral("Main01"), Fixture::Dialogs::Real);
    f.twoRecords();

    // What the user meets after each Esc: the first closes the popup (a
    // list of the dialog's own may take the dialog with it), the next the
    // dialog.
    QStringList seen;
    const auto look = [&seen](const QFileDialog* d) {
        seen.append(QStringLiteral("popup %1").arg(QApplication::activePopupWidget() ? "open" : "closed"));
        if (!d->isVisible())
            seen.append(QStringLiteral("dialog closed"));
    };
    // The letter is typed again while no popup came: the completer offers
    // names only once the folder's contents have been read, which a busy
    // machine may take longer for than one key.
    constexpr int kRetypeAfterMs = 500;
    QElapsedTimer typed;
    Steps steps([&] {
        QFileDialog* d = Shown<QFileDialog>();
        // The dialog, in the remembered folder, its contents read.
        if (!d || d->directory().absolutePath() != QDir(tmp.path()).absolutePath())
            return false;
        if (!typed.isValid() || (!QApplication::activePopupWidget() && typed.hasExpired(kRetypeAfterMs))) {
            typed.start();
            if (popup == QLatin1String("completer")) {
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                name->setFocus();
                name->clear();
                QTest::keyClick(d->windowHandle(), 'r');
            } else {
                d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->showPopup();
            }
            return false;
        }
        if (!QApplication::activePopupWidget())
            return false; // the completer waits for the folder's contents
        const auto keepGoing = qScopeGuard([d] {
            // Keys that went nowhere leave the dialog to be ended here.
            if (QWidget* open = QApplication::activePopupWidget())
                open->hide();
            if (d->isVisible())
                d->reject();
        });
        for (int i = 0; i < 2 && d->isVisible(); ++i) {
            QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
            look(d);
        }
        return true;
    });
    f.list()->saveAction()->trigger();
    QVERIFY(steps.finished());
    QCOMPARE(seen.first(), QStringLiteral("popup closed"));
    QCOMPARE(seen.last(), QStringLiteral("dialog closed"));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"records.txt"});
}

void RecordListTest::popupsOfAnOpenBoxTakeInput_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("takesInput");
    QTest::newRow("menu without a parent") << "menu" << true;
    QTest::newRow("tooltip window without a parent") << "tooltip" << true;
    QTest::newRow("window of the box's own") << "child" << true;
    QTest::newRow("other window opened meanwhile") << "window" << false;
    QTest::newRow("popup opened before the box") << "earlier popup" << false;
}

// While a box is open, the windows it opens take input, whatever their
// parent; other windows do not, and neither does a popup from before it.
void RecordListTest::popupsOfAnOpenBoxTakeInput()
{
    QFETCH(QString, window);
    QFETCH(bool, takesInput);
    QDialog box;
    std::unique_ptr<QWidget> opened;
    if (window == QLatin1String("menu"))
        opened = std::make_unique<QMenu>();
    else if (window == QLatin1String("tooltip"))
        opened = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
    else if (window == QLatin1String("child"))
        opened = std::make_unique<QWidget>(&box, Qt::Tool);
    else if (window == QLatin1String("window"))
        opened = std::make_unique<QWidget>();
    else
        opened = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
    opened->resize(40, 40);
    if (window == QLatin1String("earlier popup"))
        opened->show();

    struct KeyCounter : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            keys += event->type() == QEvent::KeyPress;
            return false;
        }
    } counter;
    opened->installEventFilter(&counter);
    QTimer::singleShot(0, &box, [&] {
        opened->show();
        // As QApplication hands a key on to the window that takes it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(opened.get(), &press);
        opened->hide();
        box.reject();
    });
    ExecUserModal(box);
    QCOMPARE(counter.keys, takesInput ? 1 : 0);
}

int main(int argc, char** argv)
{
    MountScratchFileSystems();
    int status = 0;
    {
        QTemporaryDir settings;
        g_settingsFolder = &settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QApplication app(argc, argv);
        RecordListTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    UnmountScratchFileSystems();
    return status;
}

#include "record_list_test.moc"
