#include "update/UpdateRequest.h"

#include "update/UpdateServer.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace {
const char RefusedRedirect[] = "storyfoldRefusedRedirect";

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
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(stallTimeoutMs);
    return request;
}

void UpdateRequest::guardRedirects(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (UpdateServer::isAcceptable(target)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            reply->setProperty(RefusedRedirect, target);
            reply->abort();
        }
    });
}

int UpdateRequest::statusOf(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

QString UpdateRequest::failureOf(const QNetworkReply *reply)
{
    const QVariant refused = reply->property(RefusedRedirect);
    if (refused.isValid())
        return QCoreApplication::translate("UpdateRequest", "сервер перенаправил запрос на недопустимый адрес %1")
            .arg(refused.toUrl().toDisplayString());
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::TooManyRedirectsError)
        return QCoreApplication::translate("UpdateRequest", "сервер перенаправлял запрос больше %1 раз").arg(MaxRedirects);
    const int status = statusOf(reply);
    const bool redirect = status >= 300 && status <= 399;
    if (redirect && error != QNetworkReply::NoError) {
        // Qt gives up on a target it cannot follow (another scheme, none at
        // all) before asking whether to follow it.
        const QByteArray location = reply->rawHeader("Location");
        if (location.isEmpty())
            return QCoreApplication::translate("UpdateRequest", "сервер ответил перенаправлением %1 без адреса").arg(status);
        return QCoreApplication::translate("UpdateRequest", "сервер перенаправил запрос на недопустимый адрес %1")
            .arg(QString::fromUtf8(location.left(200)));
    }
    if (error != QNetworkReply::NoError && !isContentOrServerError(error))
        return reply->errorString();
    // Only these are answers; 1xx is never a final one (Qt reports one when
    // it gives up on a chain of redirects), 3xx is a redirect not followed.
    if (status < 200 || status > 599 || redirect)
        return QCoreApplication::translate("UpdateRequest", "сервер не дал окончательного ответа (статус %1)").arg(status);
    return {};
}

void UpdateRequest::drop(QNetworkReply *reply, QObject *owner)
{
    if (!reply)
        return;
    reply->disconnect(owner);
    reply->abort();
    reply->deleteLater();
}
