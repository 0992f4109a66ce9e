#pragma once

#include <QTreeView>

class ProjectTreeModel;

// `TreeView1`: the tree view of the scene tree window. It draws the model
// and turns mouse, edit and drop events into signals; the window decides what
// they do to the project tree.
class SceneTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit SceneTreeView(ProjectTreeModel &model, QWidget *parent = nullptr);
    using QTreeView::edit; // the public edit(index) stays visible beside the override

    // `EditStartText`: the selected node's text when the mouse last went
    // down on the tree or an in-place edit began.
    const QString &editStartText() const { return m_editStartText; }

    // Collapses everything, then expands `index` with all its descendants,
    // without repainting in between.
    void showOnlyBranch(const QModelIndex &index);

Q_SIGNALS:
    // A drag that started in this tree was dropped on `target` (invalid: on
    // no node).
    void nodeDropped(const QModelIndex &target);
    void mouseReleased();
    // An in-place edit began (the node's name is still the old one).
    void editingStarted();
    // An in-place edit ended, committed or not.
    void editingEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    ProjectTreeModel &m_model;
    QString m_editStartText;
};
