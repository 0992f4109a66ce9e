#pragma once

#include <QtGlobal>

class AnimaticTimeline;
class PlaybackClock;

// The animatic's playback position against a monotonic clock. While it
// plays, the video frame on screen is worked out from the moment playing
// started, never by adding up ticks, so a late timer makes it skip (drop)
// frames instead of drifting behind the clock. The window calls update() on
// every tick and paints what it returns.
class AnimaticPlayer
{
public:
    AnimaticPlayer(const AnimaticTimeline &timeline, PlaybackClock &clock);

    struct Frame
    {
        qint64 videoFrame = 0; // from the start of the time line
        int board = -1;        // the storyboard frame showing, -1 when there is none
    };

    bool playing() const { return m_playing; }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // Plays on from the position; after playing to the end, from the start.
    void play();
    // Holds the frame the clock has reached.
    void pause();
    void toggle() { m_playing ? pause() : play(); }

    // Moves to the first video frame of `board`; playing goes on from there.
    void seekBoard(int board);
    // The next (1) or previous (-1) storyboard frame; pauses.
    void stepBoard(int direction);
    // The first frame of the next scene (1), or of this or the previous one (-1).
    void stepScene(int direction);

    // The frame to show now. While playing it follows the clock: at the end
    // it wraps when looping and otherwise stops on the last frame.
    Frame update();
    Frame current() const { return m_current; }

    // Nanoseconds until the next video frame is due (0 when it is already
    // late); -1 when paused.
    qint64 nanosecondsToNextFrame() const;

    // Video frames shown by update() while playing, and those skipped
    // because an update came late.
    qint64 presentedFrames() const { return m_presented; }
    qint64 droppedFrames() const { return m_dropped; }

private:
    void anchorAt(qint64 videoFrame);
    qint64 elapsedFrames(qint64 now) const;
    void setPosition(qint64 videoFrame);

    const AnimaticTimeline &m_timeline;
    PlaybackClock &m_clock;
    bool m_playing = false;
    bool m_loop = false;
    bool m_finished = false;  // played to the end and stopped there
    qint64 m_anchorTime = 0;  // clock reading when playing (re)started
    qint64 m_anchorFrame = 0; // the video frame showing then
    qint64 m_lastElapsed = 0; // frames past the anchor at the last update
    Frame m_current;
    qint64 m_presented = 0;
    qint64 m_dropped = 0;
};
