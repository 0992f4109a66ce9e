#pragma once

#include "painter/ArrowTool.h"
#include "painter/ColourPickerTool.h"
#include "painter/ColourReplaceTool.h"
#include "painter/ContourTool.h"
#include "painter/FillTool.h"
#include "painter/HandTool.h"
#include "painter/PainterTool.h"
#include "painter/SelectionTool.h"
#include "painter/StrokeTool.h"
#include "painter/ToolId.h"

// The painter's tools, one object per family, found by tool id. A family
// serves several ids (the four freehand tools, the two selections) and
// reads the current id where the ids differ.
class ToolManager
{
public:
    // The tool answering to `id`; a number no tool answers to gets a tool
    // that draws nothing.
    PainterTool &tool(ToolId id);

    ColourPickerTool &colourPicker() { return m_picker; }
    const StrokeTool &strokes() const { return m_strokes; }
    const ArrowTool &arrows() const { return m_arrows; }

private:
    StrokeTool m_strokes;
    ArrowTool m_arrows;
    FillTool m_fill;
    ContourTool m_contour;
    ColourReplaceTool m_colourReplace;
    SelectionTool m_selection;
    HandTool m_hand;
    ColourPickerTool m_picker;
    PainterTool m_inert;
};
