#pragma once

#include <QString>
#include <vector>

class SceneGrid;
struct CsvTable;

// Frame texts and durations brought back from a spreadsheet into a scene, by
// position. Two layouts are read:
//   - the CSV export's own: every row a row of the grid, three raw frame
//     cells (frame i is row i / 3, field i % 3), whatever the separator;
//   - a table with a header row naming a text column ("Текст" or "Text") and
//     perhaps a duration column ("Длительность", "Duration", "Время",
//     "Time"): every further row one frame, in order.
// A header row of the export's layout ("Кадр 1", "Frame 1"…) is skipped.
// Only texts and durations change; each frame keeps its picture. Rows past
// the end of the scene add frames.
namespace CsvFrameTexts {

struct Change
{
    int frame = 0;  // from 0
    QString before; // the frame cell now, empty for a new frame
    QString after;  // the frame cell it becomes
};

struct Plan
{
    int rowsBefore = 0;
    int rowsAfter = 0;
    int framesRead = 0;
    bool headerSkipped = false;
    std::vector<Change> changes; // frames whose cell changes, in order

    bool isEmpty() const { return changes.empty() && rowsAfter == rowsBefore; }
    // One line for the user: frames read, changed, added.
    QString summary() const;
};

// What importing `table` into `grid` would change; the grid is not touched.
// Throws Failure "<file>: строка N: …" for a table of neither layout or a
// duration that is not a number.
Plan plan(const CsvTable &table, const SceneGrid &grid, const QString &fileName);

// Makes the planned changes: grows the grid, then sets the changed cells.
void apply(const Plan &plan, SceneGrid &grid);

} // namespace CsvFrameTexts
