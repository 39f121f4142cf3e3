#include "platform/language.h"


#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>

namespace ledbuck::ui {

namespace {

// As Qt's own translations carry QT_LAYOUT_DIRECTION: a marker that only
// the English translation translates, to FIELD_NAMES_EN.
constexpr const char* kFieldNamesContext = "ledbuck::DesignField";
constexpr const char* kFieldNamesMarker = QT_TRANSLATE_NOOP("ledbuck::DesignField", "FIELD_NAMES_ZH");

// The program's own translation, compiled into its resources.
const QString kEnglishTranslation = QStringLiteral(":/i18n/ledbuck_en.qm");

// The language part of a locale name such as zh_CN.UTF-8, en@quot or C,
// in lower case.
QString LanguageOf(const QString& name)
{
    qsizetype end = name.size();
    for (const QChar separator : {u'_', u'.', u'@', u'-'}) {
        const qsizetype at = name.indexOf(separator);
        if (at >= 0 && at < end)
            end = at;
    }
    return name.left(end).toLower();
}

QLocale LocaleOf(InterfaceLanguage language)
{
    switch (language) {
    case InterfaceLanguage::English: return QLocale(QLocale::English, QLocale::UnitedStates);
    case InterfaceLanguage::Chinese: break;
    }
    // The texts are simplified Chinese, so Qt's are too.
    return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
}

// Installs a translator into the application if load finds its file.
template <typename Load>
bool Install(QCoreApplication& app, Load load)
{
    auto translator = std::make_unique<QTranslator>();
    if (!load(*translator))
        return false;
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}

QString FromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace

InterfaceLanguage InterfaceLanguageFrom(const QString& language, const QString& lcAll,
                                        const QString& lcMessages, const QString& lang)
{
    QString locale;
    for (const QString* candidate : {&lcAll, &lcMessages, &lang}) {
        if (!candidate->isEmpty()) {
            locale = *candidate;
            break;
        }
    }
    const QString localeLanguage = LanguageOf(locale);
    if (localeLanguage.isEmpty() || localeLanguage == u"c" || localeLanguage == u"posix")
        return InterfaceLanguage::Chinese;

    QStringList preferred = language.split(u':', Qt::SkipEmptyParts);
    preferred.append(locale);
    for (const QString& entry : preferred) {
        const QString l = LanguageOf(entry);
        if (l == u"zh")
            return InterfaceLanguage::Chinese;
        if (l == u"en")
            return InterfaceLanguage::English;
    }
    return InterfaceLanguage::English;
}

InterfaceLanguage InterfaceLanguageFrom(const QString& language, const QString& lcAll,
                                        const QString& lcMessages, const QString& lang,
                                        const QStringList& uiLanguages)
{
    if (!language.isEmpty() || !lcAll.isEmpty() || !lcMessages.isEmpty() || !lang.isEmpty() || uiLanguages.isEmpty())
        return InterfaceLanguageFrom(language, lcAll, lcMessages, lang);
    return LanguageOf(uiLanguages.constFirst()) == u"zh" ? InterfaceLanguage::Chinese : InterfaceLanguage::English;
}

InterfaceLanguage SystemInterfaceLanguage()
{
#ifdef Q_OS_WIN
    // Windows programs are seldom given locale variables: its display
    // language is the user's choice.
    const QStringList uiLanguages = QLocale::system().uiLanguages();
#else
    const QStringList uiLanguages; // unset means the C locale, as gettext reads it
#endif
    return InterfaceLanguageFrom(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                                 qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"), uiLanguages);
}

bool InstallTranslations(QCoreApplication& app, InterfaceLanguage language)
{
    Install(app, [language](QTranslator& t) {
        return t.load(LocaleOf(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });

    switch (language) {
    case InterfaceLanguage::Chinese: return true;
    case InterfaceLanguage::English:
        return Install(app, [](QTranslator& t) { return t.load(kEnglishTranslation); });
    }
    return false;
}

QString ShownCaption(const ShownLine& line)
{
    if (line.prefix.empty())
        return FromUtf8(line.text);
    // The prefixes are string literals of the field table, so each view
    // ends at a NUL.
    return QCoreApplication::translate(kFieldCaptionContext, line.prefix.data(),
                                       line.disambiguation.empty() ? nullptr : line.disambiguation.data())
        + FromUtf8(line.text.substr(line.prefix.size()));
}

QString ShownMessage(std::string_view utf8)
{
    return QCoreApplication::translate(kFieldCaptionContext, std::string(utf8).c_str());
}

bool EnglishFieldNames()
{
    return QCoreApplication::translate(kFieldNamesContext, kFieldNamesMarker) == u"FIELD_NAMES_EN";
}

QString FieldName(const DesignField& field) { return FromUtf8(EnglishFieldNames() ? field.englishName : field.name); }

QString TargetName(const TargetField& target)
{
    return FromUtf8(EnglishFieldNames() ? target.englishName : target.name);
}

} // namespace ledbuck::ui
