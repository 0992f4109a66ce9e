#pragma once

#include "settings/Settings.h"

#include <QCoreApplication>
#include <QString>

class Dialogs;

// The program's settings file: one INI section "storyfold".
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024; // far beyond any real settings file

    explicit SettingsFile(QString filePath) : m_filePath(std::move(filePath)) {}
    const QString &filePath() const { return m_filePath; }

    // A missing file reads as one without keys: every key takes its read
    // default. Colours that do not parse are listed in `problems` (see
    // Settings::fromIni). Throws Failure when the file exists but cannot be
    // read or is implausibly large.
    Settings read(const QString &today, QStringList &problems) const;

    // Replaces the file atomically. Throws Failure, also when the path is a
    // symbolic link or not a regular file.
    void write(const Settings &settings) const;

private:
    QString m_filePath;
};

// The first line of the messages about reading and writing the settings file.
// Each is translated where it is used (the translator comes after constants
// are made); it turns into its text and is followed by more with "+".
struct SettingsFailurePrefix
{
    const char *source;
    QString text() const { return QCoreApplication::translate("SettingsFile", source); }
    operator QString() const { return text(); }
};
inline QString operator+(const SettingsFailurePrefix &prefix, const QString &rest)
{
    return prefix.text() + rest;
}
inline constexpr SettingsFailurePrefix SettingsReadFailurePrefix{
    QT_TRANSLATE_NOOP("SettingsFile", "Не могу прочитать установки программы: \r")};
inline constexpr SettingsFailurePrefix SettingsWriteFailurePrefix{
    QT_TRANSLATE_NOOP("SettingsFile", "Не могу сохранить установки программы: \r")};

// Reads into `settings` and tells the user about anything that went wrong,
// each under the read failure prefix. When the file cannot be read at all,
// `settings` keeps what it held and `unreadable` (when given) is set: such a
// file must not be replaced by defaults at close. Returns whether
// everything was read cleanly.
bool loadSettings(const SettingsFile &file, const QString &today, Settings &settings, Dialogs &dialogs,
                  bool *unreadable = nullptr);

// Writes `settings`; a failure is shown under the write failure prefix.
bool saveSettings(const SettingsFile &file, const Settings &settings, Dialogs &dialogs);
