/*
 * Works out the settings folder from the environment, falling back to a given or platform
 * configuration folder, and then answers where the INI file sits, whether the folder is there and
 * how to create it. The folder path is fixed at construction with its trailing slashes removed, so
 * the other methods can append "/storyfold.ini" directly.
 */
#include "settings/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SettingsLocation SettingsLocation::forUser(const QProcessEnvironment &environment, const QString &configRoot)
{
    // An empty variable would put the folder at the root of the file system.
    const QString localAppData = environment.value(QStringLiteral("LOCALAPPDATA"));
    const QString root = localAppData.isEmpty() ? configRoot : QDir::fromNativeSeparators(localAppData);
    QString folder = root;
    // Stripping trailing slashes keeps "/storyfold" from doubling a separator: "X:/Data/" gives
    // "X:/Data/storyfold", and a bare "/" gives "/storyfold".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return SettingsLocation(folder + QStringLiteral("/storyfold"));
}

SettingsLocation SettingsLocation::forUser(const QProcessEnvironment &environment)
{
    return forUser(environment, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString SettingsLocation::filePath() const
{
    return m_folderPath + QStringLiteral("/storyfold.ini");
}

bool SettingsLocation::folderExists() const
{
    return QFileInfo(m_folderPath).isDir();
}

bool SettingsLocation::createFolder() const
{
    // mkpath also returns true when the folder already exists, so a repeated call does not report
    // a failure.
    return QDir().mkpath(m_folderPath);
}
