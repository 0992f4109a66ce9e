// The project file loader: any document is refused or loaded into a tree
// that is written out, loaded again to the same tree and written to the same
// bytes.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "formats/ProjectFile.h"
#include "formats/XmlConfig.h"
#include "model/ProjectTree.h"

#include <cstdint>

namespace {

QStringList shape(const ProjectTree &tree)
{
    QStringList out;
    for (const TreeNode *node : tree.nodesInOrder())
        out << QString::number(node->level()) + u'|' + carriable(node->name) + u'|' + carriable(node->file);
    return out;
}

WorkInfo carriableInfo(WorkInfo info)
{
    info.title = carriable(info.title);
    info.authors = carriable(info.authors);
    info.info = carriable(info.info);
    info.copyright = carriable(info.copyright);
    return info;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = QStringLiteral("/projects/film/");
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    ProjectTree tree;
    try {
        if (!ProjectFile::load(XmlConfig::parse(input), tree).typeOk)
            return 0;
    } catch (const Failure &) {
        return 0;
    }
    if (tree.isEmpty())
        return 0; // an empty tree is never written
    const QByteArray once = ProjectFile::toConfig(tree, folder).serialize();
    ProjectTree back;
    try {
        FUZZ_CHECK(ProjectFile::load(XmlConfig::parse(once), back).typeOk, fuzzBytes(once));
    } catch (const Failure &f) {
        fuzzFailed("a written project loads", f.text() + QLatin1Char('\n') + fuzzBytes(once));
    }
    FUZZ_CHECK(shape(back) == shape(tree), fuzzBytes(once));
    FUZZ_CHECK(back.workInfo() == carriableInfo(tree.workInfo()), fuzzBytes(once));
    FUZZ_CHECK(back.absoluteIndex(back.selected()) == tree.absoluteIndex(tree.selected()), fuzzBytes(once));
    FUZZ_CHECK(ProjectFile::toConfig(back, folder).serialize() == once, fuzzBytes(once));
    return 0;
}
