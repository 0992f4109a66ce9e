#pragma once

#include "painter/CanvasGeometry.h"

#include <QImage>
#include <QRect>

#include <array>
#include <atomic>

class CoverageCanvas;

// One of the painter's canvas-sized drawing layers, held as straight ARGB32
// so that every value written (a colour with its alpha) reads back unchanged.
// All pixel work goes through rows.
//
// The rows live in bands of a few rows that copies of a layer share: copying
// a layer (an undo snapshot, an undo itself) only counts references, and a
// band is copied when a shared one is about to be written through row(). So
// a snapshot costs the same whatever changed before it, and the copying it
// saves is paid band by band by later writes, only where they land. Reading
// never copies: code that only reads must use a const layer or constRow().
// The reference counts are atomic, so copies may cross threads like QImage
// copies; one layer is still written by one thread at a time.
class PainterLayer
{
public:
    static constexpr int BandRows = 4;
    static constexpr int BandCount = (CanvasHeight + BandRows - 1) / BandRows;

    explicit PainterLayer(quint32 fillPixel);
    // Copies share every band.
    PainterLayer(const PainterLayer &other);
    PainterLayer &operator=(const PainterLayer &other);
    ~PainterLayer();

    // A contiguous copy of the pixels (for saving and comparisons).
    QImage image() const;
    quint32 pixel(int x, int y) const { return constRow(y)[x]; }
    const quint32 *constRow(int y) const
    {
        return m_bands[size_t(y) / BandRows]->pixels + (size_t(y) % BandRows) * CanvasWidth;
    }
    const quint32 *row(int y) const { return constRow(y); }
    // For writing: the band holding row y becomes this layer's own first.
    quint32 *row(int y)
    {
        const size_t i = size_t(y) / BandRows;
        if (m_bands[i]->refs.load(std::memory_order_acquire) != 1)
            detach(i, true);
        return m_bands[i]->pixels + (size_t(y) % BandRows) * CanvasWidth;
    }

    void fill(quint32 pixel);
    // CopyPixels: every pixel, alpha included; from another layer by sharing.
    void copyFrom(const PainterLayer &source) { *this = source; }
    void copyFrom(const QImage &source);
    void copyTo(QImage &destination) const;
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
    struct Band
    {
        std::atomic<int> refs;
        quint32 *pixels;
    };
    // An unshared band, its pixels undefined.
    static Band *newBand();
    static void release(Band *b);
    // Gives this layer its own copy of shared band `index`; `keep` copies
    // the pixels, otherwise the caller overwrites every row of it.
    void detach(size_t index, bool keep);

    std::array<Band *, BandCount> m_bands;
};
