/*
 * Builds the scene navigator window: a header-less, read-only tree view over a ProjectTreeModel of
 * the core project tree. Selection runs both ways. A click sets the core tree's selected node and
 * then runs the click callback handed in. The core tree's selectionChanged moves the view's
 * current index back to match it.
 */
#include "TFormScenes.h"

#include "ProjectTreeModel.h"
#include "project/ProjectTree.h"

#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

TFormScenes::TFormScenes(ProjectTree &tree, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_tree(tree)
{
    setObjectName(QStringLiteral("FormScenes"));
    setWindowTitle(QStringLiteral("Редактор эпизодов и сцен"));
    resize(360, 520);

    m_model = new ProjectTreeModel(tree, this);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("TreeView1"));
    m_view->setHeaderHidden(true);
    m_view->setRootIsDecorated(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // The tree is shown fully expanded (ExpandMode starts true).
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_view->expandAll();
        // A reset drops every old index, so the current index is rebuilt from the core tree's
        // selection after the view is expanded again.
        syncSelectionFromTree();
    });
    connect(&m_tree, &ProjectTree::selectionChanged, this, &TFormScenes::syncSelectionFromTree);
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (TreeNode *node = m_model->nodeOf(index))
            m_tree.setSelected(node);
        // The callback runs even when the click maps to no node.
        TreeView1Click();
    });
    m_view->expandAll();
}

void TFormScenes::TreeView1Click()
{
    // With no callback set, a click only changes the selection.
    if (m_click)
        m_click();
}

void TFormScenes::showOverOwner()
{
    if (QWidget *owner = parentWidget()) {
        const QRect g = owner->frameGeometry();
        // Centres on the owner's frame; a window without an owner is shown where it already is.
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void TFormScenes::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormScenes::syncSelectionFromTree()
{
    // No selection or the root gives an invalid index, which leaves no current item; the
    // comparison avoids setting an index that is already current.
    const QModelIndex index = m_model->indexOf(m_tree.selected());
    if (index != m_view->currentIndex())
        m_view->setCurrentIndex(index);
}
