/*
 * Copies folders recursively with Qt file calls, and uses that to place the example project's
 * whole folder under a test's folder as "demo".
 */
#include "ProjectCopy.h"

#include "TestPaths.h"

#include <QFile>
#include <QFileInfo>

bool copyFolder(const QString &source, const QString &target)
{
    QDir from(source);
    if (!QDir().mkpath(target))
        return false;
    // Hidden entries are copied too, and "." and ".." are skipped so the recursion does not loop.
    // The first failure stops the copy and leaves a partial folder. QFile::copy will not
    // overwrite, so a file that already exists counts as a failure.
    for (const QFileInfo &entry : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString destination = QDir(target).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), destination) : !QFile::copy(entry.filePath(), destination))
            return false;
    }
    return true;
}

QString copyExampleProject(const QString &folder)
{
    const QFileInfo example(exampleProjectPath());
    const QString target = QDir(folder).filePath(QStringLiteral("demo"));
    // The whole folder that holds the project file is copied, not only the file; on failure the
    // caller gets an empty path.
    if (!copyFolder(example.absolutePath(), target))
        return QString();
    return QDir(target).filePath(example.fileName());
}
