/*
 * Settles the language of a run and installs Qt translators for it. forThisRun reads only the
 * settings file's language choice, ignoring a Failure, and hands it with the system locale to
 * InterfaceLanguage::resolve. install then loads the program's two English catalogues or Qt's
 * Russian one, and installForUser chains both for the user's settings location.
 */
#include "settings/ProgramLanguage.h"

#include "base/Failure.h"
#include "settings/InterfaceLanguage.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ProgramLanguage {

namespace {

bool installTranslator(const QString &name, const QString &folder)
{
    // Parented to the application, which owns it once installed; it is deleted at once when
    // loading fails.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

QString forThisRun(const SettingsLocation &location, const QLocale &system)
{
    QString choice;
    try {
        QStringList problems;
        // Only interfaceLanguage is used, so the date and the colour problems are thrown away.
        choice = SettingsFile(location.filePath()).read(QString(), problems).interfaceLanguage;
    } catch (const Failure &) {
        // Read again, and reported, by the window.
    }
    return InterfaceLanguage::resolve(choice, system);
}

bool install(const QString &language, const QString &ownTranslations)
{
    if (language == InterfaceLanguage::English) {
        const bool core = installTranslator(QStringLiteral("storyfold-core_en"), ownTranslations);
        // Both loads run before the results are combined, so a missing core catalogue does not
        // skip the app one.
        const bool app = installTranslator(QStringLiteral("storyfold-app_en"), ownTranslations);
        return core && app;
    }
    return installTranslator(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installForUser(const QProcessEnvironment &environment, const QLocale &system)
{
    return install(forThisRun(SettingsLocation::forUser(environment), system));
}

} // namespace ProgramLanguage
