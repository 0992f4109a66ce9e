#pragma once

#include <QString>
#include <QStringList>

// The one place that knows how a project folder is laid out and how the
// files in it are named:
//
//   <project>/<name>.rka          the project file
//   <project>/frames/             one scene grid file per scene
//   <project>/images/             frame pictures
//   <project>/images/tub/         a JPEG thumbnail per picture
//   <project>/backup/
//   ~<file>                       the working copy of <file>, same folder
//   <file>.old                    the previous content of <file>
//   <name>.rka.lock               the project is open in a running program
//
// Folder paths passed in may end with a separator or not; folder paths
// returned end with "/".
namespace ProjectLayout {

inline QString framesFolderName() { return QStringLiteral("frames"); }
inline QString imagesFolderName() { return QStringLiteral("images"); }

// The sub-folders every project folder holds, relative to it, in the order
// they are created.
QStringList subFolders();

QString framesFolder(const QString &projectFolder);
QString imagesFolder(const QString &projectFolder);
QString thumbnailsFolder(const QString &projectFolder);

// The working copy of a file: the same folder, "~" before the file name.
QString workingCopyOf(const QString &path);
// Where the previous content of a replaced file is kept.
QString oldOf(const QString &path);

// The lock file that marks a project file as open in a running program:
// the same folder, the file name + ".lock". It never matches "~*.rka", so it
// is neither a working copy nor removed with them.
QString lockOf(const QString &projectFile);

// Scene grid files and pictures are named in files that may come from
// anywhere. Only a bare file name (no separator, no "..", no drive, no
// control character) is ever turned into a path; deletion code relies on that.
bool isBareFileName(const QString &name);

// The path of `name` inside `folder`, or an empty string when the name is
// not a bare file name.
QString pathIn(const QString &folder, const QString &name);

// The file name of a stored picture path. Pictures attached on Windows carry
// "\" separators, so both separators count wherever the project is opened.
QString pictureFileName(const QString &picturePath);

// The file name without its extension: the key under which the thumbnail is
// found. Empty for an empty path.
QString pictureBaseName(const QString &picturePath);

// Symbolic links. A project may hold links, but what the program reads must
// really lie inside the project folder (a scene file linked to a file
// elsewhere would show, and on saving overwrite, a stranger's file), and it
// never writes through a link.

// The location of `path` with every link resolved; empty when it names nothing.
QString realPath(const QString &path);

// Whether `path`, links resolved, lies inside `folder` (links resolved too).
bool liesInside(const QString &folder, const QString &path);

// Throws Failure naming the file and where it leads when `path` lies outside
// `projectFolder`. A path that names nothing passes: the caller reports it.
void requireInside(const QString &projectFolder, const QString &path);

// Why nothing may be written at `path`: the file is a symbolic link, or one
// of the project's sub-folders on the way to it is. Empty when writing is fine.
QString linkedTargetProblem(const QString &path);

// Throws Failure with linkedTargetProblem's text when there is one.
void requireNoLink(const QString &path);

// Where a picture named by a cell lives: images/ + its file name.
QString picturePath(const QString &projectFolder, const QString &picturePath);

// Where a picture's thumbnail lives: images/tub/ + pictureBaseName + ".jpg".
// Empty when the picture path is empty. The grid, the painter and the
// project audit all find thumbnails through this.
QString thumbnailPath(const QString &projectFolder, const QString &picturePath);

} // namespace ProjectLayout
