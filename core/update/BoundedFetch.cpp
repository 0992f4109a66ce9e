#include "update/BoundedFetch.h"

#include "update/UpdateRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

BoundedFetch::BoundedFetch(QNetworkAccessManager &network, QObject *parent) : QObject(parent), m_network(network) {}

BoundedFetch::~BoundedFetch()
{
    UpdateRequest::drop(m_reply, this);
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
    UpdateRequest::reportLater(this, m_done, m_result);
}
