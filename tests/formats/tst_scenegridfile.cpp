/*
 * Checks that SceneGridFile turns a SceneGrid into an XmlConfig in a fixed element order and loads
 * such documents back into a grid, both in memory and through a file on disk. Loading goes through
 * XmlConfig::parse or XmlConfig::load and then SceneGridFile::load. When create is stored, that
 * load sets the target grid's rows and replaces its cells and position. The tests start from grids
 * of another size or with an old cell, so a skipped step shows. Refusing cases check that a thrown
 * Failure leaves rows, cells and the contentReset signal untouched. The last test compares the
 * scene reader's project-file flag with ProjectFile's.
 */
#include "formats/SceneFileReader.h"
#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "base/Failure.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestSceneGridFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entriesInFileOrder()
    {
        // Four rows of three columns; this setCell overload takes column, then row, then text.
        SceneGrid grid(4);
        grid.setCell(2, 0, QStringLiteral("top right"));
        grid.setCell(0, 1, QStringLiteral("second row"));
        // serialize gives UTF-8 bytes; decoding them lets the check search with QString pieces.
        const QString xml = QString::fromUtf8(SceneGridFile::toConfig(grid).serialize());

        // Each entry after the one before it, as the format lists them.
        const QStringList inOrder = {
            QStringLiteral("<grid version=\"3\">"),
            QStringLiteral("<saveoptions create=\"True\" position=\"True\" content=\"True\"/>"),
            QStringLiteral("<design columncount=\"3\" rowcount=\"4\" fixedcols=\"0\" fixedrows=\"0\" "
                           "defaultcolwidth=\"144\" isdefaultcolwidth=\"1\" defaultrowheight=\"%1\" "
                           "isdefaultrowheight=\"1\" color=\"clWindow\">").arg(grid.defaultRowHeight()),
            QStringLiteral("<goFixedVertLine value=\"True\"/>"),
            QStringLiteral("<goDrawFocusSelected value=\"False\"/>"),
            QStringLiteral("<goSmoothScroll value=\"True\"/>"),
            QStringLiteral("<goScrollToLastRow value=\"False\"/>"),
            QStringLiteral("<position topleftcol=\"0\" topleftrow=\"0\" col=\"0\" row=\"0\">"),
            QStringLiteral("<selection left=\"0\" top=\"0\" right=\"0\" bottom=\"0\"/>"),
            QStringLiteral("<cells cellcount=\"2\">"),
            // column by column: row 1 column 0 comes before row 0 column 2
            QStringLiteral("<cell1 column=\"0\" row=\"1\" text=\"second row\"/>"),
            QStringLiteral("<cell2 column=\"2\" row=\"0\" text=\"top right\"/>"),
        };
        // Each piece is searched from just after the previous match, so a piece written out of
        // order is not found; the failure message then prints the whole document.
        qsizetype at = 0;
        for (const QString &piece : inOrder) {
            const qsizetype found = xml.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + QLatin1String("\n") + xml));
            at = found + piece.size();
        }
        // Pins the total of value attributes in the file, including option elements not listed
        // above, so an added or dropped option is caught.
        QCOMPARE(xml.count(QLatin1String("value=")), 24);
    }

    void roundTripThroughDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frame-2019-03-07-14-05-09-07.rka"));
        // Six rows give 18 frames; frame 17 is the last, column 2 of row 5. Frame 0 holds markup,
        // backslashes, Cyrillic, an ampersand, quotes and a CRLF, and all must survive escaping.
        SceneGrid grid(6);
        grid.setCell(0, QStringLiteral("<q>C:\\f\\images\\a.png|2,05</q>Иван входит & \"кричит\"\r\n<стоп>"));
        grid.setCell(17, QStringLiteral("last"));
        GridPosition position;
        position.topLeftRow = 3;
        position.col = 2;
        position.row = 4;
        // The selection spans columns 1 to 2 and rows 3 to 4.
        position.selection = QRect(QPoint(1, 3), QPoint(2, 4));
        grid.setPosition(position);
        SceneGridFile::write(grid, path);
        const QByteArray first = XmlConfig::load(path).serialize();

        // Loading into a 3-row grid checks that the file's 6 rows are applied, not the target's
        // size.
        SceneGrid back(3);
        SceneGridFile::load(XmlConfig::load(path), back);
        QCOMPARE(back.cells(), grid.cells());
        QCOMPARE(back.position(), position);
        // Writing the loaded grid must reproduce the first file byte for byte, so nothing is lost
        // or reordered on load.
        SceneGridFile::write(back, path);
        QCOMPARE(XmlConfig::load(path).serialize(), first);
    }

    void emptyGridHasNoCellCount()
    {
        SceneGrid grid(7);
        const XmlConfig c = SceneGridFile::toConfig(grid);
        // With no cells the count attribute is left out entirely rather than written as 0.
        QVERIFY(!c.contains(u"grid/content/cells/cellcount"));
        SceneGrid back(3);
        back.setCell(0, QStringLiteral("old"));
        // Going through serialize and parse makes the reload see what a file on disk would hold.
        SceneGridFile::load(XmlConfig::parse(c.serialize()), back);
        QCOMPARE(back.rowCount(), 7);
        // The load must clear the old cell as well as set 7 rows.
        QVERIFY(back.isEmpty());
        const SceneFileReader::Scene scene = SceneFileReader::read(c);
        QCOMPARE(scene.rows, 7);
        QCOMPARE(scene.cells.size(), 0);
    }

    // Each row gives a whole document, the rows the grid must end with and its occupied frames.
    // The grid starts with 2 rows and "old" in frame 0, so "no create" keeps both and adds "new"
    // at 1 * 3 + 1 = 4. "huge count" puts cell7 at 2 * 3 + 2 = 8.
    void loadsPartialAndForeignFiles_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("cells"); // frame index:text
        // Without a create entry the grid keeps its 2 rows and old cells.
        QTest::newRow("no create") << QByteArray("<CONFIG><grid><saveoptions content='True'/><content><cells cellcount='1'>"
                                                 "<cell1 column='1' row='1' text='new'/></cells></content></grid></CONFIG>")
                                   << 2 << QStringList{QStringLiteral("0:old"), QStringLiteral("4:new")};
        // Cells outside the grid are skipped; where two entries name one cell the lower number wins.
        QTest::newRow("outside and twice") << QByteArray("<CONFIG><grid><saveoptions create='True' content='True'/>"
                                                         "<design rowcount='1'/><content><cells cellcount='3'>"
                                                         "<cell1 column='0' row='0' text='wins'/><cell2 column='0' row='0' text='loses'/>"
                                                         "<cell3 column='5' row='0' text='outside'/></cells></content></grid></CONFIG>")
                                           << 1 << QStringList{QStringLiteral("0:wins")};
        // A count of two billion visits only the entries present.
        QTest::newRow("huge count") << QByteArray("<CONFIG><grid><saveoptions create='True' content='True'/>"
                                                  "<design rowcount='3'/><content><cells cellcount='2000000000'>"
                                                  "<cell7 column='2' row='2' text='x'/></cells></content></grid></CONFIG>")
                                    << 3 << QStringList{QStringLiteral("8:x")};
        // Missing row count: the loader's default of 5.
        QTest::newRow("no row count") << QByteArray("<CONFIG><grid><saveoptions create='True'/></grid></CONFIG>") << 5 << QStringList{};
    }
    void loadsPartialAndForeignFiles()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, rows);
        QFETCH(QStringList, cells);
        SceneGrid grid(2);
        grid.setCell(0, QStringLiteral("old"));
        SceneGridFile::load(XmlConfig::parse(xml), grid);
        QCOMPARE(grid.rowCount(), rows);
        QStringList got;
        // Walks every frame through frameCount and cell(i) rather than cells(), so both accessors
        // are exercised.
        for (int i = 0; i < grid.frameCount(); ++i)
            if (!grid.cell(i).isEmpty())
                got << QString::number(i) + u':' + grid.cell(i);
        QCOMPARE(got, cells);
    }

    void hostileRowCountLeavesGridAlone()
    {
        SceneGrid grid(3);
        grid.setCell(4, QStringLiteral("keep"));
        // Counts contentReset emissions; zero proves listeners were told of no change either.
        QSignalSpy reset(&grid, &SceneGrid::contentReset);
        // 2000000000 rows is above the 200000 the reader accepts, so the load must throw before
        // the grid is touched.
        const QByteArray xml = "<CONFIG><grid><saveoptions create='True'/><design rowcount='2000000000'/></grid></CONFIG>";
        QVERIFY_THROWS_EXCEPTION(Failure, SceneGridFile::load(XmlConfig::parse(xml), grid));
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.cell(4), QStringLiteral("keep"));
        QCOMPARE(reset.count(), 0);
    }

    // The script and the time count skip a project file named as a scene.
    void tellsProjectFilesApart()
    {
        // A tree/options element whose type is episodes is what marks this document as a project
        // file.
        const XmlConfig project = XmlConfig::parse("<CONFIG><tree><options type='episodes'/></tree></CONFIG>");
        QVERIFY(ProjectFile::isProjectFile(project));
        // The scene reader must flag it just as ProjectFile does, and a written scene, even of an
        // empty grid, must not be flagged by either.
        QVERIFY(SceneFileReader::read(project).projectFile);
        QVERIFY(!ProjectFile::isProjectFile(SceneGridFile::toConfig(SceneGrid())));
        QVERIFY(!SceneFileReader::read(SceneGridFile::toConfig(SceneGrid())).projectFile);
    }
};

QTEST_GUILESS_MAIN(TestSceneGridFile)
#include "tst_scenegridfile.moc"
