#pragma once

#include "model/FrameRange.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <optional>

class FrameBuffer;
class SceneGrid;

// The grid menu's operations on a range of frames of the open scene. Each is
// a plain function: it builds the scene's new cells and puts them into the
// grid with one SceneGrid::setCells (the grid's one update step, so views
// repaint once), then tells what is left to do (ProjectSession::editFrameRange
// does it). The range is taken through FrameRange::bounded first.
//
// Which operations save:
//   deleteCells       "удалить кадры"        saves
//   clearCells        "очистить кадры"       saves
//   copyCells         "копировать кадры"     does not save
//   cutCells          "вырезать кадры"       saves
//   insertEmptyCells  "вставить пустые"      saves
//   addPage           "добавить страницу"    does not save (the new rows go
//                                            out with the next save)
//   pasteBuffer       "добавить из памяти"   saves
//   pasteReplace      "заменить из памяти"   saves
// An operation saves even when it changed nothing (a range past the grid's
// end), so the working copy always follows the command. Paste and replace
// with an empty buffer change and save nothing and only return the message.
//
// Failures throw Failure before the grid is touched, so a failed operation
// leaves the grid as it was; each runs under runGuarded with the prefix below.
struct RangeOpResult
{
    bool save = false;        // mark the scene changed and write it
    bool rowsChanged = false; // the row count changed: the paging limits follow
    bool cellsChanged = false; // the grid's content differs from before
    std::optional<int> to;    // the new "по", when the operation moves it
    // Frame index CurrentCell moves to (row = index / 3, column = index % 3;
    // it may lie past the grid's end, e.g. after deleting a range past it).
    std::optional<int> currentFrame;
    QString message;          // shown to the user after the operation
};

namespace FrameRangeOps {

// Paste or replace with nothing copied yet.
inline QString emptyBufferMessage()
{
    return QCoreApplication::translate("FrameRangeOps", "Вначале нужно копировать в память кадры.");
}

// Guard prefixes of the grid menu's handlers.
inline QString deletePrefix() { return QStringLiteral("DeleteCellsExecute error: "); }
inline QString clearPrefix() { return QStringLiteral("ClearCellsExecute error: "); }
inline QString copyPrefix() { return QStringLiteral("CopyCellsExecute error: "); }
inline QString cutPrefix() { return QStringLiteral("CutCellsExecute error: "); }
inline QString insertPrefix() { return QStringLiteral("IncertCellExecute error: "); }
inline QString addPagePrefix() { return QStringLiteral("IncertPageExecute error: "); }
inline QString pastePrefix() { return QStringLiteral("PasteBufferExecute error: "); }
inline QString replacePrefix() { return QStringLiteral("PastReplaceExecute error: "); }

// Frames after the range move up over it; the frames left over at the end
// become empty, and whole rows of them are dropped (one or two frames of a
// partial row stay as empty frames). The last row is never dropped: deleting
// every frame leaves one empty row.
RangeOpResult deleteCells(SceneGrid &grid, FrameRange range);

// Empties the range's existing frames; the row count stays.
RangeOpResult clearCells(SceneGrid &grid, FrameRange range);

// Replaces the buffer with the range's existing frames (frames past the
// grid's end are not taken, so a range wholly past it empties the buffer).
RangeOpResult copyCells(const SceneGrid &grid, FrameRange range, FrameBuffer &buffer);

// Copy, then delete.
RangeOpResult cutCells(SceneGrid &grid, FrameRange range, FrameBuffer &buffer);

// Appends one page (nine empty frames) at the end.
RangeOpResult addPage(SceneGrid &grid);

// Puts count empty frames at the range's start and moves everything from
// there count places later. When the empty frames at the end
// (GridPaging::EmptyLastCell at `currentRow`, the row of CurrentCell before
// the operation moves it) are not more than count, (count / 9) + 1 pages are
// added first so nothing falls off the end.
RangeOpResult insertEmptyCells(SceneGrid &grid, FrameRange range, int currentRow);

// Inserts empty frames and fills them from the buffer.
//  - One-frame range: "по" becomes "с" + n − 1 (n the buffer's size, held at
//    MaxFrameNumber), the frames are inserted on that range and entry k goes
//    to frame start + k (entries past MaxFrameNumber are not written).
//  - Longer range: the range's frames are inserted and filled cyclically
//    from the buffer (a shorter buffer repeats, a longer one is cut).
// When the range reaches past the grid's end even after the insertion, the
// frames that fit are written and saved, and `message` says how many.
RangeOpResult pasteBuffer(SceneGrid &grid, FrameRange range, const FrameBuffer &buffer, int currentRow);

// Overwrites frames in place from the buffer; the row count stays.
//  - One-frame range: "по" becomes "с" + n − 1 (held at MaxFrameNumber) and
//    entry k goes to frame start + k for every entry.
//  - Longer range: the range's existing frames are filled cyclically.
// When a one-frame range's buffer runs past the grid's last frame, the
// entries that fit are written and saved, and `message` says how many.
RangeOpResult pasteReplace(SceneGrid &grid, FrameRange range, const FrameBuffer &buffer);

// The partial-write message: `written` of `wanted` frames fitted before the
// scene's last frame, number `lastFrame`.
QString partialWriteMessage(int written, int wanted, int lastFrame);

} // namespace FrameRangeOps
