#pragma once

#include <QAbstractItemModel>

class ProjectTree;
class TreeNode;

// Adapts the core `ProjectTree` to Qt's item views. Holds no copy: rows are
// the tree's nodes, and the model follows the tree's signals.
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

private:
    ProjectTree &m_tree;
};
