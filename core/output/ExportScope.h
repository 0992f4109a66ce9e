#pragma once

#include <QString>
#include <QVector>

class Dialogs;
class ProjectTree;

// How much of the project a print run or an export covers, in the order of
// the scope dialog's list.
enum class ExportScope { All = 0, ActivePart = 1, ActiveEpisode = 2, ActiveScene = 3 };

// One scene to print or export: its scene grid file and its title (part,
// episode and scene names joined by blanks).
struct ExportScene
{
    QString path;
    QString title;
};

// The scenes `scope` covers, in tree order, relative to the tree's selected
// node. A scene is a scene node naming a scene grid file; only bare file names
// become paths in `framesFolder`. Asking for the active episode while a part
// is selected, or for the active scene while a part or an episode is, tells
// the user through `dialogs` and gives no scene.
QVector<ExportScene> collectExportScenes(const ProjectTree &tree, ExportScope scope, const QString &framesFolder,
                                         Dialogs &dialogs);

// The scope by a command-line word: all, part, episode, scene.
bool parseExportScope(const QString &word, ExportScope &scope);
