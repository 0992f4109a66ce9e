/*
 * Starts one run of the editor: the application object, the language picked from the environment
 * and the system locale, the icon, and the main window built from the command-line arguments; the
 * exit code is the message loop's.
 */
#include "shell/EditorStart.h"

#include "settings/ProgramLanguage.h"
#include "shell/TFormMain.h"
#include "settings/SettingsLocation.h"
#include "desktop/ProgramLogo.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QStandardPaths>

int runEditor(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("storyfold"));
    ProgramLanguage::installForUser(QProcessEnvironment::systemEnvironment(), QLocale::system());
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ProgramLogo::image(128))));
    FormMainOptions options;
    // The first argument, the program itself, is dropped.
    options.arguments = app.arguments().mid(1);
    options.integration.updateCheck = true;
    options.integration.cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    TFormMain window(SettingsLocation::forUser(QProcessEnvironment::systemEnvironment()), options);
    window.show();
    return app.exec();
}
