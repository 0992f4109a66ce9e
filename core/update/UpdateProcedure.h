#pragma once

#include "update/BoundedFetch.h"
#include "update/UpdateLimits.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class Dialogs;
class InstallerDownload;
class InstallerStarter;
class QNetworkAccessManager;
class UpdateProgress;
class UpdateServer;

// The update, from the version request to the started installer:
//  1. ask the server for its newest version; anything but a newer one ends here
//     (a reply that is not a number is shown under "SendTest error: ");
//  2. ask the user whether to download it;
//  3. download the installer into the cache folder with the progress shown;
//  4. fetch its signature and check it against the key built into the program,
//     and that it was given to this file at the version the server offered
//     (ReleaseComment);
//  5. only then give the file its name and start it on its own.
// Whatever fails leaves everything as it was: no file is placed, nothing is
// started, the progress bar goes away again. All of it runs on the event
// loop; the program stays responsive while the server answers.
//
// A check the program makes on its own says nothing when it cannot reach the
// server (no network, a refused redirect, no answer in time): that is told
// through `unreachable` only. A check the user asked for reports it.
class UpdateProcedure : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        QNetworkAccessManager &network;
        Dialogs &dialogs;
        UpdateProgress &progress;
        InstallerStarter &starter;
        QString cacheFolder;  // where the installer is downloaded
        QByteArray publicKey; // minisign public key the installer must be signed with
        UpdateLimits limits = {};
    };
    enum class Trigger {
        Automatic, // the idle timer
        User,      // "Проверить обновления"
    };

    static const QString VersionFailurePrefix; // "SendTest error: "
    static QString questionTitle();
    static QString questionText();
    static QString downloadFailedMessage();

    UpdateProcedure(Context context, QObject *parent = nullptr);
    ~UpdateProcedure() override;

    // Starts the procedure with the server the setting names (empty: the
    // program's own). Does nothing while a run is going on.
    void start(const QString &serverSetting, Trigger trigger = Trigger::User);
    bool isRunning() const { return m_running; }
    // The user stops the run: whatever was downloaded is dropped, nothing is
    // said. Does nothing when no run is going on.
    void cancel();

    // Where the installer is put: the cache folder + "storyfold+.exe".
    QString installerPath() const;

    // The message for a failure after the download: the file, if it is
    // there, passed the check, so the user may start it by hand.
    QString startFailureMessage(const QString &error) const;

Q_SIGNALS:
    // The installer runs; the program should now close so it can be replaced.
    void installerStarted();
    // The run ended in any other way.
    void ended();
    // An automatic check did not reach the server; `reason` says why.
    void unreachable(const QString &reason);

private:
    void onVersionFetched(const BoundedFetch::Result &reply);
    void onVersionReply(const QByteArray &body);
    void downloadInstaller();
    void checkSignature(const QByteArray &fileHash);
    void onSignatureFetched(const BoundedFetch::Result &reply, const QByteArray &fileHash);
    void placeAndStart();
    void end(const QString &message = {});

    Context m_context;
    std::unique_ptr<UpdateServer> m_server;
    BoundedFetch *m_fetch = nullptr;
    InstallerDownload *m_download = nullptr;
    bool m_running = false;
    Trigger m_trigger = Trigger::User;
    int m_offeredVersion = 0;
    bool m_progressShown = false;
};
