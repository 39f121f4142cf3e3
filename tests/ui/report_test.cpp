// A design's report: what it holds, with and without the operating range
// and the losses, in both languages; its fingerprint; the PDF's vectors and
// text; the paper; the menu entries; and ledbuck --report's failures.
#include "calculator_windows.h"
#include "report/design_report.h"
#include "windows/schematic_picture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace ledbuck;
using namespace ledbuck::ui;

namespace {

// The build must define the macro as a quoted string literal, since QStringLiteral accepts nothing
// else. Only the command line cases read this file; the other tests build their design through
// Example().
const QString kExample = QStringLiteral(LEDBUCK_EXAMPLE_DESIGN);

// The worked example's design with the members given (JSON text, empty for
// none).
DesignDocument Example(const char* envelope, const char* losses, const char* notes = nullptr)
{
    // The members are pasted into the JSON as they stand. An envelope or losses argument therefore
    // has to be valid JSON itself, and notes must hold no quote or backslash, because nothing is
    // escaped here.
    std::string text = R"({"format":"ledbuck-design","version":1,"product":"RQ4860","texts":["48","36","1.5","0.2"])";
    // Only the first character is tested, so the pointer must not be null. An empty string leaves
    // the member out, while "{}" writes an empty object; the two are different designs, as the
    // picture counts in contents_data() show.
    if (*envelope)
        text += std::string(R"(,"envelope":)") + envelope;
    if (*losses)
        text += std::string(R"(,"losses":)") + losses;
    // Unlike the two members above, notes is left out by a null pointer; an empty string would
    // write an empty notes member.
    if (notes)
        text += std::string(R"(,"notes":")") + notes + '"';
    text += '}';
    DesignRead read = ParseDesignDocument(text);
    // QVERIFY cannot be used in a function that returns a value, so text that cannot be read ends
    // the whole test program with the reader's message.
    if (!read.document)
        qFatal("%s", read.error.c_str());
    return *read.document;
}

// The texts of every SVG picture of the report, each picture's text
// elements joined: what a reader of the picture sees written.
QStringList PictureTexts(const QString& html)
{
    QStringList pictures;
    static const QRegularExpression svg(QStringLiteral("src=\"data:image/svg\\+xml;base64,([^\"]+)\""));
    // Matches only text elements with plain content: one with a nested element inside would be
    // skipped.
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (const QRegularExpressionMatch& m : svg.globalMatch(html)) {
        const QString picture = QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        QString written;
        // The pieces are joined with no separator, so a caption drawn as several neighbouring text
        // elements is still found whole.
        for (const QRegularExpressionMatch& t : text.globalMatch(picture))
            written += t.captured(1);
        // A picture without text adds an empty string, so the list keeps one entry per inline SVG,
        // in document order. contents() relies on both the count and the order.
        pictures.append(written);
    }
    return pictures;
}

// The English translation while it lives.
class English {
public:
    English()
    {
        if (!translator_.load(QStringLiteral(":/i18n/ledbuck_en.qm")) || !QCoreApplication::installTranslator(&translator_))
            qFatal("no English translation");
    }
    // The destructor body runs before translator_ is destroyed, so the application lets go of it
    // while it still exists, and the rows after an English one get the untranslated Chinese again.
    ~English() { QCoreApplication::removeTranslator(&translator_); }

private:
    // The application keeps only a pointer to an installed translator, so the object has to live
    // as long as it is installed.
    QTranslator translator_;
};

} // namespace

// Qt Test calls initTestCase() first and then the other slots. A slot whose name ends in _data
// fills the table for the slot named without that ending, which then runs once per row; the column
// names must match those fetched there.
class ReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins number formatting to the C locale, so that expected texts such as "181.89kHz" do not
    // depend on the machine's regional settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void contents_data();
    void contents();
    void fingerprint_data();
    void fingerprint();
    void designThatDoesNotComplete();
    void pdfKeepsVectorsAndText();
    void pageSize_data();
    void pageSize();
    void entriesWaitForACalculation();
    void commandLine_data();
    void commandLine();
};

void ReportTest::contents_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("envelope"); // the design's member, JSON; empty for none
    QTest::addColumn<QString>("losses");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("held");   // in the report's text
    QTest::addColumn<QStringList>("absent"); // nowhere in it
    QTest::addColumn<int>("pictures");       // the schematic and the plots

    // Expected in each Chinese row. These are the program's untranslated texts, so the Chinese
    // rows install no translator.
    const QStringList zh = {"设计报告 RQ4860", "最高输入电压", "48V", "36V", "1.5A", "0.2kHz", "181.89kHz", "58uH",
                            "二极管耐压", "检流电阻功率", "E96电阻", "调光对比度", "警告", "程序版本"};
    const QStringList en = {"Design report RQ4860", "Maximum input voltage", "48V", "36V", "1.5A", "0.2kHz",
                            "181.89kHz", "58uH", "Diode voltage rating", "E96 resistor", "Warnings", "Program version"};
    const QString range = QStringLiteral(R"({"vinMinV":40})");
    // Vin min 40 V leaves the off-time short of its minimum below 46.51 V.
    const QString offTimeZh = QStringLiteral("输入电压46.51V以上才能稳流");
    const QString offTimeEn = QStringLiteral("46.51V");

    // The last column follows from the parts: the schematic is 1 picture, an operating range adds
    // 2 plots and the losses add 3. That gives 1, 3 and 4 for the single cases and 1 + 2 + 3 = 6
    // with both.
    QTest::newRow("zh, the design alone") << false << "" << "" << "" << (zh + QStringList{"未保存", "没有警告"})
                                         << QStringList{"工作范围", "损耗与温度", "导通时间和关断时间"} << 1;
    // The file name takes the place of the "not saved" text, and the 40 V minimum raises the
    // off-time warning, so the "no warnings" text has to be gone.
    QTest::newRow("zh, with the operating range")
        << false << range << "" << "a.ledbuck"
        << (zh + QStringList{"a.ledbuck", "工作范围：最低输入电压时关断时间", offTimeZh, "90.74%"})
        << QStringList{"未保存", "损耗与温度", "没有警告"} << 3;
    // "{}" asks for the losses without setting any parameter. "97." stops at the decimal point, so
    // the decimals after it are left open.
    QTest::newRow("zh, with the losses") << false << "" << "{}" << "" << (zh + QStringList{"损耗与温度", "97."})
                                         << QStringList{"最低输入电压时占空比"} << 4;
    QTest::newRow("zh, with both") << false << range << "{}" << ""
                                   << (zh + QStringList{"工作范围", "损耗与温度", offTimeZh, "最低输入电压取自工作范围窗口"})
                                   << QStringList{} << 6;
    // The Chinese words among the absent texts catch strings that were left untranslated in an
    // English report.
    QTest::newRow("en, the design alone") << true << "" << "" << "" << (en + QStringList{"not saved", "No warnings"})
                                         << QStringList{"Operating range", "Losses and temperatures", "未保存", "结果"}
                                         << 1;
    QTest::newRow("en, with both") << true << range << "{}" << "b.ledbuck"
                                   << (en + QStringList{"b.ledbuck", "Operating range: Off-time at the minimum",
                                                        "Losses and temperatures", offTimeEn})
                                   << QStringList{"not saved", "工作范围", "结果"} << 6;
    // The value is accepted, so the loss plots are all there (4 pictures), but the report has to
    // warn about the junction temperature.
    QTest::newRow("zh, junctions over their maximum") << false << "" << R"({"ambientC":140})" << ""
                                                      << (zh + QStringList{"损耗与温度：", "结温"})
                                                      << QStringList{"没有警告"} << 4;
    // 400 is refused as a parameter, yet the report is still made: the losses section names the
    // ambient temperature, and its three plots and the efficiency line are missing, which leaves
    // the schematic alone.
    QTest::newRow("zh, a parameter out of range")
        << false << "" << R"({"ambientC":400})" << "" << (zh + QStringList{"损耗与温度", "环境温度"})
        << QStringList{"最高输入电压48V时效率"} << 1;
}

void ReportTest::contents()
{
    QFETCH(bool, english);
    QFETCH(QString, envelope);
    QFETCH(QString, losses);
    QFETCH(QString, fileName);
    QFETCH(QStringList, held);
    QFETCH(QStringList, absent);
    QFETCH(int, pictures);
    // Has to exist before the report is made and stay until the end of the test. Being owned here,
    // it is also removed when a failed check returns early.
    const std::unique_ptr<English> translation(english ? new English : nullptr);

    // The temporary byte arrays live until the end of this statement, so the pointers stay valid
    // during the call. The ampersand in the notes is there for the escaping checks below.
    const DesignDocument doc = Example(envelope.toUtf8().constData(), losses.toUtf8().constData(), "Notes & more");
    const ReportMade made = MakeDesignReport(doc, fileName, QDateTime(QDate(2027, 1, 2), QTime(3, 4)));
    // A failed check returns from the test, so the lines below can dereference the report.
    QVERIFY2(made.report, qPrintable(made.error));
    const QString& html = made.report->html;
    // The text a reader sees: the HTML as laid out for the PDF.
    const QString text = ReportDocument(*made.report)->toPlainText();
    for (const QString& t : held)
        QVERIFY2(text.contains(t), qPrintable(t));
    // Absence is checked in the laid-out text, not in the HTML source.
    for (const QString& t : absent)
        QVERIFY2(!text.contains(t), qPrintable(t));
    // The fixed date given above, 2 January 2027 at 3:04, also shows that months, days and hours
    // are padded with zeros.
    QVERIFY(text.contains(QStringLiteral("2027-01-02 03:04")));
    QVERIFY(text.contains(made.report->fingerprint));
    QVERIFY(text.contains(QStringLiteral("Notes & more")));
    // The source has to hold the escaped ampersand, while the laid-out text above shows it plain.
    QVERIFY(html.contains(QStringLiteral("Notes &amp; more")));

    // Self-contained: every picture an SVG inline, nothing fetched.
    QCOMPARE(html.count(QStringLiteral("<img ")), pictures);
    // The same number as the img tags counted above, so no img can have another kind of source.
    QCOMPARE(html.count(QStringLiteral("src=\"data:image/svg+xml;base64,")), pictures);
    // Addresses inside the SVG pictures, such as XML namespaces, do not trip this check, because
    // the pictures are Base64 encoded and that alphabet has no colon.
    QVERIFY(!html.contains(QStringLiteral("http:")) && !html.contains(QStringLiteral("https:")));
    QVERIFY(!html.contains(QStringLiteral("href=")));
    // The schematic across the page, the plots two to a row (the losses by
    // part beside their table), each at the size it was drawn at.
    static const QRegularExpression width(QStringLiteral("<img [^>]*width=\"(\\d+)\""));
    QStringList widths;
    for (const QRegularExpressionMatch& m : width.globalMatch(html))
        widths.append(m.captured(1));
    // value(0) gives an empty string when no width was found, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(widths.value(0), QStringLiteral("640"));
    // Skips the schematic; in a row with one picture there is nothing left to check.
    for (const QString& w : widths.mid(1))
        QVERIFY2(w == QLatin1String("318") || w == QLatin1String("300"), qPrintable(widths.join(u' ')));
    // The schematic holds the run's captions as text.
    const QStringList written = PictureTexts(html);
    QCOMPARE(written.size(), pictures);
    for (const char* caption : {"181.89kHz", "58uH", "0.167ohm", "220uF"})
        QVERIFY2(written.first().contains(QLatin1String(caption)), qPrintable(written.first()));
}

void ReportTest::fingerprint_data()
{
    // A keyword that fingerprint() turns into an edit. One it does not know leaves the design as
    // it was, which is how "nothing" works with an empty string.
    QTest::addColumn<QString>("change"); // what differs from the example
    QTest::addColumn<bool>("differs");

    QTest::newRow("nothing") << "" << false;
    QTest::newRow("the notes") << "notes" << false;
    QTest::newRow("saved results and savedBy") << "saved" << false;
    QTest::newRow("another writer's member") << "others" << false;
    // The row names count from 1 and the keywords from 0: "input 3" carries "text2".
    for (int i = 0; i < 4; ++i)
        QTest::addRow("input %d", i + 1) << QStringLiteral("text%1").arg(i) << true;
    QTest::newRow("the product") << "product" << true;
    QTest::newRow("no envelope") << "no envelope" << true;
    QTest::newRow("an envelope parameter") << "envelope" << true;
    QTest::newRow("a loss parameter") << "losses" << true;
}

void ReportTest::fingerprint()
{
    QFETCH(QString, change);
    QFETCH(bool, differs);
    // Both optional members are present, because the envelope and losses edits below dereference
    // them.
    const DesignDocument example = Example(R"({"vinMinV":40})", "{}");
    // The definition: SHA-256 of the --jsonl request line, in hex.
    const QByteArray request = R"({"product":"RQ4860","texts":["48","36","1.5","0.2"],"envelope":{"vinMinV":40},"losses":{}})";
    QCOMPARE(DesignFingerprint(example),
             QString::fromLatin1(QCryptographicHash::hash(request, QCryptographicHash::Sha256).toHex()));

    // The edits go to a copy, so the example stays for comparison. For "text2", mid(4) is "2", and
    // the third input changes from "1.5" to "1.4"; each replacement differs from the example's
    // value at its place.
    DesignDocument doc = example;
    if (change == QLatin1String("notes"))
        doc.notes = "other notes";
    else if (change == QLatin1String("saved")) {
        doc.savedBy = SavedBy("ledbuck", "9.9.9");
        doc.results = OrderedJson{{"outcome", "Completed"}};
    } else if (change == QLatin1String("others"))
        doc.others["comment"] = "x";
    else if (change.startsWith(QLatin1String("text")))
        doc.texts[static_cast<std::size_t>(change.mid(4).toInt())] = std::array{"47", "35", "1.4", "0.3"}[change.mid(4).toUInt()];
    else if (change == QLatin1String("product"))
        doc.product = "RQ4870/RQ4871";
    else if (change == QLatin1String("no envelope"))
        doc.envelope.reset();
    else if (change == QLatin1String("envelope"))
        (*doc.envelope)["vinMinV"] = 41;
    else if (change == QLatin1String("losses"))
        (*doc.losses)["ambientC"] = 30;
    QCOMPARE(DesignFingerprint(doc) != DesignFingerprint(example), differs);
    // The report carries it.
    const ReportMade made = MakeDesignReport(doc, QString(), QDateTime::currentDateTime());
    // Each edited design must still complete, so the replacement values have to be ones the
    // calculation accepts.
    QVERIFY2(made.report, qPrintable(made.error));
    QCOMPARE(made.report->fingerprint, DesignFingerprint(doc));
}

void ReportTest::designThatDoesNotComplete()
{
    DesignDocument doc = Example("", "");
    // Replaces the inputs after parsing, so the design is well formed and fails only in the
    // calculation.
    doc.texts = {"150", "12", "1", ""}; // above the IC's input voltage limit
    const ReportMade made = MakeDesignReport(doc, QString(), QDateTime::currentDateTime());
    QVERIFY(!made.report);
    // No translator is installed in this test, so the message is expected in Chinese.
    QVERIFY2(made.error.contains(QStringLiteral("没有完成")), qPrintable(made.error));
}

// The PDF draws its pictures as vectors (no raster image in it) and its
// text as text (fonts, the title as metadata).
void ReportTest::pdfKeepsVectorsAndText()
{
    // With range and losses the report has all six pictures, so the check for raster images covers
    // the plots as well as the schematic.
    const ReportMade made = MakeDesignReport(Example(R"({"vinMinV":40})", "{}"), QString(), QDateTime::currentDateTime());
    QVERIFY(made.report);
    const QByteArray pdf = ReportFileBytes(*made.report, ReportFormat::Pdf, QPageSize(QPageSize::A4));
    QVERIFY(pdf.startsWith("%PDF-"));
    // This and the next two checks search the raw bytes, so they depend on how Qt spells and
    // spaces these PDF entries.
    QVERIFY(!pdf.contains("/Subtype /Image"));
    QVERIFY(pdf.contains("/Font"));
    // A4 in points of 1/72 inch: 210 mm / 25.4 * 72 is about 595 and 297 mm gives about 842, so
    // the page is upright.
    QVERIFY(pdf.contains("/MediaBox [0 0 595.000000 842.000000]"));
    const QByteArray html = ReportFileBytes(*made.report, ReportFormat::Html, QPageSize(QPageSize::A4));
    // The HTML file is the report's own text in UTF-8, with nothing added for the page size passed
    // in.
    QCOMPARE(html, made.report->html.toUtf8());
}

void ReportTest::pageSize_data()
{
    QTest::addColumn<QLocale>("locale");
    // The page size id travels as an int, and pageSize() casts the result the same way before
    // comparing.
    QTest::addColumn<int>("size");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << int(QPageSize::Letter);
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << int(QPageSize::A4);
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << int(QPageSize::A4);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << int(QPageSize::A4);
}

void ReportTest::pageSize()
{
    QFETCH(QLocale, locale);
    QFETCH(int, size);
    QCOMPARE(int(ReportPageSize(locale).id()), size);
}

// Export report and Print say why they cannot act until a calculation
// completed, and act after one.
void ReportTest::entriesWaitForACalculation()
{
    // Declared before the window so that it is destroyed after it.
    DesignVariables record;
    CalculatorWindow window(Main01Layout(), Main01(), record);
    // Any message becomes a test failure. QFAIL returns only from the lambda, so the test function
    // runs on, but the failure stays recorded.
    window.setMessagePresenter([](QWidget*, const QString& text) { QFAIL(qPrintable(text)); });
    SchematicPicture* picture = window.picture();
    for (QAction* action : {picture->exportReportAction(), picture->printReportAction()}) {
        QVERIFY(!action->isEnabled());
        QVERIFY(!action->statusTip().isEmpty());
    }
    QCOMPARE(picture->printReportAction()->shortcut(), QKeySequence(kPrintReportKey));
    window.setInputTexts({"48", "36", "1.5", "0.2"});
    window.calculate();
    // Makes sure the calculation really completed before the entries are expected to be enabled.
    QVERIFY(window.completedInputs());
    for (QAction* action : {picture->exportReportAction(), picture->printReportAction()}) {
        QVERIFY(action->isEnabled());
        QVERIFY(action->statusTip().isEmpty());
    }
}

void ReportTest::commandLine_data()
{
    // commandLine() replaces %D in the arguments only. The patterns for standard error therefore
    // match the folder with \S*, which needs a scratch path without blanks.
    QTest::addColumn<QStringList>("arguments"); // %D: a scratch folder
    // 0 when every report was made, 1 when a report failed, 64 when the arguments themselves do
    // not fit together.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");       // pattern for standard error
    QTest::addColumn<QStringList>("made");  // files there afterwards

    const QString example = kExample;
    // One run makes two reports, using the short and the long output option, and must print
    // nothing to standard error.
    QTest::newRow("a PDF and an HTML file") << QStringList{"--report", example, "-o", "%D/x.pdf", "--report", example,
                                                           "--output", "%D/x.html"}
                                            << 0 << "^$" << QStringList{"x.pdf", "x.html"};
    QTest::newRow("missing file") << QStringList{"--report", "%D/none.ledbuck", "-o", "%D/x.pdf"} << 1
                                  << "^ledbuck: \\S*none\\.ledbuck: .+\\n$" << QStringList{};
    QTest::newRow("not JSON") << QStringList{"--report", "%D/text.ledbuck", "-o", "%D/x.pdf"} << 1
                              << "^ledbuck: \\S*text\\.ledbuck: not a design that can be read: .+\\n$" << QStringList{};
    QTest::newRow("a design that does not complete")
        << QStringList{"--report", "%D/high.ledbuck", "-o", "%D/x.pdf"} << 1
        << "^ledbuck: \\S*high\\.ledbuck: .*100V.*\\n$" << QStringList{};
    QTest::newRow("unknown output suffix") << QStringList{"--report", example, "-o", "%D/x.docx"} << 1
                                           << "^ledbuck: \\S*x\\.docx: unknown report type '\\.docx'.*\\n$"
                                           << QStringList{};
    QTest::newRow("unwritable output folder") << QStringList{"--report", example, "-o", "%D/no/such/x.pdf"} << 1
                                              << "^ledbuck: \\S*x\\.pdf: cannot write the report: .+\\n$"
                                              << QStringList{};
    // A failed report does not stop the ones after it, but the exit status still tells of the
    // failure.
    QTest::newRow("one fails, the next is made") << QStringList{"--report", "%D/none.ledbuck", "-o", "%D/a.pdf",
                                                                 "--report", example, "-o", "%D/b.html"}
                                                 << 1 << "^ledbuck: \\S*none\\.ledbuck: .+\\n$" << QStringList{"b.html"};
    // The patterns of the status 64 rows do not end in $, so more lines may follow the first one.
    QTest::newRow("--report without -o") << QStringList{"--report", example} << 64
                                         << "^ledbuck: --report '.*' has no -o OUT after it\\n" << QStringList{};
    QTest::newRow("-o without --report") << QStringList{"-o", "%D/x.pdf"} << 64
                                         << "^ledbuck: -o '.*' follows no --report\\n" << QStringList{};
    QTest::newRow("a design to open beside it") << QStringList{example, "--report", example, "-o", "%D/x.pdf"} << 64
                                                << "^ledbuck: unexpected argument .* beside --report\\n"
                                                << QStringList{};
}

void ReportTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(QStringList, made);
    // A new folder for each row, deleted with this object, so no row sees the files of another.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // The enclosing block closes both files at its end, which flushes them to disk before
        // ledbuck is started.
        QFile text(dir.filePath(QStringLiteral("text.ledbuck")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not JSON\n");
        QFile high(dir.filePath(QStringLiteral("high.ledbuck")));
        QVERIFY(high.open(QIODevice::WriteOnly));
        high.write(R"({"format":"ledbuck-design","version":1,"product":"RQ4860","texts":["150","12","1",""]})");
    }
    for (QString& a : arguments)
        a.replace(QLatin1String("%D"), dir.path());
    QProcess ledbuck;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display at all: the report mode needs none.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The xcb platform cannot start without a display, so a run that tried to open one would fail
    // here.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Wayland clients look for their socket in this folder, so pointing it at the scratch folder
    // hides that of the running session.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    ledbuck.setProcessEnvironment(env);
    ledbuck.start(QStringLiteral(LEDBUCK_EXE), arguments);
    // Also false when the program could not be started, or still runs after 60 seconds.
    QVERIFY(ledbuck.waitForFinished(60000));
    // Line ends as on this system's console: CRLF under Windows.
    const QString stderrText = QString::fromLocal8Bit(ledbuck.readAllStandardError()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(ledbuck.exitCode(), status);
    QVERIFY2(QRegularExpression(err).match(stderrText).hasMatch(), qPrintable(stderrText));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.removeAll(QStringLiteral("text.ledbuck"));
    files.removeAll(QStringLiteral("high.ledbuck"));
    // Both lists are sorted because the rows name their files in the order they are made: "x.pdf",
    // "x.html" becomes "x.html", "x.pdf".
    files.sort();
    made.sort();
    // An exact match, so a failed report that leaves a file behind fails the row too.
    QCOMPARE(files, made);
    for (const QString& f : made)
        QVERIFY(QFileInfo(dir.filePath(f)).size() > 0);
}

// The macro writes the main function and creates the application object, which the window test
// needs. The moc output is included because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(ReportTest)
#include "report_test.moc"
