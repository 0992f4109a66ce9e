/*
 * Maps each tool id to the manager's single object for its family; the freehand and selection
 * families each answer several ids.
 */
#include "painter/ToolManager.h"

PainterTool &ToolManager::tool(ToolId id)
{
    switch (id) {
    case ToolId::Pencil:
    case ToolId::Pen:
    case ToolId::RulingPen:
    case ToolId::Eraser:
        return m_strokes;
    case ToolId::Arrows:
        return m_arrows;
    case ToolId::Fill:
        return m_fill;
    case ToolId::Contour:
        return m_contour;
    case ToolId::ColourReplace:
        return m_colourReplace;
    case ToolId::BoxSelect:
    case ToolId::OvalSelect:
        return m_selection;
    case ToolId::Hand:
        return m_hand;
    case ToolId::ColorPicker:
        return m_picker;
    }
    // Any value outside the named ids leaves the switch here and gets the inert tool.
    return m_inert;
}
