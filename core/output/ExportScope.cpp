/*
 * Turns an export scope into the ordered list of scenes to process. The scope first picks a
 * subtree around the tree's selected node, or none at all for All. A walk in tree order then keeps
 * each scene node under that subtree that names a file that can become a path. ancestorAt and
 * isUnder only climb parent links, and ancestorAt keeps climbing while a node's level number is
 * above the one asked for.
 */
#include "output/ExportScope.h"

#include "base/Dialogs.h"
#include "base/ProjectLayout.h"
#include "model/ProjectTree.h"
#include "model/SceneTitle.h"

#include <QCoreApplication>

namespace {

const TreeNode *ancestorAt(const TreeNode *node, int level)
{
    // Climbs while the node is deeper than `level`; a node already at that level or higher is
    // returned unchanged, and running out of parents gives nullptr.
    while (node && node->level() > level)
        node = node->parent();
    return node;
}

bool isUnder(const TreeNode *node, const TreeNode *top)
{
    // The node itself counts as being under `top`, so a selected scene covers itself.
    for (const TreeNode *n = node; n; n = n->parent())
        if (n == top)
            return true;
    return false;
}

QString stopMessage(const QString &what)
{
    return QCoreApplication::translate("ExportScope", "Экспор остановлен.\rВначале: выберите %1 в меню: \r\"раскадровка/части-эпизоды-сцены\" \rИ только потом запускайте экспорт")
        .arg(what);
}

} // namespace

QVector<ExportScene> collectExportScenes(const ProjectTree &tree, ExportScope scope, const QString &framesFolder,
                                         Dialogs &dialogs)
{
    const TreeNode *selected = tree.selected();
    const TreeNode *top = nullptr; // the subtree the scope covers; nullptr with All
    bool none = false;             // the scope matches no scene
    switch (scope) {
    case ExportScope::All:
        break;
    case ExportScope::ActivePart:
        // With nothing selected, the active part falls back to the tree's first part; an empty
        // tree gives no scene.
        top = selected ? ancestorAt(selected, TreeNode::Part) : (tree.isEmpty() ? nullptr : tree.part(0));
        none = !top;
        break;
    case ExportScope::ActiveEpisode:
        // A selected part has no single episode to take, so the run stops with a message instead
        // of picking one.
        if (selected && selected->level() == TreeNode::Part) {
            dialogs.showMessage(stopMessage(QCoreApplication::translate("ExportScope", "эпизод")));
            return {};
        }
        // A scene or an episode selection climbs to its episode; with nothing selected the result
        // is empty, without a message.
        top = selected ? ancestorAt(selected, TreeNode::Episode) : nullptr;
        none = !top;
        break;
    case ExportScope::ActiveScene:
        // Only a selected scene is accepted here; with nothing selected, top stays null and the
        // result is empty.
        if (selected && selected->level() != TreeNode::Scene) {
            dialogs.showMessage(stopMessage(QCoreApplication::translate("ExportScope", "сцену")));
            return {};
        }
        top = selected;
        none = !top;
        break;
    }
    QVector<ExportScene> scenes;
    if (none)
        return scenes;
    // Scene nodes without a file name are skipped, as is every node outside top when a scope
    // narrows the run.
    for (const TreeNode *node : tree.nodesInOrder()) {
        if (node->level() != TreeNode::Scene || node->file.isEmpty())
            continue;
        if (top && !isUnder(node, top))
            continue;
        const QString path = ProjectLayout::pathIn(framesFolder, node->file);
        // Scenes whose file name pathIn does not turn into a path drop out without a message.
        if (!path.isEmpty())
            scenes.append({path, SceneTitle(node)});
    }
    return scenes;
}

bool parseExportScope(const QString &word, ExportScope &scope)
{
    static const struct
    {
        const char *word;
        ExportScope scope;
    } words[] = {{"all", ExportScope::All},
                 {"part", ExportScope::ActivePart},
                 {"episode", ExportScope::ActiveEpisode},
                 {"scene", ExportScope::ActiveScene}};
    for (const auto &w : words) {
        // The comparison is exact and case-sensitive; an unknown word leaves `scope` untouched and
        // returns false.
        if (word == QLatin1String(w.word)) {
            scope = w.scope;
            return true;
        }
    }
    return false;
}
