#include "edits/TreeRenumber.h"

#include "model/ProjectTree.h"
#include "base/Dialogs.h"

#include <QCoreApplication>


namespace {

QString collapseSpaces(QString s)
{
    const QString two(2, u' ');
    for (qsizetype at = s.indexOf(two); at >= 0; at = s.indexOf(two, at))
        s.remove(at, 1);
    return s;
}

// Where the first number in `s` ends (in UTF-16 units), or -1 when there is
// none. Walks code points: digits outside the basic plane are pairs.
qsizetype endOfFirstNumber(const QString &s)
{
    bool inNumber = false;
    for (qsizetype at = 0; at < s.size();) {
        char32_t code = s.at(at).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(code) && at + 1 < s.size() && s.at(at + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(s.at(at), s.at(at + 1));
            width = 2;
        }
        const bool number = QChar::isNumber(code);
        if (inNumber && !number)
            return at;
        inNumber = inNumber || number;
        at += width;
    }
    return inNumber ? s.size() : -1;
}

} // namespace

QString RenumberedName(const QString &prefix, int number, const QString &text)
{
    // The added space ends every number, so the tail is found the same way
    // whether the number closes the text or not; it is dropped again below.
    const QString s = collapseSpaces(text + u' ');
    const QString bare = s.chopped(1);
    const qsizetype end = endOfFirstNumber(s);
    const QString tail = end >= 0 ? bare.mid(end) : u' ' + bare;
    return prefix + QString::number(number) + tail;
}

TreeCommandOutcome TreeRenumber(ProjectTree &tree, const NamePrefixes &prefixes, Dialogs &dialogs)
{
    TreeCommandOutcome outcome;
    const QString text = QCoreApplication::translate(
        "TreeRenumber", "Будет пронумерована вся раскадровка. \rПронумеровать по порядку, безвозвратно?");
    if (dialogs.ask(QCoreApplication::translate("TreeRenumber", "Вопрос"), text, false) == Answer::No)
        return outcome;

    outcome.unsavedEdits = true;
    const QString byLevel[] = {prefixes.part, prefixes.episode, prefixes.scene};
    for (TreeNode *node : tree.nodesInOrder())
        if (node->level() <= TreeNode::Scene)
            tree.renameNode(node, RenumberedName(byLevel[node->level()], node->row() + 1, node->name));
    outcome.treeChanged = true;
    return outcome;
}
