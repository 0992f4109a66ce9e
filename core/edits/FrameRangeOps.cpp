#include "edits/FrameRangeOps.h"

#include "model/FrameBuffer.h"
#include "model/GridPaging.h"
#include "model/SceneGrid.h"
#include "base/Failure.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using Cells = QVector<QString>;
constexpr int Columns = SceneGrid::Columns;

FrameRange bounded(FrameRange range)
{
    return FrameRange::bounded(range.from, range.to);
}

// Puts the new cells into the grid in one step. Refuses, before touching the
// grid, a scene longer than the grid can hold: SceneGrid would cut it and the
// frames at the end would be lost.
void commit(SceneGrid &grid, Cells cells, RangeOpResult &result)
{
    if (cells.size() > qsizetype(SceneGrid::MaxRows) * Columns)
        throw Failure(QCoreApplication::translate("FrameRangeOps", "в сцене не может быть больше %1 кадров")
                          .arg(qsizetype(SceneGrid::MaxRows) * Columns));
    result.rowsChanged = cells.size() != grid.frameCount();
    if (cells == grid.cells())
        return;
    result.cellsChanged = true;
    grid.setCells(std::move(cells));
}

void deleteRange(Cells &cells, int start, int count)
{
    const int total = int(cells.size());
    for (int i = start; i < total; ++i)
        cells[i] = i + count < total ? cells.at(i + count) : QString();
    const int removed = std::max(0, std::min(count, total - start));
    // A scene keeps at least one row: a grid without rows has no cell to
    // click, so no command could ever add a frame to it again.
    cells.resize(std::max(total - (removed / Columns) * Columns, Columns));
}

void appendPages(Cells &cells, int pages)
{
    cells.resize(cells.size() + qsizetype(pages) * SceneGrid::FramesPerPage);
}

// `free`: the empty frames at the end, counted before anything moves.
void insertEmpty(Cells &cells, int start, int count, int free)
{
    if (count >= free)
        appendPages(cells, count / SceneGrid::FramesPerPage + 1);
    const int total = int(cells.size());
    const int rowFirst = start / Columns * Columns;
    for (int i = total - 1; i >= rowFirst; --i) {
        if (i < start)
            continue;
        if (i - count < start)
            cells[i].clear();
        else
            cells[i] = cells.at(i - count);
    }
}

// Writes `wanted` buffer entries from frame `start` on, cycling through the
// buffer, as far as the grid reaches. Returns how many were written.
int writeCyclic(Cells &cells, int start, int wanted, const FrameBuffer &buffer)
{
    const int n = buffer.size();
    const int fits = std::clamp(int(cells.size()) - start, 0, wanted);
    for (int k = 0; k < fits; ++k)
        cells[start + k] = buffer.entry(k % n);
    return fits;
}

// A one-frame range grows to cover the whole buffer.
FrameRange coverBuffer(FrameRange range, const FrameBuffer &buffer)
{
    if (range.count() == 1)
        range.to = std::min(range.from + buffer.size() - 1, FrameRange::MaxFrameNumber);
    return range;
}

RangeOpResult emptyBuffer()
{
    RangeOpResult result;
    result.message = FrameRangeOps::emptyBufferMessage();
    return result;
}

RangeOpResult saved(int start)
{
    RangeOpResult result;
    result.save = true;
    result.currentFrame = start;
    return result;
}

} // namespace

namespace FrameRangeOps {

QString partialWriteMessage(int written, int wanted, int lastFrame)
{
    return QCoreApplication::translate(
               "FrameRangeOps", "Поместились не все кадры из памяти: записано %1 из %2, сцена кончается кадром %3.")
        .arg(written)
        .arg(wanted)
        .arg(lastFrame);
}

RangeOpResult deleteCells(SceneGrid &grid, FrameRange range)
{
    range = bounded(range);
    Cells cells = grid.cells();
    deleteRange(cells, range.start(), range.count());
    RangeOpResult result = saved(range.start());
    commit(grid, std::move(cells), result);
    return result;
}

RangeOpResult clearCells(SceneGrid &grid, FrameRange range)
{
    range = bounded(range);
    Cells cells = grid.cells();
    const int end = std::min(range.start() + range.count(), int(cells.size()));
    for (int i = range.start(); i < end; ++i)
        cells[i].clear();
    RangeOpResult result = saved(range.start());
    commit(grid, std::move(cells), result);
    return result;
}

RangeOpResult copyCells(const SceneGrid &grid, FrameRange range, FrameBuffer &buffer)
{
    range = bounded(range);
    const Cells &cells = grid.cells();
    QStringList entries;
    if (range.start() < cells.size())
        entries = QStringList(cells.mid(range.start(), range.count()));
    buffer.assign(std::move(entries));
    RangeOpResult result;
    result.currentFrame = range.start();
    return result;
}

RangeOpResult cutCells(SceneGrid &grid, FrameRange range, FrameBuffer &buffer)
{
    copyCells(grid, range, buffer);
    return deleteCells(grid, range);
}

RangeOpResult addPage(SceneGrid &grid)
{
    Cells cells = grid.cells();
    appendPages(cells, 1);
    RangeOpResult result;
    commit(grid, std::move(cells), result);
    return result;
}

RangeOpResult insertEmptyCells(SceneGrid &grid, FrameRange range, int currentRow)
{
    range = bounded(range);
    const int free = GridPaging::EmptyLastCell(grid, currentRow);
    Cells cells = grid.cells();
    insertEmpty(cells, range.start(), range.count(), free);
    RangeOpResult result = saved(range.start());
    commit(grid, std::move(cells), result);
    return result;
}

RangeOpResult pasteBuffer(SceneGrid &grid, FrameRange range, const FrameBuffer &buffer, int currentRow)
{
    if (buffer.isEmpty())
        return emptyBuffer();
    const bool oneFrame = bounded(range).count() == 1;
    range = coverBuffer(bounded(range), buffer);
    const int free = GridPaging::EmptyLastCell(grid, currentRow);
    Cells cells = grid.cells();
    insertEmpty(cells, range.start(), range.count(), free);
    const int written = writeCyclic(cells, range.start(), range.count(), buffer);

    RangeOpResult result = saved(range.start());
    if (oneFrame)
        result.to = range.to;
    if (written < range.count())
        result.message = partialWriteMessage(written, range.count(), int(cells.size()));
    commit(grid, std::move(cells), result);
    return result;
}

RangeOpResult pasteReplace(SceneGrid &grid, FrameRange range, const FrameBuffer &buffer)
{
    if (buffer.isEmpty())
        return emptyBuffer();
    const bool oneFrame = bounded(range).count() == 1;
    range = coverBuffer(bounded(range), buffer);
    // A one-frame range writes the whole buffer, even past "по" held at its
    // maximum; a longer range writes the range.
    const int wanted = oneFrame ? buffer.size() : range.count();
    Cells cells = grid.cells();
    const int written = writeCyclic(cells, range.start(), wanted, buffer);

    RangeOpResult result = saved(range.start());
    if (oneFrame) {
        result.to = range.to;
        if (written < wanted)
            result.message = partialWriteMessage(written, wanted, int(cells.size()));
    }
    commit(grid, std::move(cells), result);
    return result;
}

} // namespace FrameRangeOps
