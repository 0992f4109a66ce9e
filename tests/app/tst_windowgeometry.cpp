// The window geometry arithmetic (`TFormMain::fitToWindowSize`) as tables.
#include "shell/WindowGeometry.h"

#include <QtTest>

class TestWindowGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowHeight_data()
    {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("1533: 511 / ratio = 361.31") << 1533 << 356;
        QTest::newRow("1535: div 3 drops the rest") << 1535 << 356;
        QTest::newRow("555") << 555 << 126;  // 185 / ratio = 130.81
        QTest::newRow("297 × 3: exactly 210") << 891 << 205;
    }
    void rowHeight()
    {
        QFETCH(int, gridWidth);
        QFETCH(int, rowHeight);
        QCOMPARE(WindowGeometry::rowHeightForGridWidth(gridWidth), rowHeight);
    }

    void compute_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("workWidth");
        QTest::addColumn<int>("workHeight");
        QTest::addColumn<int>("outWidth");
        QTest::addColumn<int>("outHeight");
        QTest::addColumn<int>("outRow");
        // Window chrome around the grid: 40 pixels wide; status bar 20, menu bar 25.
        // One page: round(grid width / ratio + 30 + 20) + 25.
        QTest::newRow("roomy screen") << 1573 << 1533 << 4000 << 4000 << 1573 << 1159 << 356;
        QTest::newRow("narrower than 555 is widened") << 400 << 360 << 4000 << 4000 << 555 << 439 << 116;
        QTest::newRow("wider than the work area") << 2000 << 1960 << 1573 << 4000 << 1573 << 1159 << 356;
        // Work area lower than the window: as high as the work area, and the
        // width follows the grid height (window height 1159 → 900 takes 259
        // pixels off a grid of 1080).
        QTest::newRow("lower than the work area") << 1573 << 1533 << 4000 << 900 << 1161 << 900 << 356;
    }
    void compute()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, gridWidth);
        QFETCH(int, workWidth);
        QFETCH(int, workHeight);
        QFETCH(int, outWidth);
        QFETCH(int, outHeight);
        QFETCH(int, outRow);
        WindowGeometry::Input in;
        in.windowWidth = windowWidth;
        in.gridWidth = gridWidth;
        in.windowHeight = 1159;
        in.gridHeight = 1080;
        in.statusBarHeight = 20;
        in.menuBarHeight = 25;
        in.workAreaWidth = workWidth;
        in.workAreaHeight = workHeight;
        const WindowGeometry::Output out = WindowGeometry::compute(in);
        QCOMPARE(out.windowWidth, outWidth);
        QCOMPARE(out.windowHeight, outHeight);
        QCOMPARE(out.rowHeight, outRow);
    }
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
