#pragma once

#include "painter/PainterLayer.h"
#include "painter/TracingMode.h"

#include <QRect>

class PastedPicture;
struct Ltrb;

// What the paint box shows, built from the layers by the tracing mode: the
// first layer alone; the second over white; the second over the veiled copy
// of the first; the second over the first. A pasted picture being
// placed is drawn on top. Any rectangle can be rebuilt alone and gives the
// same pixels as rebuilding everything.
class Composition
{
public:
    Composition();

    struct Sources
    {
        TracingMode mode = TracingMode::FirstLayerOnly;
        const PainterLayer *first = nullptr;
        const PainterLayer *second = nullptr;
        const PainterLayer *tracing = nullptr;
        const PastedPicture *pasted = nullptr; // null when nothing is pasted
        const Ltrb *pasteRect = nullptr;
    };

    void compose(const Sources &sources, const QRect &rect);
    const QImage &image() const { return m_composite; }

private:
    // One contiguous image, as the view reads it; never shared, so writing
    // its scan lines does not copy.
    QImage m_composite;
};
