#pragma once

#include <QString>
#include <QVector>

struct ScenePlan;

// One storyboard frame on the animatic's time line.
struct AnimaticBoard
{
    int scene = 0;               // index in the plan's scenes
    int frame = 0;               // frame index in its scene, from 0
    qint64 firstVideoFrame = 0;  // where it starts, counting video frames from 0
    qint64 videoFrames = 1;      // how long it lasts: its duration, at least 1
};

// Where every storyboard frame of a plan starts and how long it lasts at a
// frame rate, the same way the frame sequence and the video count them: every
// cell of a scene's grid, a frame without duration one video frame.
class AnimaticTimeline
{
public:
    AnimaticTimeline(const ScenePlan &plan, int framesPerSecond);

    int framesPerSecond() const { return m_fps; }
    qint64 videoFrameCount() const { return m_total; }
    int boardCount() const { return int(m_boards.size()); }
    const AnimaticBoard &board(int index) const { return m_boards.at(index); }

    // The board showing at `videoFrame` (clamped to the time line); -1 when
    // there is no board at all.
    int boardAt(qint64 videoFrame) const;
    // The first board of the scene after (`direction` 1) or before (-1) the
    // one `board` belongs to; with -1 from inside a scene, its own first
    // board. Clamped to the first and last scenes.
    int sceneStep(int board, int direction) const;
    // The board of frame `frame` of scene `scene`, or -1.
    int boardOf(int scene, int frame) const;

    // "M:SS.FF": minutes, seconds and video frames of `videoFrame` from the start.
    static QString runningTime(qint64 videoFrame, int framesPerSecond);

private:
    int m_fps;
    qint64 m_total = 0;
    QVector<AnimaticBoard> m_boards;
};
