#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QImage>
#include <QString>

// Files the program puts into the user's desktop folders. Each is replaced
// in one step, so a desktop that reads it meanwhile never sees half of it.
namespace DesktopFiles {
constexpr const char *IconName = "storyfold";
constexpr const char *MimeType = "application/x-storyfold-project";
constexpr const char *ApplicationEntryName = "storyfold.desktop";

// Makes the folder if needed. Throws Failure naming the file.
void write(const QString &path, const QByteArray &bytes,
           QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther);

// The program's icon as "storyfold" in the user's icon theme folder under
// `dataHome`. A null image installs nothing. Throws Failure.
void installIcon(const QString &dataHome, const QImage &icon);
} // namespace DesktopFiles
