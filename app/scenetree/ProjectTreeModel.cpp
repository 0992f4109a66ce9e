/*
 * Presents the core ProjectTree as a one-column item model whose index internal pointers are the
 * tree's TreeNode objects; the root stands as the invalid index. The tree's aboutToChangeStructure
 * and structureChanged signals bracket a full model reset, and nodeChanged becomes dataChanged for
 * that node's index. Renames are passed to the tree's renameNode. Drags carry only a hex mark of
 * this model's address, so a drop can tell whether it started in this same model.
 */
#include "scenetree/ProjectTreeModel.h"

#include "model/ProjectTree.h"

#include <QApplication>
#include <QMimeData>
#include <QStyle>

namespace {
const QString DragFormat = QStringLiteral("application/x-storyfold-tree-node");
}

ProjectTreeModel::ProjectTreeModel(ProjectTree &tree, QObject *parent) : QAbstractItemModel(parent), m_tree(tree)
{
    // Each structural change is a whole reset, so persistent indexes and the view's expansion do
    // not survive it.
    connect(&m_tree, &ProjectTree::aboutToChangeStructure, this, &ProjectTreeModel::beginResetModel);
    connect(&m_tree, &ProjectTree::structureChanged, this, &ProjectTreeModel::endResetModel);
    connect(&m_tree, &ProjectTree::nodeChanged, this, [this](TreeNode *node) {
        // A change to the root or to a null node maps to the invalid index and emits nothing.
        const QModelIndex i = indexOf(node);
        if (i.isValid())
            Q_EMIT dataChanged(i, i);
    });
}

TreeNode *ProjectTreeModel::nodeOf(const QModelIndex &index) const
{
    // Valid indexes are made only by createIndex here, always with a node pointer, so the cast
    // recovers that node.
    return index.isValid() ? static_cast<TreeNode *>(index.internalPointer()) : nullptr;
}

QModelIndex ProjectTreeModel::indexOf(const TreeNode *node) const
{
    if (!node || node == m_tree.root())
        return {};
    // The row is the node's own position under its parent, matching the index that index() makes
    // for that row.
    return createIndex(node->row(), 0, const_cast<TreeNode *>(node));
}

QModelIndex ProjectTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // An invalid parent stands for the root; any column but 0, or a row outside 0..childCount-1,
    // gives an invalid index.
    const TreeNode *p = parent.isValid() ? nodeOf(parent) : m_tree.root();
    if (column != 0 || row < 0 || row >= p->childCount())
        return {};
    return createIndex(row, 0, p->child(row));
}

QModelIndex ProjectTreeModel::parent(const QModelIndex &child) const
{
    const TreeNode *node = nodeOf(child);
    return node ? indexOf(node->parent()) : QModelIndex();
}

int ProjectTreeModel::rowCount(const QModelIndex &parent) const
{
    // Items in columns past 0 have no children.
    if (parent.column() > 0)
        return 0;
    const TreeNode *p = parent.isValid() ? nodeOf(parent) : m_tree.root();
    return p->childCount();
}

int ProjectTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ProjectTreeModel::data(const QModelIndex &index, int role) const
{
    const TreeNode *node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->name;
    case Qt::DecorationRole:
        // Scenes get the style's file icon and every other level the folder icon; only scenes have
        // a tooltip, their file.
        return QApplication::style()->standardIcon(node->level() == TreeNode::Scene ? QStyle::SP_FileIcon
                                                                                   : QStyle::SP_DirIcon);
    case Qt::ToolTipRole:
        return node->level() == TreeNode::Scene ? node->file : QVariant();
    default:
        return {};
    }
}

bool ProjectTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TreeNode *node = nodeOf(index);
    if (!node || role != Qt::EditRole)
        return false;
    // True is returned for any value in the edit role, even text equal to the current name.
    m_tree.renameNode(node, value.toString());
    return true;
}

Qt::ItemFlags ProjectTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
           | Qt::ItemIsDropEnabled;
}

QStringList ProjectTreeModel::mimeTypes() const
{
    return {DragFormat};
}

QMimeData *ProjectTreeModel::mimeData(const QModelIndexList &) const
{
    // The dragged node is the tree's selection; the data only tells a drop
    // which tree the drag came from.
    auto *data = new QMimeData;
    data->setData(DragFormat, dragMark());
    return data;
}

Qt::DropActions ProjectTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool ProjectTreeModel::isOwnDrag(const QMimeData *data) const
{
    // Null data, data without the format, or a mark from another model instance all fail the
    // comparison.
    return data && data->data(DragFormat) == dragMark();
}

QByteArray ProjectTreeModel::dragMark() const
{
    // For a model at address 0x1a2b the mark is "1a2b"; it is unique among model objects alive at
    // the same time.
    return QByteArray::number(quintptr(this), 16);
}
