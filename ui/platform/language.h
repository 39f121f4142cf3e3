#pragma once

#include <QString>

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
// The same from this process's environment.
InterfaceLanguage SystemInterfaceLanguage();

// Installs the translations of the language into the application: Qt's
// own (message box buttons, text box menus) from Qt's translations folder,
// and for English the program's. Missing Qt translations leave Qt's
// English texts, nothing more. Returns whether the program's translation
// (if the language needs one) was loaded.
bool InstallTranslations(QCoreApplication& app, InterfaceLanguage language);

// A text of a layout table as the interface shows it.
QString LayoutText(const char* utf8);

// A text of the calculation run as the interface shows it: a rule message
// translated whole, a caption or record line by its prefix with its number
// and unit kept; anything else, such as a dated line, as it is.
QString ShownText(std::string_view utf8);

} // namespace ledbuck::ui
