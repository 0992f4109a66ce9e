#pragma once

#include "script/ScriptDocument.h"
#include "script/ScriptPieces.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QThread;

// Reads the scene files for the script away from the window: a large project
// has hundreds of them. One build runs at a time; a request made meanwhile
// runs next and the result it supersedes is dropped. The builder remembers
// what it read, so a rebuild reads only the scene files that changed. The
// result arrives in the thread that owns the builder.
class ScriptBuilder : public QObject
{
    Q_OBJECT
public:
    struct Input
    {
        QVector<ScriptDocument::Node> nodes; // a copy: the tree may change meanwhile
        QString framesFolder;
        bool workingCopyMode = false;
        // The node the reader will see first, or -1 for the top: in a large
        // project the part around it is built and handed out (`partReady`)
        // before the rest of the files are read.
        int wantedNode = -1;
    };
    struct Output
    {
        std::shared_ptr<const ScriptPieces> pieces; // null when the build failed
        QString failure;                            // the error text of a failed build
    };

    explicit ScriptBuilder(QObject *parent = nullptr);
    // Waits for a running build.
    ~ScriptBuilder() override;

    void start(Input input);
    bool isRunning() const { return m_thread != nullptr; }
    // The last result; valid after `finished` until the next one.
    Output takeResult();
    // The part built first; valid after `partReady`.
    std::shared_ptr<const ScriptPieces> takePart();

    // One build on the calling thread with `reader`'s cache.
    static Output run(ScriptPieceReader &reader, const Input &input);

    // The nodes [from, to) built first for `input`; empty when the project
    // is small enough to build whole at once.
    static std::pair<int, int> firstPart(const Input &input);

Q_SIGNALS:
    void partReady();
    void finished();

private:
    void launch();

    QThread *m_thread = nullptr;
    Input m_next;
    bool m_hasNext = false;
    Output m_result;
    std::shared_ptr<const ScriptPieces> m_part;
    // Used by one build thread at a time, never by this object's thread.
    std::shared_ptr<ScriptPieceReader> m_reader = std::make_shared<ScriptPieceReader>();
};
