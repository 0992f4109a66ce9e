#include "update/InstallerDownload.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"
#include "update/UpdateProgress.h"
#include "update/UpdateRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

InstallerDownload::InstallerDownload(QNetworkAccessManager &network, UpdateProgress &progress, QObject *parent)
    : QObject(parent), m_network(network), m_progress(progress)
{
}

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
    if (!QDir().mkpath(folder))
        throw Failure(QStringLiteral("не могу создать папку ") + QDir::toNativeSeparators(folder));
    m_file = std::make_unique<AtomicFileWriter>(targetPath);
    if (!m_file->open(QIODevice::WriteOnly))
        throw Failure(QDir::toNativeSeparators(targetPath) + QStringLiteral(": ") + m_file->errorString());
    m_hash = std::make_unique<Blake2bHash>();
    m_result = Result();
    m_done = std::move(done);

    QNetworkRequest request = UpdateRequest::make(url, UpdateRequest::DownloadTimeoutMs);
    // Unpacked bytes would not match the Content-Length the progress follows.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_network.get(request);
    UpdateRequest::guardRedirects(m_reply);
    connect(m_reply, &QNetworkReply::readyRead, this, &InstallerDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &InstallerDownload::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxBytes)
            fail(Outcome::NotDownloaded, QStringLiteral("файл обновления больше допустимого"));
    });
}

void InstallerDownload::onReadyRead()
{
    if (!m_reply || !m_reply->isOpen() || !m_result.error.isEmpty())
        return;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return;
    if (m_result.bytes + data.size() > MaxBytes) {
        fail(Outcome::NotDownloaded, QStringLiteral("файл обновления больше допустимого"));
        return;
    }
    if (m_file->write(data) != data.size()) {
        fail(Outcome::Failed, QDir::toNativeSeparators(m_targetPath) + QStringLiteral(": ") + m_file->errorString());
        return;
    }
    m_hash->add(data);
    m_result.bytes += data.size();
    // Measured against the Content-Length the server sent, −1 without one.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_progress.reportProgress(QStringLiteral("read ") + QString::number(data.size()), m_result.bytes,
                              length.isValid() ? length.toLongLong() : -1);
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
    onReadyRead();
    const int status = UpdateRequest::statusOf(m_reply);
    if (m_result.error.isEmpty()) {
        if (!UpdateRequest::completed(m_reply))
            m_result.error = m_reply->errorString();
        else if (status < 100 || status > 299)
            m_result.error = QStringLiteral("сервер ответил ") + QString::number(status);
        else
            m_result.outcome = Outcome::Downloaded;
    }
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
        throw Failure(QStringLiteral("файл обновления не загружен"));
    const std::unique_ptr<AtomicFileWriter> file = std::move(m_file);
    if (!file->commit())
        throw Failure(QDir::toNativeSeparators(m_targetPath) + QStringLiteral(": ") + file->errorString());
    if (!QFile::setPermissions(m_targetPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw Failure(QDir::toNativeSeparators(m_targetPath) + QStringLiteral(": не могу сделать файл исполняемым"));
}

void InstallerDownload::discard()
{
    if (m_file) {
        m_file->discard();
        m_file.reset();
    }
}
