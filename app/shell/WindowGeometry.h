#pragma once

class QMainWindow;
class QWidget;

// The window geometry (`TFormMain::fitToWindowSize`): frame cells of A-series
// proportions, three rows to a page, one page visible.
namespace WindowGeometry {

// 297/210, the side ratio of an A-series sheet, as the program writes it.
constexpr double ASeriesRatio = 1.4142857142857144;
constexpr int MinimumWidth = 555;

// round((grid width div 3) / ratio) − 5: 1533 → 356.
int rowHeightForGridWidth(int gridWidth);
// round(grid width / ratio + 30 + status bar height): the window content
// height showing exactly one page.
int contentHeightForGridWidth(int gridWidth, int statusBarHeight);
// round(grid height × ratio): the width when the work area limits the height.
int widthForGridHeight(int gridHeight);

// What `TFormMain::fitToWindowSize` decides for a window, all sizes in pixels. The inputs are
// measured; the outputs are what the window and the grid become.
struct Input
{
    int windowWidth = 0;
    int windowHeight = 0; // content height (frame excluded)
    int gridWidth = 0;
    int gridHeight = 0;
    int statusBarHeight = 0;
    int menuBarHeight = 0;  // Qt counts the menu bar in the window's height
    int workAreaWidth = 0;  // the monitor's available area, frame excluded
    int workAreaHeight = 0;
};

struct Output
{
    int windowWidth = 0;
    int windowHeight = 0;
    int rowHeight = 0;
};

Output compute(const Input &in);

} // namespace WindowGeometry
