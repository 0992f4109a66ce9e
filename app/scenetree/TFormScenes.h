#pragma once

#include "edits/TreeAdd.h"

#include <QWidget>
#include <functional>

class Dialogs;
class FileDialogs;
class ProjectSession;
class ProjectTree;
class ProjectTreeModel;
class SceneToolBar;
class SceneTreeView;
class QTreeView;

// What the scene tree window works on: the open project and the main
// window's services.
struct SceneEditorContext
{
    ProjectSession &session;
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

    ProjectTree &tree() const;
    QTreeView *treeView() const;
    SceneTreeView *sceneTreeView() const { return m_view; }
    ProjectTreeModel *model() const { return m_model; }
    SceneToolBar *toolBar() const { return m_bar; }
    // `ExpandMode`: true shows the tree fully expanded, false is collapsed mode.
    bool expandMode() const { return m_expandMode; }

    // `openSelectedNode`: the tree click on the current selection, whoever
    // asks (a click, the main window on a tab change, a deletion).
    void openSelectedNode();

    // "Редактор эпизодов и сцен": closes the frame editor panels; without an
    // open project (fewer than 3 nodes) runs the open command first; shows
    // the window only over a project.
    void showFromMenu(const std::function<void()> &closePanels, const std::function<void()> &openProject);
    // Shows the window centred on its owner, on top, not modal.
    void showOverOwner();

    void saveProject();
    void addScene();
    void deleteSelectedNode();
    void renameSelectedNode();
    void toggleExpandAll();
    void openProjectFromTree();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void moveSelectedNodeOnto(const QModelIndex &target);
    void showOnlySelectedPartBranch();
    void finishRename();
    // `edit` names the change on the undo stack ("удаление").
    void runCommand(const QString &prefix, const QString &edit, const std::function<TreeCommandOutcome()> &command);
    void markTreeEdited(const QString &edit);
    void openProjectFile();
    void showTreeAsModeWants();
    void syncSelectionFromTree();

    SceneEditorContext m_c;
    ProjectTreeModel *m_model = nullptr;
    SceneTreeView *m_view = nullptr;
    SceneToolBar *m_bar = nullptr;
    bool m_expandMode = true;
    bool m_deleting = false; // the command run next may delete scene files
};
