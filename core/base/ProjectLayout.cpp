/*
 * Builds every project path from the folder and file names and checks names and links before they
 * are used. Folder builders pass the project folder through asFolder and append a sub-folder name
 * ending in "/". Path checks resolve links with canonicalFilePath, so they only answer for paths
 * that exist, and they throw Failure with text meant for the user.
 */
#include "base/ProjectLayout.h"

#include "base/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProjectLayout {

namespace {

// An empty folder stays empty, so framesFolder("") gives the relative path "frames/".
QString asFolder(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

} // namespace

QStringList subFolders()
{
    return {QStringLiteral("images/"), QStringLiteral("images/tub/"), QStringLiteral("backup/"),
            QStringLiteral("frames/")};
}

QString framesFolder(const QString &projectFolder)
{
    return asFolder(projectFolder) + framesFolderName() + u'/';
}

QString imagesFolder(const QString &projectFolder)
{
    return asFolder(projectFolder) + imagesFolderName() + u'/';
}

QString thumbnailsFolder(const QString &projectFolder)
{
    return imagesFolder(projectFolder) + QStringLiteral("tub/");
}

QString workingCopyOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // "/p/a.rka" gives "/p/~a.rka"; with no slash, lastIndexOf gives -1, the left part is empty,
    // and "a.rka" gives "~a.rka".
    return path.left(slash + 1) + u'~' + path.mid(slash + 1);
}

QString oldOf(const QString &path)
{
    return path + QStringLiteral(".old");
}

QString lockOf(const QString &projectFile)
{
    return projectFile + QStringLiteral(".lock");
}

bool isBareFileName(const QString &name)
{
    // Any two dots in a row are refused, not only a ".." component, so "a..b" is rejected too.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

QString pathIn(const QString &folder, const QString &name)
{
    if (!isBareFileName(name))
        return QString();
    return QDir(folder).filePath(name);
}

QString pictureFileName(const QString &picturePath)
{
    // Takes whichever separator comes last: "C:\pics\a.png" gives "a.png", and a path with no
    // separator is returned whole.
    const qsizetype cut = std::max(picturePath.lastIndexOf(u'/'), picturePath.lastIndexOf(u'\\'));
    return picturePath.mid(cut + 1);
}

QString pictureBaseName(const QString &picturePath)
{
    const QString name = pictureFileName(picturePath);
    // Only the last extension is cut: "a.tar.gz" gives "a.tar", and ".png" gives an empty base,
    // for which thumbnailPath returns an empty string.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString picturePath(const QString &projectFolder, const QString &picture)
{
    return imagesFolder(projectFolder) + pictureFileName(picture);
}

QString thumbnailPath(const QString &projectFolder, const QString &picture)
{
    const QString base = pictureBaseName(picture);
    if (base.isEmpty())
        return {};
    return thumbnailsFolder(projectFolder) + base + QStringLiteral(".jpg");
}

QString realPath(const QString &path)
{
    // canonicalFilePath is empty for a path that names nothing, and that emptiness is what the
    // callers below test.
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

bool liesInside(const QString &folder, const QString &path)
{
    const QString base = realPath(folder);
    const QString real = realPath(path);
    if (base.isEmpty() || real.isEmpty())
        return false;
    // The appended "/" keeps "/p/proj2" from counting as inside "/p/proj"; the base already ends
    // with "/" only when it is the root.
    return real == base || real.startsWith(base.endsWith(u'/') ? base : base + u'/');
}

void requireInside(const QString &projectFolder, const QString &path)
{
    const QString real = realPath(path);
    // A path that resolves to nothing passes, since there is nothing for it to lead to.
    if (real.isEmpty() || liesInside(projectFolder, path))
        return;
    throw Failure(QCoreApplication::translate("ProjectLayout", "Файл %1 — ссылка за пределы папки проекта (на %2); он не читается").arg(path, real));
}

QString linkedTargetProblem(const QString &path)
{
    const QFileInfo file(path);
    if (file.isSymLink())
        return QCoreApplication::translate("ProjectLayout", "Файл %1 — символическая ссылка; через ссылку программа не пишет").arg(path);
    // Up through the sub-folders (images/tub is the deepest) to the project folder.
    const QStringList names{framesFolderName(), imagesFolderName(), QStringLiteral("tub"), QStringLiteral("backup")};
    QFileInfo folder(file.absolutePath());
    // Climbs at most two levels, and only while the folder bears one of the sub-folder names. For
    // /p/images/tub/a.jpg it checks tub, then images, and stops before /p.
    for (int depth = 0; depth < 2 && names.contains(folder.fileName()); ++depth) {
        if (folder.isSymLink())
            return QCoreApplication::translate("ProjectLayout", "Папка %1 — символическая ссылка; через ссылку программа не пишет")
                .arg(folder.absoluteFilePath());
        folder = QFileInfo(folder.absolutePath());
    }
    return QString();
}

void requireNoLink(const QString &path)
{
    const QString problem = linkedTargetProblem(path);
    if (!problem.isEmpty())
        throw Failure(problem);
}

} // namespace ProjectLayout
