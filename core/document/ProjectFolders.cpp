/*
 * Places a project in a folder of its own name and creates its sub-folders, telling the user when
 * that fails. CreateProjectFolders runs placeProject inside runGuarded, so anything it throws ends
 * there with the guard's own message. placeProject first rewrites the three paths, then creates
 * the project folder if one is needed, then creates each folder from ProjectLayout::subFolders in
 * turn.
 */
#include "document/ProjectFolders.h"
#include "base/ProjectLayout.h"

#include "base/Guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QChar Sep = QLatin1Char('/');

// One level only: a missing parent or an existing folder is a failure.
bool makeFolder(const QString &path)
{
    return QDir().mkdir(path);
}

bool ensureFolder(const QString &path)
{
    // A folder that is already there counts as success without calling mkdir; a plain file with
    // that name fails through mkdir.
    return QFileInfo(path).isDir() || makeFolder(path);
}

QString folderOf(const QString &filePath)
{
    const qsizetype cut = filePath.lastIndexOf(Sep);
    return cut < 0 ? QString() : filePath.left(cut);
}

QString nameWithoutExtension(const QString &filePath)
{
    const QString name = filePath.mid(filePath.lastIndexOf(Sep) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.b.rka" gives "a.b", a name with no dot stays whole, and ".rka"
    // gives an empty name.
    return dot < 0 ? name : name.left(dot);
}

bool placeProject(ProjectPaths &paths)
{
    paths.projectFolder = folderOf(paths.projectFile) + Sep;
    paths.projectName = nameWithoutExtension(paths.projectFile);

    // An empty name is in no folder (and gets none): the project file path
    // named no file.
    bool placed = !paths.projectName.isEmpty()
                  && paths.projectFolder.contains(paths.projectName, Qt::CaseSensitive);
    if (!placed) {
        paths.projectFolder += paths.projectName + Sep;
        paths.projectFile = paths.projectFolder + paths.projectName + QStringLiteral(".rka");
        // With a bare "/" folder or an empty name nothing is created, and placed stays false.
        if (paths.projectFolder != Sep && !paths.projectName.isEmpty())
            placed = makeFolder(paths.projectFolder);
    }

    // A project at the root leaves a doubled separator behind.
    const QString doubled = QString(Sep) + Sep;
    // An empty name also leaves one, for example "/home/u/" + "" + "/" becomes "/home/u/".
    paths.projectFolder.replace(doubled, Sep);
    paths.projectFile.replace(doubled, Sep);

    for (const QString &sub : ProjectLayout::subFolders()) {
        // After the first failure, the remaining sub-folders are not tried.
        if (!placed)
            break;
        placed = ensureFolder(paths.projectFolder + sub);
    }
    return placed;
}
} // namespace

bool CreateProjectFolders(ProjectPaths &paths, Dialogs &dialogs)
{
    bool placed = false;
    const bool ran = runGuarded(dialogs, QCoreApplication::translate("ProjectFolders", "Что-то не так, при создании директорий проекта\r"),
                                [&] { placed = placeProject(paths); });
    // When the guarded run fails, the message about folder rights is not shown as well.
    if (!ran)
        return false;
    if (!placed)
        dialogs.showMessage(
            QCoreApplication::translate("ProjectFolders", "Не могу создать директорию, для изображений.\rВозможно не хватает прав."));
    return placed;
}
