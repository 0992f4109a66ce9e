#include "edits/TreeDelete.h"

#include "model/ProjectTree.h"
#include "base/ProjectLayout.h"
#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

QString noFileCaption()
{
    return QCoreApplication::translate("TreeDelete", "почему-то нет файла, для удаления");
}

QString question(const TreeNode *node)
{
    if (node->childCount() > 0)
        return QCoreApplication::translate("TreeDelete", "Удалить элемент: \r%1\rвместе с вложенными элементами раскадровки?")
            .arg(node->name);
    return QCoreApplication::translate("TreeDelete", "Удалить сцену: \r%1\r?").arg(node->name);
}

// The refusal for deleting `node`, or an empty text when it may go.
QString refusal(const ProjectTree &tree, const TreeNode *node)
{
    switch (node->level()) {
    case TreeNode::Part:
        if (tree.partCount() < 2)
            return QCoreApplication::translate("TreeDelete", "Единственную часть - удалять нельзя.");
        break;
    case TreeNode::Episode:
        if (node->parent()->childCount() < 2)
            return QCoreApplication::translate("TreeDelete", "Единственный, эпизод в части - удалять нельзя.");
        break;
    default:
        if (node->parent()->childCount() < 2)
            return QCoreApplication::translate("TreeDelete", "Единственную, в эпизоде, сцену - удалять нельзя.");
        break;
    }
    return QString();
}

// The subtree's nodes, children before their parent and the last child first.
void collectForDeletion(TreeNode *node, QList<TreeNode *> &out)
{
    for (int i = node->childCount() - 1; i >= 0; --i)
        collectForDeletion(node->child(i), out);
    out.append(node);
}

void removeFile(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        throw Failure(path + QLatin1String(": ") + file.errorString());
}

} // namespace

TreeCommandOutcome TreeDelete(ProjectTree &tree, const QString &framesFolder, Dialogs &dialogs)
{
    TreeCommandOutcome outcome;
    TreeNode *node = tree.selected();
    if (!node)
        return outcome;

    outcome.unsavedEdits = true;
    if (dialogs.ask(QCoreApplication::translate("TreeDelete", "Вопрос"), question(node), false) != Answer::Yes)
        return outcome;

    const QString refused = refusal(tree, node);
    if (!refused.isEmpty()) {
        dialogs.showMessage(refused);
        return outcome;
    }

    runGuarded(dialogs, QCoreApplication::translate("TreeDelete", "Сбой при удалении нода: \r"), [&] {
        const int n = tree.absoluteIndex(node);
        QList<TreeNode *> doomed;
        collectForDeletion(node, doomed);

        // Files still named by a scene that stays are not this node's to delete.
        QSet<QString> keep;
        for (const TreeNode *other : tree.nodesInOrder())
            if (other->level() == TreeNode::Scene && !doomed.contains(other))
                keep.insert(other->file);

        for (const TreeNode *gone : doomed) {
            if (!gone->hasFileRecord)
                continue;
            runGuarded(dialogs, QCoreApplication::translate("TreeDelete", "Сбой при удалении паст нода: \r"), [&] {
                // An empty frames folder would make the path relative to the
                // working directory; a name that is no bare file name would
                // reach outside the folder. Neither is ever deleted.
                const QString path =
                    framesFolder.isEmpty() ? QString() : ProjectLayout::pathIn(framesFolder, gone->file);
                if (path.isEmpty()) {
                    outcome.caption = noFileCaption();
                    return;
                }
                const bool saved = QFileInfo(path).isFile();
                if (!saved)
                    outcome.caption = noFileCaption();
                if (keep.contains(gone->file))
                    return;
                if (saved)
                    removeFile(path);
                // A scene never saved lives only in its working copy; left
                // behind, the next save would bring it back as an orphan file.
                const QString copy = ProjectLayout::workingCopyOf(path);
                for (const QString &file : {copy, ProjectLayout::oldOf(copy)})
                    if (QFileInfo(file).isFile())
                        removeFile(file);
            });
        }
        tree.removeNode(node);

        // The node displayed just before the deleted one; before the first
        // part there is none, and the part that took its place is shown.
        tree.setSelected(tree.nodeAt(n > 0 ? n - 1 : 0));
        outcome.clickSelection = true;
    });

    outcome.treeChanged = true;
    outcome.gridChanged = true;
    return outcome;
}
