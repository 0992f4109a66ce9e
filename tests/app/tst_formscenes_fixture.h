#pragma once

// The scene tree window over a copy of the demo project, opened by the
// document life as the main window would, with scripted answers.
//
// Demo tree, by absolute index:
//   0 Часть1
//   1   Эпизод1 Утро  2 Сцена1 утро (selected)  3 Сцена2 рынок
//   4   Эпизод2 Вечер 5 Сцена1 вечер

#include "ProjectCopy.h"
#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "document/DocumentLife.h"
#include "document/ProjectSession.h"
#include "model/SceneGrid.h"
#include "model/ProjectTree.h"
#include "scenetree/ProjectTreeModel.h"
#include "scenetree/SceneToolBar.h"
#include "scenetree/SceneTreeView.h"
#include "scenetree/TFormScenes.h"
#include "base/FileDialogs.h"
#include "document/RunState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>


struct ScenesSession
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScriptedFileDialogs files;
    ProjectSession session{dialogs, files};
    RunState &state = session.state();
    SceneGrid &grid = session.grid();
    ProjectTree &tree = session.tree();
    DocumentLife &life = session.life();
    TFormScenes form{{session, dialogs, files, [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); }}, nullptr};
    QString project;

    // Copies the demo project and opens it.
    bool open()
    {
        project = copyExampleProject(dir.path());
        if (project.isEmpty())
            return false;
        state.fileToOpenChosen(project);
        life.openProject(true);
        return state.projectFile() == project && dialogs.messages.isEmpty();
    }

    SceneTreeView &view() { return *form.sceneTreeView(); }
    QToolButton &button(const char *name) { return *form.findChild<QToolButton *>(QLatin1String(name)); }
    QModelIndex indexAt(int absoluteIndex) { return form.model()->indexOf(tree.nodeAt(absoluteIndex)); }

    // Selects as a mouse press on the node would.
    void select(int absoluteIndex) { view().setCurrentIndex(indexAt(absoluteIndex)); }

    QString frame(const QString &name) const { return QDir(state.framesFolder()).filePath(name); }
    QString projectCopy() const { return QFileInfo(project).dir().filePath(QStringLiteral("~demo.rka")); }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Node names in display order, separated by "/".
    QString names() const
    {
        QStringList out;
        for (const TreeNode *node : tree.nodesInOrder())
            out << node->name;
        return out.join(QLatin1Char('/'));
    }
};
