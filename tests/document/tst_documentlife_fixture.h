#pragma once

// One editing session of the document life on real files, answered from
// scripts: the run state, the open grid, the tree and the document life, as
// the main window would hold them. Dropping a session without saving is what
// a crash leaves on disk.

#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "document/DocumentLife.h"
#include "base/ProjectLayout.h"
#include "model/SceneGrid.h"
#include "model/ProjectTree.h"
#include "edits/TreeAdd.h"
#include "base/FileDialogs.h"
#include "document/RunState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

struct Session
{
    RunState state;
    SceneGrid grid;
    ProjectTree tree;
    ScriptedDialogs dialogs;
    ScriptedFileDialogs files;
    QStringList recent;
    int panelCommits = 0;
    QDateTime clock{QDate(2019, 3, 4), QTime(12, 5, 33, 7)};
    DocumentLife life{state, grid, tree, dialogs, files, hooks()};

    DocumentLifeHooks hooks()
    {
        DocumentLifeHooks h;
        h.updateRecentFiles = [this](const QString &path) { recent << path; };
        h.commitPanel = [this] { ++panelCommits; };
        // A millisecond per name, so every new scene gets its own file.
        h.now = [this] {
            clock = clock.addMSecs(1);
            return clock;
        };
        return h;
    }

    QString frames() const { return state.framesFolder(); }
    QString scenePath(const TreeNode *scene) const { return ProjectLayout::pathIn(frames(), scene->file); }

    // Every scene in display order.
    QList<TreeNode *> scenes() const
    {
        QList<TreeNode *> out;
        for (TreeNode *node : tree.nodesInOrder())
            if (node->level() == TreeNode::Scene)
                out << node;
        return out;
    }

    // The tree window's click on a node.
    void click(TreeNode *node)
    {
        tree.setSelected(node);
        life.openSelectedNode();
    }

    // The tree window's add command with a scene selected: a scene after it,
    // whose new empty grid the main window writes at once.
    TreeNode *addSceneAfter(TreeNode *scene)
    {
        tree.setSelected(scene);
        life.runTreeCommand(QString(), QString(), false,
                            [this] { return TreeAdd(tree, state.namePrefixes(), state.framesFolder(), hooks().now); });
        return tree.selected();
    }

    // An edit of the open grid as the frame editor makes it.
    void editCell(int index, const QString &text)
    {
        if (index >= grid.frameCount())
            grid.setRowCount(index / SceneGrid::Columns + 1);
        grid.setCell(index, text);
        life.noteGridEdited();
    }

    void open(const QString &path)
    {
        files.openAnswers << path;
        life.openChosenProject();
    }
};

// A project made through the new-project command: `scenes` scenes, each
// scene's first frame holding "scene <n>", saved.
inline QString makeProject(const QString &root, const QString &name, int scenes)
{
    Session s;
    s.files.saveAnswers << root + name + QStringLiteral(".rka");
    s.life.newProject();
    TreeNode *last = s.scenes().constFirst();
    for (int n = 1; n < scenes; ++n)
        last = s.addSceneAfter(last);
    const QList<TreeNode *> all = s.scenes();
    for (int n = 0; n < all.size(); ++n) {
        s.click(all[n]);
        s.editCell(0, QStringLiteral("scene %1").arg(n + 1));
    }
    s.click(all.constFirst());
    s.life.save();
    return s.state.projectFile();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names of the files directly in `folder` matching `pattern`.
inline QStringList filesIn(const QString &folder, const QString &pattern = QStringLiteral("*"))
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}
