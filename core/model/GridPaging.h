#pragma once

class SceneGrid;

// The paging arithmetic of the storyboard grid view: three rows make a page,
// the page scroll bar's position is the page index on top.
namespace GridPaging {

// The page scroll bar's maximum: (row count div 3) − 1. A grid of 3 rows
// gives 0; a grid of 12 rows gives 3. Never below 0.
int scrollMaximum(int rowCount);

// The page holding a grid row (the scroll bar position for a top row).
int pageOfRow(int row);

// The top row that shows page `page`.
int topRowOfPage(int page);

// The page holding frame `frameIndex`; 0 when the index is not positive
// (the tab change to "Раскадровка" shows the page of `SelectedFrameIndex`).
int pageOfFrame(int frameIndex);

// The topmost row a grid of `rowCount` rows can show with `visibleRows` rows
// on screen, as a string grid clamps its top row.
int clampTopRow(int topRow, int rowCount, int visibleRows = 3);

// `EmptyLastCell`: the number of consecutive empty frames at the end of the
// scene, walking back from the last frame but not past column 0 of
// `currentRow` (the row of `CurrentCell`).
int EmptyLastCell(const SceneGrid &grid, int currentRow);

} // namespace GridPaging
