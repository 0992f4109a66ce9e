#include "desktop/FreedesktopDesktopShortcut.h"

#include "base/Failure.h"
#include "desktop/DesktopEntry.h"
#include "desktop/DesktopFiles.h"
#include "desktop/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

FreedesktopDesktopShortcut::FreedesktopDesktopShortcut(ExternalTool tool, QString programPath, QImage icon)
    : m_tool(std::move(tool)), m_programPath(std::move(programPath)), m_icon(std::move(icon))
{
}

QString FreedesktopDesktopShortcut::shortcutPath() const
{
    return XdgFolders::desktop(m_tool) + QLatin1Char('/') + QLatin1String(FileName);
}

void FreedesktopDesktopShortcut::create()
{
    // An installed program's shortcut is its installed entry, which starts
    // it from the PATH and shows the theme's icon; one run from where it was
    // built names its own path and brings its icon to the user's folder.
    QByteArray text;
    const QString installed = DesktopFiles::installedEntryOf(m_programPath);
    if (!installed.isEmpty()) {
        QFile file(installed);
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(QDir::toNativeSeparators(installed) + QStringLiteral(": ") + file.errorString());
        text = file.readAll();
    } else {
        DesktopFiles::installIcon(XdgFolders::dataHome(m_tool.environment()), m_icon);
        DesktopEntry entry;
        entry.programPath = m_programPath;
        entry.workingFolder = QFileInfo(m_programPath).absolutePath();
        entry.icon = QLatin1String(DesktopFiles::IconName);
        text = entry.toText();
    }
    const QString path = shortcutPath();
    DesktopFiles::write(path, text,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                            | QFileDevice::ExeOther);
    // GNOME starts a launcher on the desktop only once it is trusted; other
    // desktops go by the executable bit. Without gio there is nothing to mark.
    if (!QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        m_tool.run(QStringLiteral("gio"), {QStringLiteral("set"), path, QStringLiteral("metadata::trusted"),
                                           QStringLiteral("true")});
}
