#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One small GET whose whole body is kept in memory: the version reply, a
// signature. A body beyond `maxBytes` is not read on: the request fails.
class BoundedFetch : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        int status = 0;     // HTTP status; 0 when the server did not answer
        QByteArray body;    // what came, whatever the status
        QString error;      // why no answer came (or the body was too large); empty otherwise
        bool answered() const { return status != 0 && error.isEmpty(); }
    };
    using Done = std::function<void(const Result &)>;

    BoundedFetch(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~BoundedFetch() override;

    // `done` is called once, from the event loop, unless the fetch is
    // destroyed first.
    void start(const QNetworkRequest &request, qint64 maxBytes, Done done);

private:
    void onReadyRead();
    void onFinished();

    QNetworkAccessManager &m_network;
    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBytes = 0;
    Result m_result;
    Done m_done;
};
