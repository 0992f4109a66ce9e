/*
 * Turns the sheet's constants into geometry: cell rectangles by index, each cell's working
 * rectangle, the page number's box sized from its digits, the area left of that box for frame 9's
 * number, and the frame lines.
 */
#include "output/PageLayout.h"

#include <QFontMetrics>

namespace PageLayout {

namespace {
// The last right and bottom edges are the sheet's last pixel, so after cellRect's −1 the
// bottom-right cell ends at 3506, 2478.
const int ColumnLeft[] = {0, CellWidth, 2 * CellWidth};
const int ColumnRight[] = {CellWidth, 2 * CellWidth, Width - 1};
const int RowTop[] = {0, CellHeight, 2 * CellHeight};
const int RowBottom[] = {CellHeight, 2 * CellHeight, Height - 1};
} // namespace

QRect cellRect(int k)
{
    // k must lie in 0 … 8, since the tables have three entries; k = 5 gives column 2, row 1: x
    // 2338 … 3506, y 826 … 1651.
    const int c = k % 3;
    const int r = k / 3;
    return QRect(QPoint(ColumnLeft[c], RowTop[r]), QPoint(ColumnRight[c] - 1, RowBottom[r] - 1));
}

QRect workingRect(int k)
{
    const QRect cell = cellRect(k);
    return cell.adjusted(0, 0, -Gutter, -Gutter);
}

QRect pageNumberBox(quint32 pageNumber, const QFont &font)
{
    const QFontMetrics metrics(font);
    const QRect corner = workingRect(8);
    const int width = metrics.horizontalAdvance(QString::number(pageNumber)) + 2 * PageNumberPadding;
    const int height = metrics.height() + 2 * PageNumberPadding;
    return QRect(corner.right() - width + 1, corner.bottom() - height + 1, width, height);
}

QRect frameNumberArea(const QRect &pageNumberBox)
{
    QRect area = workingRect(8);
    // Ends PageNumberGap pixels left of the box: a box starting at 3000 leaves the area ending at
    // 2987.
    area.setRight(pageNumberBox.left() - PageNumberGap - 1);
    return area;
}

QPainterPath frameLines()
{
    constexpr int R = Width - 1;
    constexpr int B = Height - 1;
    const QPoint points[] = {{0, 0},         {R, 0},          {R, B},          {0, B},         {0, 0},
                             {CellWidth, 0}, {CellWidth, B},  {2 * CellWidth, B}, {2 * CellWidth, 0},
                             {R, 0},         {R, CellHeight}, {0, CellHeight}, {0, 2 * CellHeight},
                             {R, 2 * CellHeight}};
    QPainterPath path(points[0]);
    for (size_t i = 1; i < sizeof points / sizeof points[0]; ++i)
        path.lineTo(points[i]);
    return path;
}

} // namespace PageLayout
