/*
 * Builds and checks the trusted comment "file:NAME version:N", which ties a signature to one
 * installer file name and one release version.
 */
#include "update/ReleaseComment.h"

#include "base/Failure.h"
#include "update/VersionReply.h"

#include <QCoreApplication>

QByteArray ReleaseComment::make(const QString &fileName, int version)
{
    return "file:" + fileName.toUtf8() + " version:" + QByteArray::number(version);
}

void ReleaseComment::check(const QByteArray &comment, const QString &fileName, int offeredVersion, int runningVersion)
{
    // The trailing space belongs to the prefix, so a longer name that merely begins with fileName,
    // such as "a.exe.old" for "a.exe", does not match.
    const QByteArray filePrefix = "file:" + fileName.toUtf8() + " ";
    const QByteArray versionPrefix = "version:";
    if (!comment.startsWith(filePrefix) || comment.mid(filePrefix.size(), versionPrefix.size()) != versionPrefix)
        throw Failure(QCoreApplication::translate("ReleaseComment", "подпись дана не файлу %1").arg(fileName));
    // The version field follows the reply's own rules: digits only.
    const QByteArray number = comment.mid(filePrefix.size() + versionPrefix.size());
    int signedVersion = 0;
    try {
        // A newline, or anything VersionReply rejects, becomes -1, so every malformed number ends
        // in the same "no version" failure below.
        signedVersion = number.contains('\n') ? -1 : VersionReply::offeredVersion(number);
    } catch (const Failure &) {
        signedVersion = -1;
    }
    if (signedVersion <= 0)
        throw Failure(QCoreApplication::translate("ReleaseComment", "в подписи нет номера версии"));
    // Example: with running 5, a signed 5 fails here; a signed 6 while the server offered 7 fails
    // on the next check.
    if (signedVersion <= runningVersion)
        throw Failure(
            QCoreApplication::translate("ReleaseComment", "подписана версия %1, не новее работающей %2").arg(signedVersion).arg(runningVersion));
    if (signedVersion != offeredVersion)
        throw Failure(
            QCoreApplication::translate("ReleaseComment", "подписана версия %1, а сервер предложил %2").arg(signedVersion).arg(offeredVersion));
}
