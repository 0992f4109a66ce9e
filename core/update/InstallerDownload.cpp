/*
 * Streams the installer into an AtomicFileWriter and hashes the same bytes with Blake2bHash. A
 * success is reported as Downloaded with the digest; any other outcome discards the file. place()
 * must follow a success to commit the file and make it executable. The deadline is recomputed from
 * the announced or received size, measured from one clock across redirects.
 */
#include "update/InstallerDownload.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"
#include "update/UpdateProgress.h"
#include "update/UpdateRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <limits>

InstallerDownload::InstallerDownload(QNetworkAccessManager &network, UpdateProgress &progress,
                                     const UpdateLimits &limits, QObject *parent)
    : QObject(parent), m_network(network), m_progress(progress), m_limits(limits)
{}

// The reply is dropped before the uncommitted file is discarded.
InstallerDownload::~InstallerDownload()
{
    UpdateRequest::drop(m_reply, this);
    discard();
}

void InstallerDownload::start(const QUrl &url, const QString &targetPath, Done done)
{
    Q_ASSERT(!m_reply && !m_file);
    m_targetPath = targetPath;
    const QString folder = QFileInfo(targetPath).absolutePath();
    // The folder must exist before the writer can open the target.
    if (!QDir().mkpath(folder))
        throw Failure(tr("не могу создать папку %1").arg(QDir::toNativeSeparators(folder)));
    m_file = std::make_unique<AtomicFileWriter>(targetPath);
    if (!m_file->open(QIODevice::WriteOnly))
        throw Failure(QDir::toNativeSeparators(targetPath) + QStringLiteral(": ") + m_file->errorString());
    m_hash = std::make_unique<Blake2bHash>();
    m_result = Result();
    m_done = std::move(done);
    // A value of -1 means the length is unknown until a reply's headers announce it.
    m_announcedBytes = -1;

    QNetworkRequest request = UpdateRequest::make(url, m_limits.stallTimeoutMs);
    // Unpacked bytes would not match the Content-Length the progress follows.
    request.setRawHeader("Accept-Encoding", "identity");
    m_redirects = 0;
    send(request);

    // The clock starts once, so time spent on redirects counts against the same deadline.
    m_running.start();
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this,
            [this] { fail(Outcome::NotDownloaded, tr("файл обновления загружается слишком медленно")); });
    rearmDeadline();
}

void InstallerDownload::send(const QNetworkRequest &request)
{
    m_request = request;
    m_reply = m_network.get(request);
    m_reply->setReadBufferSize(UpdateLimits::ReadBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &InstallerDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &InstallerDownload::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A redirect's headers are skipped, so only the final reply's length is used.
        if (UpdateRequest::isRedirect(UpdateRequest::statusOf(m_reply)))
            return;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_announcedBytes = length.isValid() ? length.toLongLong() : -1;
        // A download announced as too large fails before any body is read.
        if (m_announcedBytes > m_limits.installerBytes)
            fail(Outcome::NotDownloaded, tr("файл обновления больше допустимого"));
        else
            rearmDeadline();
    });
}

void InstallerDownload::rearmDeadline()
{
    // The larger of announced and received bytes sets the time allowed. With no Content-Length and
    // 3 MB received, the allowance is the one for 3 MB. The remaining time is clamped to QTimer's
    // int range, and a deadline already passed fires at once.
    const qint64 allowed = m_limits.installerDeadlineMs(qMax(m_announcedBytes, m_result.bytes));
    const qint64 left = qBound(qint64(0), allowed - m_running.elapsed(), qint64(std::numeric_limits<int>::max()));
    m_deadline->start(static_cast<int>(left));
}

void InstallerDownload::onReadyRead()
{
    if (!m_reply || !m_reply->isOpen() || !m_result.error.isEmpty())
        return;
    if (UpdateRequest::isRedirect(UpdateRequest::statusOf(m_reply))) {
        m_reply->readAll(); // not the installer: the body of a redirect
        return;
    }
    // At most the read buffer's worth, so one step stays short.
    const QByteArray data = m_reply->read(UpdateLimits::ReadBufferBytes);
    if (data.isEmpty())
        return;
    // The size is checked before writing, so the file never exceeds the installer limit.
    if (m_result.bytes + data.size() > m_limits.installerBytes) {
        fail(Outcome::NotDownloaded, tr("файл обновления больше допустимого"));
        return;
    }
    // A write error is a local failure (Failed), unlike a size or timing limit (NotDownloaded).
    if (!writeToFile(data)) {
        fail(Outcome::Failed, QDir::toNativeSeparators(m_targetPath) + QStringLiteral(": ") + m_file->errorString());
        return;
    }
    // Only bytes that were written are hashed, in the same order, so the digest describes the
    // file.
    m_hash->add(data);
    m_result.bytes += data.size();
    if (m_announcedBytes < 0)
        rearmDeadline(); // what has come so far sets the pace owed
    m_progress.reportProgress(QStringLiteral("read ") + QString::number(data.size()), m_result.bytes, m_announcedBytes);
    // Whatever is left is read at the next turn of the event loop.
    if (m_reply->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &InstallerDownload::onReadyRead);
}

bool InstallerDownload::writeToFile(const QByteArray &data)
{
    return m_file->write(data) == data.size();
}

void InstallerDownload::fail(Outcome outcome, const QString &error)
{
    if (!m_result.error.isEmpty())
        return;
    m_result.outcome = outcome;
    m_result.error = error;
    if (m_reply)
        m_reply->abort(); // finishes the reply, which reports the failure
}

void InstallerDownload::onFinished()
{
    // Everything still buffered is drained now, since the reply is about to be deleted.
    while (m_reply->bytesAvailable() > 0 && m_result.error.isEmpty() && m_reply->isOpen())
        onReadyRead();
    if (m_result.error.isEmpty()) {
        if (const auto next = UpdateRequest::nextRequest(m_reply, m_request, m_redirects, m_result.error)) {
            UpdateRequest::drop(m_reply, this);
            send(*next);
            return;
        }
    }
    m_deadline->stop();
    if (m_result.error.isEmpty()) {
        const QString failure = UpdateRequest::failureOf(m_reply);
        const int status = UpdateRequest::statusOf(m_reply);
        if (!failure.isEmpty())
            m_result.error = failure;
        else if (status > 299)
            m_result.error = tr("сервер ответил %1").arg(status);
        else
            m_result.outcome = Outcome::Downloaded;
    }
    // result() runs only on success, and only once; any other outcome throws away the partial
    // file.
    if (m_result.outcome == Outcome::Downloaded)
        m_result.hash = m_hash->result();
    else
        discard();
    m_reply->deleteLater();
    m_reply = nullptr;
    UpdateRequest::reportLater(this, m_done, m_result);
}

void InstallerDownload::place()
{
    if (!m_file || m_result.outcome != Outcome::Downloaded)
        throw Failure(tr("файл обновления не загружен"));
    // Moving the writer out means it is gone whether commit succeeds or throws. A second call to
    // place() reports that nothing was downloaded.
    const std::unique_ptr<AtomicFileWriter> file = std::move(m_file);
    if (!file->commit())
        throw Failure(QDir::toNativeSeparators(m_targetPath) + QStringLiteral(": ") + file->errorString());
    // Only the owner gets read, write and execute permission.
    if (!QFile::setPermissions(m_targetPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw Failure(tr("%1: не могу сделать файл исполняемым").arg(QDir::toNativeSeparators(m_targetPath)));
}

void InstallerDownload::discard()
{
    if (m_file) {
        m_file->discard();
        m_file.reset();
    }
}

void InstallerDownload::cancel()
{
    // `m_done` is cleared first, so a report that is already queued calls nothing.
    m_done = nullptr;
    UpdateRequest::drop(m_reply, this);
    m_reply = nullptr;
    if (m_deadline)
        m_deadline->stop();
    discard();
}
