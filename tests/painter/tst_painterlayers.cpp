/*
 * Tests PainterEngine's two layers. It covers how tracing modes show them, how a merge or a
 * tracing tag flattens the second layer onto the first, that incremental repaints equal a full
 * recomposition, and how clear, copy and paste treat selections and layers. Most scenes come from
 * layered(): a black first layer and a red square on the second. Mode numbers are cast straight to
 * TracingMode.
 */
#include "PainterFixture.h"

#include <QtTest>

using namespace fixture;
using PixelOps::OpaqueBlack;
using PixelOps::OpaqueWhite;

namespace {
const QRgb Red = qRgb(255, 0, 0);
// Covers pixels 100 to 149 on each axis. The drag in layered() ends on its bottom-right pixel, so
// the selection matches it.
const QRect RedSquare(100, 100, 50, 50);

QImage blackPicture()
{
    return picture([](QPainter &p) { p.fillRect(0, 0, CanvasWidth, CanvasHeight, Qt::black); });
}

// A black first layer and, on the second, an opaque red square drawn in `mode`.
void layered(PainterEngine &e, int mode)
{
    open(e, blackPicture());
    // For mode 1 the square is drawn while in mode 4, so it lands on the second layer. The switch
    // to FirstLayerOnly at the end hides it without removing it.
    e.setTracingMode(TracingMode(mode == 1 ? 4 : mode));
    useTool(e, ToolId::BoxSelect);
    drag(e, {RedSquare.topLeft(), RedSquare.bottomRight()});
    useTool(e, ToolId::Fill);
    e.toolSettings().setBrushColor(Red);
    // A fill inside a box selection fills exactly the box, giving the opaque red square.
    click(e, {110, 110});
    if (mode == 1)
        e.setTracingMode(TracingMode::FirstLayerOnly);
}
} // namespace

class TestPainterLayers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mergeFlattensWhatWasVisible_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint32>("outside");
        QTest::addColumn<quint32>("square");
        // The square on the hidden second layer is not baked in, so it stays black.
        QTest::newRow("first only") << 1 << OpaqueBlack << OpaqueBlack;
        // In this mode the first layer is shown as white, and the merge keeps that white.
        QTest::newRow("second over white") << 2 << OpaqueWhite << quint32(Red);
        // The veil (white at alpha 88) is baked in: black becomes 88.
        QTest::newRow("tracing") << 3 << quint32(qRgb(88, 88, 88)) << quint32(Red);
        QTest::newRow("second over first") << 4 << OpaqueBlack << quint32(Red);
    }
    void mergeFlattensWhatWasVisible()
    {
        QFETCH(int, mode);
        QFETCH(quint32, outside);
        QFETCH(quint32, square);
        PainterEngine e;
        layered(e, mode);
        e.mergeVisibleLayers();
        // After a merge the engine is always back in FirstLayerOnly mode.
        QCOMPARE(e.tracingMode(), TracingMode::FirstLayerOnly);
        QCOMPARE(e.firstLayer().pixel(0, 0), outside);
        QCOMPARE(e.firstLayer().pixel(500, 500), outside);
        QCOMPARE(e.firstLayer().pixel(120, 120), square);
        // Every pixel of the second layer must be transparent white, so the merge empties it.
        QCOMPARE(countPixels(e.secondLayer(), canvasBounds(), PixelOps::TransparentWhite), CanvasWidth * CanvasHeight);
    }

    // Menus and the main window hand over raw tags; only the low byte counts.
    void tracingTagsPickModeOrMerge_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("merged"); // the red square went down onto the first layer
        QTest::newRow("1") << 1 << 1 << false;
        QTest::newRow("3") << 3 << 3 << false;
        // 0x104 has 4 in its low byte, so it picks mode 4.
        QTest::newRow("4 in the high byte too") << 0x104 << 4 << false;
        // Low bytes 5, 9 (777 is 3 * 256 + 9) and 0 do not pick a mode. Each of them merges and
        // leaves mode 1.
        QTest::newRow("merge item") << 5 << 1 << true;
        QTest::newRow("main window's 777") << 777 << 1 << true;
        QTest::newRow("0") << 0 << 1 << true;
    }
    void tracingTagsPickModeOrMerge()
    {
        QFETCH(int, tag);
        QFETCH(int, mode);
        QFETCH(bool, merged);
        PainterEngine e;
        // The scene starts in mode 4 with the square still on the second layer.
        layered(e, 4);
        e.applyTracingTag(tag);
        QCOMPARE(int(e.tracingMode()), mode);
        QCOMPARE(e.firstLayer().pixel(120, 120) == Red, merged);
        QCOMPARE(e.secondLayer().pixel(120, 120) == Red, !merged);
    }

    void partialUpdatesMatchFullRecomposition_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("zoomNotches");
        QTest::newRow("mode 1") << 1 << 0;
        QTest::newRow("mode 2") << 2 << 0;
        QTest::newRow("mode 3 zoomed") << 3 << 5;
        QTest::newRow("mode 4") << 4 << 0;
    }
    void partialUpdatesMatchFullRecomposition()
    {
        QFETCH(int, mode);
        QFETCH(int, zoomNotches);
        // The paint box here is not canvas-sized, so view pixels and canvas pixels differ and the
        // view path is exercised too.
        PainterEngine e(QSize(1014, 716));
        e.openPicture(blackPicture());
        e.setTracingMode(TracingMode(mode));
        // Zero notches leaves the zoom unchanged. Only the mode 3 row zooms, by five notches
        // around (300, 200).
        e.wheel(QPoint(300, 200), zoomNotches);
        useTool(e, ToolId::Pencil, 7, 140);
        drag(e, {{10, 10}, {300, 200}, {320, 260}, {900, 700}});
        useTool(e, ToolId::Eraser, 4);
        drag(e, {{50, 50}, {400, 300}});
        // The pasted image is a 60 by 30 crop whose left 40 columns are blue and the rest white.
        e.paste(picture([](QPainter &p) { p.fillRect(0, 0, 40, 40, Qt::blue); }).copy(0, 0, 60, 30));
        drag(e, {{10, 10}, {200, 150}}); // moves the pasted picture
        // The snapshots are deep copies taken before repaintAll() rebuilds everything from the
        // layers. The strokes, erasing and paste move must have left the composite and the view
        // exactly as a full recomposition would.
        const QImage composite = e.composite().copy();
        const QImage view = e.viewImage().copy();
        e.repaintAll();
        QCOMPARE(composite, e.composite());
        QCOMPARE(view, e.viewImage());
    }

    void clearMakesWhiteOrTransparent_data()
    {
        QTest::addColumn<int>("mode");
        // The tool column holds toolNumber() of a selection tool.
        QTest::addColumn<int>("tool"); // 0: no selection
        QTest::addColumn<bool>("cornerKept"); // the box's corner outside the oval
        QTest::newRow("first, all") << 1 << 0 << false;
        QTest::newRow("first, box") << 1 << toolNumber(ToolId::BoxSelect) << false;
        QTest::newRow("first, oval") << 1 << toolNumber(ToolId::OvalSelect) << true;
        QTest::newRow("second, all") << 4 << 0 << false;
        QTest::newRow("second, oval") << 4 << toolNumber(ToolId::OvalSelect) << true;
    }
    void clearMakesWhiteOrTransparent()
    {
        QFETCH(int, mode);
        QFETCH(int, tool);
        QFETCH(bool, cornerKept);
        PainterEngine e;
        open(e, blackPicture());
        e.setTracingMode(TracingMode(mode));
        // In the other modes the second layer is active. A fill at (5, 5) paints it red, so there
        // is something to clear.
        if (mode != 1) {
            useTool(e, ToolId::Fill);
            e.toolSettings().setBrushColor(Red);
            click(e, {5, 5});
        }
        // The pixel before clearing is the reference for pixels that should survive.
        const quint32 before = e.activeLayer().pixel(300, 300);
        if (tool) {
            useTool(e, ToolId(tool));
            // The selection spans 200 to 400 on both axes. (204, 204) lies in the box but outside
            // the inscribed oval, and (500, 500) lies outside both.
            drag(e, {{200, 200}, {400, 400}});
        }
        e.clearPictureOrSelection();
        // The first layer has no transparency: cleared means white there.
        const quint32 centre = e.activeLayer().pixel(300, 300);
        if (mode == 1)
            QCOMPARE(centre, OpaqueWhite);
        else
            QCOMPARE(centre >> 24, 0u);
        QCOMPARE(e.activeLayer().pixel(204, 204) == before, cornerKept);
        // Without a selection the whole layer is cleared, so (500, 500) changes too.
        QCOMPARE(e.activeLayer().pixel(500, 500) == before, tool != 0);
        QVERIFY(e.pictureModified());
    }

    void copyTakesTheOvalsBoundingBox()
    {
        PainterEngine e;
        open(e, picture([](QPainter &p) { p.fillRect(100, 100, 10, 10, Qt::black); }));
        useTool(e, ToolId::OvalSelect);
        drag(e, {{100, 100}, {200, 150}});
        // The copy is the oval's bounding box, 100 by 50, not just the pixels inside the oval.
        const QImage copy = e.copySelection();
        QCOMPARE(copy.size(), QSize(100, 50));
        // The black square at (100, 100) sits in the oval's corner, outside the ellipse, yet it is
        // copied.
        QCOMPARE(copy.pixel(0, 0), OpaqueBlack); // the oval's corner is included
        QCOMPARE(copy.pixel(50, 25), OpaqueWhite);
        // After the copy the selection reports a box shape.
        QCOMPARE(e.selection().shape(), SelectionShape::Box);
    }

    void pasteCommitsToFirstLayerInEveryMode()
    {
        PainterEngine e;
        open(e);
        e.setTracingMode(TracingMode::TracingPaper);
        QImage pic(100, 80, QImage::Format_ARGB32);
        pic.fill(Red);
        // Pasting switches to the Hand tool, so the drag below moves the pasted picture.
        e.paste(pic);
        QCOMPARE(e.toolSettings().currentTool(), ToolId::Hand);
        // Grab the middle and move it by (100, 200) in small steps, as a hand would.
        e.press(at(50, 40));
        // Twenty steps of (5, 10) move it by (100, 200), from its middle at (50, 40) to (150,
        // 240). The 100 by 80 picture then covers x 100 to 199 and y 200 to 279.
        for (int i = 1; i <= 20; ++i)
            e.move(at(50 + 5 * i, 40 + 10 * i));
        e.release(at(150, 240));
        // Even in TracingPaper mode the commit writes to the first layer. The second layer stays
        // transparent, and the selection is dropped.
        e.commitPaste();
        QCOMPARE(e.firstLayer().pixel(100, 200), quint32(Red));
        QCOMPARE(e.firstLayer().pixel(199, 279), quint32(Red));
        QCOMPARE(e.firstLayer().pixel(200, 200), OpaqueWhite);
        QCOMPARE(e.firstLayer().pixel(99, 200), OpaqueWhite);
        QCOMPARE(e.secondLayer().pixel(110, 210), PixelOps::TransparentWhite);
        QCOMPARE(e.selection().shape(), SelectionShape::None);
    }
};

QTEST_GUILESS_MAIN(TestPainterLayers)
#include "tst_painterlayers.moc"
