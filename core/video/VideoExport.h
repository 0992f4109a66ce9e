#pragma once

#include "output/ExportProgress.h"
#include "output/OutputStyle.h"

#include <QSize>
#include <QString>

#include <optional>

struct ScenePlan;

// What an animatic video export is asked to do.
struct VideoRequest
{
    QString projectFolder; // where the frame pictures are looked for
    QString path;          // the video file; its folder must exist
    OutputStyle style;     // font size and frames per second
    QSize size;            // empty: the frame composition's size rounded down to even
    int crf = 20;          // 0 to 51
    QString soundtrack;    // a sound file to lay under the picture, or empty
    QString encoder = QStringLiteral("libx264");
};

// The frame composition's size rounded down to even numbers (1168 × 826).
QSize defaultVideoSize();

// "WxH" with even numbers from 16 to 8192; empty for anything else.
std::optional<QSize> parseVideoSize(const QString &text);

// The animatic as one H.264 video: every storyboard frame composed as the
// frame sequence composes it, held for its duration at the style's frames
// per second, each video frame with the sequence's caption. The video gets
// its name only when it is complete: a stop or a failure leaves no file, and
// an existing file of that name as it was.
//
// A soundtrack that cannot be read, a missing folder or a bad size are
// refused with Failure before anything is written. Failures on the way end
// the run with the Failed status.
ExportOutcome exportVideo(const ScenePlan &plan, const VideoRequest &request, ExportProgress &progress);
