/*
 * Drives the frame-range edits on a scene grid through one table. Each row builds a grid and a
 * copy buffer from compact strings and runs one operation over a range of frames. It then checks
 * the grid, the buffer, the returned RangeOpResult and the signals the grid emitted. Range numbers
 * in the table are one-based frame numbers, and both sides are normalised by the helpers in the
 * anonymous namespace before comparing. Further tests cover range bounding, swapping a dragged
 * frame, and a grid at its largest size that refuses to grow and stays untouched.
 */
#include "model/FrameBuffer.h"
#include "edits/FrameRangeOps.h"
#include "edits/FrameSwap.h"
#include "model/SceneGrid.h"
#include "base/Failure.h"

#include <QSignalSpy>
#include <QtTest>

// Grids and buffers are written one character per frame, "." for an empty
// frame; blanks only group the rows for the eye.
namespace {
QVector<QString> frames(QString text)
{
    // Blanks are dropped first, so "ABC DEF" and "ABCDEF" give the same six cells.
    text.remove(QLatin1Char(' '));
    QVector<QString> cells;
    for (QChar c : text)
        cells.append(c == QLatin1Char('.') ? QString() : QString(c));
    return cells;
}

QString text(const QVector<QString> &cells)
{
    QString out;
    for (int i = 0; i < cells.size(); ++i) {
        // A blank goes before each group of SceneGrid::Columns cells, so grids print row by row.
        if (i > 0 && i % SceneGrid::Columns == 0)
            out += QLatin1Char(' ');
        out += cells.at(i).isEmpty() ? QStringLiteral(".") : cells.at(i);
    }
    return out;
}

// Round-trips through frames and text so that an expected string compares equal however its blanks
// were typed.
QString normal(const QString &grid)
{
    return text(frames(grid));
}

FrameBuffer buffer(const QString &entries)
{
    QStringList list;
    for (const QString &cell : frames(entries))
        list << cell;
    return FrameBuffer(list);
}

// The message the operations return when the buffer is empty; rows with that refusal expect it.
const QString Empty = FrameRangeOps::emptyBufferMessage();
} // namespace

class TestFrameRangeOps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void operation_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<int>("currentRow"); // CurrentCell's row before the operation
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("expectedBuffer");
        // Compared with result.to.value_or(0), so 0 means the result holds no "по" value at all.
        QTest::addColumn<int>("expectedTo"); // 0: "по" not moved
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("message");

        const QString full = QStringLiteral("ABC DEF GHI");

        // Deleting frames 4 to 9 leaves A, B and C, and the grid shrinks to those three cells.
        QTest::newRow("delete 4-9 of 9") << "delete" << full << 4 << 9 << "" << 1 << "ABC" << "" << 0 << true << "";
        QTest::newRow("delete 4-12 of 9") << "delete" << full << 4 << 12 << "" << 1 << "ABC" << "" << 0 << true << "";
        QTest::newRow("delete 10-12 of 9: past the end, still saved")
            << "delete" << full << 10 << 12 << "" << 3 << full << "" << 0 << true << "";
        QTest::newRow("delete 2-3 of 9: partial row stays")
            << "delete" << full << 2 << 3 << "" << 0 << "ADE FGH I.." << "" << 0 << true << "";
        // The scene keeps one row, or no cell would be left to click.
        QTest::newRow("delete all keeps one row") << "delete" << full << 1 << 9 << "" << 0 << "..." << "" << 0 << true << "";
        QTest::newRow("delete all of one row") << "delete" << "ABC" << 1 << 3 << "" << 0 << "..." << "" << 0 << true << "";

        QTest::newRow("clear 2-4") << "clear" << full << 2 << 4 << "" << 0 << "A.. .EF GHI" << "" << 0 << true << "";
        QTest::newRow("clear past the end, still saved")
            << "clear" << full << 10 << 12 << "" << 3 << full << "" << 0 << true << "";

        QTest::newRow("copy 2-4") << "copy" << full << 2 << 4 << "XY" << 0 << full << "BCD" << 0 << false << "";
        QTest::newRow("copy stops at the end") << "copy" << full << 8 << 12 << "" << 2 << full << "HI" << 0 << false << "";
        QTest::newRow("copy past the end empties the buffer")
            << "copy" << full << 10 << 12 << "XY" << 3 << full << "" << 0 << false << "";
        QTest::newRow("copy keeps empty frames") << "copy" << "A.C" << 1 << 3 << "" << 0 << "A.C" << "A.C" << 0 << false << "";

        QTest::newRow("cut 2-3") << "cut" << full << 2 << 3 << "XY" << 0 << "ADE FGH I.." << "BC" << 0 << true << "";

        QTest::newRow("insert 1 into a full page adds a page")
            << "insert" << full << 5 << 5 << "" << 1 << "ABC D.E FGH I.. ... ..." << "" << 0 << true << "";
        QTest::newRow("insert into free room adds nothing")
            << "insert" << "ABC DE. ..." << 2 << 3 << "" << 0 << "A.. BCD E.." << "" << 0 << true << "";
        QTest::newRow("insert as many as free adds a page")
            << "insert" << "ABC DEF G.." << 1 << 2 << "" << 0 << "..A BCD EFG ... ... ..." << "" << 0 << true << "";
        // The empty frames at the end are counted back to CurrentCell's row only.
        QTest::newRow("insert with room counted from the first row")
            << "insert" << "ABC ... ..." << 1 << 3 << "" << 0 << "... ABC ..." << "" << 0 << true << "";
        // Counting from row 2 finds three empty frames, exactly as many as inserted, and as in the
        // "as many as free" row that adds a page, giving 18 cells.
        QTest::newRow("insert with room counted from the last row")
            << "insert" << "ABC ... ..." << 1 << 3 << "" << 2 << "... ABC ... ... ... ..." << "" << 0 << true << "";
        QTest::newRow("insert 10 adds two pages")
            << "insert" << "ABC" << 1 << 10 << "" << 0 << "... ... ... .AB C.. ... ..." << "" << 0 << true << "";
        QTest::newRow("insert past the end only adds pages")
            << "insert" << full << 30 << 30 << "" << 9 << "ABC DEF GHI ... ... ..." << "" << 0 << true << "";

        QTest::newRow("add page") << "page" << "ABC" << 1 << 1 << "" << 0 << "ABC ... ... ..." << "" << 0 << false << "";

        // A single-frame range takes the whole buffer: B, C and D go before frame 1, and "по"
        // becomes 3, the last pasted frame.
        QTest::newRow("paste one frame covers the buffer")
            << "paste" << full << 1 << 1 << "BCD" << 0 << "BCD ABC DEF GHI ... ..." << "BCD" << 3 << true << "";
        // Five frames filled from a two-entry buffer cycle through it, A, B, A, B, A, placed
        // before X.
        QTest::newRow("paste 2 onto 5 frames repeats the buffer")
            << "paste" << "XYZ ... ..." << 1 << 5 << "AB" << 0 << "ABA BAX YZ." << "AB" << 0 << true << "";
        QTest::newRow("paste 3 onto 2 frames cuts the buffer")
            << "paste" << "XYZ ... ..." << 2 << 3 << "ABC" << 0 << "XAB YZ. ..." << "ABC" << 0 << true << "";
        QTest::newRow("paste past the end writes what fits")
            << "paste" << "ABC ... ..." << 9 << 9 << "PQ" << 0 << "ABC ... ..P" << "PQ" << 10 << true
            << FrameRangeOps::partialWriteMessage(1, 2, 9);
        // 21600 is the highest frame number, so "по" stays there instead of moving past it, as
        // boundedRange checks below.
        QTest::newRow("paste holds \"по\" at 21600")
            << "paste" << full << 21600 << 21600 << "PQ" << 7199 << "ABC DEF GHI ... ... ..." << "PQ" << 21600
            << true << FrameRangeOps::partialWriteMessage(0, 1, 18);
        QTest::newRow("paste with an empty buffer") << "paste" << full << 1 << 1 << "" << 0 << full << "" << 0 << false << Empty;

        // Replacing overwrites instead of inserting: P, Q and R land on frames 4 to 6, and "по"
        // becomes 6.
        QTest::newRow("replace one frame covers the buffer")
            << "replace" << full << 4 << 4 << "PQR" << 1 << "ABC PQR GHI" << "PQR" << 6 << true << "";
        QTest::newRow("replace 3 onto 2 frames writes two")
            << "replace" << full << 2 << 3 << "PQR" << 0 << "APQ DEF GHI" << "PQR" << 0 << true << "";
        QTest::newRow("replace 2 onto 5 frames repeats the buffer")
            << "replace" << full << 2 << 6 << "PQ" << 0 << "APQ PQP GHI" << "PQ" << 0 << true << "";
        // Starting at frame 8 of nine, only P and Q fit; "по" is still set to 10 = 8 + 3 - 1, and
        // the message reports the partial write.
        QTest::newRow("replace one frame past the end writes what fits and says so")
            << "replace" << full << 8 << 8 << "PQR" << 2 << "ABC DEF GPQ" << "PQR" << 10 << true
            << FrameRangeOps::partialWriteMessage(2, 3, 9);
        QTest::newRow("replace one frame wholly past the end")
            << "replace" << full << 12 << 12 << "PQ" << 3 << full << "PQ" << 13 << true
            << FrameRangeOps::partialWriteMessage(0, 2, 9);
        // With a range longer than one frame "по" is not moved, and the write stops at frame 9
        // without a message.
        QTest::newRow("replace a longer range stops at the end")
            << "replace" << full << 8 << 12 << "PQ" << 2 << "ABC DEF GPQ" << "PQ" << 0 << true << "";
        QTest::newRow("replace with an empty buffer")
            << "replace" << full << 1 << 3 << "" << 0 << full << "" << 0 << false << Empty;
    }

    void operation()
    {
        QFETCH(QString, op);
        QFETCH(QString, grid);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, buffer);
        QFETCH(int, currentRow);
        QFETCH(QString, expected);
        QFETCH(QString, expectedBuffer);
        QFETCH(int, expectedTo);
        QFETCH(bool, save);
        QFETCH(QString, message);

        SceneGrid scene;
        scene.setCells(frames(grid));
        FrameBuffer memory = ::buffer(buffer);
        // The spies are attached after setCells, so they count only signals from the operation
        // itself.
        QSignalSpy resets(&scene, &SceneGrid::contentReset);
        QSignalSpy cellChanges(&scene, &SceneGrid::cellChanged);
        const FrameRange range{from, to};

        // An unknown op fails the test; QFAIL returns before any comparison.
        RangeOpResult result;
        if (op == QLatin1String("delete"))
            result = FrameRangeOps::deleteCells(scene, range);
        else if (op == QLatin1String("clear"))
            result = FrameRangeOps::clearCells(scene, range);
        else if (op == QLatin1String("copy"))
            result = FrameRangeOps::copyCells(scene, range, memory);
        else if (op == QLatin1String("cut"))
            result = FrameRangeOps::cutCells(scene, range, memory);
        else if (op == QLatin1String("insert"))
            result = FrameRangeOps::insertEmptyCells(scene, range, currentRow);
        else if (op == QLatin1String("page"))
            result = FrameRangeOps::addPage(scene);
        else if (op == QLatin1String("paste"))
            result = FrameRangeOps::pasteBuffer(scene, range, memory, currentRow);
        else if (op == QLatin1String("replace"))
            result = FrameRangeOps::pasteReplace(scene, range, memory);
        else
            QFAIL("unknown operation");

        QCOMPARE(text(scene.cells()), normal(expected));
        QCOMPARE(text(memory.entries()), normal(expectedBuffer));
        QCOMPARE(result.to.value_or(0), expectedTo);
        QCOMPARE(result.save, save);
        QCOMPARE(result.message, message);
        // Any visible difference between the starting and expected grids must be reported as
        // changed cells, and any difference in cell count as changed rows.
        const bool changed = normal(expected) != normal(grid);
        QCOMPARE(result.cellsChanged, changed);
        QCOMPARE(result.rowsChanged, frames(expected).size() != frames(grid).size());
        // One update step: the grid is replaced at most once, never cell by cell.
        QCOMPARE(resets.size(), changed ? 1 : 0);
        QCOMPARE(cellChanges.size(), 0);

        // Every operation except adding a page and the empty-buffer refusals sets the current
        // frame to from - 1, the zero-based index of the range start.
        const bool moves = op != QLatin1String("page") && message != Empty;
        QCOMPARE(result.currentFrame.has_value(), moves);
        if (moves)
            QCOMPARE(*result.currentFrame, from - 1);
    }

    void copyThenPasteOnFirstFrame()
    {
        SceneGrid scene;
        scene.setCells(frames(QStringLiteral("ABC DEF GHI")));
        FrameBuffer memory;
        FrameRangeOps::copyCells(scene, {2, 4}, memory);
        // A single range at frame 0 lands like range 1-1 in the table: the copied B, C and D go
        // before A, and "по" becomes 3.
        const RangeOpResult result = FrameRangeOps::pasteBuffer(scene, FrameRange::single(0), memory, 0);
        QCOMPARE(result.to, std::optional<int>(3));
        QCOMPARE(text(scene.cells()), normal(QStringLiteral("BCD ABC DEF GHI ... ...")));
    }

    void boundedRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("boundFrom");
        QTest::addColumn<int>("boundTo");
        // When "с" is above "по", "по" is raised to "с". Values below 1 become 1 and values above
        // 21600 become 21600, and then the same ordering rule applies, as the last row shows.
        QTest::newRow("\"с\" 7 over \"по\" 5") << 7 << 5 << 7 << 7;
        QTest::newRow("in order") << 2 << 4 << 2 << 4;
        QTest::newRow("below 1") << 0 << -3 << 1 << 1;
        QTest::newRow("above the maximum") << 3 << 30000 << 3 << 21600;
        QTest::newRow("both above") << 30000 << 1 << 21600 << 21600;
    }
    void boundedRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, boundFrom);
        QFETCH(int, boundTo);
        QCOMPARE(FrameRange::bounded(from, to), (FrameRange{boundFrom, boundTo}));
    }

    void swapsDraggedFrame_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("swaps");
        QTest::addColumn<QString>("expected");
        // These are zero-based cell indices: 0 and 4 swap A and E, giving EBC DA.
        QTest::newRow("two frames") << 0 << 4 << true << "EBC DA.";
        QTest::newRow("onto an empty frame") << 1 << 5 << true << "A.C DEB";
        QTest::newRow("onto its own cell") << 2 << 2 << false << "ABC DE.";
        // Index 6 lies past the six cells of ABC DE., so nothing swaps, while dropping onto the
        // empty cell 5 inside the grid still swaps.
        QTest::newRow("past the end") << 2 << 6 << false << "ABC DE.";
    }
    void swapsDraggedFrame()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, swaps);
        QFETCH(QString, expected);
        SceneGrid scene;
        scene.setCells(frames(QStringLiteral("ABC DE.")));
        // isSwap predicts what swapFrames then does, and only an actual swap resets the grid.
        QCOMPARE(FrameSwap::isSwap(scene, from, to), swaps);
        QSignalSpy resets(&scene, &SceneGrid::contentReset);
        QCOMPARE(FrameSwap::swapFrames(scene, from, to), swaps);
        QCOMPARE(text(scene.cells()), normal(expected));
        QCOMPARE(resets.size(), swaps ? 1 : 0);
    }

    void refusesToGrowPastTheLargestScene()
    {
        // A grid built at MaxRows with a frame in its last cell, so any insertion would have to
        // grow it past the limit.
        SceneGrid scene(SceneGrid::MaxRows);
        QVector<QString> cells = scene.cells();
        cells.last() = QStringLiteral("Z");
        scene.setCells(cells);
        QSignalSpy resets(&scene, &SceneGrid::contentReset);
        // The Failure comes before any change: no reset is emitted, and Z is still in the last
        // cell.
        QVERIFY_THROWS_EXCEPTION(Failure, FrameRangeOps::insertEmptyCells(scene, {1, 1}, 0));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(scene.rowCount(), SceneGrid::MaxRows);
        QCOMPARE(scene.cells().last(), QStringLiteral("Z"));
    }
};

QTEST_GUILESS_MAIN(TestFrameRangeOps)
#include "tst_framerangeops.moc"
