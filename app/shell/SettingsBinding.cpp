/*
 * Reads the settings at the first show and writes them at close. The constructor notes whether the
 * folder exists and starts from the read defaults. `readAtFirstShow` loads the file or falls back
 * to the first-run defaults. `writeAtClose` saves unless an update is pending or an unread file is
 * being kept.
 */
#include "shell/SettingsBinding.h"

#include "settings/SettingsFile.h"
#include "base/Dialogs.h"

#include <QDate>
#include <QLocale>

SettingsBinding::SettingsBinding(SettingsLocation location)
    : m_location(std::move(location)), m_folderPresent(m_location.folderExists()),
      m_settings(Settings::readDefaults(today()))
{
}

QString SettingsBinding::today()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

bool SettingsBinding::readAtFirstShow(Dialogs &dialogs, bool updatePending)
{
    // `m_keepFile` is handed to `loadSettings`; `writeAtClose` checks it before writing anything.
    if (m_folderPresent && !updatePending)
        return loadSettings(SettingsFile(m_location.filePath()), today(), m_settings, dialogs, &m_keepFile);
    m_settings = Settings::firstRunDefaults(today());
    if (!updatePending && !m_folderPresent) {
        m_folderPresent = m_location.createFolder();
        m_folderFailed = !m_folderPresent;
    }
    return true;
}

bool SettingsBinding::writeAtClose(Dialogs &dialogs, bool updatePending)
{
    if (updatePending || m_keepFile)
        return true;
    if (!m_folderPresent) {
        // If there was no failed attempt to make the folder (for example, one skipped while an
        // update was pending), nothing is written.
        if (!m_folderFailed)
            return true;
        // Tried at first show and failed; a second try may find the cause
        // gone, and otherwise the user hears why nothing was kept.
        m_folderPresent = m_location.createFolder();
        if (!m_folderPresent) {
            dialogs.showMessage(SettingsWriteFailurePrefix
                                + tr("не могу создать папку установок %1").arg(m_location.folderPath()));
            return false;
        }
    }
    return saveSettings(SettingsFile(m_location.filePath()), m_settings, dialogs);
}
