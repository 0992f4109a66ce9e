#pragma once

#include "base/ProgramVersion.h"

#include <QByteArray>

// The update server's answer to the version request: the whole body is one
// decimal number, the newest major version. A number greater than this
// program's major version offers a newer one.
namespace VersionReply {
constexpr int RunningMajorVersion = ProgramVersion::Major;
constexpr int MaxBytes = 4096; // a number; an HTML page would be longer

// An empty body offers nothing. Throws Failure when the body is not a number
// (an error page, a captive portal's login page...).
bool offersNewerVersion(const QByteArray &body);
} // namespace VersionReply
