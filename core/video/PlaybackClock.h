#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// A monotonic clock for playback. The program reads QElapsedTimer; tests
// move a fake one by hand.
class PlaybackClock
{
public:
    virtual ~PlaybackClock() = default;
    // Nanoseconds since some fixed moment; never goes back.
    virtual qint64 nanoseconds() const = 0;
};

class ElapsedTimerClock : public PlaybackClock
{
public:
    ElapsedTimerClock() { m_timer.start(); }
    qint64 nanoseconds() const override { return m_timer.nsecsElapsed(); }

private:
    QElapsedTimer m_timer;
};
