#pragma once

#include <algorithm>

// The range of the grid menu: first ("с") and last ("по") frame number,
// counted from 1. The range lives only in the two spin edits; every range
// operation reads it through here.
struct FrameRange
{
    // Both spin edits run from 1 to this many frames.
    static constexpr int MaxFrameNumber = 21600;

    int from = 1; // "с"
    int to = 1;   // "по"

    int start() const { return from - 1; }     // index of the first frame
    int count() const { return to - from + 1; } // number of frames

    // What the spin edits allow: each number within 1..MaxFrameNumber, and
    // "по" raised to "с" whenever it falls below it (the change handler
    // shared by both edits).
    static FrameRange bounded(int from, int to)
    {
        const int f = std::clamp(from, 1, MaxFrameNumber);
        return {f, std::clamp(to, f, MaxFrameNumber)};
    }

    // The range of one frame, as a right click on frame index `index` sets it.
    static FrameRange single(int index) { return bounded(index + 1, index + 1); }

    bool operator==(const FrameRange &o) const { return from == o.from && to == o.to; }
};
