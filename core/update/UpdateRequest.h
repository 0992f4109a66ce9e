#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkReply;

// How every request to the update server is made: HTTP/1.1 with the
// program's user agent, a timeout for a stalled transfer, and redirects
// followed, a few at most, only to addresses the program may talk to
// (UpdateServer).
//
// The owners of a request follow redirects themselves, one request after the
// other: Qt's own following can send the redirected request over several
// connections at once, and then reports a failure for the one it keeps.
namespace UpdateRequest {
constexpr int MaxRedirects = 5;

QNetworkRequest make(const QUrl &url, int stallTimeoutMs);

// A status whose reply sends the request elsewhere: 301, 302, 303, 307, 308.
bool isRedirect(int status);

// After `reply`, the answer to `sent`, finished: when it is a redirect the
// program follows, the request to send next (counted in `redirects`); when it
// is one not followed (no address, one the program may not talk to, one too
// many), nothing, with the reason in `failure`; otherwise nothing.
std::optional<QNetworkRequest> nextRequest(const QNetworkReply *reply, const QNetworkRequest &sent, int &redirects,
                                           QString &failure);

// The reply's HTTP status, 0 when none came back (no connection, timeout).
int statusOf(const QNetworkReply *reply);

// Why the exchange did not run to its end, empty when it did: a final status
// (200 to 599, not a redirect left unfollowed) came and the body was not cut
// off by the connection, a timeout or an abort. An HTTP error status (404, 500) still
// counts as completed; its body is what the server said. A redirect that
// reaches this is one not followed.
QString failureOf(const QNetworkReply *reply);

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
