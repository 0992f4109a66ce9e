/*
 * Keeps a clipboard picture as ARGB32 and stretches it into a canvas rectangle, blending it over a
 * layer or the composite one row at a time. Both drawInto overloads share drawRows and differ only
 * in how a canvas row is reached.
 */
#include "painter/PastedPicture.h"

#include "painter/PainterLayer.h"
#include "painter/PixelOps.h"

void PastedPicture::set(const QImage &picture)
{
    // drawRows reads source pixels as quint32 words, so the picture must be 32-bit ARGB.
    m_picture = picture.convertToFormat(QImage::Format_ARGB32);
}

QRect PastedPicture::targetPixels(const Ltrb &target)
{
    const Ltrb t = target.normalised();
    return QRect(t.left, t.top, t.width(), t.height());
}

template <typename RowOf>
QRect PastedPicture::drawRows(RowOf rowOf, const Ltrb &target, const QRect &clip) const
{
    const Ltrb t = target.normalised();
    const QRect full = targetPixels(t);
    const QRect r = full.intersected(clip).intersected(canvasBounds());
    // A null picture, or a target wholly outside the clip or canvas, draws nothing and reports an
    // empty rectangle.
    if (m_picture.isNull() || r.isEmpty())
        return QRect();
    const qint64 sw = m_picture.width(), sh = m_picture.height();
    const qint64 tw = t.width(), th = t.height();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Samples at pixel centres: with sh = 2 and th = 4, offsets 0..3 give (1,3,5,7)*2/8 = rows
        // 0,0,1,1. The 64-bit products avoid overflow for large pictures.
        const int sy = int((qint64(2 * (y - t.top) + 1) * sh) / (2 * th));
        const quint32 *src = reinterpret_cast<const quint32 *>(m_picture.constScanLine(sy));
        quint32 *dst = rowOf(y);
        for (int x = r.left(); x <= r.right(); ++x) {
            const quint32 s = src[(qint64(2 * (x - t.left) + 1) * sw) / (2 * tw)];
            // Each source pixel blends with its own alpha, so transparent parts of the picture
            // leave the canvas untouched.
            dst[x] = PixelOps::blendOver(dst[x], s, s >> 24);
        }
    }
    return r;
}

QRect PastedPicture::drawInto(PainterLayer &layer, const Ltrb &target, const QRect &clip) const
{
    return drawRows([&](int y) { return layer.row(y); }, target, clip);
}

QRect PastedPicture::drawInto(QImage &image, const Ltrb &target, const QRect &clip) const
{
    return drawRows([&](int y) { return reinterpret_cast<quint32 *>(image.scanLine(y)); }, target, clip);
}
