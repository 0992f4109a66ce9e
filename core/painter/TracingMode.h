#pragma once

#include <optional>

// What the paint box shows and which layer is drawn on. The values are the
// tags of the tracing menu's items and the save dialog's line + 1, so they
// must not change.
enum class TracingMode : int {
    FirstLayerOnly = 1,  // the first layer, drawn on directly
    SecondLayerOnly = 2, // the second layer over white
    TracingPaper = 3,    // the second layer over a veiled copy of the first
    BothLayers = 4,      // the second layer over the first
};

// A tracing menu tag: only the low byte counts (the main window opens the
// painter with tag 777), and only 1..4 name a mode; any other tag is the
// command that merges the visible layers.
inline std::optional<TracingMode> tracingModeFromTag(int tag)
{
    const int mode = tag & 0xFF;
    if (mode >= 1 && mode <= 4)
        return TracingMode(mode);
    return std::nullopt;
}
