#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

class InstallerStarter;
class UrlOpener;

// How the main window ties into the user's desktop and the update server.
// The program fills it from the real desktop (EditorStart); tests point it at
// temporary folders and a loopback server.
struct IntegrationOptions
{
    // The environment the desktop tools run in (HOME, XDG_DATA_HOME...).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program file the association and the shortcut start; empty: this one.
    QString programPath;
    // Opens the about box's web page; null: the desktop's browser.
    UrlOpener *urlOpener = nullptr;

    // The update check talks to the network, so it runs only when asked for:
    // the program asks, a test of something else does not.
    bool updateCheck = false;
    QString cacheFolder;   // where the installer is downloaded
    QByteArray updateKey;  // minisign public key; empty: the release key built in
    InstallerStarter *installerStarter = nullptr; // null: a detached process
};
