#pragma once

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>

class SettingsLocation;

// The language of this run, taken once at start: the windows are built in
// it and stay in it until the program is started again.
namespace ProgramLanguage {

// The user's choice in the settings file at `location`, else the system's
// language. A settings file that cannot be read leaves the choice to the
// system; the window reports the file's trouble when it reads it itself.
QString forThisRun(const SettingsLocation &location, const QLocale &system);

// The folder of the program's own translations, built into the program.
inline const QString BuiltInTranslations = QStringLiteral(":/i18n");

// Installs the translations that make the running application speak
// `language` ("ru" or "en"): the program's own texts are Russian, so
// Russian takes only Qt's Russian for its standard dialogs, and English
// takes the program's English translation from `ownTranslations` (Qt speaks
// English itself). Returns whether every translation needed was found.
bool install(const QString &language, const QString &ownTranslations = BuiltInTranslations);

// Both at start: the language of this run for the user whose settings the
// environment locates, installed.
bool installForUser(const QProcessEnvironment &environment, const QLocale &system);

} // namespace ProgramLanguage
