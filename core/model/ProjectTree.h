#pragma once

#include "model/WorkInfo.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// A node of the project tree: a part (level 0), an episode (1) or a scene (2).
// Scenes carry the bare file name of their scene grid file.
class TreeNode
{
public:
    enum Level { Part = 0, Episode = 1, Scene = 2 };

    QString name;
    QString file;            // scenes only; a bare file name, possibly empty
    bool hasFileRecord = false; // scenes made by the program always have one

    int level() const;
    TreeNode *parent() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    TreeNode *child(int i) const { return m_children.at(size_t(i)).get(); }
    int row() const; // position among its siblings

private:
    friend class ProjectTree;
    TreeNode *m_parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> m_children;
};

// The three-level tree of parts, episodes and scenes with the work's
// information. The only in-memory copy of a project's structure; the tree
// view adapts it through an item model and follows its signals.
class ProjectTree : public QObject
{
    Q_OBJECT
public:
    explicit ProjectTree(QObject *parent = nullptr);
    ~ProjectTree() override;

    // Parts are the children of an invisible root.
    TreeNode *root() const { return m_root.get(); }
    int partCount() const { return m_root->childCount(); }
    TreeNode *part(int i) const { return m_root->child(i); }
    bool isEmpty() const { return partCount() == 0; }

    // Full display order (pre-order), from 0.
    int nodeCount() const;
    int absoluteIndex(const TreeNode *node) const; // -1 when not in the tree
    TreeNode *nodeAt(int absoluteIndex) const;     // nullptr when out of range

    TreeNode *selected() const { return m_selected; }
    void setSelected(TreeNode *node);

    const WorkInfo &workInfo() const { return m_workInfo; }
    void setWorkInfo(const WorkInfo &info);

    // Structural edits. `parent` is nullptr for parts.
    TreeNode *insertNode(TreeNode *parent, int row, const QString &name);
    TreeNode *appendNode(TreeNode *parent, const QString &name)
    {
        return insertNode(parent, parent ? parent->childCount() : partCount(), name);
    }
    // Removes a node with its subtree. The selection moves off removed nodes.
    void removeNode(TreeNode *node);
    // Moves `node` to be child number `row` of `newParent` (nullptr = root).
    void moveNode(TreeNode *node, TreeNode *newParent, int row);
    void renameNode(TreeNode *node, const QString &name);
    void setSceneFile(TreeNode *scene, const QString &file);
    void clear();
    // Takes over the nodes of `other` (which is left empty), in one structural change.
    void adopt(ProjectTree &other);


    // Every node in display order.
    std::vector<TreeNode *> nodesInOrder() const;

Q_SIGNALS:
    void aboutToChangeStructure();
    void structureChanged();
    void nodeChanged(TreeNode *node);
    void selectionChanged(TreeNode *node);
    void workInfoChanged();

private:
    std::unique_ptr<TreeNode> m_root;
    TreeNode *m_selected = nullptr;
    WorkInfo m_workInfo;
};
