/*
 * Implements a small test HTTP server. The constructor listens on a free loopback port, and
 * onConnection gathers each socket's bytes until the header block ends. It then parses the request
 * line and headers into a Request, appends it to `requests` and passes it to answer. answer finds
 * the response routed to the exact target, or builds a 404 page, writes the head and then sends
 * the body at the chosen pace. Per-connection heap state is freed from `destroyed` signals: the
 * read buffer and the connection handle from the socket's, the drip position from the timer's.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace {
// Gives the reason phrase for the status line. A code not listed still goes out as its number,
// followed by the word "Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// While the connection holds less than this unsent, an endless body is topped up.
constexpr qint64 EndlessBacklog = 1 << 20;
} // namespace

LoopbackHttpServer::LoopbackHttpServer() : m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, and address() reads it back from serverPort().
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

QString LoopbackHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void LoopbackHttpServer::redirect(const QByteArray &target, const QByteArray &location, int status)
{
    Response response;
    response.status = status;
    // The response keeps its defaults: an empty body sent whole, so the head carries
    // "Content-Length: 0" and the Location line.
    response.headers = {{"Location", location}};
    route(target, response);
}

void LoopbackHttpServer::onConnection()
{
    // One newConnection signal can stand for several waiting sockets, so all of them are taken.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Deleting the socket fires `destroyed`, which frees the buffer and the handle below.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto *received = new QByteArray;
        connect(socket, &QObject::destroyed, [received] { delete received; });
        // The handle is kept on the heap so the readyRead lambda can disconnect itself. It is
        // assigned before control returns to the event loop, so no readyRead can arrive before it
        // is set.
        auto *handled = new QMetaObject::Connection;
        connect(socket, &QObject::destroyed, [handled] { delete handled; });
        *handled = connect(socket, &QTcpSocket::readyRead, this, [this, socket, received, handled] {
            *received += socket->readAll();
            // Only the head up to the blank line is parsed, and any request body is ignored.
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Splitting on '\n' leaves a '\r' at the end of each line, and trimmed() removes it.
            const QList<QByteArray> lines = received->left(end).split('\n');
            Request request;
            // For example, "GET /v?x=1 HTTP/1.1" gives method "GET" and target "/v?x=1". Missing
            // parts come back empty from value().
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                // A line with no colon, or one starting with a colon, is skipped. A repeated
                // header name keeps its last value.
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            requests << request;
            received->clear();
            disconnect(*handled); // one request per connection: what else comes is not read
            answer(socket, request);
        });
    }
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    Response response;
    // Routes match the whole target, query included.
    if (m_routes.contains(request.target)) {
        response = m_routes.value(request.target);
    } else {
        response.status = 404;
        response.contentType = "text/html";
        response.body = "<html><body><h1>404 Not Found</h1></body></html>";
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status)
                      + "\r\nContent-Type: " + response.contentType + "\r\nConnection: close\r\n";
    for (const auto &header : response.headers)
        head += header.first + ": " + header.second + "\r\n";
    // For Drip and Endless, Content-Length is sent only when announcedLength is 0 or more,
    // whatever the body's size. For Whole it is the real size, unless withContentLength is false
    // and the body ends when the connection closes.
    if (response.pace != Pace::Whole) {
        if (response.announcedLength >= 0)
            head += "Content-Length: " + QByteArray::number(response.announcedLength) + "\r\n";
    } else if (response.withContentLength) {
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    socket->write(head + "\r\n");

    switch (response.pace) {
    case Pace::Whole:
        socket->write(response.body);
        bodyBytesSent += response.body.size();
        socket->disconnectFromHost(); // after the buffered bytes are written
        break;
    case Pace::Drip: {
        // The timer is a child of the socket and dies with it, and its `destroyed` signal frees
        // the position counter.
        auto *timer = new QTimer(socket);
        auto *at = new qsizetype(0);
        connect(timer, &QObject::destroyed, [at] { delete at; });
        // Each tick sends the next single byte. Once all bytes are sent, the timer stops and the
        // connection closes.
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, at, body = response.body] {
            if (*at >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*at)++, 1));
            ++bodyBytesSent;
        });
        timer->start(response.dripIntervalMs);
        break;
    }
    case Pace::Endless: {
        // The chunk size below divides by the body's size, so the body must not be empty.
        Q_ASSERT(!response.body.isEmpty());
        // The body is repeated to make about 64 KiB: a 10-byte body is repeated 6553 times (65530
        // bytes), and a body larger than 64 KiB is used once.
        const QByteArray chunk = response.body.repeated(qMax<qsizetype>(1, 65536 / response.body.size()));
        auto topUp = [this, socket, chunk] {
            // Writing goes on while less than 1 MiB is unsent. Each bytesWritten signal tops the
            // backlog up again, and writing stops only when the socket leaves the connected state.
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < EndlessBacklog) {
                socket->write(chunk);
                bodyBytesSent += chunk.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
        // Fills the first backlog; after that, bytesWritten keeps it topped up.
        topUp();
        break;
    }
    }
}
