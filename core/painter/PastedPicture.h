#pragma once

#include "painter/CanvasGeometry.h"

#include <QImage>

class PainterLayer;

// A picture from the clipboard being placed on the canvas. It is shown (and
// finally committed) stretched into a canvas rectangle.
class PastedPicture
{
public:
    void set(const QImage &picture);
    void reset() { m_picture = QImage(); }
    bool isNull() const { return m_picture.isNull(); }
    QSize size() const { return m_picture.size(); }

    // Stretches the picture into `target` (right and bottom exclusive) by
    // nearest-neighbour sampling, blending over `layer`, touching only
    // `clip`. Returns the canvas pixels that may have changed.
    QRect drawInto(PainterLayer &layer, const Ltrb &target, const QRect &clip) const;
    // The same onto a canvas-sized ARGB32 image (the composite).
    QRect drawInto(QImage &image, const Ltrb &target, const QRect &clip) const;

    static QRect targetPixels(const Ltrb &target);

private:
    template <typename RowOf>
    QRect drawRows(RowOf rowOf, const Ltrb &target, const QRect &clip) const;

    QImage m_picture;
};
