/*
 * Tests ViewMapping, which maps a paint box of widget pixels onto the canvas. Wheel notches change
 * a zoom level between 0 and 54 around a point, and viewRect gives the visible part of the canvas.
 * startPan and panTo move the view, while scalePoint and mapRectToCanvas convert paint-box
 * coordinates into canvas ones. Most tests build a ViewMapping directly with a 1014 by 716 paint
 * box; the last goes through PainterEngine to check that viewImage renders the zoomed rectangle at
 * the paint box's size.
 */
#include "PainterFixture.h"
#include "painter/ViewMapping.h"

#include <QtTest>

using namespace fixture;

namespace {
// The paint box that most tests map the canvas onto.
const QSize PaintBox(1014, 716);

// A rectangle counts as inside only if it lies within the canvas bounds and is non-empty in both
// directions.
bool insideCanvas(const Ltrb &r)
{
    return r.left >= 0 && r.top >= 0 && r.right <= CanvasWidth && r.bottom <= CanvasHeight && r.left < r.right
           && r.top < r.bottom;
}
} // namespace

class TestPainterView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zoomLevelStaysInRange_data()
    {
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("factor");
        // The three rows agree with factor = 55 / (55 - level): 55/54 at level 1, 55 at level 54
        // and 1 at level 0.
        QTest::newRow("in 1") << 1 << 1 << 55.0 / 54;
        QTest::newRow("in 60 stops at 54") << 60 << 54 << 55.0;
        // Notches out at level 0 are ignored, so the level never goes below 0.
        QTest::newRow("out below 0") << -3 << 0 << 1.0;
    }
    void zoomLevelStaysInRange()
    {
        QFETCH(int, notches);
        QFETCH(int, level);
        QFETCH(double, factor);
        ViewMapping v(PaintBox);
        // The sign of notches picks the direction; its magnitude gives the count.
        for (int i = 0; i < std::abs(notches); ++i)
            v.wheelNotch(QPoint(500, 300), notches > 0);
        QCOMPARE(v.zoomLevel(), level);
        QCOMPARE(v.zoomFactor(), factor);
    }

    void viewRectNeverLeavesCanvas_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("top left") << QPoint(0, 0);
        // (1013, 715) is the paint box's last pixel; (5000, -5000) lies outside it.
        QTest::newRow("bottom right") << QPoint(1013, 715);
        QTest::newRow("beyond") << QPoint(5000, -5000);
        QTest::newRow("middle") << QPoint(507, 358);
    }
    void viewRectNeverLeavesCanvas()
    {
        QFETCH(QPoint, pos);
        ViewMapping v(PaintBox);
        // Fifty-four notches in reach the top level, and the view rectangle must stay on the
        // canvas after every step.
        for (int i = 0; i < 54; ++i) {
            v.wheelNotch(pos, true);
            QVERIFY2(insideCanvas(v.viewRect()), qPrintable(QString::number(i)));
        }
        for (int i = 0; i < 30; ++i) {
            v.wheelNotch(pos, false);
            QVERIFY(v.zoomLevel() == 0 || insideCanvas(v.viewRect()));
        }
    }

    void panMovesOnlyFromLevelTwo_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("moves");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("30") << 30 << true;
    }
    void panMovesOnlyFromLevelTwo()
    {
        QFETCH(int, level);
        QFETCH(bool, moves);
        ViewMapping v(PaintBox);
        for (int i = 0; i < level; ++i)
            v.wheelNotch(QPoint(507, 358), true);
        const Ltrb before = v.viewRect();
        // A pan of (-20, -10) moves the view only from level 2 on; at levels 0 and 1 the rectangle
        // stays put.
        v.startPan(QPoint(500, 300));
        v.panTo(QPoint(480, 290));
        QCOMPARE(v.viewRect() != before, moves);
        v.panTo(QPoint(-20000, -20000)); // far beyond: clamped to the canvas
        QVERIFY(level == 0 || insideCanvas(v.viewRect()));
        // Panning, even when clamped at the edge, keeps the view's width.
        QCOMPARE(v.viewRect().width(), before.width());
    }

    void scalePointRoundsHalfToEven()
    {
        // A paint box twice the canvas size makes each scale 0.5, so odd coordinates land on
        // halves: 5 × 0.5 = 2.5 and 7 × 0.5 = 3.5.
        ViewMapping v(QSize(CanvasWidth * 2, CanvasHeight * 2));
        QCOMPARE(v.scalePoint(QPoint(5, 7)), QPoint(2, 4)); // 2.5 -> 2, 3.5 -> 4
        const Ltrb r = v.mapRectToCanvas({1, 3, 5, 9});
        // {1, 3, 5, 9} scales to {0.5, 1.5, 2.5, 4.5}, and rounding half to even gives {0, 2, 2,
        // 4}.
        QCOMPARE(r, (Ltrb{0, 2, 2, 4}));
    }

    void emptyPaintBoxKeepsScale()
    {
        ViewMapping v(PaintBox);
        // A zero-width paint box is rejected: resize returns false and the scale stays at the
        // canvas width over 1014.
        QVERIFY(!v.resize(QSize(0, 300)));
        QCOMPARE(v.scaleX(), double(CanvasWidth) / PaintBox.width());
    }

    void zoomedViewShowsViewRect()
    {
        PainterEngine e(PaintBox);
        e.openPicture(picture([](QPainter &p) { p.fillRect(0, 0, 600, CanvasHeight, Qt::black); }));
        // Zooming in 27 notches around (0, 0) keeps the view's left edge at 0.
        e.wheel(QPoint(0, 0), 27); // the left half of the canvas, which is black
        QCOMPARE(e.view().viewRect().left, 0);
        QVERIFY(e.view().viewRect().right <= 600);
        QCOMPARE(e.viewImage().size(), PaintBox);
        // Even the bottom-right pixel of the rendered view is black, so the whole view comes from
        // the black part of the canvas.
        QCOMPARE(e.viewImage().pixel(1013, 715), qRgb(0, 0, 0));
    }
};

QTEST_GUILESS_MAIN(TestPainterView)
#include "tst_painterview.moc"
