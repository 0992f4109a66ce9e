/*
 * Checks how the drawing tools put strokes onto PainterEngine's layers. Each test opens a blank
 * canvas, picks a tool with useTool, feeds presses, moves and releases through click and drag, and
 * reads pixels back from the first or second layer. The second layer starts transparent, so its
 * alpha channel gives a stroke's opacity and, summed down a column by widthAt, its width. The
 * first layer starts white, so strokes there show as blended colour. Further tests cover joints,
 * Ctrl-click lines, the eraser on each layer, clipping to a box selection, small arrow heads and
 * the right-click snapshot.
 */
#include "PainterFixture.h"

#include <QtTest>

using namespace fixture;
using PixelOps::OpaqueBlack;
using PixelOps::OpaqueWhite;

class TestPainterStrokes : public QObject
{
    Q_OBJECT

    // Sum of a column's alpha in units of `alpha`: the stroke's width there.
    static double widthAt(const PainterLayer &layer, int x, int alpha)
    {
        double sum = 0;
        for (int y = 0; y < CanvasHeight; ++y)
            sum += layer.row(y)[x] >> 24;
        // Dividing by the full alpha counts anti-aliased edges as fractions: 13 pixels at alpha 80
        // plus two edge pixels at 40 give (1040 + 80) / 80 = 14.
        return sum / alpha;
    }

private Q_SLOTS:
    void widthAndAlphaPerTool_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("opacity");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("pressure");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("alpha");
        // Without a tablet all three draw size wide at the tool's opacity.
        QTest::newRow("pencil") << toolNumber(ToolId::Pencil) << 5 << 255 << false << 1.0 << 5.0 << 255;
        // The pressure of 0.3 has no effect while the tablet flag is false: the width stays 8 and
        // the alpha stays at the opacity, 100.
        QTest::newRow("pencil translucent") << toolNumber(ToolId::Pencil) << 8 << 100 << false << 0.3 << 8.0 << 100;
        QTest::newRow("pen") << toolNumber(ToolId::Pen) << 5 << 100 << false << 1.0 << 5.0 << 100;
        QTest::newRow("ruling pen") << toolNumber(ToolId::RulingPen) << 5 << 100 << false << 1.0 << 5.0 << 100;
        // With pressure the pencil is size/4 * (1 + 24p) wide, alpha o*p*16.
        QTest::newRow("pencil p=.5") << toolNumber(ToolId::Pencil) << 4 << 10 << true << 0.5 << 13.0 << 80;
        QTest::newRow("pencil p=1") << toolNumber(ToolId::Pencil) << 4 << 10 << true << 1.0 << 25.0 << 160;
        // 255 * .5 * 16 = 2040 saturates instead of wrapping to 248.
        QTest::newRow("pencil saturates") << toolNumber(ToolId::Pencil) << 4 << 255 << true << 0.5 << 13.0 << 255;
        // The pen widens with pressure like the pencil but keeps the tool's alpha; the ruling pen
        // keeps both its size and its alpha.
        QTest::newRow("pen p=.5") << toolNumber(ToolId::Pen) << 4 << 100 << true << 0.5 << 13.0 << 100;
        QTest::newRow("ruling pen p=.5") << toolNumber(ToolId::RulingPen) << 4 << 100 << true << 0.5 << 4.0 << 100;
    }
    void widthAndAlphaPerTool()
    {
        QFETCH(int, tool);
        QFETCH(int, size);
        QFETCH(int, opacity);
        QFETCH(bool, tablet);
        QFETCH(double, pressure);
        QFETCH(double, width);
        QFETCH(int, alpha);
        PainterEngine e;
        open(e);
        e.setTracingMode(TracingMode::SecondLayerOnly); // the second layer is transparent: alpha shows directly
        useTool(e, ToolId(tool), size, opacity);
        // Column 250 lies mid-segment, away from the stroke's ends and the joint at 300, so only
        // the body of the stroke is measured.
        drag(e, {{100, 400}, {300, 400}, {500, 400}}, Qt::NoModifier, pressure, tablet);
        QCOMPARE(int(e.secondLayer().pixel(250, 400) >> 24), alpha);
        // A tolerance of 0.6 pixel absorbs anti-aliasing at the edges; on failure the message
        // prints the measured width.
        QVERIFY2(std::abs(widthAt(e.secondLayer(), 250, alpha) - width) < 0.6,
                 qPrintable(QString::number(widthAt(e.secondLayer(), 250, alpha))));
    }

    void jointsDoNotDoubleAlpha()
    {
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Pencil, 5, 100);
        // Points 150 and 153 sit only 3 pixels apart, so two joints nearly overlap, the case most
        // likely to apply alpha twice.
        drag(e, {{100, 400}, {150, 400}, {153, 400}, {200, 400}, {260, 400}, {300, 400}});
        // 155 everywhere; anti-aliased seams may differ by a few levels,
        // a doubled join would be 95.
        const int expected = int(PixelOps::blendOver(OpaqueWhite, OpaqueBlack, 100) & 0xFF);
        // Starting at 105 and ending at 295 keeps the samples clear of the round caps at the
        // stroke's ends, 100 and 300.
        for (int x = 105; x <= 295; ++x)
            QVERIFY2(std::abs(int(e.firstLayer().pixel(x, 400) & 0xFF) - expected) <= 4, qPrintable(QString::number(x)));
    }

    void ctrlClickDrawsLineFromLastStroke()
    {
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Pencil, 3);
        drag(e, {{100, 100}, {200, 100}});
        e.move(at(600, 600)); // hovering does not move the line's start
        // The line runs from the last stroke's end (200, 100) to (200, 300), so (200, 200) turns
        // black while (400, 400), off that line, stays white.
        click(e, {200, 300}, Qt::ControlModifier);
        QCOMPARE(e.firstLayer().pixel(200, 200), OpaqueBlack);
        QCOMPARE(e.firstLayer().pixel(400, 400), OpaqueWhite);
    }

    void eraserPaintsWhiteOnFirstLayer()
    {
        PainterEngine e;
        // A black first layer makes the eraser's white visible.
        open(e, picture([](QPainter &p) { p.fillRect(0, 0, CanvasWidth, CanvasHeight, Qt::black); }));
        useTool(e, ToolId::Eraser, 5);
        drag(e, {{100, 400}, {200, 400}, {300, 400}});
        QCOMPARE(e.firstLayer().pixel(150, 400), OpaqueWhite);
        // (300, 402) lies 2 pixels below the end point, inside a size-5 eraser's reach, while
        // (150, 410) is 10 pixels off the path.
        QCOMPARE(e.firstLayer().pixel(300, 402), OpaqueWhite);
        QCOMPARE(e.firstLayer().pixel(150, 410), OpaqueBlack);
    }

    void eraserClearsDiscsOnSecondLayer()
    {
        PainterEngine e;
        open(e);
        e.setTracingMode(TracingMode::BothLayers);
        useTool(e, ToolId::Fill, 5);
        click(e, {10, 10}); // the whole second layer becomes opaque grey
        useTool(e, ToolId::Eraser, 6);
        // On the second layer the eraser clears a size-6 disc at each point the pointer moves to;
        // (300, 395) is 5 pixels up, inside the disc at 300, while (308, 400) lies outside it.
        drag(e, {{100, 400}, {200, 400}, {300, 400}});
        QCOMPARE(e.secondLayer().pixel(200, 400) >> 24, 0u);
        QCOMPARE(e.secondLayer().pixel(300, 395) >> 24, 0u);
        QCOMPARE(e.secondLayer().pixel(250, 400) >> 24, 255u); // between the discs
        QCOMPARE(e.secondLayer().pixel(100, 400) >> 24, 255u); // the press erases nothing
        QCOMPARE(e.secondLayer().pixel(308, 400) >> 24, 255u);
    }

    void strokeInsideBoxLeavesNothingOutside()
    {
        PainterEngine e;
        open(e);
        useTool(e, ToolId::BoxSelect);
        // The box corners (200, 200) and (400, 300) are both inclusive, giving 201 by 101 pixels,
        // the area used in the count below.
        drag(e, {{200, 200}, {400, 300}});
        useTool(e, ToolId::Pencil, 9);
        // The stroke enters, crosses and leaves the box; only pixels inside the box may change.
        drag(e, {{100, 250}, {300, 250}, {600, 250}, {300, 350}});
        const QRect box(QPoint(200, 200), QPoint(400, 300));
        // The expected count, the canvas area less the box's 201 × 101 pixels, means every pixel
        // outside the box is still white.
        QCOMPARE(countPixels(e.firstLayer(), box, OpaqueWhite, false), CanvasWidth * CanvasHeight - 201 * 101);
        QCOMPARE(e.firstLayer().pixel(300, 250), OpaqueBlack);
    }

    void smallArrowsAreDrawnAsSizeThree_data()
    {
        QTest::addColumn<int>("size");
        // Sizes 1 to 3 must all give the same size-3 head, so every row checks the same pixels.
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void smallArrowsAreDrawnAsSizeThree()
    {
        QFETCH(int, size);
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Arrows, size);
        drag(e, {{100, 300}, {250, 300}, {400, 300}});
        // A size-3 head's barbs reach 13 pixels back and 5 to either side.
        QCOMPARE(e.firstLayer().pixel(389, 297), OpaqueBlack);
        QCOMPARE(e.firstLayer().pixel(389, 303), OpaqueBlack);
        QCOMPARE(e.firstLayer().pixel(200, 300), OpaqueBlack);
        // (380, 294) lies 20 pixels back and 6 to the side, beyond the barbs, so it stays white.
        QCOMPARE(e.firstLayer().pixel(380, 294), OpaqueWhite);
    }

    void rightClickStoresSnapshotWithoutDrawing()
    {
        PainterEngine e;
        open(e);
        // Counts are taken relative to the state after opening, whatever snapshots open itself
        // takes.
        const int count = e.undoRing().count();
        PointerSample s = at(100, 100);
        s.button = Qt::RightButton;
        e.press(s);
        e.release(s);
        QCOMPARE(e.firstLayer().pixel(100, 100), OpaqueWhite);
        // A right press and release draws nothing, yet adds one snapshot to the undo ring.
        QCOMPARE(int(e.undoRing().count()), count + 1);
    }
};

QTEST_GUILESS_MAIN(TestPainterStrokes)
#include "tst_painterstrokes.moc"
