#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

// The update server and what the program asks of it: the version request
// and the installer with its signature beside it.
//
// The address comes from the settings ("UpdateServer"); an empty setting
// means the program's own server. Only https is accepted, so nobody between
// the user and the server can answer in its place; plain http is accepted for
// a loopback address only, where no network is crossed.
class UpdateServer
{
    Q_DECLARE_TR_FUNCTIONS(UpdateServer)

public:
    // The program's own server, used while the setting is empty.
    static const QString DefaultAddress;

    static const QString VersionPath;      // "/?storyfold=1"
    static const QString InstallerPath;    // "/storyfold.exe"
    static const QString SignatureSuffix;  // minisign's: the signature of F is F + ".minisig"
    static const QString InstallerFileName; // the downloaded installer's name: "storyfold+.exe"
    static const QByteArray UserAgent;

    // Throws Failure when the address is not one the program talks to.
    static UpdateServer fromSetting(const QString &setting);

    // Whether the program may talk to `url` at all: https anywhere, http
    // only on a loopback address. Also checked for every redirect.
    static bool isAcceptable(const QUrl &url);

    const QUrl &base() const { return m_base; }
    QUrl versionUrl() const;
    QUrl installerUrl() const;
    QUrl signatureUrl() const;

private:
    explicit UpdateServer(QUrl base) : m_base(std::move(base)) {}
    QUrl m_base; // scheme, host and port; no path
};
