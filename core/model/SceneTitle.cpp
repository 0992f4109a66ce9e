#include "model/SceneTitle.h"

#include "model/ProjectTree.h"

QString SceneTitle(const TreeNode *node)
{
    if (!node)
        return QString();
    // The invisible root is nobody's parent as far as titles go: go by level.
    const int level = node->level();
    QString title;
    if (level >= TreeNode::Scene)
        title = node->parent()->parent()->name;
    if (level >= TreeNode::Episode)
        title += u' ' + node->parent()->name;
    return title + u' ' + node->name;
}

QString SceneCaption(const QString &title, const QString &fileName)
{
    return title + QLatin1String(" [ ") + fileName + QLatin1String(" ]");
}
