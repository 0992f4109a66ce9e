// A frame's text and its duration share the cell's top right: on the grid,
// on printed and exported pages and on exported frames the text's lines run
// beside the duration and stop short of it. Each cell is drawn twice, with
// and without its text; the pixels that differ are the text's.
#include "model/FrameCell.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/OutputStyle.h"
#include "output/PageComposer.h"
#include "output/PageLayout.h"
#include "render/GridPageRenderer.h"
#include "render/ThumbnailCache.h"

#include <QPainter>
#include <QtTest>

namespace {

enum class Target { Grid, Page, Frame };

// The cell's text, long enough to fill every line of any cell.
QString longText()
{
    QStringList words;
    for (int i = 0; i < 400; ++i)
        words << QStringLiteral("ЖЖЖ") << QStringLiteral("ммм");
    return words.join(u' ');
}

QImage drawCell(Target target, const QString &text, const QString &duration, int fontSize)
{
    const QString cell = FrameCell::format(text, QString(), duration);
    OutputStyle style;
    style.fontSize = fontSize;
    FramePictures pictures(QDir::tempPath());
    switch (target) {
    case Target::Grid: {
        QImage image(500, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        ThumbnailCache cache;
        GridPageRenderer renderer(cache);
        QPainter painter(&image);
        renderer.drawCell(painter, image.rect(), 0, cell, false);
        return image;
    }
    case Target::Page: {
        QImage image(PageLayout::size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        QVector<QString> frames(9);
        frames[0] = cell;
        PageComposer composer(style, pictures);
        QPainter painter(&image);
        composer.drawPage(painter, frames, 0, 1);
        return image;
    }
    case Target::Frame: {
        QImage image(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        FrameComposer composer(style, pictures);
        composer.compose(image, cell);
        return image;
    }
    }
    return QImage();
}

// The dark pixels' bounding box inside `area`.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

int differing(const QImage &a, const QImage &b, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Target)

class TestTextClearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textRunsBesideTheDuration_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("fontSize");
        // The top right of the first cell, clear of the page's lines.
        QTest::addColumn<QRect>("corner");
        QTest::newRow("grid") << Target::Grid << QStringLiteral("12,05") << 24 << QRect(250, 1, 249, 60);
        QTest::newRow("page") << Target::Page << QStringLiteral("12,05") << 24 << QRect(600, 2, 560, 120);
        QTest::newRow("page, large print") << Target::Page << QStringLiteral("125,23") << 60 << QRect(500, 2, 660, 200);
        QTest::newRow("frame") << Target::Frame << QStringLiteral("2,05") << 24 << QRect(600, 0, 569, 120);
    }
    void textRunsBesideTheDuration()
    {
        QFETCH(Target, target);
        QFETCH(QString, duration);
        QFETCH(int, fontSize);
        QFETCH(QRect, corner);
        const QImage withText = drawCell(target, longText(), duration, fontSize);
        const QImage durationAlone = drawCell(target, QString(), duration, fontSize);
        const QRect box = inkBox(durationAlone, corner);
        QVERIFY(!box.isEmpty());
        QVERIFY2(box.right() < corner.right(), "the duration lies inside the probed corner");

        // Not one pixel of the text inside the duration's box or its rim.
        const QRect rim = box.adjusted(-1, -1, 1, 1).intersected(withText.rect());
        QCOMPARE(differing(withText, durationAlone, rim), 0);
        // The lines beside the duration still carry text up to near it.
        const QRect beside(0, box.top(), box.left() - 2, box.height());
        QVERIFY(differing(withText, durationAlone, beside) > 0);
    }
};

QTEST_MAIN(TestTextClearance)
#include "tst_textclearance.moc"
