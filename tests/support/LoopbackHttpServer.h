#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QObject>
#include <QTcpServer>

// A small HTTP/1.1 server on 127.0.0.1 for the update tests: each request
// gets the response routed to its target (path and query), or a 404 page.
// It answers one request per connection and closes it; a response without
// Content-Length ends when the connection closes, as old servers do.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        bool withContentLength = true;
        QList<QPair<QByteArray, QByteArray>> headers; // more header lines, e.g. Location
    };
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    LoopbackHttpServer();
    bool isListening() const { return m_server.isListening(); }
    // "http://127.0.0.1:PORT"
    QString address() const;
    void route(const QByteArray &target, const Response &response) { m_routes.insert(target, response); }
    void clearRoutes() { m_routes.clear(); }

    QList<Request> requests;

private:
    void onConnection();

    QTcpServer m_server;
    QHash<QByteArray, Response> m_routes;
};
