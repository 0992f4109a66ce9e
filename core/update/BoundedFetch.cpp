#include "update/BoundedFetch.h"

#include "update/UpdateRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

BoundedFetch::BoundedFetch(QNetworkAccessManager &network, QObject *parent) : QObject(parent), m_network(network) {}

BoundedFetch::~BoundedFetch()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void BoundedFetch::start(const QNetworkRequest &request, qint64 maxBytes, Done done)
{
    Q_ASSERT(!m_reply);
    m_maxBytes = maxBytes;
    m_result = Result();
    m_done = std::move(done);
    m_reply = m_network.get(request);
    UpdateRequest::guardRedirects(m_reply);
    connect(m_reply, &QNetworkReply::readyRead, this, &BoundedFetch::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &BoundedFetch::onFinished);
}

void BoundedFetch::onReadyRead()
{
    if (!m_result.error.isEmpty() || !m_reply->isOpen())
        return;
    if (m_result.body.size() + m_reply->bytesAvailable() > m_maxBytes) {
        m_result.error = QStringLiteral("ответ сервера длиннее %1 байт").arg(m_maxBytes);
        m_reply->abort();
        return;
    }
    m_result.body += m_reply->readAll();
}

void BoundedFetch::onFinished()
{
    onReadyRead();
    m_result.status = UpdateRequest::statusOf(m_reply);
    if (m_result.error.isEmpty() && !UpdateRequest::completed(m_reply))
        m_result.error = m_reply->errorString();
    m_reply->deleteLater();
    m_reply = nullptr;
    // Reported from the event loop, so that `done` may destroy this object.
    QTimer::singleShot(0, this, [done = std::move(m_done), result = m_result] {
        if (done)
            done(result);
    });
    m_done = nullptr;
}
