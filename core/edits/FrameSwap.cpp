/*
 * Exchanges two frames of the scene grid: isSwap requires two distinct indices inside the grid,
 * and swapFrames edits a copy of the cells and commits it with one setCells.
 */
#include "edits/FrameSwap.h"

#include "model/SceneGrid.h"

#include <utility>

namespace FrameSwap {

bool isSwap(const SceneGrid &grid, int from, int to)
{
    const int total = grid.frameCount();
    return from != to && from >= 0 && to >= 0 && from < total && to < total;
}

bool swapFrames(SceneGrid &grid, int from, int to)
{
    if (!isSwap(grid, from, to))
        return false;
    QVector<QString> cells = grid.cells();
    std::swap(cells[from], cells[to]);
    grid.setCells(std::move(cells));
    return true;
}

} // namespace FrameSwap
