/*
 * Each GET goes out through send, and its body gathers in `m_result`. onFinished either follows a
 * redirect given by UpdateRequest::nextRequest or stops the deadline and reports through
 * UpdateRequest::reportLater. fail records the first error and aborts the reply, which leads back
 * to the same onFinished path. cancel and the destructor drop the reply.
 */
#include "update/BoundedFetch.h"

#include "update/UpdateLimits.h"
#include "update/UpdateRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

BoundedFetch::BoundedFetch(QNetworkAccessManager &network, QObject *parent) : QObject(parent), m_network(network) {}

BoundedFetch::~BoundedFetch()
{
    UpdateRequest::drop(m_reply, this);
}

void BoundedFetch::start(const QNetworkRequest &request, qint64 maxBytes, int deadlineMs, Done done)
{
    Q_ASSERT(!m_reply);
    m_maxBytes = maxBytes;
    m_result = Result();
    m_done = std::move(done);
    m_redirects = 0;
    send(request);

    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    // One timer covers the whole fetch, redirects included; it is not restarted by send. The
    // message shows seconds: 2500 ms reads as 2.5.
    connect(m_deadline, &QTimer::timeout, this, [this, deadlineMs] {
        fail(tr("сервер не ответил полностью за %1 с").arg(deadlineMs / 1000.0));
    });
    m_deadline->start(deadlineMs);
}

void BoundedFetch::send(const QNetworkRequest &request)
{
    m_request = request;
    m_reply = m_network.get(request);
    // One byte beyond the cap is enough to know the body is too long; without
    // a bound Qt's network thread reads on for as long as the server sends.
    m_reply->setReadBufferSize(qMin(m_maxBytes + 1, UpdateLimits::ReadBufferBytes));
    connect(m_reply, &QNetworkReply::readyRead, this, &BoundedFetch::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &BoundedFetch::onFinished);
}

void BoundedFetch::cancel()
{
    m_done = nullptr;
    UpdateRequest::drop(m_reply, this);
    m_reply = nullptr;
    if (m_deadline)
        m_deadline->stop();
}

void BoundedFetch::fail(const QString &error)
{
    // Only the first error is kept, and with no reply left there is nothing to abort.
    if (!m_result.error.isEmpty() || !m_reply)
        return;
    m_result.error = error;
    m_reply->abort(); // finishes the reply, which reports the failure
}

void BoundedFetch::onReadyRead()
{
    if (!m_result.error.isEmpty() || !m_reply || !m_reply->isOpen())
        return;
    if (UpdateRequest::isRedirect(UpdateRequest::statusOf(m_reply))) {
        m_reply->readAll(); // what a redirect says besides its address is not kept
        return;
    }
    // The size is checked before reading, so the body never passes `maxBytes`. With a limit of
    // 1000, a body of 900 and 200 more available, the fetch fails.
    if (m_result.body.size() + m_reply->bytesAvailable() > m_maxBytes) {
        fail(tr("ответ сервера длиннее %1 байт").arg(m_maxBytes));
        return;
    }
    m_result.body += m_reply->readAll();
}

void BoundedFetch::onFinished()
{
    // Bytes still unread when the reply finishes are taken in before the status is recorded.
    onReadyRead();
    m_result.status = UpdateRequest::statusOf(m_reply);
    if (m_result.error.isEmpty()) {
        if (const auto next = UpdateRequest::nextRequest(m_reply, m_request, m_redirects, m_result.error)) {
            UpdateRequest::drop(m_reply, this);
            send(*next);
            return;
        }
    }
    m_deadline->stop();
    if (m_result.error.isEmpty())
        m_result.error = UpdateRequest::failureOf(m_reply);
    m_reply->deleteLater();
    m_reply = nullptr;
    UpdateRequest::reportLater(this, m_done, m_result);
}
