#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where the settings file lives: the folder "storyfold" under the user's
// local application-data folder (`LOCALAPPDATA` when the environment names
// one), else under the platform's per-user configuration folder; the file is
// "storyfold.ini" in it.
class SettingsLocation
{
public:
    // `configRoot` stands in when `LOCALAPPDATA` is unset or empty.
    static SettingsLocation forUser(const QProcessEnvironment &environment, const QString &configRoot);
    // The same with the platform's per-user configuration folder as fallback.
    static SettingsLocation forUser(const QProcessEnvironment &environment);

    const QString &folderPath() const { return m_folderPath; }
    QString filePath() const;

    // Whether the folder is there now. Taken once at start as
    // `SettingsFolderPresent`: without it the first-run defaults apply.
    bool folderExists() const;
    // Creates the folder with every missing folder above it: a fresh
    // account may not have its configuration folder yet.
    bool createFolder() const;

private:
    explicit SettingsLocation(QString folderPath) : m_folderPath(std::move(folderPath)) {}
    QString m_folderPath; // no trailing "/"
};
