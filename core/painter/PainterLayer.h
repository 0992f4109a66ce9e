#pragma once

#include <QImage>
#include <QRect>

class CoverageCanvas;

// One of the painter's two canvas-sized drawing layers, held as straight
// ARGB32 so that every value written (a colour with its alpha) reads back
// unchanged. All pixel work goes through scan lines.
class PainterLayer
{
public:
    explicit PainterLayer(quint32 fillPixel);

    const QImage &image() const { return m_image; }
    quint32 pixel(int x, int y) const { return reinterpret_cast<const quint32 *>(m_image.constScanLine(y))[x]; }
    quint32 *row(int y) { return reinterpret_cast<quint32 *>(m_image.scanLine(y)); }
    const quint32 *row(int y) const { return reinterpret_cast<const quint32 *>(m_image.constScanLine(y)); }

    void fill(quint32 pixel);
    // CopyPixels: every pixel, alpha included, without allocating.
    void copyFrom(const PainterLayer &source);
    void copyFrom(const QImage &source);
    void copyTo(QImage &destination) const;
    // The same, limited to the rows and columns of `rect`. Copies out of the
    // layer are snapshots and bypass the cache.
    void copyFrom(const QImage &source, const QRect &rect);
    void copyTo(QImage &destination, const QRect &rect) const;
    // Takes a loaded picture; one of another size is stretched to the canvas.
    void assignPicture(const QImage &picture);

    // Blends `rgb` at `alpha`, weighted by the coverage of the last shape on
    // `coverage` and, when given, by a selection mask (255 keeps, 0 removes).
    void paint(const CoverageCanvas &coverage, quint32 rgb, quint32 alpha, const QImage *mask = nullptr);
    // Lowers alpha by the coverage of the last shape (erasing to transparency).
    void erase(const CoverageCanvas &coverage);
    // Draws `other` over this layer with alpha blending inside `rect`.
    void drawOver(const PainterLayer &other, const QRect &rect);
    // Blends one colour over every pixel: the tracing veil.
    void veil(quint32 colour);

private:
    QImage m_image;
};
