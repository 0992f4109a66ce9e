/*
 * Takes apart the script document's anchor names and ids, "n", "n_j" or "n-j", into a node index
 * and an optional frame number, and gives the caption text that marks a frame.
 */
#include "script/ScriptId.h"

namespace {

// Plain decimal digits only: no sign, no blanks, no overflow.
std::optional<int> decimal(QStringView text)
{
    // Nine digits at most is 999999999, which still fits an int, so the loop below can never
    // overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<ScriptId> ScriptId::parse(const QString &id)
{
    // Cuts at the first "_" or "-": "2_5" gives node 2 and frame 5, while "2_" fails because its
    // empty frame part is rejected.
    qsizetype cut = -1;
    for (qsizetype i = 0; i < id.size(); ++i)
        if (id[i] == u'_' || id[i] == u'-') {
            cut = i;
            break;
        }
    ScriptId out;
    const auto node = decimal(cut < 0 ? QStringView(id) : QStringView(id).left(cut));
    if (!node)
        return std::nullopt;
    out.node = *node;
    if (cut >= 0) {
        const auto frame = decimal(QStringView(id).mid(cut + 1));
        if (!frame)
            return std::nullopt;
        out.frame = *frame;
    }
    return out;
}

QString ScriptId::captionSuffix() const
{
    if (frame < 0)
        return QString();
    return tr(" кадр № %1").arg(qint64(frame) + 1);
}
