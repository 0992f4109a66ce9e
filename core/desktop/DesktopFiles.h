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
// The entry a user's own registration writes (a program run from where it was built).
constexpr const char *ApplicationEntryName = "storyfold.desktop";
// The entry an installed program brings, named by its AppStream id.
constexpr const char *InstalledEntryName = "org.storyfold.Storyfold.desktop";

// Makes the folder if needed. Throws Failure naming the file.
void write(const QString &path, const QByteArray &bytes,
           QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther);

// The application entry an installed program brought:
// "<prefix>/share/applications/org.storyfold.Storyfold.desktop" when the
// program is "<prefix>/bin/…" and that entry is there. Empty for a program
// run from where it was built.
QString installedEntryOf(const QString &programPath);

// The program's icon as "storyfold" in the user's icon theme folder under
// `dataHome`. A null image installs nothing. Throws Failure.
void installIcon(const QString &dataHome, const QImage &icon);
} // namespace DesktopFiles
