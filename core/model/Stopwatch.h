#pragma once

// The frame editor's stopwatch. It does not measure time: every tick of a
// 41 ms timer adds one frame (0,01) to the duration, and the normalisation
// carries whole seconds, so the count runs at about 24 frames per real second
// whatever the frames-per-second setting is. The window owns the timer and
// starts or stops it as `running()` says.
class Stopwatch
{
public:
    static constexpr int TickMilliseconds = 41;
    static constexpr double FrameStep = 0.01;   // the duration edit's increment
    static constexpr double MaxDuration = 21600; // the duration edit's maximum

    bool running() const { return m_running; }

    // The stopwatch button: starting counts from 0, stopping keeps the value.
    // Returns the value the duration edit shows afterwards.
    double toggle(double value);

    // Committing or closing the frame editor stops the count.
    void stop() { m_running = false; }

    // One tick: the value one frame later, normalised at `framesPerSecond`.
    static double tick(double value, int framesPerSecond);

private:
    bool m_running = false;
};
