#include "shell/WindowGeometry.h"

#include "base/Rounding.h"

#include <cmath>

namespace WindowGeometry {

int rowHeightForGridWidth(int gridWidth)
{
    return roundHalfEven((gridWidth / 3) / ASeriesRatio) - 5;
}

int contentHeightForGridWidth(int gridWidth, int statusBarHeight)
{
    return roundHalfEven(gridWidth / ASeriesRatio + 30 + statusBarHeight);
}

int widthForGridHeight(int gridHeight)
{
    return roundHalfEven(gridHeight * ASeriesRatio);
}

Output compute(const Input &in)
{
    Output out;
    // Step 2: at least 555 wide; never wider than the work area.
    out.windowWidth = in.windowWidth < MinimumWidth ? MinimumWidth : in.windowWidth;
    int gridWidth = in.gridWidth + (out.windowWidth - in.windowWidth);
    if (in.workAreaWidth > 0 && gridWidth > in.workAreaWidth) {
        gridWidth -= out.windowWidth - in.workAreaWidth;
        out.windowWidth = in.workAreaWidth;
    }
    // Step 3: A-series cells, three rows a page.
    out.rowHeight = rowHeightForGridWidth(gridWidth);
    // Step 5: one page visible.
    out.windowHeight = contentHeightForGridWidth(gridWidth, in.statusBarHeight) + in.menuBarHeight;
    // Step 6: a work area lower than the window limits the height, and the
    // width follows the grid's new height.
    if (in.workAreaHeight > 0 && in.workAreaHeight < out.windowHeight) {
        const int gridHeight = in.gridHeight + (in.workAreaHeight - in.windowHeight);
        out.windowHeight = in.workAreaHeight;
        out.windowWidth = widthForGridHeight(gridHeight);
    }
    return out;
}

} // namespace WindowGeometry
