#pragma once

#include "script/ScriptDocument.h"
#include "script/ScriptId.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

// The script document cut into pieces that a view can show a few at a time:
// a script of hundreds of scenes is tens of megabytes of text, and laying it
// out whole costs minutes and gigabytes while the reader sees one screen.
//
// A node gives one piece per run of up to FramesPerPiece frames; its first
// piece opens with the node's anchor and heading, its last one closes with
// the back link. head() + pieces [first, last) + tail() is the document
// ScriptDocument::build writes, cut at piece bounds, so all of them together
// are that document to the byte.
//
// Frame texts are kept as read (UTF-8, shared with the reader's cache); a
// piece's markup is written when it is asked for. Immutable once built, so
// any thread may read it.
class ScriptPieces
{
public:
    static constexpr int FramesPerPiece = 20;

    struct Piece
    {
        int node = 0;
        int firstFrame = 0; // among the node's frames with a duration
        int frameCount = 0;
        bool opensNode = false;  // holds the node's anchor and heading
        bool closesNode = false; // holds the end of the node and its back link
    };

    // One scene file's frames: each frame's duration, "</i><br />" and text,
    // line breaks already made "<br />".
    using SceneFrames = std::vector<QByteArray>;

    int count() const { return int(m_pieces.size()); }
    const Piece &piece(int index) const { return m_pieces[size_t(index)]; }
    // The length in characters of piece `index`'s markup, roughly.
    qsizetype sizeOf(int index) const;
    // ScriptDocument::head(), pieces [first, last), ScriptDocument::tail().
    QString html(int first, int last) const;
    // Appends the markup of piece `index` to `out`.
    void appendPiece(int index, QString &out) const;

    // The piece holding the anchor or id `id` names, or -1 when the script
    // (or the part of it built) has none such.
    int pieceOf(const ScriptId &id) const;
    // False for a part built to show one place at once (see
    // ScriptPieceReader::build).
    bool isComplete() const { return m_complete; }

    // Scene files not found, each once, as shown in the "no file" message.
    QStringList missingPaths;
    // How many scene files this build read; the others came from the cache.
    int scenesRead = 0;

private:
    friend class ScriptPieceReader;

    QVector<ScriptDocument::Node> m_nodes;
    std::vector<std::shared_ptr<const SceneFrames>> m_frames; // per node; null: no frames
    std::vector<int> m_firstPiece;                            // per node; -1: not in this part
    std::vector<Piece> m_pieces;
    bool m_complete = true;
};

// Builds ScriptPieces and keeps the frames it read: a later build reads again
// only the scene files whose size or times changed since (after a save, the
// few scenes that were edited). One build at a time.
class ScriptPieceReader
{
public:
    // Throws Failure, naming the file, when a scene file exists but cannot
    // be read. With `from` and `to`, only the nodes [from, to) are built:
    // the part of a large script around a place, which can be shown long
    // before all its files are read; what it reads is kept for the build of
    // the whole.
    std::shared_ptr<const ScriptPieces> build(const QVector<ScriptDocument::Node> &nodes, const QString &framesFolder,
                                              bool workingCopyMode, int from = 0, int to = -1);

private:
    struct Cached
    {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed; // a file replaced by renaming keeps no old time here
        std::shared_ptr<const ScriptPieces::SceneFrames> frames;
    };
    QHash<QString, Cached> m_cache; // by the path read
};
