#pragma once

#include <QString>

class QFileInfo;

// What the user is told when a file is refused: in Russian, naming the file
// and what is wrong with it. The readers' own texts (a line number, a count
// out of range) follow as details; the first line is always for the user.
namespace FileMessages {

// A project or scene file that is not there (a stale recent-files entry).
QString missing(const QString &path);
// A folder, a device or a pipe given where a file is wanted.
QString notAFile(const QFileInfo &info);
// A scene grid file opened as a project (they share the ".rka" extension).
QString sceneNotProject(const QString &path);
// A readable document that is neither a project nor a scene.
QString notAProject(const QString &path);
// Either of the two, after the words the scene tree window has always used
// ("Неправильный тип файла - загрузка отменена").
QString wrongType(const QString &path, bool isSceneFile);
// A file the readers refused: not XML, cut short, counts out of range…
QString damaged(const QString &path, const QString &detail);
// A project file named as a scene's grid file.
QString projectNotScene(const QString &path);
// The project is open in another running copy of the program (or another
// window of this one); `lockFile` is named when the holder is on another
// computer, since only the user can tell whether it still runs.
QString projectInUse(const QString &path, qint64 pid, const QString &host, bool otherHost, const QString &lockFile);
// A lock file that holds no holder and could not be removed: the project is
// opened unmarked.
QString unreadableLock(const QString &lockFile);
// An edit of the grid while it holds no scene: nothing could store it.
QString noSceneToEdit();

} // namespace FileMessages
