/*
 * Splits the script into pieces and writes any run of them as a standalone HTML document. Each
 * piece holds a node's opening, up to FramesPerPiece of its frames, or its closing. The markup
 * comes from ScriptDocument's shared helpers, so the pieces match the whole document.
 * ScriptPieceReader::build reads each scene file once per path. It reuses frames from earlier
 * builds while a file's size and times are unchanged, and lists missing files once each. pieceOf
 * maps a parsed anchor id to the piece that holds it.
 */
#include "script/ScriptPieces.h"

#include "base/ProjectLayout.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// The file ScriptDocument::sceneTexts reads for a scene, or empty when it
// reads none.
QString pathRead(const QString &framesFolder, const QString &file, bool workingCopyMode)
{
    // An empty result means no file is read, and build then reports the scene as missing.
    if (framesFolder.isEmpty())
        return QString();
    const QString real = ProjectLayout::pathIn(framesFolder, file);
    if (real.isEmpty())
        return QString();
    // As in sceneTexts, the working copy wins whenever it exists as a file.
    if (workingCopyMode) {
        const QString copy = ProjectLayout::workingCopyOf(real);
        if (QFileInfo(copy).isFile())
            return copy;
    }
    return QFileInfo(real).isFile() ? real : QString();
}

// The frames of a scene read with node number 0, without the opening of the
// duration element: that names the node, and the pieces write it anew.
ScriptPieces::SceneFrames framesOf(const ScriptDocument::SceneTexts &texts)
{
    ScriptPieces::SceneFrames frames;
    frames.reserve(size_t(texts.fragments.size()));
    for (int k = 0; k < texts.fragments.size(); ++k) {
        // sceneTexts was called with node 0, so each fragment begins with id "0-k". Removing that
        // opening lets appendPiece write the real node number. For example, "<i class=\"q2\"
        // id=\"0-3\">1s</i><br />text" is stored as "1s</i><br />text".
        const QString opening = QLatin1String("<i class=\"q2\" id=\"0-") + QString::number(k) + QLatin1String("\">");
        const QString fragment = ScriptDocument::lineBreaksToHtml(texts.fragments[k]);
        frames.push_back(QStringView(fragment).mid(fragment.startsWith(opening) ? opening.size() : 0).toUtf8());
    }
    return frames;
}

} // namespace

qsizetype ScriptPieces::sizeOf(int index) const
{
    const Piece &p = piece(index);
    // An estimate used only to reserve capacity in html(): fixed allowances for the markup, plus
    // the name and the stored frame sizes.
    qsizetype size = 160;
    if (p.opensNode)
        size += m_nodes[p.node].name.size();
    if (const SceneFrames *frames = m_frames[size_t(p.node)].get())
        for (int j = p.firstFrame; j < p.firstFrame + p.frameCount; ++j)
            size += (*frames)[size_t(j)].size() + 80;
    return size;
}

QString ScriptPieces::html(int first, int last) const
{
    QString out;
    // Reserving the summed estimate first lets the appends below mostly avoid reallocating.
    qsizetype size = ScriptDocument::head().size() + ScriptDocument::tail().size();
    for (int i = first; i < last; ++i)
        size += sizeOf(i);
    out.reserve(size);
    out += ScriptDocument::head();
    for (int i = first; i < last; ++i)
        appendPiece(i, out);
    out += ScriptDocument::tail();
    return out;
}

void ScriptPieces::appendPiece(int index, QString &html) const
{
    const Piece &p = piece(index);
    const ScriptDocument::Node &node = m_nodes[p.node];
    const QString number = QString::number(p.node);
    if (p.opensNode)
        ScriptDocument::appendNodeOpening(html, number, node);
    if (const SceneFrames *frames = m_frames[size_t(p.node)].get()) {
        for (int j = p.firstFrame; j < p.firstFrame + p.frameCount; ++j) {
            const QString frame = QString::number(j);
            ScriptDocument::appendFrameOpening(html, number, frame);
            // Writes the duration element's opening again with the real node number, in place of
            // the one framesOf removed.
            html += u"<i class=\"q2\" id=\"";
            html += number;
            html += u'-';
            html += frame;
            html += u"\">";
            html += QString::fromUtf8((*frames)[size_t(j)]);
        }
    }
    if (p.closesNode)
        ScriptDocument::appendNodeClosing(html, number, node);
}

int ScriptPieces::pieceOf(const ScriptId &id) const
{
    // A node outside the list, or one outside the range that was built (its first piece is -1),
    // gives -1.
    if (id.node < 0 || id.node >= m_nodes.size())
        return -1;
    const int first = m_firstPiece[size_t(id.node)];
    if (first < 0)
        return -1;
    if (id.frame < 0)
        return first;
    const SceneFrames *frames = m_frames[size_t(id.node)].get();
    if (!frames || size_t(id.frame) >= frames->size())
        return -1;
    // Frame j sits in the piece first + j / FramesPerPiece, because the first piece begins at
    // frame 0.
    return first + id.frame / FramesPerPiece;
}

std::shared_ptr<const ScriptPieces> ScriptPieceReader::build(const QVector<ScriptDocument::Node> &nodes,
                                                             const QString &framesFolder, bool workingCopyMode,
                                                             int from, int to)
{
    // A negative `to` means the end. With 10 nodes, from -3 and to -1 give 0…10, which counts as
    // complete.
    from = std::clamp(from, 0, int(nodes.size()));
    to = to < 0 ? int(nodes.size()) : std::clamp(to, from, int(nodes.size()));
    const bool complete = from == 0 && to == nodes.size();
    auto pieces = std::make_shared<ScriptPieces>();
    pieces->m_complete = complete;
    pieces->m_nodes = nodes;
    pieces->m_frames.resize(size_t(nodes.size()));
    pieces->m_firstPiece.assign(size_t(nodes.size()), -1);
    QHash<QString, Cached> cache;
    QSet<QString> reported;
    for (int n = from; n < to; ++n) {
        const ScriptDocument::Node &node = nodes[n];
        if (node.level >= 2 && !node.file.isEmpty()) {
            const QString path = pathRead(framesFolder, node.file, workingCopyMode);
            if (path.isEmpty()) {
                // The missing path is the folder and the bare name joined as they are, and it is
                // reported only once.
                const QString missing = framesFolder + node.file;
                if (!reported.contains(missing)) {
                    reported.insert(missing);
                    pieces->missingPaths.append(missing);
                }
            } else if (auto known = cache.constFind(path); known != cache.constEnd()) {
                pieces->m_frames[size_t(n)] = known->frames; // a scene file named twice
            } else {
                // Its times are taken before it is read: a change made while
                // reading shows as a change next time.
                const QFileInfo info(path);
                Cached now{info.size(), info.lastModified(), info.metadataChangeTime(), nullptr};
                const Cached old = m_cache.value(path);
                // The cached frames are reused only when size, modification time and metadata
                // change time all match.
                if (old.frames && old.size == now.size && old.modified == now.modified && old.changed == now.changed) {
                    now.frames = old.frames;
                } else {
                    now.frames = std::make_shared<const ScriptPieces::SceneFrames>(
                        framesOf(ScriptDocument::sceneTexts(framesFolder, node.file, 0, workingCopyMode)));
                    ++pieces->scenesRead;
                }
                pieces->m_frames[size_t(n)] = now.frames;
                cache.insert(path, now);
            }
        }
        // A node's first piece is the count taken before its own pieces are added.
        pieces->m_firstPiece[size_t(n)] = pieces->count();
        const int frames = pieces->m_frames[size_t(n)] ? int(pieces->m_frames[size_t(n)]->size()) : 0;
        int first = 0;
        // The do-while gives a scene without frames one piece that both opens and closes it. A
        // scene with 2×FramesPerPiece+1 frames gets three pieces, and only the last one closes it.
        do {
            const int count = std::min(ScriptPieces::FramesPerPiece, frames - first);
            pieces->m_pieces.push_back({n, first, count, first == 0, first + count >= frames});
            first += count;
        } while (first < frames);
    }
    // Files no longer in the project are forgotten.
    if (complete)
        m_cache = std::move(cache);
    else
        m_cache.insert(cache);
    return pieces;
}
