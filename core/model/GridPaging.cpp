#include "model/GridPaging.h"

#include "model/SceneGrid.h"

#include <algorithm>

namespace GridPaging {

int scrollMaximum(int rowCount)
{
    return std::max(0, rowCount / SceneGrid::RowsPerPage - 1);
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

int clampTopRow(int topRow, int rowCount, int visibleRows)
{
    return std::clamp(topRow, 0, std::max(0, rowCount - visibleRows));
}

int EmptyLastCell(const SceneGrid &grid, int currentRow)
{
    const int first = std::max(0, currentRow) * SceneGrid::Columns;
    int count = 0;
    for (int i = grid.frameCount() - 1; i >= first; --i) {
        if (!grid.cell(i).isEmpty())
            break;
        ++count;
    }
    return count;
}

} // namespace GridPaging
