#include "output/PageLayout.h"

namespace PageLayout {

namespace {
const int ColumnLeft[] = {0, CellWidth, 2 * CellWidth};
const int ColumnRight[] = {CellWidth, 2 * CellWidth, Width - 1};
const int RowTop[] = {0, CellHeight, 2 * CellHeight};
const int RowBottom[] = {CellHeight, 2 * CellHeight, Height - 1};
} // namespace

QRect cellRect(int k)
{
    const int c = k % 3;
    const int r = k / 3;
    return QRect(QPoint(ColumnLeft[c], RowTop[r]), QPoint(ColumnRight[c] - 1, RowBottom[r] - 1));
}

QRect workingRect(int k)
{
    const QRect cell = cellRect(k);
    return cell.adjusted(0, 0, -Gutter, -Gutter);
}

int pageNumberX(quint32 pageNumber)
{
    if (pageNumber < 10)
        return 3420;
    if (pageNumber < 100)
        return 3394;
    if (pageNumber < 1000)
        return 3358;
    if (pageNumber < 10000)
        return 3322;
    return 3286;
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
