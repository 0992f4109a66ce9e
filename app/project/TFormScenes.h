#pragma once

#include <QWidget>
#include <functional>

class ProjectTree;
class ProjectTreeModel;
class QTreeView;

// `FormScenes`: the scene tree window (Parts 3.1, 3.2), for now the navigator
// only: the project tree in `TreeView1`; a click selects the node in the core
// tree and runs the tree click the main window hands in. The editing tool bar
// comes with the scene tree editor's own issue.
class TFormScenes : public QWidget
{
    Q_OBJECT
public:
    explicit TFormScenes(ProjectTree &tree, QWidget *owner);

    ProjectTree &tree() const { return m_tree; }
    QTreeView *treeView() const { return m_view; }
    ProjectTreeModel *model() const { return m_model; }

    // `TreeView1Click`: what a click on the tree runs (the document life's
    // tree click). Also run by the main window on a tab change.
    void setTreeClick(std::function<void()> click) { m_click = std::move(click); }
    void TreeView1Click();

    // Shows the window centred on its owner, on top, not modal.
    void showOverOwner();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void syncSelectionFromTree();

    ProjectTree &m_tree;
    ProjectTreeModel *m_model = nullptr;
    QTreeView *m_view = nullptr;
    std::function<void()> m_click;
};
