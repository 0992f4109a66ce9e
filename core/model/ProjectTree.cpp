/*
 * The tree owns its nodes through unique_ptr chains hanging from an invisible root, while each
 * node points back to its parent with a raw pointer. Index queries rebuild the pre-order list on
 * every call. Each structural edit emits aboutToChangeStructure before touching nodes and
 * structureChanged afterwards. When the selection falls off the tree, it is cleared and
 * selectionChanged(nullptr) follows structureChanged, so listeners already see the new structure.
 */
#include "model/ProjectTree.h"

#include <algorithm>

int TreeNode::level() const
{
    // Starting at -1 makes the root's children (parts) level 0 and gives the root itself -1.
    int depth = -1;
    for (const TreeNode *n = m_parent; n; n = n->m_parent)
        ++depth;
    return depth;
}

int TreeNode::row() const
{
    if (!m_parent)
        return 0;
    const auto &siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return int(i);
    return -1;
}

ProjectTree::ProjectTree(QObject *parent) : QObject(parent), m_root(std::make_unique<TreeNode>()) {}

ProjectTree::~ProjectTree() = default;

static void collect(const TreeNode *node, std::vector<TreeNode *> &out)
{
    for (int i = 0; i < node->childCount(); ++i) {
        out.push_back(node->child(i));
        collect(node->child(i), out);
    }
}

std::vector<TreeNode *> ProjectTree::nodesInOrder() const
{
    // Each call walks the whole tree, so nodeCount, absoluteIndex and nodeAt each cost a full
    // traversal.
    std::vector<TreeNode *> out;
    collect(m_root.get(), out);
    return out;
}

int ProjectTree::nodeCount() const
{
    return int(nodesInOrder().size());
}

int ProjectTree::absoluteIndex(const TreeNode *node) const
{
    const auto nodes = nodesInOrder();
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    return it == nodes.end() ? -1 : int(it - nodes.begin());
}

TreeNode *ProjectTree::nodeAt(int index) const
{
    const auto nodes = nodesInOrder();
    return index >= 0 && index < int(nodes.size()) ? nodes[size_t(index)] : nullptr;
}

void ProjectTree::setSelected(TreeNode *node)
{
    if (m_selected == node)
        return;
    m_selected = node;
    Q_EMIT selectionChanged(node);
}

void ProjectTree::setWorkInfo(const WorkInfo &info)
{
    if (m_workInfo == info)
        return;
    m_workInfo = info;
    Q_EMIT workInfoChanged();
}

TreeNode *ProjectTree::insertNode(TreeNode *parent, int row, const QString &name)
{
    TreeNode *owner = parent ? parent : m_root.get();
    // Out-of-range rows are pinned to the ends: row 7 under two children becomes 2, an append.
    row = std::clamp(row, 0, owner->childCount());
    Q_EMIT aboutToChangeStructure();
    auto node = std::make_unique<TreeNode>();
    node->name = name;
    node->m_parent = owner;
    TreeNode *raw = node.get();
    owner->m_children.insert(owner->m_children.begin() + row, std::move(node));
    // The level is computed only after m_parent is set, since it is counted up the parent chain;
    // only scenes get hasFileRecord.
    if (raw->level() == TreeNode::Scene)
        raw->hasFileRecord = true;
    Q_EMIT structureChanged();
    return raw;
}

static bool contains(const TreeNode *subtree, const TreeNode *node)
{
    for (const TreeNode *n = node; n; n = n->parent())
        if (n == subtree)
            return true;
    return false;
}

void ProjectTree::removeNode(TreeNode *node)
{
    if (!node || !node->m_parent)
        return;
    Q_EMIT aboutToChangeStructure();
    // Checked before the erase, which destroys the subtree and would leave m_selected dangling;
    // contains walks up from the selection looking for node.
    const bool selectionGone = m_selected && contains(node, m_selected);
    auto &siblings = node->m_parent->m_children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [node](const auto &p) { return p.get() == node; }),
                   siblings.end());
    if (selectionGone)
        m_selected = nullptr;
    Q_EMIT structureChanged();
    if (selectionGone)
        Q_EMIT selectionChanged(nullptr);
}

void ProjectTree::moveNode(TreeNode *node, TreeNode *newParent, int row)
{
    TreeNode *owner = newParent ? newParent : m_root.get();
    // Refusing an owner inside node's subtree, node itself included, keeps a node from becoming
    // its own ancestor.
    if (!node || !node->m_parent || contains(node, owner))
        return;
    Q_EMIT aboutToChangeStructure();
    auto &from = node->m_parent->m_children;
    const auto it = std::find_if(from.begin(), from.end(), [node](const auto &p) { return p.get() == node; });
    std::unique_ptr<TreeNode> owned = std::move(*it);
    from.erase(it);
    // Clamped after the erase, so within the same parent the count excludes the moved node: moving
    // the first of A, B, C to row 2 gives B, C, A.
    row = std::clamp(row, 0, owner->childCount());
    owned->m_parent = owner;
    owner->m_children.insert(owner->m_children.begin() + row, std::move(owned));
    Q_EMIT structureChanged();
}

void ProjectTree::renameNode(TreeNode *node, const QString &name)
{
    if (!node || node->name == name)
        return;
    node->name = name;
    Q_EMIT nodeChanged(node);
}

void ProjectTree::setSceneFile(TreeNode *scene, const QString &file)
{
    if (!scene)
        return;
    scene->file = file;
    // The record flag is set even when file is empty.
    scene->hasFileRecord = true;
    Q_EMIT nodeChanged(scene);
}

void ProjectTree::clear()
{
    Q_EMIT aboutToChangeStructure();
    // Replacing the root destroys every node, so the selection pointer must be dropped with it.
    m_root = std::make_unique<TreeNode>();
    const bool hadSelection = m_selected;
    m_selected = nullptr;
    Q_EMIT structureChanged();
    if (hadSelection)
        Q_EMIT selectionChanged(nullptr);
}

void ProjectTree::adopt(ProjectTree &other)
{
    Q_EMIT aboutToChangeStructure();
    // other gets a fresh root and a cleared selection so it stays usable; other emits no signal of
    // its own.
    m_root = std::move(other.m_root);
    other.m_root = std::make_unique<TreeNode>();
    other.m_selected = nullptr;
    const bool hadSelection = m_selected;
    m_selected = nullptr;
    Q_EMIT structureChanged();
    if (hadSelection)
        Q_EMIT selectionChanged(nullptr);
}
