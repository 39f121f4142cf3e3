// The interface language: its choice from the locale variables, Qt's own
// texts in it, and the English translation, which must be complete and fit
// every control at the control's font.
#include "windows/calculator_window.h"
#include "calculator_windows.h"
#include "platform/fonts.h"
#include "platform/language.h"
#include "platform/plain_message_box.h"
#include "windows/product_select_window.h"
#include "design_fields.h"
#include "platform/twips.h"
#include "records/record_file.h"
#include "records/record_list.h"

#include "self_probe.h"

#include "../fake_clock.h"
#include "../worked_examples.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

using namespace ledbuck;
using namespace ledbuck::ui;

// Registers the enumeration with Qt's meta-type system, so that a data table can hold it in a
// column and QFETCH can read it back. The macro has to stand outside any namespace, hence its
// place before the anonymous one.
Q_DECLARE_METATYPE(InterfaceLanguage)

namespace {

// The length goes in explicitly because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The order matters: data rows carry an index into this array, 0 for the Main01 rows and 1 for the
// main02 rows.
const std::array<const WindowLayout*, 2> kLayouts = {&Main01Layout(), &Main02Layout()};

// UTF-8 writes a character outside ASCII in bytes from 0x80 up, so one such byte settles the
// answer. The cast is needed because plain char may be signed, and such a byte would then compare
// as a negative number. An empty text counts as ASCII; a null pointer is not allowed, so callers
// test for it first.
bool IsAscii(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

// Chinese texts of the tables that stay Chinese in every language.
bool IsProperName(const char* text)
{
    // The comparison is by content and needs the whole text to match, so a longer text that merely
    // contains a company name still has to be translated.
    return std::string_view(text) == contact::kFirstCompanyChinese
        || std::string_view(text) == contact::kSecondCompanyChinese;
}

// A caption of a result label as a run hands it to the window, translated.
QString TranslatedCaption(ResultLabel label, const char* caption)
{
    // A label without a design field has no prefix to look up, and its caption passes through
    // unchanged. For the others the field supplies prefix and disambiguation, which is how one
    // Chinese caption can give two English ones: with 40V, Label2 reads "VR: 40V" and Label8 "VDS:
    // 40V".
    const DesignField* f = FieldAt(label);
    if (!f)
        return QString::fromUtf8(caption);
    return ShownCaption({caption, f->caption.text, f->caption.disambiguation});
}

// Line i of a record (0 the dated line) as a run hands it over, translated.
QString TranslatedRecordLine(std::size_t i, const char* line)
{
    if (i == 0 || i > kRecordLines.size())
        return QString::fromUtf8(line);
    return ShownCaption({line, kRecordLines[i - 1].prefix, {}});
}

// Removes every translation the application has.
void UninstallTranslations()
{
    // Translators are found by ownership, as children of the application. findChildren returns a
    // list of its own, so deleting inside the loop does not disturb the iteration.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// Width in pixels left for the text of a control of the table: a label's
// whole width, as far as it lies in its parent; a button's less its frame
// and margins; a frame's less the title's indents; the record list's less
// its frame and scroll bar.
int TextRoom(const ControlRow& c)
{
    const QStyle* style = QApplication::style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // A negative left means that the control begins outside its parent, and the part cut off
    // cannot show text: 100 pixels wide at left -8 leaves 92. A positive left changes nothing,
    // since min() then gives 0.
    const int width = TwipsToPixels(c.width) + std::min(0, TwipsToPixels(c.left));
    switch (c.kind) {
    // Frame and margin count on both sides: with a frame of 2 and a margin of 6, a button 100
    // pixels wide leaves 100 - 2 * 8 = 84 for its text.
    case ControlKind::Button: return width - 2 * (frame + style->pixelMetric(QStyle::PM_ButtonMargin));
    case ControlKind::Frame: return width - 4 * frame;
    case ControlKind::ListBox: return width - 2 * frame - style->pixelMetric(QStyle::PM_ScrollBarExtent);
    default: return width;
    }
}

// Looks up a row that has to exist. qFatal ends the program and does not return, so callers may
// use the reference without a check, and no value has to follow the call.
const ControlRow& Row(const WindowLayout& layout, ControlRole role)
{
    if (const ControlRow* c = FindRow(layout.controls, role))
        return *c;
    qFatal("no row with the role");
}

} // namespace

// Most tests here come in pairs: the function ending in _data fills a table, and its partner runs
// once for each row. Installed translations are state shared through the application object, so a
// test that installs English relies on cleanup() to take it out again before the next row starts.
// The window tests drive a real calculator window with typed texts and compare what it then shows,
// while the language choice is tested on plain strings.
class LanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Default-constructed QLocale objects then follow the C rules, so number formats do not
        // depend on the settings of the machine that runs the tests.
        QLocale::setDefault(QLocale::c());
#ifdef Q_OS_WIN
        // Under wine with the test fonts (scripts/test-windows), which lack
        // Windows' own faces: the ones the texts were measured with on
        // Linux stand in for them, Arial's metric twin and another CJK sans.
        const std::pair<const char*, const char*> standIns[] = {{"Arial", "Liberation Sans"},
                                                                {"Microsoft YaHei", "WenQuanYi Micro Hei"}};
        for (const auto& [face, standIn] : standIns) {
            // The substitution is made only where the real face is absent, so a machine that has
            // it measures with it.
            if (!QFontDatabase::hasFamily(QString::fromLatin1(face)))
                QFont::insertSubstitution(QString::fromLatin1(face), QString::fromLatin1(standIn));
        }
#endif
    }
    // QtTest calls this after each row of each test, also when a failed check has left the test
    // function early, so the tests need no removal of their own.
    void cleanup() { UninstallTranslations(); }

    void languageFromEnvironment_data();
    void languageFromEnvironment();
    void languageFromDisplayLanguage_data();
    void languageFromDisplayLanguage();
    void windowsDisplayLanguageDecidesWithoutLocaleVariables();
    void everyChineseTextHasAnEnglishTranslation();
    void englishFits_data();
    void englishFits();
    void englishWindowTranslatesPieceByPiece_data();
    void englishWindowTranslatesPieceByPiece();
    void englishRuleMessages_data();
    void englishRuleMessages();
    void qtOwnTexts_data();
    void qtOwnTexts();
};

// The first four columns stand for LANGUAGE, LC_ALL, LC_MESSAGES and LANG, with an empty string
// for a variable that is not set. Together the rows pin down the order in which the variables are
// consulted.
void LanguageTest::languageFromEnvironment_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<InterfaceLanguage>("expected");

    using L = InterfaceLanguage;
    // With nothing set the result is the same as for the C and POSIX locales in the next rows:
    // Chinese.
    QTest::newRow("all unset") << "" << "" << "" << "" << L::Chinese;
    QTest::newRow("LANG C") << "" << "" << "" << "C" << L::Chinese;
    QTest::newRow("LANG POSIX") << "" << "" << "" << "POSIX" << L::Chinese;
    // LC_ALL decides even when it names the C locale; the English LANG behind it is not consulted.
    QTest::newRow("LC_ALL C.UTF-8 over English LANG") << "" << "C.UTF-8" << "" << "en_US.UTF-8" << L::Chinese;
    QTest::newRow("LANG zh_CN.UTF-8") << "" << "" << "" << "zh_CN.UTF-8" << L::Chinese;
    QTest::newRow("LANG zh_TW.UTF-8") << "" << "" << "" << "zh_TW.UTF-8" << L::Chinese;
    QTest::newRow("LANG en_US.UTF-8") << "" << "" << "" << "en_US.UTF-8" << L::English;
    QTest::newRow("LANG en_GB") << "" << "" << "" << "en_GB" << L::English;
    // English serves for other languages too: a locale that is neither C, POSIX nor Chinese gives
    // English.
    QTest::newRow("LANG de_DE.UTF-8") << "" << "" << "" << "de_DE.UTF-8" << L::English;
    QTest::newRow("LANG sr_RS@latin") << "" << "" << "" << "sr_RS@latin" << L::English;
    QTest::newRow("LC_MESSAGES over LANG") << "" << "" << "en_US.UTF-8" << "zh_CN.UTF-8" << L::English;
    // All three locale variables are set here, so the row shows the full order: LC_ALL first, then
    // LC_MESSAGES, then LANG.
    QTest::newRow("LC_ALL over LC_MESSAGES") << "" << "zh_CN.UTF-8" << "en_US.UTF-8" << "en_US.UTF-8" << L::Chinese;
    // LANGUAGE outranks the locale as long as the locale is a real one; the rows with a C or unset
    // locale below show the exception.
    QTest::newRow("LANGUAGE over the locale") << "zh_CN" << "" << "" << "en_US.UTF-8" << L::Chinese;
    QTest::newRow("LANGUAGE English over Chinese locale") << "en" << "" << "" << "zh_CN.UTF-8" << L::English;
    // The program has no French, so fr_FR is passed over and zh_CN is taken; the en behind it is
    // no longer reached.
    QTest::newRow("LANGUAGE list, first language the program has")
        << "fr_FR:zh_CN:en" << "" << "" << "fr_FR.UTF-8" << L::Chinese;
    // A list that names neither Chinese nor English leaves the decision to the locale: the same
    // "fr:de" gives Chinese with zh_CN and English with de_DE.
    QTest::newRow("LANGUAGE list without one, locale Chinese") << "fr:de" << "" << "" << "zh_CN.UTF-8" << L::Chinese;
    QTest::newRow("LANGUAGE list without one, locale German") << "fr:de" << "" << "" << "de_DE.UTF-8" << L::English;
    // C.UTF-8 counts as the C locale despite its suffix, and under that locale LANGUAGE has no
    // effect.
    QTest::newRow("LANGUAGE ignored under C") << "en_US" << "" << "" << "C.UTF-8" << L::Chinese;
    QTest::newRow("LANGUAGE ignored when unset locale") << "en_US" << "" << "" << "" << L::Chinese;
    // Splitting at the colons gives empty entries around en_GB. They must be skipped, neither
    // ending the list nor counting as a match.
    QTest::newRow("LANGUAGE empty entries") << "::en_GB:" << "" << "" << "zh_CN.UTF-8" << L::English;
}

void LanguageTest::languageFromEnvironment()
{
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(InterfaceLanguage, expected);
    // The values go in as arguments, so the rows need no change to the environment of the test
    // process.
    QCOMPARE(InterfaceLanguageFrom(language, lcAll, lcMessages, lang), expected);
}

void LanguageTest::languageFromDisplayLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("uiLanguages"); // as QLocale::system().uiLanguages() gives them
    QTest::addColumn<InterfaceLanguage>("expected");

    using L = InterfaceLanguage;
    QTest::newRow("Chinese Windows") << "" << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << L::Chinese;
    QTest::newRow("Chinese, Taiwan") << "" << QStringList{"zh-TW"} << L::Chinese;
    // A tag without a region is still Chinese; the language part alone is enough.
    QTest::newRow("script only") << "" << QStringList{"zh-Hans"} << L::Chinese;
    QTest::newRow("English Windows") << "" << QStringList{"en-US", "en"} << L::English;
    QTest::newRow("German Windows") << "" << QStringList{"de-DE", "de"} << L::English;
    // Unlike a LANGUAGE list, this one is not searched for a language the program has: de-DE
    // stands first and gives English, although zh-CN follows.
    QTest::newRow("first preference decides") << "" << QStringList{"de-DE", "zh-CN"} << L::English;
    QTest::newRow("none known: as an unset locale") << "" << QStringList{} << L::Chinese;
    QTest::newRow("a locale variable wins") << "en_US.UTF-8" << QStringList{"zh-CN"} << L::English;
    // A C locale that is set explicitly is a choice and gives Chinese, even on an English system.
    // Only unset variables hand the decision to the display languages.
    QTest::newRow("a C locale wins") << "C" << QStringList{"en-US"} << L::Chinese;
}

void LanguageTest::languageFromDisplayLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, uiLanguages);
    QFETCH(InterfaceLanguage, expected);
    // The three null strings are LANGUAGE, LC_ALL and LC_MESSAGES, all unset; LANG alone
    // represents the locale variables in these rows.
    QCOMPARE(InterfaceLanguageFrom(QString(), QString(), QString(), lang, uiLanguages), expected);
}

// On Windows, run again without any locale variable: the display language
// decides, whatever it is on this machine.
void LanguageTest::windowsDisplayLanguageDecidesWithoutLocaleVariables()
{
#ifndef Q_OS_WIN
    QSKIP("Windows only: elsewhere an unset locale means the C locale");
#else
    // The check needs a process that starts without these variables, so the program runs itself a
    // second time as a probe, and the null values mark the names to leave out.
    QMap<QString, QString> unset;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unset.insert(QString::fromLatin1(name), QString());
    // The answer comes from main(), which prints one "language|" and one "ui|" line in probe mode;
    // the words before the bar are the keys read below.
    const QMap<QString, QString> report = ledbuck::test::RunProbe({QStringLiteral("language")}, unset);
    QVERIFY(!report.isEmpty());
    // main() joins the list with commas. Skipping empty parts turns an empty answer into an empty
    // list instead of a list with one empty entry, so the check that follows can notice it.
    const QStringList ui = report.value(QStringLiteral("ui")).split(u',', Qt::SkipEmptyParts);
    QVERIFY2(!ui.isEmpty(), "Windows names no display language");
    // This is the same rule as in the display-language rows: the first entry decides, and the
    // prefix zh means Chinese.
    const QString expected = ui.constFirst().startsWith(QLatin1String("zh")) ? "Chinese" : "English";
    QCOMPARE(report.value(QStringLiteral("language")), expected);
#endif
}

// The English translation has every Chinese text of the layout tables and
// every prefix and message of the calculation run: a text missed there
// would show in Chinese in the English interface.
void LanguageTest::everyChineseTextHasAnEnglishTranslation()
{
    // The translator is loaded but not installed, so the lookups below ask this catalogue alone.
    // That matters for the null test: QTranslator::translate gives a null string for a text it
    // lacks, whereas QCoreApplication::translate would hand back the Chinese source.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/ledbuck_en.qm")));
    // Gaps are collected and reported together at the end, so one run lists all of them.
    QStringList missing;
    // The null test has to come first, because IsAscii reads through the pointer. Plain ASCII
    // texts, such as bare units, and the two company names need no entry.
    const auto check = [&](const char* context, const char* text) {
        if (text && !IsAscii(text) && !IsProperName(text) && english.translate(context, text).isNull())
            missing.append(QString::fromLatin1(context) + ": " + QString::fromUtf8(text));
    };
    for (const WindowLayout* layout : kLayouts) {
        check(kLayoutTextContext, layout->title);
        for (const ControlRow& c : layout->controls) {
            check(kLayoutTextContext, c.text);
            check(kLayoutTextContext, c.accessibleName);
        }
    }
    // The record list's accessible name is the frame's title.
    check(kLayoutTextContext, "试算记录");
    // Captions are looked up with their disambiguation, since the same Chinese text can have a
    // different translation per component; a lookup without it could miss the gap for one of them.
    // The lookup takes C strings, so the texts of the table have to end in a zero byte.
    for (const DesignField& f : kDesignFields)
        if (!f.caption.text.empty()
            && english.translate(kFieldCaptionContext, f.caption.text.data(),
                                 f.caption.disambiguation.empty() ? nullptr : f.caption.disambiguation.data())
                   .isNull())
            missing.append(FromUtf8(f.caption.text) + " (" + FromUtf8(f.key) + ")");
    for (const RecordLineRow& r : kRecordLines)
        if (english.translate(kFieldCaptionContext, r.prefix.data()).isNull())
            missing.append(FromUtf8(r.prefix));
    for (const ProductWindow& p : ProductWindows()) {
        // Each product is asked for all four outcomes, because the message depends on the product
        // as well as on the outcome.
        for (DesignOutcome o : {DesignOutcome::InputVoltageTooHigh, DesignOutcome::NotStepDown,
                                DesignOutcome::DimmingTooHigh, DesignOutcome::OffTimeTooLong}) {
            // The std::string gives the lookup a zero-terminated text and keeps it alive for the
            // list of gaps.
            const std::string message(RuleMessage(p, o));
            if (english.translate(kFieldCaptionContext, message.c_str()).isNull())
                missing.append(QString::fromStdString(message));
        }
    }
    // The selection window's button is not in the layout tables, so it is checked by hand under
    // its class name, the context that tr() uses.
    check("ledbuck::ui::ProductSelectWindow", "继续");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

// Texts that the translation leaves as they are are the layout's own and
// are not measured.
void LanguageTest::englishFits_data()
{
    QTest::addColumn<QString>("text"); // Chinese source
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("font"); // FontStyle
    QTest::addColumn<int>("room"); // pixels

    // English has to be installed while the rows are built, since the texts are translated here;
    // the finished strings travel in the rows.
    QVERIFY(InstallTranslations(*qApp, InterfaceLanguage::English));
    // Adds a row only when the translation differs from the source. The font travels as an int and
    // is cast back to FontStyle in englishFits().
    const auto row = [](const QByteArray& name, const char* text, const QString& english, FontStyle font, int room) {
        if (english != QString::fromUtf8(text))
            QTest::newRow(name.constData()) << QString::fromUtf8(text) << english << static_cast<int>(font) << room;
    };
    // Result labels are left out of the first pass over the rows, because their text comes from a
    // run; they are measured further down with captions that runs produce.
    for (const WindowLayout* layout : kLayouts) {
        const QByteArray window(layout->objectName);
        // A label that grows to its text is measured where it is placed
        // (layout_roles_test).
        for (const ControlRow& c : layout->controls)
            if (c.role.kind != Role::Result && c.growsToWidth == 0)
                row(window + ' ' + c.name, c.text, LayoutText(c.text), c.font, TextRoom(c));
        // The widest values runs give the narrowest labels: the top voltage
        // rating and a current in exponent form.
        for (const auto& [result, caption] : {std::pair{ResultLabel::Label8, "耐压: 100V"},
                                              std::pair{ResultLabel::Label2, "耐压: 100V"},
                                              std::pair{ResultLabel::Label6, "耐流: 1.5E-05A"},
                                              std::pair{ResultLabel::Label14, "峰值电流: 1.25E-05A"}}) {
            // Font and room come from the label's own row in this window's table, so the same
            // caption is measured separately for each window.
            const ControlRow& label = Row(*layout, ResultRole(result));
            row(window + ' ' + label.name + " wide", caption, TranslatedCaption(result, caption), label.font,
                TextRoom(label));
        }
        // Result labels and record lines with every worked example's values.
        const ControlRow& list = Row(*layout, Acts(Role::Records));
        // For each window every worked example contributes its result captions and then its record
        // lines, the lines measured at the list's font and with the list's room.
        for (const examples::WorkedExample& e : examples::kWorkedExamples) {
            for (int i = 0; i < kResultLabelCount; ++i) {
                const ControlRow& label = Row(*layout, ResultRole(static_cast<ResultLabel>(i)));
                const char* caption = e.captions[static_cast<std::size_t>(i)];
                row(window + ' ' + label.name + ' ' + e.name, caption,
                    TranslatedCaption(static_cast<ResultLabel>(i), caption), label.font, TextRoom(label));
            }
            for (std::size_t i = 0; i < e.record.size(); ++i)
                row(window + " List1 " + e.name + " line " + QByteArray::number(qulonglong(i)), e.record[i],
                    TranslatedRecordLine(i, e.record[i]), list.font, TextRoom(list));
        }
    }
    // The product selection's button, 1695 twips wide at the dialog font.
    ControlRow continueButton{};
    // Only kind and width are filled in besides the zeroes. That suffices for TextRoom, because a
    // left of 0 takes nothing off the width.
    continueButton.kind = ControlKind::Button;
    continueButton.width = 1695;
    row("product_select Command1", "继续", QCoreApplication::translate("ledbuck::ui::ProductSelectWindow", "继续"),
        FontStyle::Dialog, TextRoom(continueButton));
    // cleanup() follows test functions, not data functions, so the translation has to be removed
    // here or it would still be installed when the first row runs.
    UninstallTranslations();
}

void LanguageTest::englishFits()
{
    QFETCH(QString, text);
    QFETCH(QString, english);
    QFETCH(int, font);
    QFETCH(int, room);
    const QFontMetrics metrics(FontFor(static_cast<FontStyle>(font)));
    // horizontalAdvance measures the text on one line, so a text has to fit without wrapping. A
    // text exactly as wide as the room passes.
    const int width = metrics.horizontalAdvance(english);
    QVERIFY2(width <= room, qPrintable(QStringLiteral("\"%1\" for \"%2\" is %3 px wide, room %4 px")
                                           .arg(english, text)
                                           .arg(width)
                                           .arg(room)));
}

void LanguageTest::englishWindowTranslatesPieceByPiece_data()
{
    QTest::addColumn<int>("window"); // index into kLayouts
    // The 2 is the size of kLayouts. The name goes through "%s" because addRow takes a format
    // string.
    for (int i = 0; i < 2; ++i)
        QTest::addRow("%s", kLayouts[static_cast<std::size_t>(i)]->objectName) << i;
}

// In English the captions and record lines keep their numbers, units and
// dates and take the English prefixes; the controls and their accessible
// names read in English.
void LanguageTest::englishWindowTranslatesPieceByPiece()
{
    QFETCH(int, window);
    // English goes in before the window exists, so that texts set while it is built are English
    // too.
    QVERIFY(InstallTranslations(*qApp, InterfaceLanguage::English));
    const WindowLayout& layout = *kLayouts[static_cast<std::size_t>(window)];
    // Record and clock are declared before the window that is given them. Locals are destroyed in
    // reverse order, so both outlive it.
    DesignVariables record;
    SequenceClock clock = TwoSecondClock();
    CalculatorWindow w(layout, ProductOf(layout), record);
    w.setClock(clock);
    w.show();
    // The fourth box, the dimming frequency, stays empty; the run still goes through, and the
    // copied text below shows that line without a value.
    TypeTexts(w, {"24", "12", "0.35", ""});
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    const auto caption = [&w](const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    // The same Chinese caption translates by its component.
    QCOMPARE(caption("Label2"), QStringLiteral("VR: 40V"));
    QCOMPARE(caption("Label3"), QStringLiteral("IF: 3A"));
    QCOMPARE(caption("Label8"), QStringLiteral("VDS: 40V"));
    QCOMPARE(caption("Label6"), QStringLiteral("Irated: 0.525A"));
    QCOMPARE(caption("Label5"), QStringLiteral("Inductor: 132uH"));
    QCOMPARE(caption("Label9"), QStringLiteral("Rs: 0.714ohm"));
    QCOMPARE(caption("Label15"), QStringLiteral("2026/12/22 09:59:59"));
    // value() returns an empty string for an index past the end, so a record that is too short
    // fails a comparison instead of stopping the program.
    const QStringList lines = w.recordLines();
    QCOMPARE(lines.value(0), QStringLiteral("---2026/12/22 10:00:00---"));
    QCOMPARE(lines.value(1), QStringLiteral("Vin: 24V"));
    QCOMPARE(lines.value(4), QStringLiteral("Suggested L: 132uH"));
    QCOMPARE(lines.value(8), QStringLiteral("Min duty: 1%"));
    QCOMPARE(lines.value(9), QString());

    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command3"))->text(), QStringLiteral("Clear history"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(TextBox(w, 1));
    QVERIFY(box);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Vin max (V)"));
    // The title is compared with the translated table text rather than a literal, so the line
    // holds for either window.
    QCOMPARE(w.windowTitle(), LayoutText(layout.title));

    // Names with their component, from the field table's English column.
    const auto name = [&w](const char* label) {
        return QAccessible::queryAccessibleInterface(w.findChild<QLabel*>(QString::fromLatin1(label)))
            ->text(QAccessible::Name);
    };
    // The label shows the short "VR: 40V", while its accessible name spells the component out for
    // a screen reader.
    QCOMPARE(name("Label2"), QStringLiteral("Diode voltage rating: 40V"));
    QCOMPARE(name("Label6"), QStringLiteral("Inductor current rating: 0.525A"));
    const QStringList copied = w.ResultsText().split(u'\n');
    QCOMPARE(copied.mid(1, 6), QStringList({"Maximum input voltage: 24V", "Maximum LED voltage: 12V", "LED current: 0.35A",
                                            "Dimming frequency:", "Diode voltage rating: 40V",
                                            "Diode current rating: 3A"}));
    const QByteArray csv = RecordFileContents(*w.findChild<RecordList*>(), RecordFileType::Csv);
    // The file has to begin with the three bytes of the UTF-8 byte order mark, directly followed
    // by the English header.
    QVERIFY2(csv.startsWith("\xEF\xBB\xBF" "Product,Time,Maximum input voltage (V),"), csv.constData());
    QVERIFY2(csv.contains(",E12 inductor (uH),"), csv.constData());
    // The line break in the pattern pins "Warnings" as the last column of the header.
    QVERIFY2(csv.contains(",Dimming contrast ratio (:1),Warnings\r\n"), csv.constData());
}

void LanguageTest::englishRuleMessages_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    QTest::newRow("Main01 input voltage") << 0 << QStringList{"150", "12", "1", ""}
                                          << "The input voltage must not exceed 100V";
    // The Chinese text ends with a private-use character; the English not.
    QTest::newRow("main02 input voltage") << 1 << QStringList{"150", "12", "1", ""}
                                          << "The input voltage must not exceed 100V";
    // 12 V is well under the limit of 100 V, so only the relation to the 24 V of the LEDs can
    // trigger the message.
    QTest::newRow("main02 not step-down")
        << 1 << QStringList{"12", "24", "1", ""}
        << "The RQ4870/RQ4871 is a step-down IC: the input voltage must be higher than the LED voltage";
    // 20.5 lies just above the limit of 20, while the other inputs are those of a run that
    // succeeds elsewhere in these tests.
    QTest::newRow("Main01 dimming") << 0 << QStringList{"24", "12", "0.35", "20.5"}
                                    << "The dimming frequency must not exceed 20kHz";
}

void LanguageTest::englishRuleMessages()
{
    QFETCH(int, window);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QVERIFY(InstallTranslations(*qApp, InterfaceLanguage::English));
    const WindowLayout& layout = *kLayouts[static_cast<std::size_t>(window)];
    DesignVariables record;
    CalculatorWindow w(layout, ProductOf(layout), record);
    QStringList shown;
    // The presenter takes the place of a message box, which would wait for a click, and collects
    // the texts instead.
    w.setMessagePresenter([&shown](QWidget*, const QString& text) { shown.append(text); });
    TypeTexts(w, texts);
    w.calculate();
    // Comparing whole lists also checks the count: one message, not none and not a second one
    // after it.
    QCOMPARE(shown, QStringList{message});
}

void LanguageTest::qtOwnTexts_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("okButton");
    QTest::addColumn<QString>("qtTranslation"); // the file the language needs, or empty
    QTest::newRow("Chinese") << InterfaceLanguage::Chinese << "确定" << "qtbase_zh_CN.qm";
    // Qt's own texts are English in its source, so English needs no translation file and the
    // column stays empty.
    QTest::newRow("English") << InterfaceLanguage::English << "OK" << "";
}

// The message box's button and the text boxes' menus follow the interface
// language.
void LanguageTest::qtOwnTexts()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, okButton);
    QFETCH(QString, qtTranslation);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The file belongs to the Qt installation, not to the program, so a machine without it skips
    // the row instead of failing it.
    if (!qtTranslation.isEmpty() && !QFile::exists(folder + u'/' + qtTranslation))
        QSKIP(qPrintable(qtTranslation + " is not installed (Debian: qt6-translations-l10n)"));
    QVERIFY(InstallTranslations(*qApp, language));

    // Filled in by the timer's function while ShowPlainMessage is still waiting. The timer has to
    // be started before that call: it fires once an event loop runs, and the box brings its own.
    QString buttonText;
    // The box is modal to the user only, so it is found among the windows.
    QTimer::singleShot(0, [&buttonText] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                // The text is read before accept() closes the box.
                buttonText = box->button(QMessageBox::Ok)->text();
                // Closing the box ends its event loop; without this the call to ShowPlainMessage
                // would not return.
                box->accept();
            }
        }
    });
    ShowPlainMessage(nullptr, QStringLiteral("x"));
    // The ampersand marks the keyboard shortcut and is not part of the visible word. If no box was
    // found the text is still empty and the comparison fails.
    QCOMPARE(buttonText.remove(u'&'), okButton);

    QLineEdit edit;
    // createStandardContextMenu hands the menu over to the caller, hence the unique_ptr. It is
    // declared after the text box, so the menu is destroyed first.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QString undo = menu->actions().value(0)->text();
    if (language == InterfaceLanguage::Chinese)
        QVERIFY2(undo.contains(QStringLiteral("撤")), qPrintable(undo));
    else
        QCOMPARE(undo, QStringLiteral("&Undo\tCtrl+Z"));
}

// Written out instead of QTEST_MAIN because the program has a second mode: started as a probe, it
// prints what windowsDisplayLanguageDecidesWithoutLocaleVariables() reads and runs no tests.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (ledbuck::test::IsProbe(argc, argv)) {
        // The language this process would show, and the display languages.
        std::printf("language|%s\nui|%s\n",
                    SystemInterfaceLanguage() == InterfaceLanguage::Chinese ? "Chinese" : "English",
                    qPrintable(QLocale::system().uiLanguages().join(u',')));
        // Returning here keeps QtTest's output out of the probe's answer.
        return 0;
    }
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN does
    LanguageTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "language_test.moc"
