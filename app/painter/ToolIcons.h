#pragma once

#include "painter/ToolId.h"

#include <QIcon>

// The painter's button and menu images, drawn rather than shipped so they
// scale with the screen and need no files: simple line glyphs in the
// window's text colour.
namespace ToolIcons {

enum class Glyph {
    Pencil,
    Eraser,
    Arrows,
    Pen,
    RulingPen,
    Contour,
    Fill,
    ColourReplace,
    BoxSelect,
    OvalSelect,
    Picker,
    Hand,
    Clear,
    Undo,
    Redo,
    Save,
    Layers,
    CurrentMode, // marks the tracing mode in use
    Merge,       // the merge command of the tracing menu
};

QIcon icon(Glyph glyph);
// The image of a tool's button or menu item.
QIcon forTool(ToolId tool);

} // namespace ToolIcons
