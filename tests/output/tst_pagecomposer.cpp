// Sheets drawn on the 3508 × 2480 bitmap, checked by pixel probes: frame
// lines and page number on whole pages, neither on a page cut short, the page
// number's place by its digit count.
#include "output/FramePictures.h"
#include "output/OutputStyle.h"
#include "output/PageComposer.h"
#include "output/PageLayout.h"

#include "model/FrameCell.h"

#include <QPainter>
#include <QtTest>

namespace {

bool dark(QRgb p)
{
    return qGray(p) < 128;
}

int darkPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += dark(image.pixel(x, y));
    return count;
}

int leftmostDarkColumn(const QImage &image, const QRect &rect)
{
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (dark(image.pixel(x, y)))
                return x;
    return -1;
}

QVector<QString> frames(int rows, int filled)
{
    QVector<QString> cells(rows * 3);
    for (int i = 0; i < filled && i < cells.size(); ++i)
        cells[i] = FrameCell::format(QStringLiteral("Кадр %1").arg(i + 1), QString(), QStringLiteral("1,00"));
    return cells;
}

const QRect NumberArea(PageLayout::PageNumberPatchLeft - 80, PageLayout::PageNumberPatchTop,
                       PageLayout::Width - (PageLayout::PageNumberPatchLeft - 80), PageLayout::Height - PageLayout::PageNumberPatchTop - 1);

} // namespace

class TestPageComposer : public QObject
{
    Q_OBJECT

    QImage draw(const QVector<QString> &cells, int pageIndex, quint16 number, bool *whole = nullptr)
    {
        QImage page(PageLayout::size(), QImage::Format_RGB32);
        page.fill(Qt::red); // every pixel must be drawn over
        FramePictures pictures(QDir::tempPath());
        PageComposer composer(OutputStyle{}, pictures);
        QPainter painter(&page);
        const bool drawn = composer.drawPage(painter, cells, pageIndex, number);
        if (whole)
            *whole = drawn;
        return page;
    }

private Q_SLOTS:
    void sevenFramesGiveAWholePage()
    {
        // 7 frames fill 3 rows: the empty cells 8 and 9 still count.
        bool whole = false;
        const QImage page = draw(frames(3, 7), 0, 1, &whole);
        QVERIFY(whole);
        QVERIFY(dark(page.pixel(PageLayout::CellWidth, 400)));     // first divider
        QVERIFY(dark(page.pixel(2 * PageLayout::CellWidth, 1200))); // second divider
        QVERIFY(dark(page.pixel(500, PageLayout::CellHeight)));     // first row line
        QVERIFY(dark(page.pixel(PageLayout::Width - 1, 2000)));     // border, right
        QVERIFY(dark(page.pixel(3000, PageLayout::Height - 1)));    // border, bottom
        QVERIFY(darkPixels(page, NumberArea) > 0);
        // Nothing of the red ground is left.
        QCOMPARE(page.pixel(2000, 2000), qRgb(255, 255, 255));
    }

    void pageCutShortHasNoLinesAndNoNumber()
    {
        // 8 rows: the third page holds rows 6 and 7 and stops at its seventh cell.
        bool whole = true;
        const QImage page = draw(frames(8, 24), 2, 3, &whole);
        QVERIFY(!whole);
        QVERIFY(!dark(page.pixel(PageLayout::CellWidth, 400)));
        QVERIFY(!dark(page.pixel(PageLayout::Width - 1, 400)));
        QVERIFY(!dark(page.pixel(500, PageLayout::CellHeight)));
        QCOMPARE(darkPixels(page, NumberArea), 0);
        // The cells it did draw carry their numbers (19 to 24) at the bottom right.
        QVERIFY(darkPixels(page, QRect(1000, 700, 144, 101)) > 0);
    }

    void pageNumberPlaceByDigits_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("x");
        QTest::newRow("9") << 9 << 3420;
        QTest::newRow("10") << 10 << 3394;
        QTest::newRow("999") << 999 << 3358;
        QTest::newRow("1000") << 1000 << 3322;
        QTest::newRow("65535") << 65535 << 3286;
    }
    void pageNumberPlaceByDigits()
    {
        QFETCH(int, number);
        QFETCH(int, x);
        const QImage page = draw(frames(3, 0), 0, quint16(number));
        const int left = leftmostDarkColumn(page, NumberArea.adjusted(0, 10, 0, 0));
        // The first digit starts at x, give or take its side bearing.
        QVERIFY2(left >= x && left <= x + 8, qPrintable(QStringLiteral("digits start at %1").arg(left)));
    }

    void pageNumberFontIsTwelveTenths()
    {
        QCOMPARE(OutputStyle::pageNumberPoints(8), 9);
        QCOMPARE(OutputStyle::pageNumberPoints(24), 28);
        QCOMPARE(OutputStyle::pageNumberPoints(88), 105);
    }

    void sceneWithoutRowsHasOneBlankPage()
    {
        QCOMPARE(PageComposer::lastPageIndex(0), 0);
        QCOMPARE(PageComposer::lastPageIndex(3), 0);
        QCOMPARE(PageComposer::lastPageIndex(4), 1);
        QCOMPARE(PageComposer::lastPageIndex(6), 1);
        bool whole = true;
        const QImage page = draw({}, 0, 1, &whole);
        QVERIFY(!whole);
        QCOMPARE(darkPixels(page, QRect(0, 0, PageLayout::Width, PageLayout::Height).adjusted(0, 0, -1, -1)), 0);
    }
};

QTEST_MAIN(TestPageComposer)
#include "tst_pagecomposer.moc"
