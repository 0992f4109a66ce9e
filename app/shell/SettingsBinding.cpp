#include "shell/SettingsBinding.h"

#include "settings/SettingsFile.h"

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
    if (m_folderPresent && !updatePending)
        return loadSettings(SettingsFile(m_location.filePath()), today(), m_settings, dialogs);
    m_settings = Settings::firstRunDefaults(today());
    if (!updatePending && !m_folderPresent)
        m_folderPresent = m_location.createFolder();
    return true;
}

bool SettingsBinding::writeAtClose(Dialogs &dialogs, bool updatePending)
{
    if (!m_folderPresent || updatePending)
        return true;
    return saveSettings(SettingsFile(m_location.filePath()), m_settings, dialogs);
}
