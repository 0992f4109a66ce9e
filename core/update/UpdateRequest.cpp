#include "update/UpdateRequest.h"

#include "update/UpdateServer.h"

#include <QNetworkReply>

QNetworkRequest UpdateRequest::make(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UpdateServer::UserAgent);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    return request;
}

void UpdateRequest::guardRedirects(QNetworkReply *reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (UpdateServer::isAcceptable(target))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
}

int UpdateRequest::statusOf(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

bool UpdateRequest::completed(const QNetworkReply *reply)
{
    // Qt numbers transport and proxy failures below the content errors that
    // stand for HTTP statuses.
    const QNetworkReply::NetworkError error = reply->error();
    return statusOf(reply) != 0 && (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied);
}

void UpdateRequest::drop(QNetworkReply *reply, QObject *owner)
{
    if (!reply)
        return;
    reply->disconnect(owner);
    reply->abort();
    reply->deleteLater();
}
