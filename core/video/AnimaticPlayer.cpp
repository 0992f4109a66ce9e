/*
 * Keeps the playback position as an anchor, meaning the clock reading and video frame when playing
 * began or jumped, plus the whole frames elapsed since then. Each update() recomputes the frame
 * from the clock. Seeking re-anchors, and pause freezes the frame the clock has reached. Every
 * position goes through setPosition(), which clamps it to the timeline and asks the timeline for
 * its board.
 */
#include "video/AnimaticPlayer.h"

#include "video/AnimaticTimeline.h"
#include "video/PlaybackClock.h"

#include <algorithm>

namespace {
constexpr qint64 NanosecondsPerSecond = 1000000000;
}

AnimaticPlayer::AnimaticPlayer(const AnimaticTimeline &timeline, PlaybackClock &clock)
    : m_timeline(timeline), m_clock(clock)
{
    setPosition(0);
}

void AnimaticPlayer::setPosition(qint64 videoFrame)
{
    const qint64 total = m_timeline.videoFrameCount();
    // An empty timeline keeps frame 0, for which boardAt() gives -1.
    m_current.videoFrame = total > 0 ? std::clamp<qint64>(videoFrame, 0, total - 1) : 0;
    m_current.board = m_timeline.boardAt(m_current.videoFrame);
}

void AnimaticPlayer::anchorAt(qint64 videoFrame)
{
    setPosition(videoFrame);
    m_anchorTime = m_clock.nanoseconds();
    m_anchorFrame = m_current.videoFrame;
    m_lastElapsed = 0;
    m_finished = false;
}

qint64 AnimaticPlayer::elapsedFrames(qint64 now) const
{
    // Integer division rounds down: at 25 fps, 100 ms after the anchor is 2.5 frames, so 2.
    return (now - m_anchorTime) * m_timeline.framesPerSecond() / NanosecondsPerSecond;
}

void AnimaticPlayer::play()
{
    if (m_playing || m_timeline.videoFrameCount() == 0)
        return;
    anchorAt(m_finished ? 0 : m_current.videoFrame);
    m_playing = true;
}

void AnimaticPlayer::pause()
{
    if (!m_playing)
        return;
    update();
    m_playing = false;
}

void AnimaticPlayer::seekBoard(int board)
{
    if (board < 0 || board >= m_timeline.boardCount())
        return;
    anchorAt(m_timeline.board(board).firstVideoFrame);
}

void AnimaticPlayer::stepBoard(int direction)
{
    pause();
    if (m_current.board < 0)
        return;
    seekBoard(std::clamp(m_current.board + direction, 0, m_timeline.boardCount() - 1));
}

void AnimaticPlayer::stepScene(int direction)
{
    if (m_current.board < 0)
        return;
    seekBoard(m_timeline.sceneStep(m_current.board, direction));
}

AnimaticPlayer::Frame AnimaticPlayer::update()
{
    if (!m_playing)
        return m_current;
    const qint64 total = m_timeline.videoFrameCount();
    const qint64 elapsed = elapsedFrames(m_clock.nanoseconds());
    if (elapsed == m_lastElapsed)
        return m_current;
    // A jump from 2 to 5 elapsed frames shows frame 5 and counts frames 3 and 4 as dropped.
    m_dropped += std::max<qint64>(0, elapsed - m_lastElapsed - 1);
    ++m_presented;
    m_lastElapsed = elapsed;
    const qint64 reached = m_anchorFrame + elapsed;
    if (reached < total) {
        setPosition(reached);
    } else if (m_loop) {
        // The anchor stays put while looping, so with 100 frames a reached frame of 230 shows
        // frame 30.
        setPosition(reached % total);
    } else {
        setPosition(total - 1);
        m_playing = false;
        m_finished = true;
    }
    return m_current;
}

qint64 AnimaticPlayer::nanosecondsToNextFrame() const
{
    if (!m_playing)
        return -1;
    const int fps = m_timeline.framesPerSecond();
    // The first nanosecond at which elapsedFrames() passes m_lastElapsed.
    const qint64 due = m_anchorTime + ((m_lastElapsed + 1) * NanosecondsPerSecond + fps - 1) / fps;
    return std::max<qint64>(0, due - m_clock.nanoseconds());
}
