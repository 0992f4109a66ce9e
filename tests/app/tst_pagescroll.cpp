// The page scroll bar over the grid view: `SetScrollFromTable`,
// `UpdatePagingLimits`, `MakeScroll`, wheel paging, selection, as tables.
#include "storyboard/PageScroll.h"
#include "model/SceneGrid.h"
#include "storyboard/StoryboardGridView.h"
#include "render/ThumbnailCache.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {
// A grid of the given row count under a view three rows tall, so each page is three rows.
struct Rig
{
    SceneGrid grid;
    ThumbnailCache cache;
    // Members are built in declaration order, so grid and cache exist before the view, and bar and
    // view before the scroll that uses them.
    StoryboardGridView view{grid, cache};
    QScrollBar bar{Qt::Vertical};
    QSpinBox goToPage;
    PageScroll scroll{bar, view};
    QString pageText;

    explicit Rig(int rows) : grid(rows)
    {
        // The wide starting range shows whether the page limit was set by UpdatePagingLimits or by
        // SetScrollFromTable.
        goToPage.setRange(1, 99999);
        scroll.setGoToPageBox(&goToPage);
        QObject::connect(&scroll, &PageScroll::pageTextChanged, [this](const QString &t) { pageText = t; });
        // With 356 px rows, a view 3 × 356 px tall holds exactly three rows.
        view.resize(1533, 3 * 356);
        view.setRowHeight(356);
    }
};

void wheel(StoryboardGridView &view, int delta)
{
    // The vertical angle delta is the wheel turn: 120 is one notch, negative is down.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &event);
}
} // namespace

class TestPageScroll : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void limits_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("storedTopRow");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("topRow");
        QTest::newRow("3 rows") << 3 << 0 << 0 << 0 << 1 << 0;
        QTest::newRow("12 rows, top") << 12 << 0 << 3 << 0 << 4 << 0;
        QTest::newRow("12 rows, stored at page 3") << 12 << 6 << 3 << 2 << 4 << 6;
        // 12 rows make 4 pages, so the maximum is 3; stored row 4 lies in page index 1, so
        // position 1 and the top row snaps back to 3.
        QTest::newRow("12 rows, stored inside page 2") << 12 << 4 << 3 << 1 << 4 << 3;
        // 14 rows need ceil(14 / 3) = 5 pages, the last one partly filled.
        QTest::newRow("14 rows: a partial fifth page") << 14 << 0 << 4 << 0 << 5 << 0;
        QTest::newRow("5 rows, stored on the partial page") << 5 << 3 << 1 << 1 << 2 << 3;
        // 300 rows make 100 pages; the last page, index 99, starts at row 297.
        QTest::newRow("300 rows, last page") << 300 << 297 << 99 << 99 << 100 << 297;
    }
    void limits()
    {
        QFETCH(int, rows);
        QFETCH(int, storedTopRow);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(int, pages);
        QFETCH(int, topRow);
        Rig rig(rows);
        GridPosition stored;
        stored.topLeftRow = storedTopRow;
        rig.grid.setPosition(stored);

        rig.scroll.SetScrollFromTable();
        QCOMPARE(rig.bar.maximum(), maximum);
        QCOMPARE(rig.bar.value(), position);
        QCOMPARE(rig.view.topRow(), topRow);
        QCOMPARE(rig.goToPage.maximum(), 99999); // until the first UpdatePagingLimits

        rig.scroll.UpdatePagingLimits();
        QCOMPARE(rig.bar.maximum(), maximum);
        QCOMPARE(rig.goToPage.maximum(), pages);
    }

    void goToPageShowsItsRows()
    {
        Rig rig(12);
        rig.scroll.UpdatePagingLimits();
        // goToPage counts from 1 and ShownPage from 0: page 4 is index 3, with top row 3 × 3 = 9.
        rig.scroll.goToPage(4);
        QCOMPARE(rig.scroll.ShownPage(), 3);
        QCOMPARE(rig.view.topRow(), 9);
        QCOMPARE(rig.grid.position().topLeftRow, 9); // stored with the scene
        QCOMPARE(rig.pageText, QStringLiteral("страница № 4"));
    }

    void wheelPages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("endPage");
        // With one page the maximum is 0, so a wheel turn down cannot move.
        QTest::newRow("one page: down stays") << 3 << 0 << QList<int>{-120} << 0;
        QTest::newRow("down twice") << 12 << 0 << QList<int>{-120, -120} << 2;
        // Scrolling stops at the last page, index 3.
        QTest::newRow("down past the end") << 12 << 2 << QList<int>{-120, -120, -120} << 3;
        QTest::newRow("up past the start") << 12 << 1 << QList<int>{120, 120} << 0;
        // -60 and -60 add up to one notch and turn one page; the remaining -30 is not enough for
        // another.
        QTest::newRow("fine wheel adds up") << 12 << 0 << QList<int>{-60, -60, -30} << 1;
    }
    void wheelPages()
    {
        QFETCH(int, rows);
        QFETCH(int, startPage);
        QFETCH(QList<int>, deltas);
        QFETCH(int, endPage);
        Rig rig(rows);
        rig.scroll.SetScrollFromTable();
        rig.scroll.showPage(startPage);
        for (int d : deltas)
            wheel(rig.view, d);
        QCOMPARE(rig.bar.value(), endPage);
        // The top row is always the page index times the three rows per page.
        QCOMPARE(rig.view.topRow(), endPage * 3);
    }

    void mouseSelectionRecordsTheFrame()
    {
        Rig rig(6);
        rig.scroll.SetScrollFromTable();
        // Page 1 of the 6 rows starts at row 3.
        rig.scroll.showPage(1);
        QSignalSpy selected(&rig.view, &StoryboardGridView::cellSelected);
        QSignalSpy context(&rig.view, &StoryboardGridView::contextRequested);

        // Left press on the middle cell of the second page's first row.
        QTest::mousePress(&rig.view, Qt::LeftButton, {}, QPoint(600, 100));
        QCOMPARE(selected.size(), 1);
        // The signal gives column, row and whether the mouse chose the cell.
        QCOMPARE(selected.at(0), (QVariantList{1, 3, true}));
        QCOMPARE(rig.view.currentCell(), QPoint(1, 3));

        // Keyboard selection is not from the mouse.
        QTest::keyClick(&rig.view, Qt::Key_Right);
        QCOMPARE(selected.at(1), (QVariantList{2, 3, false}));

        // Right press: the cell becomes current without a selection event.
        QTest::mousePress(&rig.view, Qt::RightButton, {}, QPoint(100, 400));
        QCOMPARE(selected.size(), 2);
        QCOMPARE(context.size(), 1);
        // y = 400 falls in the second visible row of 356 px, which is row 4 on this page.
        QCOMPARE(rig.view.currentCell(), QPoint(0, 4));
    }
};

QTEST_MAIN(TestPageScroll)
#include "tst_pagescroll.moc"
