#pragma once

#include "painter/PointerSample.h"

class ToolContext;

// One of the painter's tools, driven by the engine event by event. A press
// starts a gesture: the engine sends the following moves, the release and
// a leave to the tool that took the press, and moves with no button down to
// the current tool. The base tool draws nothing and is what a tool number
// no tool answers to gets.
class PainterTool
{
public:
    virtual ~PainterTool() = default;

    virtual void press(ToolContext &context, const PointerSample &s);
    // By default a grabbed selection or pasted picture follows the pointer.
    virtual void move(ToolContext &context, const PointerSample &s);
    virtual void release(ToolContext &context, const PointerSample &s);
    // The pointer left the paint box.
    virtual void leave(ToolContext &context);
    // Another press (a second button) or a new picture came before this
    // gesture's release: the gesture ends without its closing step.
    virtual void abandon();
};
