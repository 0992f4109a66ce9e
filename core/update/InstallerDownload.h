#pragma once

#include "update/Blake2bHash.h"
#include "update/UpdateLimits.h"

#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class AtomicFileWriter;
class QTimer;
class QUrl;
class UpdateProgress;

// The installer's download. The bytes go into a hidden temporary file beside
// the target while their hash is taken; the file takes the target's name
// only when `place` is called after the signature was checked, replacing a
// leftover of that name in one step. Until then nothing at the target
// changes, and a download that is discarded, fails or is destroyed leaves no
// file behind.
//
// The bytes are taken from the network a bounded piece at a time and go
// straight to the file, so neither memory nor one step of the event loop
// grows with what the server sends; the size cap and the deadline
// (UpdateLimits) end a download that would not.
class InstallerDownload : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Downloaded,    // a 1xx/2xx answer, every byte written: ready for the check
        NotDownloaded, // no connection, another status, cut off, too large, too slow, cancelled
        Failed,        // the file could not be written
    };
    struct Result
    {
        Outcome outcome = Outcome::NotDownloaded;
        QString error;
        QByteArray hash; // BLAKE2b-512 of the bytes, when downloaded
        qint64 bytes = 0;
    };
    using Done = std::function<void(const Result &)>;

    InstallerDownload(QNetworkAccessManager &network, UpdateProgress &progress, const UpdateLimits &limits,
                      QObject *parent = nullptr);
    ~InstallerDownload() override;

    // Throws Failure when the target's folder cannot be made or written.
    // `done` is called once from the event loop unless the download is
    // destroyed first.
    void start(const QUrl &url, const QString &targetPath, Done done);

    // After Outcome::Downloaded: the file takes the target's name, readable
    // and executable by its owner only. Throws Failure.
    void place();
    // Drops what was downloaded; the target stays as it was.
    void discard();
    // Stops a running download and drops what came; `done` is not called.
    void cancel();

private:
    void send(const QNetworkRequest &request);
    void onReadyRead();
    void onFinished();
    void fail(Outcome outcome, const QString &error);
    bool writeToFile(const QByteArray &data);
    void rearmDeadline();

    QNetworkAccessManager &m_network;
    UpdateProgress &m_progress;
    UpdateLimits m_limits;
    QNetworkRequest m_request;
    int m_redirects = 0;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<AtomicFileWriter> m_file;
    std::unique_ptr<Blake2bHash> m_hash;
    Result m_result;
    Done m_done;
    QString m_targetPath;
    QElapsedTimer m_running;
    QTimer *m_deadline = nullptr;
    qint64 m_announcedBytes = -1;
};
