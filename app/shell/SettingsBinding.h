#pragma once

#include "settings/Settings.h"
#include "settings/SettingsLocation.h"

#include <QCoreApplication>

class Dialogs;

// Reads the settings file at the first show of the main window and writes it
// at close, through the settings codec. The location sits
// behind `SettingsLocation` so a test can point it at a temporary folder.
class SettingsBinding
{
    Q_DECLARE_TR_FUNCTIONS(SettingsBinding)

public:
    explicit SettingsBinding(SettingsLocation location);

    const SettingsLocation &location() const { return m_location; }
    // `SettingsFolderPresent`: taken when the window is created, set again
    // when the first show creates the folder.
    bool SettingsFolderPresent() const { return m_folderPresent; }

    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }

    // With the folder present: read the file (missing keys take the read
    // defaults). Without it: the first-run defaults, and the folder is made
    // (with any missing folder above it) so that the settings are written at
    // close. Nothing happens while an update is pending. Failures are shown
    // through `dialogs` under "Не могу прочитать установки программы: \r".
    // Returns whether it went cleanly.
    bool readAtFirstShow(Dialogs &dialogs, bool updatePending = false);

    // Writes the file when the folder is present and no update is pending;
    // a failure is shown under "Не могу сохранить установки программы: \r".
    // A file that existed but could not be read is left as it is: writing
    // would replace the user's settings with defaults.
    bool writeAtClose(Dialogs &dialogs, bool updatePending = false);

    // The file could not be read at first show and is kept.
    bool keepsUnreadableFile() const { return m_keepFile; }

    static QString today();

private:
    SettingsLocation m_location;
    bool m_folderPresent = false;
    bool m_folderFailed = false; // the first show could not make the folder
    bool m_keepFile = false;
    Settings m_settings;
};
