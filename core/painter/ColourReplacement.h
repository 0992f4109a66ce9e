#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class PainterLayer;

// The colour-replacement tool: every pixel of the layer similar to the
// clicked pixel (red, green and blue each within the tolerance) becomes the
// new colour, its alpha included, without blending. With a mask, only pixels
// whose mask value is 255 may change.
class ColourReplacement
{
public:
    // Returns the rows that may have changed, as a canvas rectangle.
    static QRect apply(PainterLayer &layer, const QImage *mask, QPoint click, quint32 newPixel, int tolerance);
};
