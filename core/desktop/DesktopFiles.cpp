/*
 * Writes the program's desktop files: write creates the parent folder, replaces the file
 * atomically, then sets its mode, throwing Failure with the path on each failure. installIcon
 * stores the icon as PNG under hicolor/<width>x<height>/apps. installedEntryOf finds an entry
 * installed beside a program that sits in a bin folder.
 */
#include "desktop/DesktopFiles.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void DesktopFiles::write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    const QString shown = QDir::toNativeSeparators(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Failure(QCoreApplication::translate("DesktopFiles", "%1: не могу создать папку").arg(shown));
    // An empty reason means the file was written; any other text says why it was not.
    const QString reason = writeFileAtomically(path, bytes);
    if (!reason.isEmpty())
        throw Failure(shown + QStringLiteral(": ") + reason);
    // The new file comes with the temporary file's mode; set the one it needs.
    if (!QFile::setPermissions(path, permissions))
        throw Failure(QCoreApplication::translate("DesktopFiles", "%1: не могу установить права доступа").arg(shown));
}

void DesktopFiles::installIcon(const QString &dataHome, const QImage &icon)
{
    if (icon.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded in memory first, so no icon file is touched when encoding fails.
    buffer.open(QIODevice::WriteOnly);
    if (!icon.save(&buffer, "PNG"))
        throw Failure(QCoreApplication::translate("DesktopFiles", "не могу записать значок программы"));
    // The folder is named from the image size, so a 64 by 64 icon goes to
    // icons/hicolor/64x64/apps/.
    const QString size = QString::number(icon.width()) + QLatin1Char('x') + QString::number(icon.height());
    write(dataHome + QStringLiteral("/icons/hicolor/") + size + QStringLiteral("/apps/") + QLatin1String(IconName)
              + QStringLiteral(".png"),
          png);
}

QString DesktopFiles::installedEntryOf(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QDir bin = program.absoluteDir();
    // Only a program inside a folder named "bin" has an installed entry: /usr/bin/storyfold leads
    // to /usr/share/applications/ plus the entry name.
    if (programPath.isEmpty() || bin.dirName() != QLatin1String("bin"))
        return QString();
    const QString entry = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/applications/"))) + QLatin1Char('/')
                          + QLatin1String(InstalledEntryName);
    // The path is returned only when that entry exists as a regular file.
    return QFileInfo(entry).isFile() ? entry : QString();
}
