// The storyboard grid page drawn on a QImage: thumbnails, frame
// numbers, the page circle, text wrapping, the thumbnail cache and the paging
// arithmetic.
#include "model/FrameCell.h"
#include "base/ProjectLayout.h"
#include "render/GridPageRenderer.h"
#include "model/GridPaging.h"
#include "model/SceneGrid.h"
#include "render/ThumbnailCache.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int GridWidth = 1533;
constexpr int RowHeight = 356; // what the window geometry gives a 1533-pixel grid

// Metrics for a viewport exactly three rows tall, which the tests treat as one page of three by
// three cells, nine frames.
GridMetrics pageMetrics()
{
    GridMetrics m;
    m.viewport = QSize(GridWidth, RowHeight * 3);
    m.rowHeight = RowHeight;
    return m;
}

// A pixel counts as dark when its grey level is below 128; this detects text and circles drawn on
// the light background.
bool isDark(QRgb c)
{
    return qGray(c) < 128;
}

// Walks every pixel of the area with its edges included, since QRect's right() and bottom() are
// the last pixels inside it.
int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += isDark(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Writes a 425 by 300 single-colour JPEG as images/tub/<baseName>.jpg, creating the folder if
// needed; the red and blue rows and the cache test look up these thumbnails by base name.
void writeThumbnail(const QString &projectFolder, const QString &baseName, QColor colour)
{
    QImage thumb(425, 300, QImage::Format_RGB32);
    thumb.fill(colour);
    QVERIFY(QDir().mkpath(projectFolder + QStringLiteral("images/tub")));
    QVERIFY(thumb.save(projectFolder + QStringLiteral("images/tub/") + baseName + QStringLiteral(".jpg"), "JPG"));
}
} // namespace

class TestGridPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder; // the project folder, ending in "/"

    // Frames 1-18 (two pages); picture cells as the tests below need them.
    QImage renderPage(const SceneGrid &grid, int topRow, ThumbnailCache &cache)
    {
        QImage image(pageMetrics().viewport, QImage::Format_RGB32);
        QPainter painter(&image);
        // Each call builds its own renderer over the caller's cache, so one cache passed to
        // several calls keeps its slots between them.
        GridPageRenderer renderer(cache);
        renderer.setProjectFolder(m_folder);
        renderer.drawView(painter, pageMetrics(), grid, topRow, -1);
        return image;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.path() + QLatin1Char('/');
        // The thumbnails are written once, before all tests, and shared by them.
        writeThumbnail(m_folder, QStringLiteral("red"), Qt::red);
        writeThumbnail(m_folder, QStringLiteral("blue"), Qt::blue);
    }

    void frameNumbersAtBottomRight_data()
    {
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("frameIndex");
        // Frames 1 to 8 of page one; frame 9 is left out because its number stands beside the page
        // circle, which is tested separately.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7})
            QTest::addRow("page 1, frame %d", i + 1) << 0 << i;
        // A topRow of 3 shows rows 3 to 5, frames 10 to 18.
        for (int i : {9, 13, 16})
            QTest::addRow("page 2, frame %d", i + 1) << 3 << i;
    }
    void frameNumbersAtBottomRight()
    {
        QFETCH(int, topRow);
        QFETCH(int, frameIndex);
        // Six rows of three cells: 18 frames over two pages.
        SceneGrid grid(6);
        ThumbnailCache cache;
        const QImage image = renderPage(grid, topRow, cache);

        // The same number drawn alone, where the layout puts it.
        const GridStyle style = GridStyle::standard();
        // The column is frameIndex % 3 and the row on screen is frameIndex / 3 - topRow; frame 14
        // (index 13) on page two is column 1, row 4 - 3 = 1.
        const QRect cell = pageMetrics().cellRect(frameIndex % 3, frameIndex / 3 - topRow);
        const GridCellLayout l = GridCellLayout::of(cell, frameIndex);
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(style.background);
        {
            QPainter p(&expected);
            p.setFont(style.font);
            p.setPen(style.text);
            // The same number drawn alone on the background, with the same font, pen and
            // alignment, gives the pixels the page must match.
            p.drawText(l.inner, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, QString::number(frameIndex + 1));
        }
        const int h = QFontMetrics(style.font).height();
        // Only the bottom-right strip, 80 pixels wide and one text line tall, where the
        // right-aligned number falls, is compared, so the rest of the cell may differ.
        const QRect numberArea(l.inner.x() + l.inner.width() - 80, l.inner.y() + l.inner.height() - h, 80, h);
        QVERIFY(darkPixels(image, numberArea) > 0);
        QCOMPARE(image.copy(numberArea), expected.copy(numberArea));
    }

    void pageCircleOnEveryNinthFrame_data()
    {
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("frameIndex");
        QTest::addColumn<bool>("circle");
        QTest::newRow("frame 9, page 1") << 0 << 8 << true;
        QTest::newRow("frame 18, page 2") << 3 << 17 << true;
        QTest::newRow("frame 8") << 0 << 7 << false;
        QTest::newRow("frame 6") << 0 << 5 << false;
    }
    void pageCircleOnEveryNinthFrame()
    {
        QFETCH(int, topRow);
        QFETCH(int, frameIndex);
        QFETCH(bool, circle);
        SceneGrid grid(6);
        ThumbnailCache cache;
        const QImage image = renderPage(grid, topRow, cache);

        // Where frame 9's circle lies, relative to this frame's cell.
        const QRect cell = pageMetrics().cellRect(frameIndex % 3, frameIndex / 3 - topRow);
        const GridCellLayout ninth = GridCellLayout::of(pageMetrics().cellRect(2, 2), 8);
        // Frame 9's circle is laid out in cell (2, 2) and shifted by the offset between the two
        // cells' bottom-right corners, giving the same spot in any cell.
        const QRect square = ninth.circle.translated(cell.bottomRight() - pageMetrics().cellRect(2, 2).bottomRight());
        QCOMPARE(square.width(), 76); // m = round(1520 × 0.05)
        // A 3 by 5 strip on the circle's left edge and a 24 by 24 square at its centre must both
        // hold dark pixels exactly when a circle is drawn.
        const QRect leftEdge(square.left(), square.center().y() - 2, 3, 5);
        const QRect centre(square.center().x() - 12, square.center().y() - 12, 24, 24);
        QCOMPARE(darkPixels(image, leftEdge) > 0, circle);
        QCOMPARE(darkPixels(image, centre) > 0, circle);
    }

    // The last frame of a page carries the page circle where the frame
    // number stands on every other frame; the number moves to its left.
    void frameNumberBesideThePageCircle_data()
    {
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("frameIndex");
        QTest::newRow("frame 9") << 0 << 8;
        QTest::newRow("frame 18") << 3 << 17;
    }
    void frameNumberBesideThePageCircle()
    {
        QFETCH(int, topRow);
        QFETCH(int, frameIndex);
        SceneGrid grid(6);
        ThumbnailCache cache;
        const QImage image = renderPage(grid, topRow, cache);
        const GridStyle style = GridStyle::standard();
        const GridCellLayout l = GridCellLayout::of(pageMetrics().cellRect(2, 2), frameIndex);
        const QString number = QString::number(frameIndex + 1);

        const QFontMetrics fm(style.font);
        // The box the right-aligned number occupies inside l.number, used for both the overlap
        // check and the pixel comparison.
        const QRect drawn = fm.boundingRect(l.number, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, number);
        QVERIFY2(!drawn.intersects(l.circle), "the frame number is drawn under the page circle");
        // The number ends CircleGap pixels before the circle: the first pixel after its right
        // edge, plus the gap, is the circle's left edge.
        QCOMPARE(drawn.right() + 1 + GridCellLayout::CircleGap, l.circle.left());

        // The number is drawn there, whole, as it would be alone.
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(style.background);
        {
            QPainter p(&expected);
            p.setFont(style.font);
            p.setPen(style.text);
            p.drawText(l.number, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, number);
        }
        QVERIFY(darkPixels(image, drawn) > 0);
        QCOMPARE(image.copy(drawn), expected.copy(drawn));
    }

    void pageNumberInsideTheCircle()
    {
        SceneGrid grid(6);
        ThumbnailCache cache;
        // Index 8 falls on page 1 and index 17 on page 2; both are laid out in cell (2, 2), the
        // last cell of a page.
        const GridCellLayout l = GridCellLayout::of(pageMetrics().cellRect(2, 2), 8);
        QCOMPARE(l.pageNumber, 1);
        QCOMPARE(GridCellLayout::of(pageMetrics().cellRect(2, 2), 17).pageNumber, 2);
        // Insetting by 10 pixels on each side leaves out the circle's outline and keeps the digit.
        const QRect inside = l.circle.adjusted(10, 10, -10, -10);
        // Page 1 and page 2 differ only by the digit in the circle.
        QVERIFY(renderPage(grid, 0, cache).copy(inside) != renderPage(grid, 3, cache).copy(inside));
    }

    void circleSizeRoundsHalvesToEven_data()
    {
        // m is 5 percent of innerRight rounded half to even: 1520 gives 76, 1530 gives 76.5 and so
        // 76, 1550 gives 77.5 and so 78.
        QTest::addColumn<int>("innerRight");
        QTest::addColumn<int>("m");
        QTest::newRow("1520") << 1520 << 76;
        QTest::newRow("1530: 76.5 to 76") << 1530 << 76;
        QTest::newRow("1550: 77.5 to 78") << 1550 << 78;
        QTest::newRow("510") << 510 << 26; // 25.5 to 26
    }
    void circleSizeRoundsHalvesToEven()
    {
        QFETCH(int, innerRight);
        QFETCH(int, m);
        // A cell whose right edge, less the margin of 12, is `innerRight`.
        const QRect cell(0, 0, innerRight + GridCellLayout::Margin, 300);
        const GridCellLayout l = GridCellLayout::of(cell, 8);
        // The circle is an m by m square set against the inner right edge and the inner bottom,
        // 300 - 12 = 288.
        QCOMPARE(l.circle, QRect(innerRight - m, 288 - m, m, m));
    }

    void thumbnailStretchedOrMissing_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("centre");
        // The thumbnail is found by the picture's base name, whatever the separators or the
        // extension, so red.png behind backslashes and blue.bmp both resolve.
        QTest::newRow("backslash path") << QStringLiteral("C:\\film\\images\\red.png") << QColor(Qt::red);
        QTest::newRow("slash path") << QStringLiteral("images/blue.bmp") << QColor(Qt::blue);
        // No thumbnail, or no picture at all, leaves the cell white.
        QTest::newRow("missing thumbnail") << QStringLiteral("images\\nothing.png") << QColor(Qt::white);
        QTest::newRow("no picture") << QString() << QColor(Qt::white);
    }
    void thumbnailStretchedOrMissing()
    {
        QFETCH(QString, picture);
        QFETCH(QColor, centre);
        SceneGrid grid(3);
        // Index 4 is column 1, row 1 of the first page; the cell text is built from an empty first
        // field, the picture path and 1,00.
        grid.setCell(4, FrameCell::format(QString(), picture, QStringLiteral("1,00")));
        ThumbnailCache cache;
        const QImage image = renderPage(grid, 0, cache);
        const QRect cell = pageMetrics().cellRect(1, 1);
        // Stretched over the whole cell: the corners carry the picture too.
        for (const QPoint &p : {cell.center(), cell.topLeft() + QPoint(2, 40), cell.bottomLeft() + QPoint(2, -2)}) {
            const QColor c = image.pixelColor(p);
            // A tolerance of 40 per channel allows for JPEG compression of the thumbnail.
            QVERIFY2(qAbs(c.red() - centre.red()) < 40 && qAbs(c.green() - centre.green()) < 40
                         && qAbs(c.blue() - centre.blue()) < 40,
                     qPrintable(c.name()));
        }
        // The duration and the number are drawn over the picture or the background.
        const GridCellLayout l = GridCellLayout::of(cell, 4);
        // A 60 by 20 area at the top right of the inner rect must hold dark text.
        QVERIFY(darkPixels(image, QRect(l.inner.right() - 60, l.inner.top(), 60, 20)) > 0);
    }

    void textWrapsWithEllipsis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("ellipsis");
        QTest::newRow("short") << QStringLiteral("Крупный план") << 1 << false;
        // Both \r\n and a lone \r break the line, giving three lines.
        QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\rthree") << 3 << false;
        // Four hundred words cannot fit in 300 by 200, so the line count is not fixed (-1); only
        // the final ellipsis is checked.
        QTest::newRow("too long") << QStringLiteral("слово ").repeated(400) << -1 << true;
        // Forty short lines exceed the height even though each one fits the width.
        QTest::newRow("too many lines") << QStringLiteral("a\r\n").repeated(40) << -1 << true;
    }
    void textWrapsWithEllipsis()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(bool, ellipsis);
        const QFont font = GridStyle::standard().font;
        const int width = 300;
        const int height = 200;
        const QStringList out = GridPageRenderer::wrapWithEllipsis(text, font, width, height);
        const QFontMetrics fm(font);
        if (lines >= 0)
            QCOMPARE(out.size(), lines);
        // All lines together fit the height, and each line fits the width.
        QVERIFY(out.size() * fm.lineSpacing() <= height);
        for (const QString &line : out)
            QVERIFY2(fm.horizontalAdvance(line) <= width, qPrintable(line));
        // U+2026 is the horizontal ellipsis character.
        QCOMPARE(out.last().endsWith(QChar(0x2026)), ellipsis);
    }

    void cacheDecodesOncePerPagePosition()
    {
        // Backslash picture paths resolve to the red and blue thumbnails written in initTestCase.
        const QString red = QStringLiteral("images\\red.png");
        const QString blue = QStringLiteral("images\\blue.png");
        ThumbnailCache cache;
        // Frames 1 and 10 share page position 0.
        QVERIFY(cache.lookup(0, red, m_folder));
        QVERIFY(cache.lookup(9, red, m_folder));
        QCOMPARE(cache.decodeCount(), 1);
        // Different pictures at the same position reload each time.
        QVERIFY(cache.lookup(9, blue, m_folder));
        QVERIFY(cache.lookup(0, red, m_folder));
        // Three decodes: blue replaces red in slot 0, then red replaces blue again.
        QCOMPARE(cache.decodeCount(), 3);
        // Other positions have their own slots.
        QVERIFY(cache.lookup(1, blue, m_folder));
        QVERIFY(cache.lookup(0, red, m_folder));
        // Slot 1 decodes blue once, while slot 0 still holds red, so the total becomes 4.
        QCOMPARE(cache.decodeCount(), 4);
        // A missing thumbnail keeps the slot as it was.
        QVERIFY(!cache.lookup(0, QStringLiteral("gone.png"), m_folder));
        QVERIFY(cache.lookup(0, red, m_folder));
        QCOMPARE(cache.decodeCount(), 4);
        // Invalidation (a picture attached) reloads.
        cache.invalidate();
        QVERIFY(cache.lookup(0, red, m_folder));
        QCOMPARE(cache.decodeCount(), 5);
        // Only the last extension is replaced and only the file name is kept, so
        // C:\x\images\a.b.png maps to images/tub/a.b.jpg.
        QCOMPARE(ProjectLayout::thumbnailPath(QStringLiteral("/p/"), QStringLiteral("C:\\x\\images\\a.b.png")),
                 QStringLiteral("/p/images/tub/a.b.jpg"));
    }

    // A thumbnail that is a link to a file outside the project is not shown;
    // one linked inside the project is.
    void linkedThumbnails()
    {
        QTemporaryDir outside;
        QImage thumb(425, 300, QImage::Format_RGB32);
        thumb.fill(Qt::green);
        QVERIFY(thumb.save(outside.filePath(QStringLiteral("green.jpg")), "JPG"));
        const QString tub = m_folder + QStringLiteral("images/tub/");
        // QFile::link makes symbolic links here: one points outside the project, the other to
        // red.jpg inside images/tub.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("green.jpg")), tub + QStringLiteral("elsewhere.jpg")));
        QVERIFY(QFile::link(tub + QStringLiteral("red.jpg"), tub + QStringLiteral("alias.jpg")));
        ThumbnailCache cache;
        QVERIFY(!cache.lookup(0, QStringLiteral("elsewhere.png"), m_folder));
        QVERIFY(cache.lookup(1, QStringLiteral("alias.png"), m_folder));
        // Only the in-project alias was decoded.
        QCOMPARE(cache.decodeCount(), 1);
    }

    void pagingArithmetic_data()
    {
        // Pages hold three rows; maximum is the last page's index, ceil(rows / 3) - 1, and that
        // page's top row is three times it: 13 rows give five pages, maximum 4 and top row 12.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("lastTopRow"); // the top row of the last page
        QTest::newRow("3 rows: one page") << 3 << 0 << 0;
        QTest::newRow("12 rows: four pages") << 12 << 3 << 9;
        // A partial last page is a page: its frames must be reachable.
        QTest::newRow("13 rows: five pages") << 13 << 4 << 12;
        QTest::newRow("5 rows: two pages") << 5 << 1 << 3;
        QTest::newRow("1 row: one page") << 1 << 0 << 0;
        QTest::newRow("no rows") << 0 << 0 << 0;
    }
    void pagingArithmetic()
    {
        QFETCH(int, rows);
        QFETCH(int, maximum);
        QFETCH(int, lastTopRow);
        QCOMPARE(GridPaging::scrollMaximum(rows), maximum);
        // pageCount is maximum + 1, except 0 for an empty grid.
        QCOMPARE(GridPaging::pageCount(rows), rows > 0 ? maximum + 1 : 0);
        // Out-of-range top rows clamp to 0 at one end and to the last page's top row at the other.
        QCOMPARE(GridPaging::clampTopRow(1000000, rows), lastTopRow);
        QCOMPARE(GridPaging::clampTopRow(-5, rows), 0);
    }

    void emptyLastCell_data()
    {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<int>("count");
        // On a 3-row grid the count runs back from the last cell over empty cells: 9 when all are
        // empty, 0 when index 8 is filled, 8 when only index 0 is. It stops at the start of
        // currentRow, so row 2 gives 3 and row 1 gives the 6 cells of rows 1 and 2.
        QTest::newRow("all empty") << QList<int>{} << 0 << 9;
        QTest::newRow("last frame filled") << QList<int>{8} << 0 << 0;
        QTest::newRow("first filled") << QList<int>{0} << 0 << 8;
        QTest::newRow("stops at current row") << QList<int>{} << 2 << 3;
        QTest::newRow("filled before current row") << QList<int>{1} << 1 << 6;
    }
    void emptyLastCell()
    {
        QFETCH(QList<int>, filled);
        QFETCH(int, currentRow);
        QFETCH(int, count);
        SceneGrid grid(3);
        for (int i : filled)
            grid.setCell(i, QStringLiteral("x"));
        QCOMPARE(GridPaging::EmptyLastCell(grid, currentRow), count);
    }
};

QTEST_MAIN(TestGridPage)
#include "tst_gridpage.moc"
