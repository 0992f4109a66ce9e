/*
 * Lays every board of every scene end to end in plan order, each starting where the previous one
 * ended. Start frames therefore never decrease, which boardAt()'s binary search depends on. Scene
 * stepping walks neighbouring boards by their scene index.
 */
#include "video/AnimaticTimeline.h"

#include "output/ScenePlan.h"

#include <algorithm>

// A rate below 1 becomes 1, so board lengths are never worked out at zero frames per second.
AnimaticTimeline::AnimaticTimeline(const ScenePlan &plan, int framesPerSecond) : m_fps(std::max(1, framesPerSecond))
{
    for (int s = 0; s < plan.scenes.size(); ++s) {
        const PlannedScene &scene = plan.scenes.at(s);
        for (int i = 0; i < scene.frames.size(); ++i) {
            const qint64 length = frameImages(scene.frames.at(i), m_fps);
            m_boards.append({s, i, m_total, length});
            m_total += length;
        }
    }
}

int AnimaticTimeline::boardAt(qint64 videoFrame) const
{
    if (m_boards.isEmpty())
        return -1;
    const qint64 at = std::clamp<qint64>(videoFrame, 0, m_total - 1);
    const auto after = std::upper_bound(m_boards.cbegin(), m_boards.cend(), at,
                                        [](qint64 v, const AnimaticBoard &b) { return v < b.firstVideoFrame; });
    // upper_bound finds the first board starting after the frame, and the one before it holds that
    // frame: with starts 0, 50 and 75, frame 60 gives board 1.
    return int(after - m_boards.cbegin()) - 1;
}

int AnimaticTimeline::sceneStep(int board, int direction) const
{
    if (m_boards.isEmpty())
        return -1;
    int i = std::clamp(board, 0, boardCount() - 1);
    const int scene = m_boards.at(i).scene;
    if (direction > 0) {
        while (i < boardCount() && m_boards.at(i).scene == scene)
            ++i;
        return i < boardCount() ? i : std::clamp(board, 0, boardCount() - 1);
    }
    // Back to the start of this scene; from its first frame, to the
    // previous scene's.
    while (i > 0 && m_boards.at(i - 1).scene == scene)
        --i;
    // Only if the walk did not move was the board already its scene's first, and then it goes on
    // into the previous scene: with scenes 0,0,1,1, board 2 gives 0 and board 3 gives 2.
    if (i == board && i > 0) {
        --i;
        const int previous = m_boards.at(i).scene;
        while (i > 0 && m_boards.at(i - 1).scene == previous)
            --i;
    }
    return i;
}

int AnimaticTimeline::boardOf(int scene, int frame) const
{
    for (int i = 0; i < boardCount(); ++i)
        if (m_boards.at(i).scene == scene && m_boards.at(i).frame == frame)
            return i;
    return -1;
}

QString AnimaticTimeline::runningTime(qint64 videoFrame, int framesPerSecond)
{
    const int fps = std::max(1, framesPerSecond);
    const qint64 seconds = videoFrame / fps;
    // At 25 fps, frame 1530 is 61 seconds and 5 frames, written "1:01.05".
    return QStringLiteral("%1:%2.%3")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(videoFrame % fps, 2, 10, QLatin1Char('0'));
}
