/*
 * Tests the contour tool from three sides: ContourTracer walks the outline of the region around a
 * clicked pixel, CoverageCanvas rasterises a polyline as a round-capped stroke, and
 * PainterEngine's Contour tool strokes the traced outline in the pen colour. Pictures are
 * canvas-sized, so traced points are canvas pixels. The rasteriser is checked against a
 * brute-force reference built here. The failure cases check that a failed trace leaves the layer
 * unchanged and sets the expected notice.
 */
#include "PainterFixture.h"
#include "painter/ContourTracer.h"
#include "painter/CoverageCanvas.h"

#include <QtTest>

#include <cmath>

using namespace fixture;
using PixelOps::OpaqueBlack;
using PixelOps::OpaqueWhite;

namespace {
// An antialiased black disc of radius 100. Its centre (500.5, 400.5) is the centre of pixel (500,
// 400), so the disc is symmetric about the pixel the tests click.
QImage disc()
{
    return picture([](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(500.5, 400.5), 100, 100);
    });
}

// Thin diagonal stripes joined by a band along the bottom: one region whose
// outline turns at nearly every pixel.
QImage stripes()
{
    // Pixels are written directly rather than painted, so each one is exactly OpaqueBlack or
    // OpaqueWhite. With (x + y) % 4 < 2, row 0 is black at x 0 and 1 and white at 2 and 3, giving
    // two-pixel diagonal stripes. Rows from 800 down are all black and join every stripe into one
    // region.
    QImage im(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
    for (int y = 0; y < CanvasHeight; ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(im.scanLine(y));
        for (int x = 0; x < CanvasWidth; ++x)
            row[x] = (y >= 800 || (x + y) % 4 < 2) ? OpaqueBlack : OpaqueWhite;
    }
    return im;
}

// The coverage of a pixel centre by a round-capped polyline, every segment
// measured: h + 0.5 - distance to the nearest one, as 0..255.
QImage nearestSegmentCoverage(const QPolygonF &points, double width)
{
    QImage out(CanvasWidth, CanvasHeight, QImage::Format_Grayscale8);
    out.fill(0);
    // Pixels within inner of a segment get 255, and pixels at outer or beyond get 0. Between them
    // coverage falls linearly. For width 3, h is 1.5, inner is 1 and outer is 2, so a pixel 1.5
    // away gets int((1.5 + 0.5 - 1.5) * 255 + 0.5) = 128.
    const double h = width / 2, inner = std::max(0.0, h - 0.5), outer = h + 0.5;
    // Beyond the points' box widened by the pen nothing is covered.
    const double reach = outer + 1;
    // Intersecting with canvasBounds keeps every scanned pixel on the canvas, including for
    // strokes along the edge.
    const QRect near = points.boundingRect().adjusted(-reach, -reach, reach, reach).toAlignedRect() & canvasBounds();
    for (int y = near.top(); y <= near.bottom(); ++y) {
        for (int x = near.left(); x <= near.right(); ++x) {
            // Distances are compared squared. Starting at outer squared leaves a pixel at 0 unless
            // some segment comes strictly closer.
            double nearest = outer * outer;
            // With a single point the loop still runs once. The point is treated as a zero-length
            // segment, so the reference draws a round dot.
            for (int i = 0; i < std::max(int(points.size()) - 1, 1); ++i) {
                const QPointF a = points[i], ab = (i + 1 < points.size() ? points[i + 1] : a) - a;
                const double px = x - a.x(), py = y - a.y(), len2 = ab.x() * ab.x() + ab.y() * ab.y();
                // t projects the pixel onto the segment, clamped to its ends so that caps are
                // round. A zero-length segment, from a repeated or lone point, uses t = 0, which
                // avoids dividing by len2 = 0.
                const double t = len2 > 0 ? std::clamp((px * ab.x() + py * ab.y()) / len2, 0.0, 1.0) : 0.0;
                const double dx = px - t * ab.x(), dy = py - t * ab.y();
                nearest = std::min(nearest, dx * dx + dy * dy);
            }
            // Only pixels strictly inside outer are written. Full coverage uses the squared inner
            // test, and the rest are rounded from the linear falloff.
            if (nearest < outer * outer)
                out.scanLine(y)[x] =
                    uchar(nearest <= inner * inner ? 255 : int((h + 0.5 - std::sqrt(nearest)) * 255 + 0.5));
        }
    }
    return out;
}
} // namespace

class TestPainterContour : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outlineClosesOnItsStart_data()
    {
        QTest::addColumn<QImage>("pic");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QRect>("extent"); // of the outline points
        // A tolerance of 50 keeps the antialiased edge pixels out of the region, so the outline's
        // extent is 401..599 across and 301..499 down.
        QTest::newRow("disc") << disc() << QPoint(500, 400) << QRect(QPoint(401, 301), QPoint(599, 499));
        // Row 0 and column 0 count as outside: the walk runs along row 1 and column 1.
        QTest::newRow("corner box")
            << picture([](QPainter &p) { p.fillRect(0, 0, 200, 100, Qt::black); }) << QPoint(50, 50)
            << QRect(QPoint(1, 1), QPoint(199, 99));
        // On an all-white canvas the expected extent starts at row 1 and column 1 but ends on the
        // last column and row.
        QTest::newRow("whole canvas") << whitePicture() << QPoint(600, 400)
                                      << QRect(QPoint(1, 1), QPoint(CanvasWidth - 1, CanvasHeight - 1));
    }
    void outlineClosesOnItsStart()
    {
        QFETCH(QImage, pic);
        QFETCH(QPoint, click);
        QFETCH(QRect, extent);
        PainterLayer layer(OpaqueWhite);
        layer.assignPicture(pic);
        ContourTracer tracer;
        // The last argument is the colour tolerance. The same 50 is used when checking each point
        // below.
        const ContourTracer::Outline o = tracer.trace(layer, click, 50);
        QVERIFY(!o.tooManyPoints);
        // Only the column of the start point is pinned to the click, not its row.
        QCOMPARE(o.start.x(), click.x());
        // The outline is closed by repeating its start as the last point.
        QCOMPARE(o.points.last(), o.start);
        QCOMPARE(o.points.boundingRect(), extent);
        for (const QPoint &p : o.points) // on the region itself
            QVERIFY(PixelOps::similar(layer.pixel(p.x(), p.y()), pic.pixel(click), 50));
    }

    // The outline is rasterised segment by segment, each looking only at
    // pixels that can be near it; it must give what measuring every pixel
    // against every segment gives.
    void outlineCoverageIsTheDistanceToTheNearestSegment_data()
    {
        QTest::addColumn<QPolygonF>("points");
        QTest::addColumn<double>("width");
        PainterLayer layer(OpaqueWhite);
        layer.assignPicture(disc());
        // A traced disc outline gives a long polyline of short steps that turn in every direction.
        const QPolygonF discOutline(ContourTracer().trace(layer, {500, 400}, 50).points);
        QTest::newRow("disc outline") << discOutline << 3.0;
        QTest::newRow("disc outline, hairline") << discOutline << 1.0;
        // The closing pair (30, 40) to (31, 40) is a one-pixel segment.
        QTest::newRow("steep and shallow") << QPolygonF({{10, 10}, {14, 90}, {90, 96}, {30, 40}, {31, 40}}) << 7.0;
        QTest::newRow("fractional, repeated point")
            << QPolygonF({{20.25, 30.5}, {60.75, 33.1}, {60.75, 33.1}, {25.4, 70.9}}) << 2.5;
        QTest::newRow("one point") << QPolygonF({{50, 50}}) << 5.0;
        // This stroke lies on row 0, so half the pen falls off the canvas and the reference clips
        // it.
        QTest::newRow("along the canvas edge") << QPolygonF({{0, 0}, {CanvasWidth - 1, 0}, {CanvasWidth - 1, 9}}) << 4.0;
    }
    void outlineCoverageIsTheDistanceToTheNearestSegment()
    {
        QFETCH(QPolygonF, points);
        QFETCH(double, width);
        CoverageCanvas coverage;
        coverage.strokePolyline(points, width);
        // Whole images are compared, so every byte must match, rounding included.
        QCOMPARE(coverage.plane(), nearestSegmentCoverage(points, width));
    }

    void rowsAndColumnsKeepOnlyTheirEnds()
    {
        PainterLayer layer(OpaqueWhite);
        ContourTracer tracer;
        const ContourTracer::Outline o = tracer.trace(layer, {600, 400}, 50);
        // The white canvas's outline is a rectangle: its corners and nothing more.
        QVERIFY2(o.points.size() <= 6, qPrintable(QString::number(o.points.size())));
    }

    void contourDrawsAlongTheDiscEdge()
    {
        PainterEngine e;
        open(e, disc());
        useTool(e, ToolId::Contour, 3);
        e.toolSettings().setPenColor(qRgb(255, 0, 0));
        click(e, {500, 400});
        // (500, 301) and (401, 400) are the top and left points of the disc's outline and turn
        // red. The centre stays black, so only the outline is stroked, not the region.
        QCOMPARE(e.firstLayer().pixel(500, 301), quint32(qRgb(255, 0, 0)));
        QCOMPARE(e.firstLayer().pixel(401, 400), quint32(qRgb(255, 0, 0)));
        QCOMPARE(e.firstLayer().pixel(500, 400), OpaqueBlack);
    }

    void nothingDrawnWhenTracingFails_data()
    {
        QTest::addColumn<QImage>("pic");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("notice");
        // A lone black pixel leaves nothing to outline. The expected notice is empty.
        QTest::newRow("isolated pixel")
            << picture([](QPainter &p) { p.fillRect(300, 300, 1, 1, Qt::black); }) << QPoint(300, 300) << QString();
        // Clicking in the black band selects the whole striped region, whose outline has too many
        // points. The tracer stops, and the engine sets this notice instead of drawing.
        QTest::newRow("240000 points") << stripes() << QPoint(10, 810)
                                       << QStringLiteral("Много точек - остановлено");
    }
    void nothingDrawnWhenTracingFails()
    {
        QFETCH(QImage, pic);
        QFETCH(QPoint, at);
        QFETCH(QString, notice);
        PainterEngine e;
        open(e, pic);
        // copy() detaches the snapshot, so the comparison below sees the layer as it was before
        // the click.
        const QImage before = e.firstLayer().image().copy();
        useTool(e, ToolId::Contour, 1);
        e.toolSettings().setPenColor(qRgb(255, 0, 0));
        click(e, at);
        QCOMPARE(e.firstLayer().image(), before);
        QCOMPARE(e.notice(), notice);
    }
};

QTEST_GUILESS_MAIN(TestPainterContour)
#include "tst_paintercontour.moc"
