/*
 * Drives PainterEngine through press, move, release and leave calls to check which tool handles a
 * gesture and what is left behind. Each test opens a canvas, adjusts the tool settings and feeds
 * pointer samples through the fixture's at, click and drag helpers. It then compares layer pixels,
 * tool settings, the undo ring's count or the pasted selection's box. The picker tests open a
 * picture split at x = 600, so the picked colour shows on which side the press landed.
 */
#include "PainterFixture.h"

#include <QtTest>

using namespace fixture;
using PixelOps::OpaqueBlack;
using PixelOps::OpaqueWhite;

// How pointer events reach the tools: which tool a gesture belongs to, what
// a press with the picker or with no known tool does, and what hovering
// and leaving do.
class TestPainterTools : public QObject
{
    Q_OBJECT

    static QImage splitPicture()
    {
        // Green from x = 600 to the right edge; the rest stays as picture() leaves it, which the
        // (100, 100) row reads as white.
        return picture([](QPainter &p) { p.fillRect(600, 0, CanvasWidth - 600, CanvasHeight, QColor(10, 120, 30)); });
    }

private Q_SLOTS:
    void pickerTakesOneColourAndKeepsTheTool_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("pen");
        QTest::addColumn<QRgb>("brush");
        const QRgb green = qRgb(10, 120, 30);
        // These colours are set before the picker is armed, so a colour that was not picked still
        // shows as these values.
        const QRgb pen = qRgb(1, 2, 3), brush = qRgb(4, 5, 6);
        // With the pencil the picked colour goes to the pen; with fill and colour replacement it
        // goes to the brush.
        QTest::newRow("pencil takes the pen colour")
            << toolNumber(ToolId::Pencil) << QPoint(800, 100) << green << brush;
        QTest::newRow("fill takes the fill colour") << toolNumber(ToolId::Fill) << QPoint(800, 100) << pen << green;
        QTest::newRow("colour replacement too") << toolNumber(ToolId::ColourReplace) << QPoint(100, 100) << pen
                                                << qRgb(255, 255, 255);
        // A press left of the canvas picks nothing and leaves both colours as they were.
        QTest::newRow("off the canvas: nothing") << toolNumber(ToolId::Pencil) << QPoint(-5, 100) << pen << brush;
    }
    void pickerTakesOneColourAndKeepsTheTool()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, at);
        QFETCH(QRgb, pen);
        QFETCH(QRgb, brush);
        PainterEngine e;
        open(e, splitPicture());
        const QImage before = e.firstLayer().image();
        useTool(e, ToolId(tool));
        e.toolSettings().setPenColor(qRgb(1, 2, 3));
        e.toolSettings().setBrushColor(qRgb(4, 5, 6));
        // Selecting ColorPicker arms the picker but keeps the current tool; one drag must pick
        // once, disarm it and leave the tool unchanged.
        e.selectTool(ToolId::ColorPicker);
        QVERIFY(e.toolSettings().pickerArmed());
        drag(e, {at, at + QPoint(60, 0)});
        QCOMPARE(e.toolSettings().penColor(), pen);
        QCOMPARE(e.toolSettings().brushColor(), brush);
        QCOMPARE(e.toolSettings().currentTool(), ToolId(tool));
        QVERIFY(!e.toolSettings().pickerArmed());
        QCOMPARE(e.firstLayer().image(), before); // picking draws nothing
    }

    void unknownToolDrawsNothing()
    {
        PainterEngine e;
        open(e);
        // Tool number 7 draws nothing: neither the drag nor the Ctrl-click changes a pixel, yet
        // both releases still count in the undo ring.
        useTool(e, ToolId(7));
        const int count = e.undoRing().count();
        drag(e, {{100, 100}, {300, 300}});
        click(e, {400, 400}, Qt::ControlModifier);
        QCOMPARE(countPixels(e.firstLayer(), canvasBounds(), OpaqueWhite), CanvasWidth * CanvasHeight);
        QCOMPARE(int(e.undoRing().count()), count + 2); // every release still takes a snapshot
    }

    void hoveringAfterAStrokeDrawsNothing()
    {
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Pencil, 5);
        drag(e, {{100, 100}, {200, 100}});
        const QImage after = e.firstLayer().image();
        // Moves without a press must neither draw nor start a stroke.
        e.move(at(300, 300));
        e.move(at(500, 300));
        QCOMPARE(e.firstLayer().image(), after);
        QVERIFY(!e.stroking());
    }

    void leavingEndsTheStroke()
    {
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Pencil, 5);
        e.press(at(100, 400));
        e.move(at(200, 400));
        // leave() ends the stroke: the later move and release draw nothing at 300 or 400, while
        // the segment before leaving, through 150, stays.
        e.leave();
        e.move(at(300, 400));
        e.release(at(400, 400));
        QCOMPARE(e.firstLayer().pixel(150, 400), OpaqueBlack);
        QCOMPARE(e.firstLayer().pixel(300, 400), OpaqueWhite);
        QCOMPARE(e.firstLayer().pixel(400, 400), OpaqueWhite);
    }

    // The keyboard may change the tool during a drag; the drag stays with
    // the tool that took the press.
    void switchingToolsMidDragKeepsTheGesture()
    {
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Arrows, 3);
        e.press(at(100, 300));
        e.move(at(250, 300));
        // Changing the tool and size mid-drag must not change which tool owns the gesture.
        e.selectTool(ToolId::Pencil);
        e.toolSettings().setSize(3);
        e.move(at(400, 300));
        QVERIFY(e.arrowing());
        QCOMPARE(e.arrowPreview().head.first(), QPoint(400, 300)); // the tip follows
        QCOMPARE(e.firstLayer().pixel(200, 300), OpaqueWhite);      // no pencil stroke
        e.release(at(400, 300));
        // The arrow is drawn only on release; its head and shaft appear then.
        QCOMPARE(e.firstLayer().pixel(389, 297), OpaqueBlack); // the arrow's head
        QCOMPARE(e.firstLayer().pixel(200, 300), OpaqueBlack);
    }

    // An arrow drag only moves its preview: a Ctrl-line afterwards starts
    // where the arrow did.
    void ctrlLineAfterAnArrowStartsAtItsTail()
    {
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Arrows, 3);
        drag(e, {{100, 300}, {250, 300}, {400, 300}});
        useTool(e, ToolId::Pencil, 3);
        // The line runs from the arrow's press point (100, 300) down to (100, 600), so (100, 450)
        // turns black and (250, 450) stays white.
        click(e, {100, 600}, Qt::ControlModifier);
        QCOMPARE(e.firstLayer().pixel(100, 450), OpaqueBlack);
        QCOMPARE(e.firstLayer().pixel(250, 450), OpaqueWhite);
    }

    void anyToolMovesAPastedPicture()
    {
        PainterEngine e;
        open(e);
        QImage pic(100, 80, QImage::Format_ARGB32);
        pic.fill(Qt::blue);
        // Pasting creates a floating picture, which the next drag moves whatever the current tool
        // is.
        e.paste(pic);
        useTool(e, ToolId::Fill);
        e.toolSettings().setBrushColor(qRgb(255, 0, 0));
        e.press(at(50, 40));
        // Twenty moves of (10, 5) each shift the picture by (200, 100), so its box goes from (0,
        // 0, 100, 80) to (200, 100, 300, 180).
        for (int i = 1; i <= 20; ++i)
            e.move(at(50 + 10 * i, 40 + 5 * i));
        e.release(at(250, 140));
        QCOMPARE(e.selection().paintBoxRect(), (Ltrb{200, 100, 300, 180}));
        QCOMPARE(countPixels(e.firstLayer(), canvasBounds(), OpaqueWhite), CanvasWidth * CanvasHeight); // no fill
        // Only commitPaste writes the blue pixels into the first layer; (199, 100), just left of
        // the box, stays white.
        e.commitPaste();
        QCOMPARE(e.firstLayer().pixel(200, 100), qRgb(0, 0, 255));
        QCOMPARE(e.firstLayer().pixel(199, 100), OpaqueWhite);
    }
};

QTEST_GUILESS_MAIN(TestPainterTools)
#include "tst_paintertools.moc"
