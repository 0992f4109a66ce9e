#pragma once

#include <QCoreApplication>
#include <QString>

class ProjectTree;
class XmlConfig;

// The project file: the tree of parts, episodes and scenes, the work's
// information, the frames folder at saving time and the selected node.
namespace ProjectFile {

// Bounds for files not written by this program: more nodes than this is not
// a storyboard, and loading them could exhaust memory.
constexpr int MaxNodes = 200000;
// Nodes a count asks for but the file holds no element for load with empty
// names; past this many the file is refused instead.
constexpr int MaxMissingNodes = 1000;

inline QString wrongTypeMessage()
{
    return QCoreApplication::translate("ProjectFile", "Неправильный тип файла - загрузка отменена");
}

// A project file and a scene grid file share an extension; this tells them apart.
bool isProjectFile(const XmlConfig &config);

// Writes every value in file order. `projectFolderPath` ends in a separator.
XmlConfig toConfig(const ProjectTree &tree, const QString &projectFolderPath);

// Replaces `path` atomically. An empty tree writes nothing and leaves an
// existing file alone. Throws Failure.
void save(const ProjectTree &tree, const QString &path, const QString &projectFolderPath);

struct LoadResult
{
    bool typeOk = false;     // false: not a project file, the tree is left empty
    QString framesFolderPath; // as stored in the file
    int storedSelection = 0;  // the stored absolute index
};

// Replaces the tree with the document's. The whole document is read into a
// new tree first, so a refused file leaves no half-built tree. Selects the
// stored node, or the first scene when the stored index names no node.
// Throws Failure when the counts exceed MaxNodes or MaxMissingNodes.
LoadResult load(const XmlConfig &config, ProjectTree &tree);

// Reads a file; throws Failure("file doesn't exist") when it is missing.
LoadResult loadFile(const QString &path, ProjectTree &tree);

} // namespace ProjectFile
