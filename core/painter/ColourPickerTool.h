#pragma once

#include "painter/PainterTool.h"

// The colour picker, armed by its button rather than chosen as a tool: a
// press takes the colour under the pointer from the active layer (the fill
// colour for the fill-like tools, else the pen colour) and disarms the
// picker, so one click picks one colour and the tool in use stays.
class ColourPickerTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;
};
