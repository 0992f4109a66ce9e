#pragma once

#include "LoopbackHttpServer.h"
#include "MinisignTestKey.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A harmless installer for the update tests: a shell script that writes
// "started" into `marker`, padded with a comment to `size` bytes.
inline QByteArray harmlessInstaller(const QString &marker, qsizetype size)
{
    QByteArray script = "#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n#";
    script += QByteArray(size - script.size() - 1, '-');
    script += '\n';
    return script;
}

// The signature a release carries: over the installer, with the trusted
// comment naming it and the version it installs.
inline QByteArray signRelease(const MinisignTestKey &key, const QByteArray &installer, int version = 3)
{
    return key.sign(installer, "file:storyfold.exe version:" + QByteArray::number(version));
}

// Puts the installer and its signature on the server, as a release does.
inline void publish(LoopbackHttpServer &server, const QByteArray &installer, const QByteArray &signature,
                    bool withContentLength = true)
{
    LoopbackHttpServer::Response file;
    file.body = installer;
    file.contentType = "application/octet-stream";
    file.withContentLength = withContentLength;
    server.route("/storyfold.exe", file);
    if (!signature.isEmpty())
        server.route("/storyfold.exe.minisig", {200, signature, "text/plain", true, {}});
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
