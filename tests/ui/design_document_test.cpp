// Design files in the windows: opened at start and by Open, saved and
// opened again, refused with a box that names the file and why, the title's
// mark, the question before a changed design closes, the keys, the recent
// designs and a dropped file.
#include "calculator_windows.h"
#include "design_fields.h"
#include "jsonl_runner.h"
#include "record_export.h"
#include "result_labels.h"
#include "value_text.h"
#include "program.h"
#include "records/record_list.h"
#include "windows/design_document.h"
#include "windows/losses_window.h"
#include "windows/operating_range_window.h"
#include "windows/schematic_picture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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

// The operating-range window's five boxes, then whether Vin min was typed.
QStringList EnvelopeBoxes(const CalculatorWindow& w)
{
    QStringList texts;
    const EnvelopeInputTexts p = w.envelopeParameters();
    for (const QString& t : p.texts)
        texts.append(t);
    texts.append(p.vinMinTyped ? QStringLiteral("typed") : QStringLiteral("prefilled"));
    return texts;
}

// The numbers of the losses window's boxes, at every digit; "-" for blank.
QStringList LossValues(const LossParameterTexts& texts)
{
    QStringList values;
    for (const QString& t : texts) {
        const std::optional<double> v = TextToNumber(t.toStdString());
        values.append(v ? QString::number(*v, 'g', 17) : QStringLiteral("-"));
    }
    return values;
}

QLineEdit* RangeBox(const CalculatorWindow& w, EnvelopeInputRole role) { return w.operatingRangeWindow()->input(role); }
QLineEdit* LossBox(const CalculatorWindow& w, LossParameter p) { return w.lossesWindow()->parameterBox(p); }

// The design as a file: the worked example's texts with the members given.
QByteArray DesignText(const QByteArray& members, const QByteArray& product = "RQ4860",
                      const QByteArray& texts = R"(["48", "36", "1.5", "0.2"])")
{
    return R"({"format": "ledbuck-design", "version": 1, "product": ")" + product + R"(", "texts": )" + texts
        + (members.isEmpty() ? QByteArray() : ", " + members) + "}";
}

// ledbuck-calc --design FILE's answer line, with the time it was worked out
// at taken out (the time caption, the records' header lines).
QByteArray DesignAnswerButTime(const QString& path)
{
    QProcess calc;
    calc.start(QStringLiteral(LEDBUCK_CALC_EXE), {QStringLiteral("--design"), path});
    if (!calc.waitForFinished(60000) || calc.exitCode() != 0)
        return "ledbuck-calc failed: " + calc.readAllStandardError();
    OrderedJson answer = OrderedJson::parse(calc.readAllStandardOutput().toStdString());
    answer["labels"].erase(std::string(ResultLabelName(ResultLabel::Label15)));
    for (OrderedJson& line : answer["records"])
        if (IsRecordHeader(line.get_ref<const std::string&>()))
            line = nullptr;
    return QByteArray::fromStdString(answer.dump());
}

std::optional<double> NumberOf(const OrderedJson& value)
{
    return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}

// Where the windows' figures and the answer's differ, by key; empty when
// they agree: the envelope's summary and points, and the losses at Vin max
// and at each point.
QStringList WindowsAgainstAnswer(const CalculatorWindow& w, const QByteArray& answerText)
{
    QStringList differ;
    const OrderedJson answer = OrderedJson::parse(answerText.toStdString());
    const std::optional<OperatingEnvelope>& envelope = w.operatingRangeWindow()->envelope();
    const std::optional<LossAnalysis>& losses = w.lossesWindow()->analysis();
    if (!envelope || !losses || !answer.contains("envelope") || !answer.contains("losses"))
        return {QStringLiteral("no envelope or losses")};
    for (const auto& field : kEnvelopeSummaryFields)
        if (field.value(*envelope) != NumberOf(answer["envelope"][std::string(field.key)]))
            differ += QString::fromUtf8(field.key.data(), field.key.size());
    for (const LossField& field : kLossFields)
        if (LossValue(field, losses->atVinMax) != NumberOf(answer["losses"][std::string(field.key)]))
            differ += QString::fromUtf8(field.key.data(), field.key.size());
    const OrderedJson& points = answer["losses"]["points"];
    if (!losses->points || points.size() != losses->points->size())
        return differ << QStringLiteral("points");
    for (std::size_t i = 0; i < points.size(); ++i)
        if ((*losses->points)[i].vinV != points[i]["vinV"].get<double>()
            || (*losses->points)[i].totalLossW != NumberOf(points[i]["totalLossW"]))
            differ += QStringLiteral("point %1").arg(i);
    return differ;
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
    void parametersReachTheirWindows_data();
    void parametersReachTheirWindows();
    void parametersTheWindowsCannotTakeAreSaid_data();
    void parametersTheWindowsCannotTakeAreSaid();
    void titleMarkFollowsTheParameters_data();
    void titleMarkFollowsTheParameters();
    void parametersThatAreNoNumbersAreNotSaved();
    void roundTripGivesTheSameWindowsAndAnswer();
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

void DesignDocumentTest::parametersReachTheirWindows_data()
{
    QTest::addColumn<bool>("windowsFirst"); // the two windows open before the file is

    QTest::newRow("windows made after opening") << false;
    QTest::newRow("windows open already") << true;
}

// The file's envelope and losses fill their windows' boxes in the boxes'
// units (those of the keys), a loss's null is its default (blank), and the
// windows work them out: the envelope from the file's Vin min, the losses'
// points from there too.
void DesignDocumentTest::parametersReachTheirWindows()
{
    QFETCH(bool, windowsFirst);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("parameters.ledbuck"));
    WriteFile(path, DesignText(R"("envelope": {"senseResistorTolerancePercent": 1, "vinMinV": 40.5, "ledDynamicResistanceOhm": 2.5}, )"
                               R"("losses": {"switchRiseTimeS": 1.5e-8, "ambientC": 40, "diodeKneeVoltageV": null, "inputCapacitorEsrOhm": 0.30000000000000004})"));
    ProgramFixture f;
    CalculatorWindow& w = f.main01();
    if (windowsFirst) {
        w.show();
        SetTexts(w, {"24", "12", "0.35", ""});
        w.calculate();
        w.openOperatingRange();
        w.openLosses();
    }
    QVERIFY(f.program.designFiles().openFile(path, nullptr));
    QCOMPARE(f.messages, QStringList());
    QVERIFY(!w.isWindowModified());
    QCOMPARE(EnvelopeBoxes(w), (QStringList{"40.5", "2.5", "", "1", "", "typed"}));
    w.openLosses(); // first: its points start at the file's Vin min all the same
    QCOMPARE(w.lossesWindow()->vinMin(), std::optional<double>(40.5));
    w.openOperatingRange();
    QCOMPARE(RangeBox(w, EnvelopeInputRole::VinMin)->text(), QStringLiteral("40.5"));
    QCOMPARE(RangeBox(w, EnvelopeInputRole::ResistorTolerance)->text(), QStringLiteral("1"));
    QCOMPARE(LossBox(w, LossParameter::AmbientC)->text(), QStringLiteral("40"));
    QCOMPARE(LossBox(w, LossParameter::SwitchRiseTimeS)->text(), QStringLiteral("1.5E-08"));
    QCOMPARE(LossBox(w, LossParameter::DiodeKneeVoltageV)->text(), QString());
    // Beyond the 15 digits the program shows: every digit, so that the box
    // holds the file's number.
    QCOMPARE(LossBox(w, LossParameter::InputCapacitorEsrOhm)->text(), QStringLiteral("0.30000000000000004"));
    QVERIFY(!w.isWindowModified());

    const std::optional<OperatingEnvelope>& envelope = w.operatingRangeWindow()->envelope();
    QVERIFY(envelope);
    QCOMPARE(envelope->points.front().vinV, 40.5);
    QVERIFY(w.lossesWindow()->analysis());
    QCOMPARE(w.lossesWindow()->analysis()->parameters[LossParameter::AmbientC], 40.0);
    const std::string request = RequestLineOf(*ReadDesignFile(path.toStdString()).document);
    QCOMPARE(WindowsAgainstAnswer(w, QByteArray::fromStdString(RunJsonLine(request, Main01(), f.clock))), QStringList());

    // Set once both windows are open, the losses follow at once.
    w.setEnvelopeParameters(EnvelopeInputTexts{{"41", "", "", "", ""}, true});
    QCOMPARE(w.operatingRangeWindow()->envelope()->points.front().vinV, 41.0);
    QCOMPARE(w.lossesWindow()->vinMin(), std::optional<double>(41));
}

void DesignDocumentTest::parametersTheWindowsCannotTakeAreSaid_data()
{
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QString>("said");     // the message's line for the member
    QTest::addColumn<QStringList>("range"); // the operating-range boxes afterwards, as EnvelopeBoxes
    QTest::addColumn<QString>("ambient");   // the ambient temperature's box

    const QStringList vin40{"40", "", "", "", "", "typed"};
    QTest::newRow("envelope: a string") << QByteArray("RQ4860")
        << QByteArray(R"("envelope": {"vinMinV": 40, "coutEsrOhm": "0.1 ohm"}, "losses": {"ambientC": 30})")
        << "“envelope”中的“coutEsrOhm”为 \"0.1 ohm\"，不是数字" << vin40 << "30";
    QTest::newRow("envelope: null") << QByteArray("RQ4860")
        << QByteArray(R"("envelope": {"vinMinV": null, "coutEsrOhm": 0.1}, "losses": {"ambientC": 30})")
        << "“envelope”中的“vinMinV”为 null，不是数字" << QStringList{"", "", "0.1", "", "", "typed"} << "30";
    QTest::newRow("envelope: unknown member") << QByteArray("RQ4860")
        << QByteArray(R"("envelope": {"vinMinV": 40, "esrOhm": 0.05}, "losses": {"ambientC": 30})")
        << "“envelope”中的“esrOhm”为 0.05：没有这个参数" << vin40 << "30";
    QTest::newRow("losses: an object") << QByteArray("RQ4860")
        << QByteArray(R"("envelope": {"vinMinV": 40}, "losses": {"ambientC": {"value": 30}, "diodeJunctionMaxC": 130})")
        << "“losses”中的“ambientC”为 {\"value\":30}，不是数字" << vin40 << "";
    QTest::newRow("losses: unknown member") << QByteArray("RQ4860")
        << QByteArray(R"("envelope": {"vinMinV": 40}, "losses": {"ambient": 30, "ambientC": 31})")
        << "“losses”中的“ambient”为 30：没有这个参数" << vin40 << "31";
    QTest::newRow("losses: long text cut") << QByteArray("RQ4860")
        << QByteArray(R"("losses": {"ambientC": ")" + QByteArray(100, 'x') + R"("})")
        << "“losses”中的“ambientC”为 \"" + QString(39, u'x') + "…，不是数字"
        << QStringList{"", "", "", "", "", "prefilled"} << "";
    QTest::newRow("losses: a MOSFET without one") << QByteArray("RQ4870/RQ4871")
        << QByteArray(R"("losses": {"mosfetGateChargeC": 1e-8, "ambientC": 30})")
        << "“losses”中的“mosfetGateChargeC”为 1e-08：该产品没有此参数" << QStringList{"", "", "", "", "", "prefilled"}
        << "30";
}

// A member the windows cannot show is left out and named with its value in
// one box after the design opened; the rest is opened, and the design is
// as opened (no mark) until something changes.
void DesignDocumentTest::parametersTheWindowsCannotTakeAreSaid()
{
    QFETCH(QByteArray, product);
    QFETCH(QByteArray, members);
    QFETCH(QString, said);
    QFETCH(QStringList, range);
    QFETCH(QString, ambient);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.ledbuck"));
    WriteFile(path, DesignText(members, product, R"(["24", "12", "0.35", ""])"));

    ProgramFixture f;
    CalculatorWindow* w = f.program.designFiles().openFile(path, nullptr);
    QVERIFY(w);
    QCOMPARE(InputTexts(*w), (QStringList{"24", "12", "0.35", ""}));
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(f.messages[0]));
    QCOMPARE(f.messages[0].split(u'\n').mid(1), QStringList{said});
    QCOMPARE(EnvelopeBoxes(*w), range);
    w->openLosses();
    QVERIFY(w->lossesWindow());
    QCOMPARE(LossBox(*w, LossParameter::AmbientC)->text(), ambient);
    QVERIFY(!w->isWindowModified());
}

void DesignDocumentTest::titleMarkFollowsTheParameters_data()
{
    QTest::addColumn<QByteArray>("members"); // of the file
    QTest::addColumn<QString>("window");     // "range" or "losses"
    QTest::addColumn<QString>("box");        // its object name
    QTest::addColumn<QString>("typed");      // typed over the box's text
    QTest::addColumn<bool>("marked");        // with that typed
    QTest::addColumn<bool>("markedBack");    // with the box's old text typed back

    const QByteArray both = R"("envelope": {"vinMinV": 40}, "losses": {})";
    QTest::newRow("Vin min") << both << "range" << "VinMin" << "41" << true << false;
    QTest::newRow("Vin min as a longer number") << both << "range" << "VinMin" << "40.0" << false << false;
    QTest::newRow("an empty box filled") << both << "range" << "Esr" << "0.1" << true << false;
    QTest::newRow("a loss parameter") << both << "losses" << "ambientC" << "30" << true << false;
    QTest::newRow("no envelope in the file: Vin min")
        << QByteArray() << "range" << "VinMin" << "41" << true << true; // no longer follows Vin max
    QTest::newRow("no envelope in the file: LED resistance") << QByteArray() << "range" << "LedResistance" << "2" << true
                                                          << false;
    QTest::newRow("no losses in the file") << QByteArray() << "losses" << "diodeKneeVoltageV" << "0.5" << true << false;
    QTest::newRow("not a number") << both << "losses" << "ambientC" << "3O" << true << false;
}

// The mark shows while a parameter differs from the file's (by value, as
// --jsonl reads it), and goes when it is the file's again; for a file
// without the member, when the box is its default again.
void DesignDocumentTest::titleMarkFollowsTheParameters()
{
    QFETCH(QByteArray, members);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, marked);
    QFETCH(bool, markedBack);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mark.ledbuck"));
    WriteFile(path, DesignText(members));

    ProgramFixture f;
    CalculatorWindow& w = f.main01();
    QVERIFY(f.program.designFiles().openFile(path, nullptr));
    w.openOperatingRange();
    w.openLosses();
    QWidget* parent = window == QLatin1String("range") ? static_cast<QWidget*>(w.operatingRangeWindow()) : w.lossesWindow();
    auto* edit = parent->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    QVERIFY(!w.isWindowModified());
    const QString old = edit->text();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(w.isWindowModified(), marked);
    edit->selectAll();
    if (old.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, old);
    QCOMPARE(edit->text(), old);
    QCOMPARE(w.isWindowModified(), markedBack);
}

// A box that holds no number keeps the design from being saved: the box
// says which and the file stays as it was; Ctrl+S or the close question's
// Save alike.
void DesignDocumentTest::parametersThatAreNoNumbersAreNotSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.ledbuck"));
    QVERIFY(QFile::copy(kExample, path));
    const QByteArray before = FileBytes(path);
    ProgramFixture f;
    f.answer = DesignFiles::CloseAnswer::Save;
    CalculatorWindow& w = f.main01();
    QVERIFY(f.program.designFiles().openFile(path, nullptr));
    w.openOperatingRange();
    RangeBox(w, EnvelopeInputRole::Esr)->setText(QStringLiteral("0,1"));
    QVERIFY(w.isWindowModified());

    QVERIFY(!f.program.designFiles().save(w));
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].contains(QStringLiteral("“输出电容ESR (ohm)”：“0,1”")), qPrintable(f.messages[0]));
    QVERIFY(!f.program.designFiles().mayClose(&w));
    QCOMPARE(f.messages.size(), 2);
    QCOMPARE(FileBytes(path), before);
    QVERIFY(w.isWindowModified());
    QCOMPARE(f.savedNames, QStringList());
}

// The worked example saved with an envelope and losses changed in their
// windows, then opened in a fresh program: the same labels, records and
// boxes, and ledbuck-calc --design answers each file with what the windows
// show.
void DesignDocumentTest::roundTripGivesTheSameWindowsAndAnswer()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.ledbuck"));
    const QString again = dir.filePath(QStringLiteral("again.ledbuck"));
    QStringList labels, records, rangeBoxes;
    QStringList lossValues;
    {
        ProgramFixture first;
        CalculatorWindow& w = first.main01();
        QVERIFY(first.program.designFiles().openFile(kExample, nullptr));
        w.openOperatingRange();
        w.openLosses();
        RangeBox(w, EnvelopeInputRole::VinMin)->setText(QStringLiteral("38.5"));
        RangeBox(w, EnvelopeInputRole::LedResistance)->setText(QStringLiteral("2"));
        RangeBox(w, EnvelopeInputRole::ThresholdTolerance)->setText(QStringLiteral("3"));
        LossBox(w, LossParameter::AmbientC)->setText(QStringLiteral("45"));
        LossBox(w, LossParameter::DiodeKneeVoltageV)->setText(QStringLiteral("0.38"));
        LossBox(w, LossParameter::SwitchFallTimeS)->setText(QStringLiteral("3e-8"));
        QVERIFY(w.isWindowModified());
        first.savePath = saved;
        QVERIFY(first.program.designFiles().saveAs(w));
        QVERIFY(!w.isWindowModified());
        labels = LabelTexts(w);
        records = w.recordLines();
        rangeBoxes = EnvelopeBoxes(w);
        lossValues = LossValues(w.lossParameters());
        QCOMPARE(WindowsAgainstAnswer(w, DesignAnswerButTime(saved)), QStringList());
    }
    const DesignRead read = ReadDesignFile(saved.toStdString());
    QVERIFY2(read.document, read.error.c_str());
    QCOMPARE(QByteArray::fromStdString(read.document->envelope->dump()),
             QByteArray(R"({"vinMinV":38.5,"ledDynamicResistanceOhm":2,"senseThresholdTolerancePercent":3})"));
    QCOMPARE(QByteArray::fromStdString(read.document->losses->dump()),
             QByteArray(R"({"ambientC":45,"switchFallTimeS":3e-08,"diodeKneeVoltageV":0.38})"));

    ProgramFixture second; // calculating at the first one's times
    CalculatorWindow* w = second.program.designFiles().openFile(saved, nullptr);
    QVERIFY(w);
    QCOMPARE(second.messages, QStringList());
    QVERIFY(!w->isWindowModified());
    QCOMPARE(LabelTexts(*w), labels);
    QCOMPARE(w->recordLines(), records);
    w->openOperatingRange();
    w->openLosses();
    QCOMPARE(EnvelopeBoxes(*w), rangeBoxes);
    QCOMPARE(LossValues(w->lossParameters()), lossValues); // "3e-8" shows as 3E-08
    QVERIFY(!w->isWindowModified());
    second.savePath = again;
    QVERIFY(second.program.designFiles().saveAs(*w));
    const QByteArray answer = DesignAnswerButTime(saved);
    QCOMPARE(DesignAnswerButTime(again), answer);
    QCOMPARE(WindowsAgainstAnswer(*w, answer), QStringList());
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
    QTest::newRow("10 MB of text") << "text.ledbuck" << QByteArray(10'000'000, 'x') << "10000000 bytes";
    QTest::newRow("envelope of a wrong type") << "envelope.ledbuck"
        << head + R"(1, "product": "RQ4860", "texts": ["1", "2", "3"], "envelope": [40]})" << "\"envelope\" must be an object";
#ifndef _WIN32
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << "FIFO";
#endif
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
#ifndef _WIN32
    else if (name == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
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
