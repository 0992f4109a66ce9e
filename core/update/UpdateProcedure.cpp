/*
 * Runs one update as a chain of event-loop callbacks: the version fetch, the user's answer, the
 * installer download, the signature fetch and check, then placing and starting the file. Each step
 * keeps at most one BoundedFetch in m_fetch, and the download lives in m_download. Each failure
 * path ends in end, which cancels and schedules deletion of anything pending, hides the progress
 * bar if it was shown, shows any message and emits ended. m_running blocks a second start and is
 * cleared by end or by a successful installer start.
 */
#include "update/UpdateProcedure.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "update/BoundedFetch.h"
#include "update/InstallerDownload.h"
#include "update/InstallerStarter.h"
#include "update/Minisign.h"
#include "update/ReleaseComment.h"
#include "update/UpdateProgress.h"
#include "update/UpdateRequest.h"
#include "update/UpdateServer.h"
#include "update/VersionReply.h"

#include <QDir>
#include <QFileInfo>

const QString UpdateProcedure::VersionFailurePrefix = QStringLiteral("SendTest error: ");

QString UpdateProcedure::questionTitle()
{
    return tr("Появилась новая версия программы.");
}

QString UpdateProcedure::questionText()
{
    return tr("Загрузить последнюю версию программы?");
}

QString UpdateProcedure::downloadFailedMessage()
{
    return tr("Не получилось загрузить обновление.");
}

UpdateProcedure::UpdateProcedure(Context context, QObject *parent) : QObject(parent), m_context(std::move(context)) {}

UpdateProcedure::~UpdateProcedure() = default;

QString UpdateProcedure::installerPath() const
{
    return QDir(m_context.cacheFolder).filePath(UpdateServer::InstallerFileName);
}

QString UpdateProcedure::startFailureMessage(const QString &error) const
{
    return tr("При запуске произошёл сбой. \rВозможно, файл повредился при скачивании. \rПопробуйте ещё раз, либо, в директории %1, откройте файл: %2\r%3")
        .arg(QDir::toNativeSeparators(QFileInfo(installerPath()).absolutePath()), UpdateServer::InstallerFileName, error);
}

void UpdateProcedure::start(const QString &serverSetting, Trigger trigger)
{
    // A start during a run is ignored, so a timer firing during a run the user started cannot open
    // a parallel one.
    if (m_running)
        return;
    m_running = true;
    m_trigger = trigger;
    // Cleared until the version reply sets it for this run.
    m_offeredVersion = 0;
    try {
        // A setting UpdateServer does not accept ends the run at once, reported with the
        // version-failure prefix whatever the trigger.
        m_server = std::make_unique<UpdateServer>(UpdateServer::fromSetting(serverSetting));
    } catch (...) {
        end(VersionFailurePrefix + currentErrorText());
        return;
    }
    QNetworkRequest request = UpdateRequest::make(m_server->versionUrl(), m_context.limits.stallTimeoutMs);
    request.setRawHeader("Accept", "text/html");
    // Parented to this object, so it goes away with the procedure if no callback removes it first.
    m_fetch = new BoundedFetch(m_context.network, this);
    m_fetch->start(request, m_context.limits.versionBytes, m_context.limits.versionDeadlineMs,
                   [this](const BoundedFetch::Result &r) { onVersionFetched(r); });
}

void UpdateProcedure::onVersionFetched(const BoundedFetch::Result &reply)
{
    m_fetch->deleteLater();
    // Cleared before anything can call end, so end does not cancel a fetch that has already
    // reported.
    m_fetch = nullptr;
    // Whatever the status, a body is the server's answer; no answer at all is a failure.
    if (!reply.answered()) {
        // An automatic check stays silent and only emits unreachable; a check the user asked for
        // shows the error under the version-failure prefix.
        if (m_trigger == Trigger::Automatic) {
            Q_EMIT unreachable(reply.error);
            end();
        } else {
            end(VersionFailurePrefix + reply.error);
        }
        return;
    }
    onVersionReply(reply.body);
}

void UpdateProcedure::cancel()
{
    if (m_running)
        end();
}

void UpdateProcedure::onVersionReply(const QByteArray &body)
{
    try {
        m_offeredVersion = VersionReply::offeredVersion(body);
    } catch (...) {
        end(VersionFailurePrefix + currentErrorText());
        return;
    }
    // A version that is not newer, including the same one, ends quietly: an offer of 7 with
    // running major 7 ends with no message.
    if (m_offeredVersion <= VersionReply::RunningMajorVersion) {
        end();
        return;
    }
    if (m_context.dialogs.ask(questionTitle(), questionText(), false) != Answer::Yes) {
        end();
        return;
    }
    downloadInstaller();
}

void UpdateProcedure::downloadInstaller()
{
    // The bar is shown before the download starts, and m_progressShown lets end hide it on any
    // later failure.
    m_context.progress.showProgress();
    m_progressShown = true;
    m_download = new InstallerDownload(m_context.network, m_context.progress, m_context.limits, this);
    try {
        // start may throw when the cache folder cannot be made or written; the callback comes
        // later from the event loop.
        m_download->start(m_server->installerUrl(), installerPath(), [this](const InstallerDownload::Result &r) {
            switch (r.outcome) {
            // Only a complete download goes on, carrying its hash. Failed means the file could not
            // be written, so it gets the start-failure text with the folder in it.
            case InstallerDownload::Outcome::Downloaded:
                checkSignature(r.hash);
                break;
            case InstallerDownload::Outcome::NotDownloaded:
                end(downloadFailedMessage());
                break;
            case InstallerDownload::Outcome::Failed:
                end(startFailureMessage(r.error));
                break;
            }
        });
    } catch (...) {
        end(startFailureMessage(currentErrorText()));
    }
}

void UpdateProcedure::checkSignature(const QByteArray &fileHash)
{
    // m_download stays alive, because its file is placed only after the signature passes.
    m_fetch = new BoundedFetch(m_context.network, this);
    const QNetworkRequest request = UpdateRequest::make(m_server->signatureUrl(), m_context.limits.stallTimeoutMs);
    const UpdateLimits &limits = m_context.limits;
    m_fetch->start(request, limits.signatureBytes, limits.signatureDeadlineMs,
                   [this, fileHash](const BoundedFetch::Result &r) { onSignatureFetched(r, fileHash); });
}

void UpdateProcedure::onSignatureFetched(const BoundedFetch::Result &reply, const QByteArray &fileHash)
{
    m_fetch->deleteLater();
    m_fetch = nullptr;
    // No signature, or one that does not fit: the file is not what the
    // program's makers published. It is dropped, never started.
    if (!reply.answered() || reply.status < 200 || reply.status > 299) {
        end(downloadFailedMessage());
        return;
    }
    try {
        const MinisignSignature signature = MinisignSignature::parse(reply.body);
        // The built-in key is parsed on each check, and a malformed key fails the same way as a
        // bad signature.
        verifyMinisign(MinisignKey::parse(m_context.publicKey), signature, fileHash);
        // A genuine signature of another file or of another release is not
        // one for the installer on offer.
        ReleaseComment::check(signature.trustedComment, QFileInfo(UpdateServer::InstallerPath).fileName(),
                              m_offeredVersion, VersionReply::RunningMajorVersion);
    } catch (...) {
        // Every parse, verify or comment failure ends with the same download message; end cancels
        // the download, which drops what was downloaded.
        end(downloadFailedMessage());
        return;
    }
    placeAndStart();
}

void UpdateProcedure::placeAndStart()
{
    try {
        // place throws Failure, and a false from the starter is turned into one, so both end with
        // the message below.
        m_download->place();
        if (!m_context.starter.start(installerPath()))
            throw Failure(tr("не могу запустить %1").arg(QDir::toNativeSeparators(installerPath())));
    } catch (...) {
        end(startFailureMessage(currentErrorText()));
        return;
    }
    // Success does not go through end: the progress bar stays and ended is not emitted, only
    // installerStarted.
    m_download->deleteLater();
    m_download = nullptr;
    m_running = false;
    Q_EMIT installerStarted();
}

void UpdateProcedure::end(const QString &message)
{
    // Cancelling before deleteLater keeps a download or fetch that is still running from reporting
    // back into a run that has ended.
    if (m_download) {
        m_download->cancel();
        m_download->deleteLater();
        m_download = nullptr;
    }
    if (m_fetch) {
        m_fetch->cancel();
        m_fetch->deleteLater();
        m_fetch = nullptr;
    }
    if (m_progressShown) {
        m_context.progress.hideProgress();
        m_progressShown = false;
    }
    // An empty message is a quiet end: a cancel, no newer version, a declined question, or an
    // automatic check that could not reach the server.
    if (!message.isEmpty())
        m_context.dialogs.showMessage(message);
    m_running = false;
    // Emitted on every path through end, including cancel.
    Q_EMIT ended();
}
