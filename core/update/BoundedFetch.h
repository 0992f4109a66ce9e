#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One small GET whose whole body is kept in memory: the version reply, a
// signature. Redirects are followed (UpdateRequest), their bodies dropped.
// A body beyond `maxBytes`, or a reply still running at the deadline (which
// spans the redirects), fails the request; Qt's network thread never holds more than a
// little beyond `maxBytes` of it.
class BoundedFetch : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        int status = 0;  // HTTP status; 0 when the server did not answer
        QByteArray body; // what came, whatever the status
        QString error;   // why no answer came (or the body was too large); empty otherwise
        bool answered() const { return status != 0 && error.isEmpty(); }
    };
    using Done = std::function<void(const Result &)>;

    BoundedFetch(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~BoundedFetch() override;

    // `done` is called once, from the event loop, unless the fetch is
    // destroyed or cancelled first.
    void start(const QNetworkRequest &request, qint64 maxBytes, int deadlineMs, Done done);
    // Stops the request; `done` is not called.
    void cancel();

private:
    void send(const QNetworkRequest &request);
    void onReadyRead();
    void onFinished();
    void fail(const QString &error);

    QNetworkAccessManager &m_network;
    QNetworkRequest m_request;
    int m_redirects = 0;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_deadline = nullptr;
    qint64 m_maxBytes = 0;
    Result m_result;
    Done m_done;
};
