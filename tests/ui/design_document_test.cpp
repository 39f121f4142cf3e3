// Design files in the windows: opened at start and by Open, saved and
// opened again, refused with a box that names the file and why, the title's
// mark, the question before a changed design closes, the keys, the recent
// designs and a dropped file.
#include "calculator_windows.h"
#include "program.h"
#include "records/record_list.h"
#include "windows/design_document.h"
#include "windows/schematic_picture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

const QString kExample = QStringLiteral(LEDBUCK_EXAMPLE_DESIGN);

QStringList LabelTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("Label")))
            texts.append(label->objectName() + u'=' + label->text());
    return texts;
}

QStringList InputTexts(const CalculatorWindow& window)
{
    QStringList texts;
    for (const QString& t : window.inputTexts())
        texts.append(t);
    return texts;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program whose design files show their boxes and dialogs to the test.
struct ProgramFixture {
    explicit ProgramFixture(SequenceClock readings = TwoSecondClock()) : clock(std::move(readings))
    {
        DesignFiles& files = program.designFiles();
        files.setMessagePresenter([this](QWidget*, const QString& text) { messages.append(text); });
        files.setOpenDialog([this](QWidget*) {
            ++openAsked;
            return openPath;
        });
        files.setSaveDialog([this](QWidget*, const QString& name) {
            savedNames.append(name);
            return savePath;
        });
        files.setCloseQuestion([this](QWidget*, const QString& name) {
            asked.append(name);
            return answer;
        });
        for (const ProductWindow& p : ProductWindows()) {
            CalculatorWindow& w = program.calculator(p);
            w.setClock(clock);
            w.setMessagePresenter([this](QWidget*, const QString& text) { messages.append(text); });
            w.setCloseHandler([this] { ++ended; });
        }
    }
    CalculatorWindow& main01() { return program.calculator(Main01()); }

    Program program;
    SequenceClock clock;
    QStringList messages;
    int openAsked = 0;
    QString openPath;
    QStringList savedNames;
    QString savePath;
    QStringList asked;
    DesignFiles::CloseAnswer answer = DesignFiles::CloseAnswer::Cancel;
    int ended = 0;
};

} // namespace

class DesignDocumentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void startOpensTheDesignCalculated();
    void savedThenOpenedGivesTheSameWindow();
    void aFileThatIsNoDesignChangesNothing_data();
    void aFileThatIsNoDesignChangesNothing();
    void closingAChangedDesignAsks_data();
    void closingAChangedDesignAsks();
    void keysOfTheWindow_data();
    void keysOfTheWindow();
    void recentDesignsNewestFirst();
    void droppedDesignOpens();
};

void DesignDocumentTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void DesignDocumentTest::init()
{
    QString notice;
    if (const auto settings = OpenProgramSettings(notice))
        settings->clear();
}

// ledbuck FILE.ledbuck: the product's calculator with the texts, worked
// out as Calculate works them out, the file's name in the title.
void DesignDocumentTest::startOpensTheDesignCalculated()
{
    ProgramFixture f;
    f.program.StartWithDesign(kExample);
    CalculatorWindow& w = f.main01();
    QVERIFY(w.isVisible());
    QVERIFY(!f.program.hasProductSelect() || !f.program.product_select().isVisible());
    QCOMPARE(InputTexts(w), (QStringList{"48", "36", "1.5", "0.2"}));
    QCOMPARE(f.messages, QStringList());
    QCOMPARE(w.windowTitle(), "example.ledbuck[*] - " + w.layoutTitle());
    QVERIFY(!w.isWindowModified());

    CalculatorFixture typed("Main01");
    SetTexts(*typed.window, {"48", "36", "1.5", "0.2"});
    typed.window->calculate();
    QCOMPARE(LabelTexts(w), LabelTexts(*typed.window));
    QCOMPARE(w.recordLines(), typed.window->recordLines());
}

// Saved to a new file and opened in another program: the same texts and
// labels; what the window does not edit (the envelope, the notes) is kept.
void DesignDocumentTest::savedThenOpenedGivesTheSameWindow()
{
    QTemporaryDir dir;
    ProgramFixture first;
    QVERIFY(first.program.designFiles().openFile(kExample, nullptr));
    TextBox(first.main01(), 3)->setText(QStringLiteral("1.2"));
    QVERIFY(first.main01().isWindowModified());
    first.main01().calculate();
    first.savePath = dir.filePath(QStringLiteral("saved.ledbuck"));
    QVERIFY(first.program.designFiles().saveAs(first.main01()));
    QCOMPARE(first.savedNames, QStringList{"example"});
    QVERIFY(!first.main01().isWindowModified());
    QCOMPARE(first.main01().windowTitle(), "saved.ledbuck[*] - " + first.main01().layoutTitle());
    QVERIFY(FileBytes(kExample).contains("\"1.5\"")); // the example is left as it was

    const DesignRead read = ReadDesignFile(first.savePath.toStdString());
    QVERIFY2(read.document, read.error.c_str());
    QCOMPARE(read.document->texts[2], std::string("1.2"));
    QCOMPARE(read.document->envelope->dump(), std::string(R"({"vinMinV":40})"));
    QVERIFY(read.document->notes);
    QVERIFY(read.document->results);

    // Its calculation at the time of the first one's last.
    ProgramFixture second(SequenceClock({{2026, 12, 22, 10, 0, 0}}));
    QVERIFY(second.program.designFiles().openFile(first.savePath, nullptr));
    QCOMPARE(InputTexts(second.main01()), (QStringList{"48", "36", "1.2", "0.2"}));
    QCOMPARE(LabelTexts(second.main01()), LabelTexts(first.main01()));
}

void DesignDocumentTest::aFileThatIsNoDesignChangesNothing_data()
{
    QTest::addColumn<QString>("name");   // in a scratch folder; "folder" makes one
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // part of the box's text

    const QByteArray head = R"({"format": "ledbuck-design", "version": )";
    QTest::newRow("missing") << "missing.ledbuck" << QByteArray() << "";
    QTest::newRow("a folder") << "folder" << QByteArray() << "";
    QTest::newRow("not JSON") << "broken.ledbuck" << QByteArray("{\"format\": ") << "not JSON";
    QTest::newRow("another format") << "other.ledbuck" << QByteArray(R"({"format": "other"})") << "not a design";
    QTest::newRow("newer version") << "newer.ledbuck"
                                   << head + R"(2, "product": "RQ4860", "texts": ["1", "2", "3"]})" << "newer";
    QTest::newRow("unknown product") << "product.ledbuck"
                                     << head + R"(1, "product": "RQ9999", "texts": ["1", "2", "3"]})" << "RQ9999";
    QTest::newRow("texts of a wrong type") << "texts.ledbuck"
                                           << head + R"(1, "product": "RQ4860", "texts": ["1", 2, "3"]})" << "\"texts\"";
    QTest::newRow("too large") << "large.ledbuck" << QByteArray((1 << 20) + 1, ' ') << "";
}

// The box names the file and why; the design open before stays, texts,
// file, title and recent designs alike.
void DesignDocumentTest::aFileThatIsNoDesignChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (name == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(name));
    else if (!bytes.isEmpty())
        WriteFile(path, bytes);

    ProgramFixture f;
    QVERIFY(f.program.designFiles().openFile(kExample, nullptr));
    TextBox(f.main01(), 1)->setText(QStringLiteral("50"));
    const QStringList recent = f.program.designFiles().recentFiles();
    const QString title = f.main01().windowTitle();

    QVERIFY(!f.program.designFiles().openFile(path, &f.main01()));
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(f.messages[0]));
    QVERIFY2(f.messages[0].contains(reason), qPrintable(f.messages[0]));
    QVERIFY2(f.messages[0].split(u'\n').value(1).size() > 0, qPrintable(f.messages[0])); // a reason is given
    QCOMPARE(InputTexts(f.main01()), (QStringList{"50", "36", "1.5", "0.2"}));
    QCOMPARE(f.program.designFiles().filePath(f.main01()), QFileInfo(kExample).absoluteFilePath());
    QCOMPARE(f.main01().windowTitle(), title);
    QCOMPARE(f.program.designFiles().recentFiles(), recent);
    QCOMPARE(f.asked, QStringList()); // nothing replaced, nothing to ask
}

void DesignDocumentTest::closingAChangedDesignAsks_data()
{
    QTest::addColumn<bool>("fromFile"); // opened from a file, else typed and never saved
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");    // DesignFiles::CloseAnswer
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("written");  // the file holds the edit afterwards

    using A = DesignFiles::CloseAnswer;
    QTest::newRow("never saved") << false << true << int(A::Cancel) << false << true << false;
    QTest::newRow("as in its file") << true << false << int(A::Cancel) << false << true << false;
    QTest::newRow("edited back") << true << false << int(A::Cancel) << false << true << false;
    QTest::newRow("changed, Save") << true << true << int(A::Save) << true << true << true;
    QTest::newRow("changed, Discard") << true << true << int(A::Discard) << true << true << false;
    QTest::newRow("changed, Cancel") << true << true << int(A::Cancel) << true << false << false;
}

void DesignDocumentTest::closingAChangedDesignAsks()
{
    QFETCH(bool, fromFile);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, asks);
    QFETCH(bool, ends);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.ledbuck"));
    QVERIFY(QFile::copy(kExample, path));

    ProgramFixture f;
    f.answer = DesignFiles::CloseAnswer(answer);
    CalculatorWindow& w = f.main01();
    if (fromFile) {
        QVERIFY(f.program.designFiles().openFile(path, nullptr));
    } else {
        w.show();
        SetTexts(w, {"48", "36", "1.5", ""});
    }
    QTest::keyClicks(TextBox(w, 1), QStringLiteral("5"));
    if (!edited) // typed, then taken back
        QTest::keyClick(TextBox(w, 1), Qt::Key_Backspace);
    QCOMPARE(w.isWindowModified(), fromFile && edited);

    w.close();
    QCOMPARE(f.asked, asks ? QStringList{"design.ledbuck"} : QStringList());
    QCOMPARE(f.ended, ends ? 1 : 0);
    QCOMPARE(FileBytes(path).contains("\"485\""), written);
    QCOMPARE(w.isWindowModified(), fromFile && edited && !written);
    QCOMPARE(f.savedNames, QStringList()); // a design with a file is saved to it
}

void DesignDocumentTest::keysOfTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("what"); // which dialog: open, save NAME, records, none

    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << false << "open";
    QTest::newRow("Ctrl+S, never saved") << int(Qt::Key_S) << ctrl << false << "save RQ4860";
    QTest::newRow("Ctrl+S with a file") << int(Qt::Key_S) << ctrl << true << "none";
    QTest::newRow("Ctrl+Shift+S with a file") << int(Qt::Key_S) << (ctrl | shift) << true << "save example";
    QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << (ctrl | shift) << false << "records";
}

// From an input box, anywhere in the window: Ctrl+S saves the design (asks
// where the first time), Ctrl+Shift+R the records.
void DesignDocumentTest::keysOfTheWindow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fromFile);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("example.ledbuck"));
    QVERIFY(QFile::copy(kExample, path));

    ProgramFixture f;
    CalculatorWindow& w = f.main01();
    if (fromFile) {
        QVERIFY(f.program.designFiles().openFile(path, nullptr));
    } else {
        w.show();
        SetTexts(w, {"48", "36", "1.5", ""});
        w.calculate();
    }
    TextBox(w, 2)->setText(QStringLiteral("30"));
    int recordsAsked = 0;
    w.findChild<RecordList*>()->setSaveDialog([&recordsAsked](QWidget*) -> std::optional<RecordFileTarget> {
        ++recordsAsked;
        return std::nullopt;
    });
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(TextBox(w, 1), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QString happened = f.openAsked ? QStringLiteral("open")
        : !f.savedNames.isEmpty()  ? QStringLiteral("save ") + f.savedNames.join(u',')
        : recordsAsked             ? QStringLiteral("records")
                                   : QStringLiteral("none");
    QCOMPARE(happened, what);
    // Ctrl+S with a file wrote the edit without asking.
    QCOMPARE(FileBytes(path).contains("\"30\""), what == QLatin1String("none"));
    QCOMPARE(TextBox(w, 1)->text(), QStringLiteral("48"));
}

void DesignDocumentTest::recentDesignsNewestFirst()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ledbuck"));
    const QString b = dir.filePath(QStringLiteral("b.ledbuck"));
    QVERIFY(QFile::copy(kExample, a));
    QVERIFY(QFile::copy(kExample, b));
    ProgramFixture f;
    DesignFiles& files = f.program.designFiles();
    for (const QString& path : {a, b, a})
        QVERIFY(files.openFile(path, nullptr));
    QCOMPARE(files.recentFiles(), (QStringList{a, b}));

    // The menu lists them; its second entry opens b.
    QMenu* menu = f.main01().picture()->recentDesignsMenu();
    Q_EMIT menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("&2 b.ledbuck"));
    menu->actions().at(1)->trigger();
    QCOMPARE(files.filePath(f.main01()), b);
    QCOMPARE(files.recentFiles(), (QStringList{b, a}));
}

// A design dropped on an input box opens; the box does not take the path
// as text.
void DesignDocumentTest::droppedDesignOpens()
{
    ProgramFixture f;
    CalculatorWindow& w = f.main01();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit* box = TextBox(w, 4);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kExample)});
    data.setText(kExample);
    QDragEnterEvent enter(box->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(box->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    QTRY_COMPARE(f.program.designFiles().filePath(w), QFileInfo(kExample).absoluteFilePath());
    QCOMPARE(InputTexts(w), (QStringList{"48", "36", "1.5", "0.2"}));
}

QTEST_MAIN(DesignDocumentTest)
#include "design_document_test.moc"
