// Sheets drawn on the 3508 × 2480 bitmap, checked by pixel probes: frame
// lines and page number on whole pages, neither on a page cut short, the page
// number's box clear of frame 9's number and of the lines.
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

QRect inkBox(const QImage &image, const QRect &rect)
{
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (dark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

QVector<QString> frames(int rows, int filled)
{
    QVector<QString> cells(rows * 3);
    for (int i = 0; i < filled && i < cells.size(); ++i)
        cells[i] = FrameCell::format(QStringLiteral("Кадр %1").arg(i + 1), QString(), QStringLiteral("1,00"));
    return cells;
}

// The lower right of the last cell, inside the frame lines.
const QRect NumberArea(2900, 2250, PageLayout::Width - 1 - 2900, PageLayout::Height - 1 - 2250);

} // namespace

class TestPageComposer : public QObject
{
    Q_OBJECT

    QImage draw(const QVector<QString> &cells, int pageIndex, quint16 number, bool *whole = nullptr,
                const OutputStyle &style = OutputStyle{})
    {
        QImage page(PageLayout::size(), QImage::Format_RGB32);
        page.fill(Qt::red); // every pixel must be drawn over
        FramePictures pictures(QDir::tempPath());
        PageComposer composer(style, pictures);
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

    void pageNumberKeepsClearOfFrameNineAndTheLines_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("rows"); // the page's last frame is 9 × rows / 3
        QTest::newRow("9") << 9 << 24 << 3;
        QTest::newRow("999, frame 27") << 999 << 24 << 9;
        QTest::newRow("65535, large print") << 65535 << 88 << 3;
        QTest::newRow("1, small print") << 1 << 8 << 3;
    }
    void pageNumberKeepsClearOfFrameNineAndTheLines()
    {
        QFETCH(int, number);
        QFETCH(int, fontSize);
        QFETCH(int, rows);
        OutputStyle style;
        style.fontSize = fontSize;
        const int pageIndex = rows / 3 - 1;
        const QImage page = draw(frames(rows, 0), pageIndex, quint16(number), nullptr, style);

        const QRect box = PageLayout::pageNumberBox(quint32(number), style.pageNumberFont());
        // The box lies inside the last cell's working area, off the lines.
        QVERIFY(PageLayout::workingRect(8).contains(box));
        // Its digits are there, and so is frame 9's number, outside it.
        const QRect digits = inkBox(page, box);
        QVERIFY(!digits.isEmpty());
        QRect frameNumber;
        for (int y = NumberArea.top(); y <= NumberArea.bottom(); ++y)
            for (int x = NumberArea.left(); x <= NumberArea.right(); ++x)
                if (!box.contains(x, y) && dark(page.pixel(x, y)))
                    frameNumber |= QRect(x, y, 1, 1);
        QVERIFY(!frameNumber.isEmpty());
        QVERIFY2(!frameNumber.intersects(box.adjusted(-2, -2, 2, 2)),
                 qPrintable(QStringLiteral("frame number at %1,%2 %3×%4")
                                .arg(frameNumber.x())
                                .arg(frameNumber.y())
                                .arg(frameNumber.width())
                                .arg(frameNumber.height())));
        // It reads as the last frame's number: as wide as that number alone.
        const int expectedWidth =
            QFontMetrics(style.textFont()).boundingRect(QString::number(pageIndex * 9 + 9)).width();
        QVERIFY2(std::abs(frameNumber.width() - expectedWidth) <= std::max(6, expectedWidth / 6),
                 qPrintable(QString::number(frameNumber.width())));
        // The right border and the bottom line run on unbroken past the box.
        for (int y = 2 * PageLayout::CellHeight; y < PageLayout::Height; ++y)
            QVERIFY2(dark(page.pixel(PageLayout::Width - 1, y)), qPrintable(QString::number(y)));
        for (int x = 2 * PageLayout::CellWidth; x < PageLayout::Width; ++x)
            QVERIFY2(dark(page.pixel(x, PageLayout::Height - 1)), qPrintable(QString::number(x)));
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
