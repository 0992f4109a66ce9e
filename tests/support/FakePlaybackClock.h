#pragma once

#include "video/PlaybackClock.h"

// A playback clock the test moves by hand.
class FakePlaybackClock : public PlaybackClock
{
public:
    qint64 nanoseconds() const override { return m_now; }
    void set(qint64 nanoseconds) { m_now = nanoseconds; }
    void advance(qint64 nanoseconds) { m_now += nanoseconds; }
    // The first nanosecond of video frame `frame` at `fps`, counted from `start`.
    static qint64 frameStart(qint64 frame, int fps, qint64 start = 0)
    {
        return start + (frame * 1000000000 + fps - 1) / fps;
    }

private:
    qint64 m_now = 0;
};
