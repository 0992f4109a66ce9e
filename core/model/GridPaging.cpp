/*
 * Page arithmetic over the scene grid's rows and frames. Negative input is taken as zero
 * throughout, and the scroll range is derived from pageCount, so clampTopRow and the scroll bar
 * agree on which page is last.
 */
#include "model/GridPaging.h"

#include "model/SceneGrid.h"

#include <algorithm>

namespace GridPaging {

int pageCount(int rowCount)
{
    return (std::max(0, rowCount) + SceneGrid::RowsPerPage - 1) / SceneGrid::RowsPerPage;
}

int scrollMaximum(int rowCount)
{
    return std::max(0, pageCount(rowCount) - 1);
}

int pageOfRow(int row)
{
    return std::max(0, row) / SceneGrid::RowsPerPage;
}

int topRowOfPage(int page)
{
    return std::max(0, page) * SceneGrid::RowsPerPage;
}

int pageOfFrame(int frameIndex)
{
    return frameIndex > 0 ? frameIndex / SceneGrid::FramesPerPage : 0;
}

int clampTopRow(int topRow, int rowCount)
{
    // Example: 13 rows give pageCount 5 and scroll maximum 4, so the top row is held within 0..12.
    return std::clamp(topRow, 0, topRowOfPage(scrollMaximum(rowCount)));
}

int EmptyLastCell(const SceneGrid &grid, int currentRow)
{
    const int first = std::max(0, currentRow) * SceneGrid::Columns;
    int count = 0;
    // The walk stops at the first non-empty cell or at column 0 of currentRow, whichever comes
    // first; when the scene has no frames from that row on, the count is 0.
    for (int i = grid.frameCount() - 1; i >= first; --i) {
        if (!grid.cell(i).isEmpty())
            break;
        ++count;
    }
    return count;
}

} // namespace GridPaging
