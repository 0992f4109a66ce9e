#pragma once

#include "base/ProgramVersion.h"

#include <QByteArray>

// The update server's answer to the version request: the whole body is one
// decimal number, the newest major version, in ASCII digits only; one line
// break ("\n" or "\r\n") may end it, as an editor leaves it at the end of a
// file. A number greater than this program's major version offers a newer one.
namespace VersionReply {
constexpr int RunningMajorVersion = ProgramVersion::Major;
constexpr int MaxBytes = 4096; // a number; an HTML page would be longer
constexpr int MaxDigits = 9;   // fits an int; no version will ever need more

// The version the body offers; 0 for an empty body, which offers nothing.
// Throws Failure when the body is anything else: a sign, blanks, a zero byte,
// text after the number (an error page, a captive portal's login page...).
int offeredVersion(const QByteArray &body);

inline bool offersNewerVersion(const QByteArray &body)
{
    return offeredVersion(body) > RunningMajorVersion;
}
} // namespace VersionReply
