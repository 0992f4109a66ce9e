#include "painter/ViewImage.h"

#include <algorithm>

namespace {

// Which source index each of `count` destination cells samples: the one under
// the cell's centre.
std::vector<int> sampleTable(int count, int sourceStart, int sourceLength)
{
    std::vector<int> table(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        table[size_t(i)] = sourceStart + int((qint64(2 * i + 1) * sourceLength) / (2 * qint64(count)));
    return table;
}

// The destination range [first, last] whose samples fall in [lo, hi]; the
// table is non-decreasing.
std::pair<int, int> coveredRange(const std::vector<int> &table, int lo, int hi)
{
    const auto first = std::lower_bound(table.begin(), table.end(), lo);
    const auto end = std::upper_bound(first, table.end(), hi);
    return {int(first - table.begin()), int(end - table.begin()) - 1};
}

} // namespace

bool ViewImage::configure(QSize paintBoxSize, const QRect &sourceRect)
{
    if (m_image.size() == paintBoxSize && m_source == sourceRect)
        return false;
    if (m_image.size() != paintBoxSize)
        m_image = QImage(paintBoxSize, QImage::Format_ARGB32);
    m_source = sourceRect;
    m_columnSource = sampleTable(paintBoxSize.width(), sourceRect.left(), sourceRect.width());
    m_rowSource = sampleTable(paintBoxSize.height(), sourceRect.top(), sourceRect.height());
    return true;
}

QRect ViewImage::viewRectFor(const QRect &canvasRect) const
{
    if (canvasRect.isEmpty() || m_image.isNull())
        return QRect();
    const auto [x0, x1] = coveredRange(m_columnSource, canvasRect.left(), canvasRect.right());
    const auto [y0, y1] = coveredRange(m_rowSource, canvasRect.top(), canvasRect.bottom());
    if (x1 < x0 || y1 < y0)
        return QRect();
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

QRect ViewImage::update(const QImage &composite, const QRect &canvasRect)
{
    const QRect v = viewRectFor(canvasRect);
    if (v.isEmpty())
        return v;
    const int *cols = m_columnSource.data();
    // Row addresses from the buffers' starts: asking the images for each row
    // costs more than copying a short row of an outline's piece.
    const uchar *const source = composite.constBits();
    const qsizetype sourceStride = composite.bytesPerLine();
    uchar *const target = m_image.bits();
    const qsizetype targetStride = m_image.bytesPerLine();
    for (int y = v.top(); y <= v.bottom(); ++y) {
        const quint32 *src = reinterpret_cast<const quint32 *>(source + m_rowSource[size_t(y)] * sourceStride);
        quint32 *dst = reinterpret_cast<quint32 *>(target + y * targetStride);
        for (int x = v.left(); x <= v.right(); ++x)
            dst[x] = src[cols[x]];
    }
    return v;
}
