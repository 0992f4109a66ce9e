/*
 * Launches the installer as a detached process whose working folder is the installer's own.
 */
#include "update/InstallerStarter.h"

#include <QFileInfo>
#include <QProcess>

bool DetachedInstallerStarter::start(const QString &installerPath)
{
    const QFileInfo file(installerPath);
    return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath());
}
