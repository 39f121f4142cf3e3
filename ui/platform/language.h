#pragma once

#include "result_labels.h"
#include "design_fields.h"

#include <QString>
#include <QStringList>

#include <string_view>

class QCoreApplication;

namespace ledbuck::ui {

// The language of the windows' texts. Chinese is the source language of
// every text: with it no translation of ours is loaded.
enum class InterfaceLanguage { Chinese, English };

// The user's interface language from the locale variables, read as gettext
// reads them: the locale is the first non-empty of LC_ALL, LC_MESSAGES and
// LANG; an unset, C or POSIX locale means Chinese and LANGUAGE is then
// ignored. Otherwise the first entry of LANGUAGE's colon-separated list,
// then the locale, whose language the program has (zh or en) decides;
// any other language means English.
InterfaceLanguage InterfaceLanguageFrom(const QString& language, const QString& lcAll,
                                        const QString& lcMessages, const QString& lang);
// The same, where none of the four is set, from the desktop's interface
// languages in order of preference (Windows' display language, as
// QLocale::system().uiLanguages() gives it: "zh-CN", "en-US", ...): the
// first decides, Chinese for any Chinese and English otherwise; none means
// Chinese.
InterfaceLanguage InterfaceLanguageFrom(const QString& language, const QString& lcAll,
                                        const QString& lcMessages, const QString& lang,
                                        const QStringList& uiLanguages);
// The same from this process's environment, and on Windows from its
// display language.
InterfaceLanguage SystemInterfaceLanguage();

// Installs the translations of the language into the application: Qt's
// own (message box buttons, text box menus) from Qt's translations folder,
// and for English the program's. Missing Qt translations leave Qt's
// English texts, nothing more. Returns whether the program's translation
// (if the language needs one) was loaded.
bool InstallTranslations(QCoreApplication& app, InterfaceLanguage language);

// A caption or record line of the calculation run as the interface shows
// it: its prefix translated (by its disambiguation where it has one), the
// number and unit after it kept; a line without a prefix as it is.
QString ShownCaption(const ShownLine& line);

// A rule message of the calculation run, translated whole.
QString ShownMessage(std::string_view utf8);

// Whether the interface names the design's fields by the English column of
// the field table; the English translation says so.
bool EnglishFieldNames();

// A field's or target's name in the interface's language.
QString FieldName(const DesignField& field);
QString TargetName(const TargetField& target);

} // namespace ledbuck::ui
