#pragma once

#include <QByteArray>
#include <QString>

// What a release's signature vouches for besides the bytes: the trusted
// comment of the installer's minisign signature is exactly
//
//     file:NAME version:N
//
// NAME the installer's file name on the server ("storyfold.exe"), N its major
// version in decimal digits, one space between the two fields and nothing
// else. scripts/sign-release writes it in this form. A signature whose
// comment names another file (the release notes, say) or another version (an
// older release offered again) is not one for the installer on offer, however
// genuine the signature.
namespace ReleaseComment {
QByteArray make(const QString &fileName, int version);

// Throws Failure unless `comment` names `fileName` and `offeredVersion`, and
// that version is newer than `runningVersion`.
void check(const QByteArray &comment, const QString &fileName, int offeredVersion, int runningVersion);
} // namespace ReleaseComment
