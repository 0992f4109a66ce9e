#pragma once

#include "painter/PainterTool.h"

// The hand: a drag pans the zoomed view, unless it grabbed the selection or
// a pasted picture being placed (pasting chooses the hand for that).
class HandTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;
    void move(ToolContext &context, const PointerSample &s) override;
    void release(ToolContext &, const PointerSample &) override { m_panning = false; }
    void abandon() override { m_panning = false; }

private:
    bool m_panning = false;
};
