#pragma once

// The painter's tools by the numbers the tool buttons and menu items carry
// and the settings file stores per tool (size and opacity), so the values
// must not change. A number no tool answers to is still a valid ToolId: it
// may come from a settings file or a stray tag, and selecting it leaves the
// pointer drawing nothing.
enum class ToolId : int {
    ColorPicker = 0,
    Pencil = 1,
    Contour = 2,
    Fill = 3,
    BoxSelect = 4,
    OvalSelect = 5,
    Eraser = 9,
    Hand = 13,
    ColourReplace = 15,
    Arrows = 16,
    Pen = 18,
    RulingPen = 19,
};

// The stored number of a tool, for settings keys and button tags.
constexpr int toolNumber(ToolId id) { return static_cast<int>(id); }
