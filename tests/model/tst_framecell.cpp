/*
 * Tests FrameCell, which packs a frame's picture path, duration text and free text into one cell
 * string of the form "<q>picture|duration</q>text" and splits such a string back into those
 * fields. It also tests ProjectLayout's picture name helpers. Parse rows cover well-formed cells,
 * partial markup and text that itself holds the markers. A round trip through format, parse and
 * toString must give back the same string. The picture name rows mix Windows and POSIX separators.
 */
#include "base/ProjectLayout.h"
#include "model/FrameCell.h"

#include <QtTest>

class TestFrameCell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitsCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("result");

        const QString p = QStringLiteral("C:\\film\\images\\2019-03-07-14-05-09-123.png");
        const QString t = QStringLiteral("Иван входит.");
        // hasDuration is false whenever there is no usable block. In that case the whole cell is
        // returned as text, as in the empty, text-only and "open tag only" rows.
        QTest::newRow("empty") << QString() << QString() << QString() << QString() << false;
        QTest::newRow("text only") << t << t << QString() << QString() << false;
        // An empty block still counts as a block with an empty picture and duration, so
        // hasDuration is true.
        QTest::newRow("empty block") << QStringLiteral("<q>|</q>") << QString() << QString() << QString() << true;
        QTest::newRow("full") << QStringLiteral("<q>") + p + QStringLiteral("|2,05</q>") + t << t << p
                              << QStringLiteral("2,05") << true;
        // Without a bar, the whole block content is returned as the picture and hasDuration stays
        // false.
        QTest::newRow("no bar") << QStringLiteral("<q>abc</q>") + t << t << QStringLiteral("abc") << QString() << false;
        // A close tag at the very start is not taken as a block, and the cell stays plain text.
        QTest::newRow("starts with close") << QStringLiteral("</q>x|y") << QStringLiteral("</q>x|y") << QString()
                                           << QString() << false;
        // The first "</q>" ends the block. Any later bars or close tags belong to the text.
        QTest::newRow("text with markup") << QStringLiteral("<q>a|1,00</q>b|c</q>d") << QStringLiteral("b|c</q>d")
                                          << QStringLiteral("a") << QStringLiteral("1,00") << true;
        // The block is split only at its first bar, so further bars stay in the duration.
        QTest::newRow("bar in duration kept") << QStringLiteral("<q>a|1|2</q>") << QString() << QStringLiteral("a")
                                              << QStringLiteral("1|2") << true;
        QTest::newRow("line breaks in text") << QStringLiteral("<q>|0,00</q>a\r\nb") << QStringLiteral("a\r\nb")
                                             << QString() << QStringLiteral("0,00") << true;
        // Characters before "<q>" are dropped from every field.
        QTest::newRow("lead before block") << QStringLiteral("xy<q>p|3,10</q>t") << QStringLiteral("t")
                                           << QStringLiteral("p") << QStringLiteral("3,10") << true;
        // Never written by the program: the text after "</q>" must still come out.
        QTest::newRow("no open tag") << QStringLiteral("p|1,00</q>t") << QStringLiteral("t") << QStringLiteral("p")
                                     << QStringLiteral("1,00") << true;
        // A "<q>" found after the close tag is not an opening tag and remains in the text.
        QTest::newRow("open tag after close") << QStringLiteral("ab</q>t<q>") << QStringLiteral("t<q>")
                                              << QStringLiteral("ab") << QString() << false;
        QTest::newRow("open tag only") << QStringLiteral("<q>a|b") << QStringLiteral("<q>a|b") << QString()
                                       << QString() << false;
    }
    void splitsCell()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(QString, picture);
        QFETCH(QString, duration);
        QFETCH(bool, result);
        const FrameCell got = FrameCell::parse(cell);
        QCOMPARE(got.hasDuration, result);
        QCOMPARE(got.text, text);
        QCOMPARE(got.picture, picture);
        QCOMPARE(got.duration, duration);
    }

    void formatsAndSplitsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("duration");
        QTest::newRow("plain") << QStringLiteral("Иван входит.") << QStringLiteral("C:\\f\\images\\1.png")
                               << QStringLiteral("2,05");
        // The text contains a bar and both tags, yet parsing the formatted cell must still give it
        // back whole. This works because the block ends at the first "</q>", which format places
        // before the text.
        QTest::newRow("markup in text") << QStringLiteral("a|b</q><q>c") << QString() << QStringLiteral("0.00");
        // With all fields empty, format still writes "<q>|</q>", which parses back with
        // hasDuration true.
        QTest::newRow("all empty") << QString() << QString() << QString();
    }
    void formatsAndSplitsBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, picture);
        QFETCH(QString, duration);
        const QString cell = FrameCell::format(text, picture, duration);
        // format only concatenates the fields with the markers and does not escape anything.
        QCOMPARE(cell, QStringLiteral("<q>") + picture + QLatin1Char('|') + duration + QStringLiteral("</q>") + text);
        const FrameCell got = FrameCell::parse(cell);
        QVERIFY(got.hasDuration);
        QCOMPARE(got.text, text);
        QCOMPARE(got.picture, picture);
        QCOMPARE(got.duration, duration);
        // toString on the parsed cell must rebuild the exact string that format produced.
        QCOMPARE(got.toString(), cell);
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("baseName");
        QTest::newRow("windows") << QStringLiteral("C:\\film\\images\\2019-03-07-14-05-09-123.png")
                                 << QStringLiteral("2019-03-07-14-05-09-123.png")
                                 << QStringLiteral("2019-03-07-14-05-09-123");
        QTest::newRow("posix") << QStringLiteral("/home/a/film/images/x.bmp") << QStringLiteral("x.bmp")
                               << QStringLiteral("x");
        // Both "\" and "/" count as separators, even mixed in one path.
        QTest::newRow("mixed") << QStringLiteral("C:\\a.b/images\\y.png") << QStringLiteral("y.png")
                               << QStringLiteral("y");
        QTest::newRow("bare") << QStringLiteral("z.png") << QStringLiteral("z.png") << QStringLiteral("z");
        // The extension is cut only within the file name, so the dot in the folder "a.b" is not
        // taken as one.
        QTest::newRow("dotted folder, no extension") << QStringLiteral("C:\\a.b\\pic") << QStringLiteral("pic")
                                                     << QStringLiteral("pic");
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void pictureNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QFETCH(QString, baseName);
        QCOMPARE(ProjectLayout::pictureFileName(path), fileName);
        QCOMPARE(ProjectLayout::pictureBaseName(path), baseName);
    }
};

QTEST_GUILESS_MAIN(TestFrameCell)
#include "tst_framecell.moc"
