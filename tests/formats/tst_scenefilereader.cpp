// Every reader of a scene file — the grid loader and the direct reader behind
// the time count, the script, the exports and the inspector — must see the
// same rows and cells and refuse the same files.
#include "base/Failure.h"
#include "formats/SceneFileReader.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "model/SceneGrid.h"

#include <QtTest>

namespace {

// Wraps the given saveoptions attributes, design attributes and cells markup in the CONFIG/grid
// layout both readers take; an empty design leaves the design element with no rowcount, which the
// row-count cases use for "missing".
QByteArray sceneXml(const QByteArray &saveOptions, const QByteArray &design, const QByteArray &cells)
{
    return "<CONFIG><grid><saveoptions " + saveOptions + "/><design " + design + "/><content>" + cells
           + "</content></grid></CONFIG>";
}

// "index:text" for each non-empty frame.
QStringList placed(const QVector<QString> &frames)
{
    QStringList out;
    // The vector position is the frame index: with the three columns these scenes have, column c
    // of row r is frame r * 3 + c. Only occupied frames are listed, so a grid's trailing empty
    // frames never affect a comparison.
    for (int i = 0; i < frames.size(); ++i)
        if (!frames[i].isEmpty())
            out << QString::number(i) + u':' + frames[i];
    return out;
}

} // namespace

class TestSceneFileReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the saveoptions and design attributes and the row count both readers must
    // report, or -1 when both must refuse. The accepted bound lies between 200000, read in
    // placedCellsSkipEmptyRows, and 200001, refused here.
    void oneRuleForTheRowCount_data()
    {
        QTest::addColumn<QByteArray>("saveOptions");
        QTest::addColumn<QByteArray>("design");
        QTest::addColumn<int>("rows"); // -1: refused
        QTest::newRow("stored") << QByteArray("create='True' content='True'") << QByteArray("rowcount='4'") << 4;
        QTest::newRow("blanks around") << QByteArray("create='True' content='True'") << QByteArray("rowcount=' 4 '") << 4;
        // Zero rows is accepted; the cell at row 3 then lies outside the grid, so both frame lists
        // come out empty and still match.
        QTest::newRow("zero") << QByteArray("create='True' content='True'") << QByteArray("rowcount='0'") << 0;
        // With no rowcount but create stored, both readers fall back to 5 rows, so the one cell at
        // column 2, row 3 lands on frame 3 * 3 + 2 = 11.
        QTest::newRow("missing, layout stored") << QByteArray("create='True' content='True'") << QByteArray() << 5;
        QTest::newRow("not a number") << QByteArray("create='True' content='True'") << QByteArray("rowcount='vier'") << -1;
        QTest::newRow("fraction") << QByteArray("create='True' content='True'") << QByteArray("rowcount='4.5'") << -1;
        QTest::newRow("negative") << QByteArray("create='True' content='True'") << QByteArray("rowcount='-1'") << -1;
        QTest::newRow("huge") << QByteArray("create='True' content='True'") << QByteArray("rowcount='200001'") << -1;
        QTest::newRow("past int") << QByteArray("create='True' content='True'") << QByteArray("rowcount='99999999999'") << -1;
        // Without create the stored size is not applied, yet a rowcount that is not a number is
        // still refused rather than ignored.
        QTest::newRow("bad, layout not stored") << QByteArray("content='True'") << QByteArray("rowcount='x'") << -1;
    }
    void oneRuleForTheRowCount()
    {
        QFETCH(QByteArray, saveOptions);
        QFETCH(QByteArray, design);
        QFETCH(int, rows);
        const XmlConfig config = XmlConfig::parse(
            sceneXml(saveOptions, design, "<cells cellcount='1'><cell1 column='2' row='3' text='last'/></cells>"));
        // The grid starts with 2 rows and an old cell in frame 0, so a refusal that had already
        // changed it would show.
        SceneGrid grid(2);
        grid.setCell(0, QStringLiteral("old"));
        if (rows < 0) {
            // Both entry points are called separately, since either one could throw while the
            // other accepts.
            QVERIFY_THROWS_EXCEPTION(Failure, SceneFileReader::read(config));
            QVERIFY_THROWS_EXCEPTION(Failure, SceneGridFile::load(config, grid));
            QCOMPARE(grid.rowCount(), 2); // a refused file leaves the grid alone
            QCOMPARE(grid.cell(0), QStringLiteral("old"));
            return;
        }
        const SceneFileReader::Scene scene = SceneFileReader::read(config);
        SceneGridFile::load(config, grid);
        QCOMPARE(scene.rows, rows);
        QCOMPARE(grid.rowCount(), rows);
        // Beyond the count, both readers must place the single cell alike, or drop it alike when
        // it falls outside the rows.
        QCOMPARE(placed(scene.frames()), placed(grid.cells()));
    }

    // Each row gives the cells markup, the frames both readers must keep and the start of each
    // expected problem text, in order; each problem names the entry by its number.
    void malformedCellsAreDroppedAndReported_data()
    {
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("problemsMention"); // one text per expected problem
        // A cell whose place cannot be read would land on frame 1 and hide it.
        QTest::newRow("column not a number")
            << QByteArray("<cells cellcount='2'><cell1 column='x' row='0' text='bad'/>"
                          "<cell2 column='0' row='0' text='real'/></cells>")
            << QStringList{QStringLiteral("0:real")} << QStringList{QStringLiteral("ячейка 1")};
        QTest::newRow("row missing")
            << QByteArray("<cells cellcount='2'><cell1 column='0' text='bad'/>"
                          "<cell2 column='0' row='0' text='real'/></cells>")
            << QStringList{QStringLiteral("0:real")} << QStringList{QStringLiteral("ячейка 1")};
        QTest::newRow("row past int")
            << QByteArray("<cells cellcount='1'><cell1 column='0' row='4294967296' text='bad'/></cells>")
            << QStringList{} << QStringList{QStringLiteral("ячейка 1")};
        // Column 3 is past the three columns and row 2 past the two stored rows, so both entries
        // are dropped and each gets its own problem.
        QTest::newRow("outside the grid")
            << QByteArray("<cells cellcount='2'><cell1 column='3' row='0' text='right'/>"
                          "<cell2 column='0' row='2' text='below'/></cells>")
            << QStringList{} << QStringList{QStringLiteral("ячейка 1"), QStringLiteral("ячейка 2")};
        // cell2 stands first in the file, but cell1 has the lower number and keeps frame 1 * 3 + 1
        // = 4; only the losing entry is reported.
        QTest::newRow("one place twice")
            << QByteArray("<cells cellcount='2'><cell2 column='1' row='1' text='loses'/>"
                          "<cell1 column='1' row='1' text='wins'/></cells>")
            << QStringList{QStringLiteral("4:wins")} << QStringList{QStringLiteral("ячейка 2")};
    }
    void malformedCellsAreDroppedAndReported()
    {
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, problemsMention);
        const XmlConfig config = XmlConfig::parse(sceneXml("create='True' content='True'", "rowcount='2'", cells));
        const SceneFileReader::Scene scene = SceneFileReader::read(config);
        SceneGrid grid;
        const QStringList loadProblems = SceneGridFile::load(config, grid);
        QCOMPARE(placed(scene.frames()), frames);
        QCOMPARE(placed(grid.cells()), frames);
        // The loader returns its problems; they must equal the reader's, text for text and in the
        // same order.
        QCOMPARE(scene.problems, loadProblems);
        QCOMPARE(scene.problems.size(), problemsMention.size());
        for (int i = 0; i < problemsMention.size(); ++i)
            QVERIFY2(scene.problems[i].startsWith(problemsMention[i]), qPrintable(scene.problems[i]));
    }

    // Only an element named "cell" and its number as the program writes it,
    // within the stored count and the first of its name, is an entry; its
    // column and row are whole numbers however they are written.
    void whichElementsAreEntries_data()
    {
        QTest::addColumn<QByteArray>("cells");
        QTest::addColumn<QStringList>("frames");
        // With a count of 3 only cell3 qualifies. Every other element names column 0, row 0, so an
        // empty frame 0 proves none was read; cell3 goes to 1 * 3 + 2 = 5.
        QTest::newRow("names")
            << QByteArray("<cells cellcount='3'><cell01 column='0' row='0' text='lead zero'/>"
                          "<cell0 column='0' row='0' text='zero'/><cell-1 column='0' row='0' text='sign'/>"
                          "<cell4 column='0' row='0' text='past the count'/><cellx column='0' row='0' text='x'/>"
                          "<cell column='0' row='0' text='bare'/><Cell1 column='0' row='0' text='case'/>"
                          "<cell99999999999 column='0' row='0' text='huge'/>"
                          "<cell3 column='2' row='1' text='three'/></cells>")
            << QStringList{QStringLiteral("5:three")};
        // The second cell1 would land on frame 1; only the first element of the name is used.
        QTest::newRow("first of a name")
            << QByteArray("<cells cellcount='2'><cell1 column='0' row='0' text='first'/>"
                          "<cell1 column='1' row='0' text='second'/></cells>")
            << QStringList{QStringLiteral("0:first")};
        // Frames: ' 1 ' with row '0' gives 1, '+2' with '00' gives 2, the reference '&#48;' with
        // row 1 gives 3, and 1 with '0001' gives 1 * 3 + 1 = 4.
        QTest::newRow("numbers written otherwise")
            << QByteArray("<cells cellcount='4'><cell1 column=' 1 ' row='0' text='blanks'/>"
                          "<cell2 column='+2' row='00' text='sign'/><cell3 column='&#48;' row='1' text='reference'/>"
                          "<cell4 column='1' row='0001' text='zeros'/></cells>")
            << QStringList{QStringLiteral("1:blanks"), QStringLiteral("2:sign"), QStringLiteral("3:reference"),
                           QStringLiteral("4:zeros")};
        // Entity and character references in the text are resolved, while the resulting markup
        // characters and the comma number stay plain text.
        QTest::newRow("text with references")
            << QByteArray("<cells cellcount='1'><cell1 column='0' row='0' text='&lt;q&gt;|1,00&lt;/q&gt;a&amp;b&#x41;'/>"
                          "</cells>")
            << QStringList{QStringLiteral("0:<q>|1,00</q>a&bA")};
    }
    void whichElementsAreEntries()
    {
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, frames);
        const XmlConfig config = XmlConfig::parse(sceneXml("create='True' content='True'", "rowcount='2'", cells));
        SceneGrid grid;
        SceneGridFile::load(config, grid);
        QCOMPARE(placed(SceneFileReader::read(config).frames()), frames);
        QCOMPARE(placed(grid.cells()), frames);
    }

    // All 1000 entries have an unreadable row, so none is placed. The list stops at 20 problems
    // plus one last line, and 980 in that line matches the 1000 - 20 entries not listed.
    void aLongListOfProblemsIsCut()
    {
        QByteArray cells = "<cells cellcount='1000'>";
        for (int k = 1; k <= 1000; ++k)
            cells += "<cell" + QByteArray::number(k) + " column='0' row='x' text='t'/>";
        cells += "</cells>";
        const SceneFileReader::Scene scene =
            SceneFileReader::read(XmlConfig::parse(sceneXml("create='True' content='True'", "rowcount='2'", cells)));
        QVERIFY(scene.cells.isEmpty());
        QCOMPARE(scene.problems.size(), 21);
        QVERIFY2(scene.problems.last().contains(QLatin1String("980")), qPrintable(scene.problems.last()));
    }

    void placedCellsSkipEmptyRows()
    {
        // 200000 rows stored and one cell: the sparse list has one entry.
        const XmlConfig config = XmlConfig::parse(sceneXml(
            "create='True' content='True'", "rowcount='200000'",
            "<cells cellcount='1'><cell1 column='1' row='199999' text='far'/></cells>"));
        const QVector<SceneFileReader::Placed> cells = SceneFileReader::read(config).placedCells();
        QCOMPARE(cells.size(), 1);
        // The index is the frame index row * 3 + column, here 599998, and text comes with it.
        QCOMPARE(cells[0].index, 199999 * 3 + 1);
        QCOMPARE(cells[0].text, QStringLiteral("far"));
    }
};

QTEST_GUILESS_MAIN(TestSceneFileReader)
#include "tst_scenefilereader.moc"
