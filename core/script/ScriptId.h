#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

// An anchor name or element id of the script document, taken apart: the
// node's absolute index, and for a frame's paragraph ("n_j") or duration
// ("n-j") the frame's number among the scene's frames with a duration.
struct ScriptId
{
    Q_DECLARE_TR_FUNCTIONS(ScriptId)

public:
    int node = 0;
    int frame = -1; // -1: a heading

    // "2" → node 2; "2_5" and "2-5" → node 2, frame 5. Anything else
    // (markup typed into a frame text may carry ids of its own) gives nothing.
    static std::optional<ScriptId> parse(const QString &id);

    // What the captions add to a node's title for a frame: " кадр № " and
    // the frame's number counted from 1; empty for a heading.
    QString captionSuffix() const;
};
