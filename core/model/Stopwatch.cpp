/*
 * Starting resets the shown value to 0 and stopping keeps it; each tick adds one frame, capped at
 * MaxDuration, then normalises.
 */
#include "model/Stopwatch.h"

#include "model/DurationNormalizer.h"

#include <algorithm>

double Stopwatch::toggle(double value)
{
    m_running = !m_running;
    return m_running ? 0.0 : value;
}

double Stopwatch::tick(double value, int framesPerSecond)
{
    return normalizeDuration(std::min(value + FrameStep, MaxDuration), framesPerSecond);
}
