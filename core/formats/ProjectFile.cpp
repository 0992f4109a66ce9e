/*
 * Maps a ProjectTree to XmlConfig values under "tree/…" and back. toConfig writes the work
 * information, the frames folder, the selected node's absolute index and then, level by level, a
 * count followed by each node under an indexed path such as "tree/part0/episode1/scene2/". load
 * reads the same paths, bounds every count with NodeBudget and builds a scratch tree that the
 * caller's tree adopts only after all of it has been read.
 */
#include "formats/ProjectFile.h"

#include "model/ProjectTree.h"
#include "formats/XmlConfig.h"
#include "base/Failure.h"
#include "base/ProjectLayout.h"

#include <QFile>

namespace ProjectFile {

bool isProjectFile(const XmlConfig &config)
{
    // Any other type value, or none, is not a project file.
    return config.value(u"tree/options/type") == QLatin1String("episodes");
}

XmlConfig toConfig(const ProjectTree &tree, const QString &projectFolderPath)
{
    XmlConfig c;
    const WorkInfo &info = tree.workInfo();
    c.setValue(u"file/version", 1);
    c.setValue(u"tree/options/type", "episodes");
    c.setValue(u"tree/ai/title", info.title);
    c.setValue(u"tree/ai/autors", info.authors);
    c.setValue(u"tree/ai/info", info.info);
    c.setValue(u"tree/ai/copyright", info.copyright);
    // The date is stored as WorkInfo's day number and read back through fromDayNumber.
    c.setValue(u"tree/ai/date", QString::number(WorkInfo::toDayNumber(info.date)));
    // The folder keeps the separator it came with, so a path written for
    // another system stays whole.
    const QChar separator = projectFolderPath.endsWith(u'\\') ? u'\\' : u'/';
    // For "C:\proj\" this writes "C:\proj\" + the frames folder name + "\"; any other ending gets
    // "/".
    c.setValue(u"tree/options/path", projectFolderPath + ProjectLayout::framesFolderName() + separator);
    // A negative absolute index is written as 0.
    c.setValue(u"tree/options/selected", std::max(0, tree.absoluteIndex(tree.selected())));
    c.setValue(u"tree/parts/count", tree.partCount());
    for (int i = 0; i < tree.partCount(); ++i) {
        const TreeNode *part = tree.part(i);
        const QString p = QStringLiteral("tree/part%1/").arg(i);
        c.setValue(QString(p + QLatin1String("episodes")), part->childCount());
        c.setValue(QString(p + QLatin1String("name")), part->name);
        for (int j = 0; j < part->childCount(); ++j) {
            const TreeNode *episode = part->child(j);
            const QString e = p + QStringLiteral("episode%1/").arg(j);
            c.setValue(QString(e + QLatin1String("scenes")), episode->childCount());
            c.setValue(QString(e + QLatin1String("name")), episode->name);
            for (int k = 0; k < episode->childCount(); ++k) {
                const TreeNode *scene = episode->child(k);
                const QString s = e + QStringLiteral("scene%1/").arg(k);
                c.setValue(QString(s + QLatin1String("name")), scene->name);
                // The file key is written only for scenes with a file record, but load reads it
                // for every scene.
                if (scene->hasFileRecord)
                    c.setValue(QString(s + QLatin1String("file")), scene->file);
            }
        }
    }
    return c;
}

void save(const ProjectTree &tree, const QString &path, const QString &projectFolderPath)
{
    if (tree.isEmpty())
        return;
    toConfig(tree, projectFolderPath).save(path);
}

namespace {

// Counts read from the file, bounded so a hostile count cannot make the
// loader build millions of empty nodes: in all, and in nodes the file names
// without holding an element for them (a file of a few bytes must not turn
// into a tree of many megabytes).
class NodeBudget
{
public:
    explicit NodeBudget(const XmlConfig &config) : m_config(config) {}

    // Negative counts become zero. Comparing with MaxNodes - m_used cannot overflow as m_used +
    // count could: with 199990 used, a count of 20 throws. The clamped count is what the caller
    // loops over.
    int take(int count)
    {
        count = std::max(0, count);
        if (count > MaxNodes - m_used)
            throw Failure(QStringLiteral("the project lists more than %1 parts, episodes and scenes").arg(MaxNodes));
        m_used += count;
        return count;
    }

    // Called for each node before it is built, with its element path.
    void visit(const QString &elementPath)
    {
        // A node with its own element costs nothing here; the 1001st node without one throws.
        if (m_config.findElement(elementPath) >= 0)
            return;
        if (++m_missing > MaxMissingNodes)
            throw Failure(QStringLiteral("the project lists more than %1 parts, episodes and scenes it does not hold")
                              .arg(MaxMissingNodes));
    }

private:
    const XmlConfig &m_config;
    int m_used = 0;
    int m_missing = 0;
};

} // namespace

LoadResult load(const XmlConfig &config, ProjectTree &tree)
{
    LoadResult result;
    // The frames folder is reported even for a file of the wrong type.
    result.framesFolderPath = config.value(u"tree/options/path");
    if (!isProjectFile(config)) {
        tree.clear();
        return result;
    }
    result.typeOk = true;

    // Build into a scratch tree, then take it over in one step.
    ProjectTree scratch;
    WorkInfo info;
    info.title = config.value(u"tree/ai/title");
    info.authors = config.value(u"tree/ai/autors");
    info.info = config.value(u"tree/ai/info");
    info.copyright = config.value(u"tree/ai/copyright");
    info.date = WorkInfo::fromDayNumber(config.intValue(u"tree/ai/date", WorkInfo::DefaultDayNumber));
    result.storedSelection = config.intValue(u"tree/options/selected", 0);

    NodeBudget budget(config);
    // Each count is taken from the budget before the nodes it announces are built, so an oversized
    // file is refused before they are allocated.
    const int parts = budget.take(config.intValue(u"tree/parts/count", 0));
    for (int i = 0; i < parts; ++i) {
        const QString p = QStringLiteral("tree/part%1/").arg(i);
        // visit runs before appendNode, so a node without an element is counted before it exists.
        budget.visit(p);
        const int episodes = budget.take(config.intValue(QString(p + QLatin1String("episodes")), 0));
        TreeNode *part = scratch.appendNode(nullptr, config.value(QString(p + QLatin1String("name"))));
        for (int j = 0; j < episodes; ++j) {
            const QString e = p + QStringLiteral("episode%1/").arg(j);
            budget.visit(e);
            const int scenes = budget.take(config.intValue(QString(e + QLatin1String("scenes")), 0));
            TreeNode *episode = scratch.appendNode(part, config.value(QString(e + QLatin1String("name"))));
            for (int k = 0; k < scenes; ++k) {
                const QString s = e + QStringLiteral("scene%1/").arg(k);
                budget.visit(s);
                TreeNode *scene = scratch.appendNode(episode, config.value(QString(s + QLatin1String("name"))));
                scene->file = config.value(QString(s + QLatin1String("file")));
            }
        }
    }

    tree.adopt(scratch);
    tree.setWorkInfo(info);
    TreeNode *selected = tree.nodeAt(result.storedSelection);
    if (!selected) {
        for (TreeNode *node : tree.nodesInOrder())
            if (node->level() == TreeNode::Scene) {
                selected = node;
                break;
            }
        // When no node is a scene, the node at index 0 is the last resort.
        if (!selected)
            selected = tree.nodeAt(0);
    }
    tree.setSelected(selected);
    return result;
}

LoadResult loadFile(const QString &path, ProjectTree &tree)
{
    if (!QFile::exists(path))
        throw Failure(QStringLiteral("file doesn't exist"));
    return load(XmlConfig::load(path), tree);
}

} // namespace ProjectFile
