#pragma once

class SceneGrid;

// The paging arithmetic of the storyboard grid view: three rows make a page,
// the page scroll bar's position is the page index on top.
namespace GridPaging {

// The number of pages: row count div 3 rounded up, so the rows of a partial
// last page (a scene of 5 rows has two pages) can be shown too. 0 for no rows.
int pageCount(int rowCount);

// The page scroll bar's maximum: the last page's index. A grid of 3 rows
// gives 0; 12 rows give 3; 13 rows give 4. Never below 0.
int scrollMaximum(int rowCount);

// The page holding a grid row (the scroll bar position for a top row).
int pageOfRow(int row);

// The top row that shows page `page`.
int topRowOfPage(int page);

// The page holding frame `frameIndex`; 0 when the index is not positive
// (the tab change to "Раскадровка" shows the page of the chosen frame).
int pageOfFrame(int frameIndex);

// The top row brought into the grid's rows: never past the first row of the
// last page, which may hold fewer than three rows.
int clampTopRow(int topRow, int rowCount);

// `EmptyLastCell`: the number of consecutive empty frames at the end of the
// scene, walking back from the last frame but not past column 0 of
// `currentRow` (the row of `CurrentCell`).
int EmptyLastCell(const SceneGrid &grid, int currentRow);

} // namespace GridPaging
