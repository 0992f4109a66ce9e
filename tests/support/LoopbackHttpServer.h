#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>

#include <atomic>

// A small HTTP/1.1 server on 127.0.0.1 for the update tests: each request
// gets the response routed to its target (path and query), or a 404 page.
// It answers one request per connection and closes it; a response without
// Content-Length ends when the connection closes, as old servers do.
//
// Besides whole answers it plays the servers a client must survive: one that
// drips its body a byte at a time and never ends, and one that pours its body
// out again and again for ever. It may be moved to a thread of its own, so
// that it keeps sending while the client's thread is busy.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Pace {
        Whole,   // the body at once, then the connection closes
        Drip,    // one byte of the body every `dripIntervalMs`, then it closes
        Endless, // the body repeated for ever, as fast as the client takes it
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        bool withContentLength = true;
        QList<QPair<QByteArray, QByteArray>> headers; // more header lines, e.g. Location
        Pace pace = Pace::Whole;
        int dripIntervalMs = 0;
        // With Drip or Endless: the Content-Length sent (−1: none), whatever
        // the body that follows.
        qint64 announcedLength = -1;
    };
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    LoopbackHttpServer();
    bool isListening() const { return m_server->isListening(); }
    // "http://127.0.0.1:PORT"
    QString address() const;
    void route(const QByteArray &target, const Response &response) { m_routes.insert(target, response); }
    // `target` answers with a redirect to `location`.
    void redirect(const QByteArray &target, const QByteArray &location, int status = 302);
    void clearRoutes() { m_routes.clear(); }

    // Read only from the server's own thread (or after it stopped).
    QList<Request> requests;
    // Body bytes handed to the connection so far; readable from any thread.
    std::atomic<qint64> bodyBytesSent{0};

private:
    void onConnection();
    void answer(class QTcpSocket *socket, const Request &request);

    QTcpServer *m_server = nullptr; // a child, so that it moves with the server to a thread
    QHash<QByteArray, Response> m_routes;
};
