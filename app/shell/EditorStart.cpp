#include "shell/EditorStart.h"

#include "shell/TFormMain.h"
#include "settings/SettingsLocation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProcessEnvironment>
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
    FormMainOptions options;
    options.arguments = app.arguments().mid(1);
    TFormMain window(SettingsLocation::forUser(QProcessEnvironment::systemEnvironment()), options);
    window.show();
    return app.exec();
}
