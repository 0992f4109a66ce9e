#include "PainterFixture.h"
#include "painter/ContourTracer.h"

#include <QtTest>

using namespace fixture;
using PixelOps::OpaqueBlack;
using PixelOps::OpaqueWhite;

namespace {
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
    QImage im(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
    for (int y = 0; y < CanvasHeight; ++y) {
        quint32 *row = reinterpret_cast<quint32 *>(im.scanLine(y));
        for (int x = 0; x < CanvasWidth; ++x)
            row[x] = (y >= 800 || (x + y) % 4 < 2) ? OpaqueBlack : OpaqueWhite;
    }
    return im;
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
        QTest::newRow("disc") << disc() << QPoint(500, 400) << QRect(QPoint(401, 301), QPoint(599, 499));
        // Row 0 and column 0 count as outside: the walk runs along row 1 and column 1.
        QTest::newRow("corner box")
            << picture([](QPainter &p) { p.fillRect(0, 0, 200, 100, Qt::black); }) << QPoint(50, 50)
            << QRect(QPoint(1, 1), QPoint(199, 99));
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
        const ContourTracer::Outline o = tracer.trace(layer, click, 50);
        QVERIFY(!o.tooManyPoints);
        QCOMPARE(o.start.x(), click.x());
        QCOMPARE(o.points.last(), o.start);
        QCOMPARE(o.points.boundingRect(), extent);
        for (const QPoint &p : o.points) // on the region itself
            QVERIFY(PixelOps::similar(layer.pixel(p.x(), p.y()), pic.pixel(click), 50));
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
        QCOMPARE(e.firstLayer().pixel(500, 301), quint32(qRgb(255, 0, 0)));
        QCOMPARE(e.firstLayer().pixel(401, 400), quint32(qRgb(255, 0, 0)));
        QCOMPARE(e.firstLayer().pixel(500, 400), OpaqueBlack);
    }

    void nothingDrawnWhenTracingFails_data()
    {
        QTest::addColumn<QImage>("pic");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("notice");
        QTest::newRow("isolated pixel")
            << picture([](QPainter &p) { p.fillRect(300, 300, 1, 1, Qt::black); }) << QPoint(300, 300) << QString();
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
