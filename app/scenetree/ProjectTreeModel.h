#pragma once

#include <QAbstractItemModel>

class ProjectTree;
class TreeNode;

// Adapts the core `ProjectTree` to Qt's item views. Holds no copy: rows are
// the tree's nodes, and the model follows the tree's signals.
//
// Names are edited in place through setData. Drags carry only a mark of the
// tree they started in: the drop is the tree's move command, never rows
// moved by the model.
class ProjectTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ProjectTreeModel(ProjectTree &tree, QObject *parent = nullptr);

    ProjectTree &tree() const { return m_tree; }
    TreeNode *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const TreeNode *node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    // Whether a drag's data was made by this model (a drag inside this tree).
    bool isOwnDrag(const QMimeData *data) const;

private:
    QByteArray dragMark() const;

    ProjectTree &m_tree;
};
