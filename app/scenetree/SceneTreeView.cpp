#include "scenetree/SceneTreeView.h"

#include "scenetree/ProjectTreeModel.h"
#include "scenetree/SceneTreeItemDelegate.h"

#include <QDropEvent>
#include <QMouseEvent>

SceneTreeView::SceneTreeView(ProjectTreeModel &model, QWidget *parent) : QTreeView(parent), m_model(model)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setItemDelegate(new SceneTreeItemDelegate(this));
    // A click on the selected node or F2 renames it; a double click only
    // expands or collapses.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setModel(&model);
}

void SceneTreeView::showOnlyBranch(const QModelIndex &index)
{
    setUpdatesEnabled(false);
    collapseAll();
    if (index.isValid())
        expandRecursively(index);
    setUpdatesEnabled(true);
}

void SceneTreeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The right button selects what is under it, or nothing.
        const QModelIndex under = indexAt(event->position().toPoint());
        if (under.isValid())
            setCurrentIndex(under);
        else {
            clearSelection();
            setCurrentIndex({});
        }
    } else {
        QTreeView::mousePressEvent(event);
    }
    m_editStartText = currentIndex().data(Qt::EditRole).toString();
}

void SceneTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    Q_EMIT mouseReleased();
}

void SceneTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void SceneTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class scrolls and draws the drop indicator; any place is a
    // drop place, the move command decides what a drop means.
    QTreeView::dragMoveEvent(event);
    event->acceptProposedAction();
}

void SceneTreeView::dropEvent(QDropEvent *event)
{
    if (!m_model.isOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // Reported as a copy, so the drag's source never removes rows afterwards:
    // the move command has already put the node in its place.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    Q_EMIT nodeDropped(indexAt(event->position().toPoint()));
}

bool SceneTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool wasEditing = state() == EditingState;
    const bool started = QTreeView::edit(index, trigger, event);
    // An edit started from the keyboard had no mouse-down on its node.
    if (started)
        m_editStartText = index.data(Qt::EditRole).toString();
    if (started && !wasEditing && state() == EditingState)
        Q_EMIT editingStarted();
    return started;
}

void SceneTreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    Q_EMIT editingEnded();
}
