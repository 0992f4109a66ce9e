#pragma once

#include "edits/TreeAdd.h"

#include <QWidget>
#include <functional>

class Dialogs;
class DocumentLife;
class FileDialogs;
class ProjectTree;
class ProjectTreeModel;
class SceneToolBar;
class SceneTreeView;
class QTreeView;
struct RunState;

// What the scene tree window works on. All of it belongs to the main window.
struct SceneEditorContext
{
    ProjectTree &tree;
    RunState &state;
    DocumentLife &life;
    Dialogs &dialogs;
    FileDialogs &files;
    LocalClock clock = {}; // names new scene grid files; empty: the system clock
};

// `FormScenes`: the scene tree window, where the user builds the project tree
// and picks the scene the main window shows. It owns no document data: the
// tree is the core `ProjectTree` shown through `ProjectTreeModel`, the
// commands are the core's tree commands, and what they ask of the main window
// goes through the document life's `ItWasMade`. Every tree edit is written
// to the project's working copy at once.
class TFormScenes : public QWidget
{
    Q_OBJECT
public:
    TFormScenes(SceneEditorContext context, QWidget *owner);

    ProjectTree &tree() const { return m_c.tree; }
    QTreeView *treeView() const;
    SceneTreeView *sceneTreeView() const { return m_view; }
    ProjectTreeModel *model() const { return m_model; }
    SceneToolBar *toolBar() const { return m_bar; }
    // `ExpandMode`: true shows the tree fully expanded, false is collapsed mode.
    bool expandMode() const { return m_expandMode; }

    // `TreeView1Click`: the tree click on the current selection, whoever
    // asks (a click, the main window on a tab change, a deletion).
    void TreeView1Click();

    // "Редактор эпизодов и сцен": closes the frame editor panels; without an
    // open project (fewer than 3 nodes) runs the open command first; shows
    // the window only over a project.
    void showFromMenu(const std::function<void()> &closePanels, const std::function<void()> &openProject);
    // Shows the window centred on its owner, on top, not modal.
    void showOverOwner();

    void ToolButtonSaveClick();
    void ToolButtonAddSceneClick();
    void ToolButtonDeleteNodeClick();
    void ToolButtonRenameClick();
    void ToolButtonExplodeCollapsClick();
    void ToolButtonOpenClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void TreeView1DragDrop(const QModelIndex &target);
    void TreeView1MouseUp();
    void TreeView1EditingEnd();
    void runCommand(const QString &prefix, const std::function<TreeCommandOutcome()> &command);
    void markTreeEdited();
    void openProjectFile();
    void showTreeAsModeWants();
    void syncSelectionFromTree();

    SceneEditorContext m_c;
    ProjectTreeModel *m_model = nullptr;
    SceneTreeView *m_view = nullptr;
    SceneToolBar *m_bar = nullptr;
    bool m_expandMode = true;
};
