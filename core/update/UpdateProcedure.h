#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class BoundedFetch;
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
//  4. fetch its signature and check it against the key built into the program;
//  5. only then give the file its name and start it on its own.
// Whatever fails leaves everything as it was: no file is placed, nothing is
// started, the progress bar goes away again. All of it runs on the event
// loop; the program stays responsive while the server answers.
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
    };

    static const QString VersionFailurePrefix; // "SendTest error: "
    static const QString QuestionTitle;
    static const QString QuestionText;
    static const QString DownloadFailedMessage;

    UpdateProcedure(Context context, QObject *parent = nullptr);
    ~UpdateProcedure() override;

    // Starts the procedure with the server the setting names (empty: the
    // program's own). Does nothing while a run is going on.
    void start(const QString &serverSetting);
    bool isRunning() const { return m_running; }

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

private:
    void onVersionReply(int status, const QByteArray &body, const QString &error);
    void downloadInstaller();
    void checkSignature(const QByteArray &fileHash);
    void placeAndStart();
    void end(const QString &message = {});

    Context m_context;
    std::unique_ptr<UpdateServer> m_server;
    BoundedFetch *m_fetch = nullptr;
    InstallerDownload *m_download = nullptr;
    bool m_running = false;
    bool m_progressShown = false;
};
