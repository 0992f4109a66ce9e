/*
 * Turns the update-server setting into a base address of only scheme, host and port. It is
 * accepted only if it parses strictly, uses https (or http on a literal loopback address) and has
 * no path, query, fragment or user info. Request addresses are then built by appending fixed paths
 * to that base.
 */
#include "update/UpdateServer.h"

#include "base/Failure.h"

#include <QCoreApplication>
#include <QHostAddress>

const QString UpdateServer::DefaultAddress = QStringLiteral("https://storyfold.org");
const QString UpdateServer::VersionPath = QStringLiteral("/?storyfold=1");
const QString UpdateServer::InstallerPath = QStringLiteral("/storyfold.exe");
const QString UpdateServer::SignatureSuffix = QStringLiteral(".minisig");
const QString UpdateServer::InstallerFileName = QStringLiteral("storyfold+.exe");
const QByteArray UpdateServer::UserAgent = QByteArrayLiteral("Mozilla/5.0 (X11; Linux i686; rv:5.0) Gecko/20170412 Firefox/5.0");

namespace {
bool isLoopbackHost(const QString &host)
{
    // Only literal addresses: a name could be made to resolve elsewhere.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

bool UpdateServer::isAcceptable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

UpdateServer UpdateServer::fromSetting(const QString &setting)
{
    // A setting of only blanks falls back to DefaultAddress, and other text is trimmed before
    // parsing.
    const QString text = setting.trimmed().isEmpty() ? DefaultAddress : setting.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw Failure(tr("адрес сервера обновлений \"%1\" не является адресом").arg(text));
    if (!isAcceptable(url))
        throw Failure(tr("адрес сервера обновлений \"%1\" не принят: нужен https (http только для адреса loopback)").arg(text));
    // A lone "/" is let through because a bare address written with a trailing slash parses to
    // that path.
    if ((!url.path().isEmpty() && url.path() != QLatin1String("/")) || url.hasQuery() || url.hasFragment())
        throw Failure(tr("адрес сервера обновлений \"%1\" не принят: нужны только схема, имя и порт").arg(text));
    QUrl base;
    base.setScheme(url.scheme().toLower());
    base.setHost(url.host());
    // port() is -1 when none was written, and setting -1 leaves the base without a port, so the
    // scheme's default applies.
    base.setPort(url.port());
    return UpdateServer(base);
}

QUrl UpdateServer::versionUrl() const
{
    return QUrl(m_base.toString() + VersionPath);
}

QUrl UpdateServer::installerUrl() const
{
    return QUrl(m_base.toString() + InstallerPath);
}

QUrl UpdateServer::signatureUrl() const
{
    return QUrl(m_base.toString() + InstallerPath + SignatureSuffix);
}
