#pragma once

#include <QNetworkRequest>
#include <QTimer>
#include <functional>

class QNetworkReply;

// How every request to the update server is made: HTTP/1.1 with the
// program's user agent, a timeout for a stalled transfer, and redirects
// followed only to addresses the program may talk to (UpdateServer).
namespace UpdateRequest {
constexpr int VersionTimeoutMs = 15000;
constexpr int DownloadTimeoutMs = 30000; // no byte for this long: the server is gone

QNetworkRequest make(const QUrl &url, int timeoutMs);

// Lets `reply` follow a redirect only to an acceptable address; any other
// redirect aborts it.
void guardRedirects(QNetworkReply *reply);

// The reply's HTTP status, 0 when none came back (no connection, timeout).
int statusOf(const QNetworkReply *reply);

// Whether the exchange ran to its end: a status came and the body was not
// cut off by the connection, a timeout or an abort. An HTTP error status
// (404, 500) still counts as completed; its body is what the server said.
bool completed(const QNetworkReply *reply);

// Stops a reply its owner no longer wants: no more signals reach `owner`.
void drop(QNetworkReply *reply, QObject *owner);

// Calls `done(result)` from the event loop, unless `context` is destroyed
// first, so that `done` may destroy the object reporting; `done` is used up.
template <typename Result>
void reportLater(QObject *context, std::function<void(const Result &)> &done, const Result &result)
{
    QTimer::singleShot(0, context, [call = std::move(done), result] {
        if (call)
            call(result);
    });
    done = nullptr;
}
} // namespace UpdateRequest
