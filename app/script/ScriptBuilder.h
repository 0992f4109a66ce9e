#pragma once

#include "script/ScriptDisplay.h"
#include "script/ScriptDocument.h"

#include <QObject>
#include <QStringList>

class QThread;

// Builds the script and its display away from the window: reading every
// scene file and laying a large script into a text document takes seconds,
// which would freeze the window after each save. One build runs at a time;
// a request made meanwhile runs next and the result it supersedes is
// dropped. The result arrives in the thread that owns the builder.
class ScriptBuilder : public QObject
{
    Q_OBJECT
public:
    struct Input
    {
        QVector<ScriptDocument::Node> nodes; // a copy: the tree may change meanwhile
        QString framesFolder;
        bool workingCopyMode = false;
    };
    struct Output
    {
        ScriptDisplay display;   // no document when the build failed
        QStringList missingPaths;
        QString failure;         // the error text of a failed build
    };

    explicit ScriptBuilder(QObject *parent = nullptr);
    // Waits for a running build.
    ~ScriptBuilder() override;

    void start(Input input);
    bool isRunning() const { return m_thread != nullptr; }
    // The last result; valid after `finished` until the next one.
    Output takeResult();

    // The whole build on the calling thread.
    static Output run(const Input &input);

Q_SIGNALS:
    void finished();

private:
    void launch();

    QThread *m_thread = nullptr;
    Input m_next;
    bool m_hasNext = false;
    Output m_result;
};
