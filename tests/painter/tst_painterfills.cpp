/*
 * Tests the Fill and ColourReplace tools through PainterEngine. It covers how fill tolerance
 * scales with tool size, how translucent fills blend, how a box selection bounds a fill and how
 * colour replacement acts with and without a selection. Each test opens a canvas-sized picture,
 * picks a tool with its size and opacity, sets the brush colour and clicks.
 */
#include "PainterFixture.h"

#include <QtTest>

using namespace fixture;
using PixelOps::OpaqueBlack;
using PixelOps::OpaqueWhite;

namespace {
const QRgb Red = qRgb(255, 0, 0);

// Vertical bands of grey: 200 | 191 | 180 | 0.
QImage bands()
{
    return picture([](QPainter &p) {
        p.fillRect(0, 0, 300, CanvasHeight, QColor(200, 200, 200));
        p.fillRect(300, 0, 300, CanvasHeight, QColor(191, 191, 191));
        p.fillRect(600, 0, 300, CanvasHeight, QColor(180, 180, 180));
        p.fillRect(900, 0, CanvasWidth - 900, CanvasHeight, Qt::black);
    });
}

// A black column five pixels wide, x 500 to 504, split the white canvas into a left and a right
// region.
QImage blackLine()
{
    return picture([](QPainter &p) { p.fillRect(500, 0, 5, CanvasHeight, Qt::black); });
}
} // namespace

class TestPainterFills : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fillToleranceIsTenTimesSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("band191");
        QTest::addColumn<bool>("band180");
        QTest::addColumn<bool>("band0");
        // The tolerance is ten times the size. With size 1 (tolerance 10), 191 is 9 away and joins
        // the fill, but 180 is 20 away and does not. With size 2, 20 counts as within the
        // tolerance.
        QTest::newRow("size 1: within 10") << 1 << true << false << false;
        QTest::newRow("size 2: within 20") << 2 << true << true << false;
        QTest::newRow("size 24: within 240") << 24 << true << true << true;
    }
    void fillToleranceIsTenTimesSize()
    {
        QFETCH(int, size);
        QFETCH(bool, band191);
        QFETCH(bool, band180);
        QFETCH(bool, band0);
        PainterEngine e;
        open(e, bands());
        useTool(e, ToolId::Fill, size);
        e.toolSettings().setBrushColor(Red);
        click(e, {100, 100});
        QCOMPARE(e.firstLayer().pixel(100, 700), quint32(Red));
        QCOMPARE(e.firstLayer().pixel(450, 400) == Red, band191);
        QCOMPARE(e.firstLayer().pixel(750, 400) == Red, band180);
        QCOMPARE(e.firstLayer().pixel(1000, 400) == Red, band0);
    }

    void translucentFillBlendsOverRegion_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<quint32>("left");
        QTest::addColumn<quint32>("line");
        // Red at 128 over white is (255, 127, 127); over black (128, 0, 0).
        QTest::newRow("white area") << QPoint(100, 100) << quint32(qRgb(255, 127, 127)) << OpaqueBlack;
        // A press on the line fills only the line, blending red over black, and leaves the white
        // area on the left untouched.
        QTest::newRow("on the line") << QPoint(502, 100) << OpaqueWhite << quint32(qRgb(128, 0, 0));
    }
    void translucentFillBlendsOverRegion()
    {
        QFETCH(QPoint, press);
        QFETCH(quint32, left);
        QFETCH(quint32, line);
        PainterEngine e;
        open(e, blackLine());
        useTool(e, ToolId::Fill, 5, 128);
        e.toolSettings().setBrushColor(Red);
        click(e, press);
        QCOMPARE(e.firstLayer().pixel(100, 700), left);
        QCOMPARE(e.firstLayer().pixel(502, 700), line);
        // The right side of the canvas lies beyond the line from both presses, so it stays white
        // in both rows.
        QCOMPARE(e.firstLayer().pixel(800, 100), OpaqueWhite); // beyond the line
    }

    void fillWithBoxFillsTheBoxWherePressed_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::newRow("outside") << QPoint(100, 100);
        QTest::newRow("on the line") << QPoint(502, 350);
    }
    void fillWithBoxFillsTheBoxWherePressed()
    {
        QFETCH(QPoint, press);
        PainterEngine e;
        open(e, blackLine());
        useTool(e, ToolId::BoxSelect);
        // A QRect built from the two points includes both, so the box is 201 by 101 pixels and
        // contains the drag's end pixel.
        drag(e, {{400, 300}, {600, 400}});
        useTool(e, ToolId::Fill);
        e.toolSettings().setBrushColor(Red);
        // The fill covers the whole selected box, line included, even when the press at (100, 100)
        // lies outside it.
        click(e, press);
        const QRect box(QPoint(400, 300), QPoint(600, 400));
        QCOMPARE(countPixels(e.firstLayer(), box, quint32(Red)), box.width() * box.height());
        // With inside set to false, pixels outside the box are counted, so none of them may be
        // red.
        QCOMPARE(countPixels(e.firstLayer(), box, quint32(Red), false), 0);
    }

    void colourReplacementInsideOval()
    {
        PainterEngine e;
        open(e);
        // The oval is inscribed in the box from (200, 200) to (600, 500).
        useTool(e, ToolId::OvalSelect);
        drag(e, {{200, 200}, {600, 500}});
        useTool(e, ToolId::ColourReplace, 5, 128);
        e.toolSettings().setBrushColor(Red);
        click(e, {400, 350});
        // Written as given, alpha included, no blending.
        QCOMPARE(e.firstLayer().pixel(400, 350), 0x80FF0000u);
        // (590, 350) lies near the oval's right end on its middle row and is still inside. The
        // opacity of 128 shows up as the stored alpha.
        QCOMPARE(e.firstLayer().pixel(590, 350), 0x80FF0000u);
        QCOMPARE(e.firstLayer().pixel(205, 205), OpaqueWhite); // in the box, outside the oval
        QCOMPARE(e.firstLayer().pixel(100, 100), OpaqueWhite);
    }

    void colourReplacementWithoutSelectionIsGlobal()
    {
        PainterEngine e;
        open(e, blackLine());
        // With no selection, every pixel matching the clicked colour is replaced, connected or
        // not. The black line does not match white, so it stays black.
        useTool(e, ToolId::ColourReplace, 1);
        e.toolSettings().setBrushColor(Red);
        click(e, {100, 100});
        QCOMPARE(e.firstLayer().pixel(1000, 800), quint32(Red)); // not connected, still replaced
        QCOMPARE(e.firstLayer().pixel(502, 100), OpaqueBlack);
    }
};

QTEST_GUILESS_MAIN(TestPainterFills)
#include "tst_painterfills.moc"
