/*
 * Builds the requests the updater sends and reads their replies. It gives every request the same
 * setup, follows redirects by hand with an address check and a count, and classifies a finished
 * reply as an answer or a failure. Owners call make and send; when a reply finishes they call
 * nextRequest. If it gives a request they send that one, and otherwise failureOf tells whether the
 * reply was an answer.
 */
#include "update/UpdateRequest.h"

#include "update/UpdateServer.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace {
bool isContentOrServerError(QNetworkReply::NetworkError error)
{
    // Qt numbers the errors that stand for an HTTP status of the server in
    // these two ranges; the protocol errors between them mean no usable answer.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}
} // namespace

QNetworkRequest UpdateRequest::make(const QUrl &url, int stallTimeoutMs)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UpdateServer::UserAgent);
    // HTTP/2 is off and redirects are left to the caller, so one request is in flight at a time
    // and each hop is checked.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt aborts the transfer once no data has moved for this long; this is the stall limit, not a
    // deadline for the whole request.
    request.setTransferTimeout(stallTimeoutMs);
    return request;
}

bool UpdateRequest::isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<QNetworkRequest> UpdateRequest::nextRequest(const QNetworkReply *reply, const QNetworkRequest &sent,
                                                          int &redirects, QString &failure)
{
    const int status = statusOf(reply);
    // A reply that failed at the network level or has no redirect status is left to failureOf, and
    // failure stays untouched.
    if (reply->error() != QNetworkReply::NoError || !isRedirect(status))
        return std::nullopt;
    const QByteArray location = reply->rawHeader("Location").trimmed();
    if (location.isEmpty()) {
        failure = QCoreApplication::translate("UpdateRequest", "сервер ответил перенаправлением %1 без адреса").arg(status);
        return std::nullopt;
    }
    // A relative Location resolves against the reply's URL: "../x" after a reply for /a/b/c gives
    // /a/x on the same host.
    const QUrl target = reply->url().resolved(QUrl::fromEncoded(location));
    if (!UpdateServer::isAcceptable(target)) {
        failure = QCoreApplication::translate("UpdateRequest", "сервер перенаправил запрос на недопустимый адрес %1")
                      .arg(target.isValid() ? target.toDisplayString() : QString::fromUtf8(location.left(200)));
        return std::nullopt;
    }
    // Counted only after the target passes, so five accepted hops are followed and the sixth
    // redirect fails.
    if (redirects >= MaxRedirects) {
        failure = QCoreApplication::translate("UpdateRequest", "сервер перенаправлял запрос больше %1 раз").arg(MaxRedirects);
        return std::nullopt;
    }
    ++redirects;
    // Copying the sent request keeps its headers, user agent and timeout for the next hop.
    QNetworkRequest next(sent);
    next.setUrl(target);
    return next;
}

int UpdateRequest::statusOf(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

QString UpdateRequest::failureOf(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    // Network errors such as a refused connection or a timeout are failures; errors Qt raises for
    // an HTTP status fall through to the status check.
    if (error != QNetworkReply::NoError && !isContentOrServerError(error))
        return reply->errorString();
    // Only these are answers; 1xx is never a final one, 3xx is a redirect
    // not followed.
    const int status = statusOf(reply);
    // Example: 404 gives an empty failure (an answer), while 302 or 0 gives the message.
    if (status < 200 || status > 599 || (status >= 300 && status <= 399))
        return QCoreApplication::translate("UpdateRequest", "сервер не дал окончательного ответа (статус %1)").arg(status);
    return {};
}

void UpdateRequest::drop(QNetworkReply *reply, QObject *owner)
{
    if (!reply)
        return;
    // Disconnecting first keeps abort from delivering finished or error signals to an owner that
    // no longer wants them.
    reply->disconnect(owner);
    reply->abort();
    reply->deleteLater();
}
