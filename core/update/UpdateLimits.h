#pragma once

#include "update/Minisign.h"
#include "update/VersionReply.h"

#include <QtGlobal>

// How much the update takes from its server, and for how long, whatever the
// server sends: a server that answers without end, or a byte at a time, ends
// the step it is in instead of holding memory or the program for hours.
// The program uses the defaults; tests shorten them.
struct UpdateLimits
{
    qint64 versionBytes = VersionReply::MaxBytes;
    qint64 signatureBytes = MinisignSignature::MaxBytes;
    qint64 installerBytes = qint64(1) << 30; // far beyond any installer

    // Whole requests, from sending to the last byte.
    int versionDeadlineMs = 30000;
    int signatureDeadlineMs = 30000;
    // The installer gets the floor plus the time its size takes at the
    // slowest rate worth waiting for; the size is the larger of the announced
    // Content-Length and what has arrived, so a server that announces nothing
    // still has to keep that rate.
    int installerDeadlineFloorMs = 60000;
    qint64 installerSlowestBytesPerSecond = 32 * 1024;

    // No byte at all for this long: the server is gone.
    int stallTimeoutMs = 30000;

    // What Qt's network thread may hold of a reply before the window thread
    // has taken it: the bound of the memory a reply takes, and of the work of
    // one read on the window thread.
    static constexpr qint64 ReadBufferBytes = 256 * 1024;

    qint64 installerDeadlineMs(qint64 bytes) const
    {
        return installerDeadlineFloorMs + bytes * 1000 / qMax<qint64>(1, installerSlowestBytesPerSecond);
    }
};
