#include "shell/EditorStart.h"

#include "shell/TFormMain.h"
#include "settings/SettingsLocation.h"
#include "desktop/ProgramLogo.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTranslator>

bool installRussianQtTranslations()
{
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int runEditor(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("storyfold"));
    installRussianQtTranslations();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ProgramLogo::image(128))));
    FormMainOptions options;
    options.arguments = app.arguments().mid(1);
    options.integration.updateCheck = true;
    options.integration.cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    TFormMain window(SettingsLocation::forUser(QProcessEnvironment::systemEnvironment()), options);
    window.show();
    return app.exec();
}
