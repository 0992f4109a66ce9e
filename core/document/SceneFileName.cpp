/*
 * Checks that scene names from a project file are bare names and turns them into paths.
 */
#include "SceneFileName.h"

#include <QDir>

namespace SceneFileName {

bool isSafe(const QString &name)
{
    // Any "..", even inside a name such as "a..b", is refused.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

QString pathIn(const QString &framesFolder, const QString &name)
{
    if (!isSafe(name))
        return QString();
    return QDir(framesFolder).filePath(name);
}

QString workingCopyOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // Example: "/f/s.grd" gives "/f/~s.grd"; with no slash, slash is -1 and the result is "~" +
    // the whole string.
    return path.left(slash + 1) + u'~' + path.mid(slash + 1);
}

} // namespace SceneFileName
