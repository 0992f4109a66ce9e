#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// The picture the paint box shows: a part of the composite stretched to the
// paint-box size by nearest-neighbour sampling. Column and row lookup tables
// make a partial update exactly equal to a full one: a view pixel always
// samples the same composite pixel whichever rectangle is refreshed.
class ViewImage
{
public:
    ViewImage() = default;

    // Sets the paint-box size and the composite part shown; returns true when
    // that changed (the whole view then needs redrawing).
    bool configure(QSize paintBoxSize, const QRect &sourceRect);

    // Refreshes the view pixels that sample `canvasRect` of `composite` and
    // returns them in paint-box coordinates.
    QRect update(const QImage &composite, const QRect &canvasRect);

    const QImage &image() const { return m_image; }
    // The paint-box pixels that show any of `canvasRect`.
    QRect viewRectFor(const QRect &canvasRect) const;

private:
    QImage m_image;
    QRect m_source;
    std::vector<int> m_columnSource;
    std::vector<int> m_rowSource;
};
