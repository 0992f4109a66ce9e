/*
 * Tests importing frame texts from CSV back into a scene grid, and the headless import that writes
 * a scene file of a saved project. Each grid case goes through planFor, which decodes the bytes,
 * parses a CsvTable and asks CsvFrameTexts for a Plan. CsvFrameTexts::apply then writes that plan
 * into the grid; in every test the plan is applied to the grid it was made from. A refused input
 * is expected as a thrown Failure whose text begins with the file name and the line number. The
 * last test builds a small project on disk and checks the backup and working-copy rules of
 * CsvSceneImport::run.
 */
#include "import/CsvFrameTexts.h"
#include "import/CsvSceneImport.h"
#include "import/CsvTable.h"
#include "import/TextInput.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "formats/CsvWriter.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "base/Failure.h"

#include "SmallProject.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Serves as the picture part of framed cells and must come back unchanged after every round trip.
const QString Picture = QStringLiteral("C:\\film\\images\\2019-03-07-14-05-09-123.png");

// Every kind of cell the export meets: framed with picture and duration,
// plain, with quotes, separators, line breaks of both kinds, empty.
QVector<QString> exportedCells()
{
    // Nine cells fill a grid of three rows of three frames. The writer must escape these quotes,
    // separators and line ends of both kinds, and the reader must restore them.
    return {
        FrameCell::format(QStringLiteral("Иван входит."), Picture, QStringLiteral("2,05")),
        QStringLiteral("say \"hi\", then; go"),
        QString(),
        QStringLiteral("line one\r\nline two\nthree"),
        FrameCell::format(QStringLiteral("tab\there | bar"), QString(), QStringLiteral("0,12")),
        QStringLiteral("plain"),
        FrameCell::format(QString(), Picture, QString()),
        QStringLiteral("\"\""),
        FrameCell::format(QStringLiteral("last"), QString(), QString()),
    };
}

// The same grid as a spreadsheet saves it again: every field quoted, its
// own separator and line end.
QByteArray resaved(const QVector<QString> &cells, QChar separator, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (int i = 0; i < cells.size(); ++i) {
        QString field = cells.at(i);
        // Doubling inner quotes is the CSV escape: the cell made of two quotes becomes four
        // quotes, and six with the outer pair.
        field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        bytes += '"' + field.toUtf8() + '"';
        // Fields 2, 5 and 8 (i % 3 == 2) close a row, so nine cells give three rows of three and
        // the bytes end with a line end.
        bytes += (i % 3 == 2) ? lineEnd : QString(separator).toUtf8();
    }
    return bytes;
}

// The grid with texts and durations gone and pictures kept: what an import
// must fill back.
QVector<QString> picturesOnly(QVector<QString> cells)
{
    // Framed cells lose their text and duration but keep the picture. Cells without a picture,
    // plain ones included, become empty, so only the CSV can fill them back.
    for (QString &text : cells) {
        const FrameCell cell = FrameCell::parse(text);
        text = cell.picture.isEmpty() ? QString() : FrameCell::format(QString(), cell.picture, QString());
    }
    return cells;
}

// Gives an empty array when the file cannot be opened, and the tests read that like a missing
// file.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CsvFrameTexts::Plan planFor(const QByteArray &bytes, const SceneGrid &grid)
{
    // The same name, t.csv, reaches decoding, parsing and planning, which is why every refusal
    // message below starts with "t.csv:".
    const CsvTable table = CsvTable::parse(TextInput::decode(bytes, QStringLiteral("t.csv")), QStringLiteral("t.csv"));
    return CsvFrameTexts::plan(table, grid, QStringLiteral("t.csv"));
}

} // namespace

class TestCsvImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Five spellings of one grid: the writer's own output, three resaved variants that differ in
    // separator, line end and a leading mark, and the export with a header row in front. Each must
    // import to the same cells.
    void exportThenImportGivesTheFramesBack_data()
    {
        QTest::addColumn<QByteArray>("csv");
        SceneGrid original(3);
        original.setCells(exportedCells());
        const QVector<QString> cells = exportedCells();
        QTest::newRow("as exported") << sceneGridToCsv(original);
        QTest::newRow("semicolons, CRLF") << resaved(cells, u';', "\r\n");
        // The leading bytes are the UTF-8 byte order mark, which the decoder must drop rather than
        // read into the first field.
        QTest::newRow("commas, LF, mark") << QByteArray("\xEF\xBB\xBF") + resaved(cells, u',', "\n");
        QTest::newRow("tabs, LF") << resaved(cells, u'\t', "\n");
        // The header line must be recognised and skipped, leaving the frame rows below it intact.
        QTest::newRow("with a header row")
            << QByteArray("Кадр 1|Кадр 2|Кадр 3\r\n") + sceneGridToCsv(original);
    }

    void exportThenImportGivesTheFramesBack()
    {
        QFETCH(QByteArray, csv);
        const QVector<QString> cells = exportedCells();
        SceneGrid grid(3);
        // The grid starts with pictures only, so the plan has to fill back every text and duration
        // while the pictures already in the cells survive the apply.
        grid.setCells(picturesOnly(cells));
        const CsvFrameTexts::Plan plan = planFor(csv, grid);
        CsvFrameTexts::apply(plan, grid);
        QCOMPARE(grid.cells(), cells);

        // Into the grid it came from, it changes nothing.
        QVERIFY(planFor(csv, grid).isEmpty());
    }

    void textAndDurationColumns()
    {
        // SceneGrid(n) holds n rows of three frames, as the indices here show: one row covers
        // cells 0 to 2, and four CSV frames need a second row.
        SceneGrid grid(1);
        grid.setCell(0, FrameCell::format(QStringLiteral("old"), Picture, QStringLiteral("1,00")));
        grid.setCell(1, QStringLiteral("same"));
        // A header names a numbering column, a text column and a duration column. Row 3 holds a
        // quoted line break inside its text field.
        const QByteArray csv = "№;Текст;Длительность\n"
                               "1;new;2.05\n"
                               "2;same;\n"
                               "3;\"two\nlines\";0,10\n"
                               "4;added;\n";
        const CsvFrameTexts::Plan plan = planFor(csv, grid);
        // Four data rows after the skipped header give four frames. At three per row that needs 2
        // rows, against 1 before.
        QVERIFY(plan.headerSkipped);
        QCOMPARE(plan.framesRead, 4);
        QCOMPARE(plan.rowsBefore, 1);
        QCOMPARE(plan.rowsAfter, 2);
        QCOMPARE(int(plan.changes.size()), 3); // frame 1 keeps its string
        CsvFrameTexts::apply(plan, grid);
        QCOMPARE(grid.rowCount(), 2);
        // The duration is kept as written, with a dot, and the picture already in the cell stays.
        QCOMPARE(grid.cell(0), FrameCell::format(QStringLiteral("new"), Picture, QStringLiteral("2.05")));
        QCOMPARE(grid.cell(1), QStringLiteral("same"));
        // Frame 2 was empty, so it gets a text and a duration but no picture.
        QCOMPARE(grid.cell(2), FrameCell::format(QStringLiteral("two\nlines"), QString(), QStringLiteral("0,10")));
        QCOMPARE(grid.cell(3), QStringLiteral("added"));
        // Cell 4 lies in the added row, but the CSV has no fifth frame, so it stays empty.
        QVERIFY(grid.cell(4).isEmpty());
    }

    void extraRowsAddFramesShortTablesLeaveTheRest()
    {
        SceneGrid grid(3);
        grid.setCell(8, QStringLiteral("kept"));
        // Four rows of three fields give twelve fields, yet the test expects framesRead 10: the
        // two empty fields that end the last row are not counted. Ten frames at three per row need
        // 4 rows.
        const CsvFrameTexts::Plan plan = planFor("a|b|c\r\nd|e|f\r\ng|h|i\r\nj||\r\n", grid);
        QCOMPARE(plan.framesRead, 10);
        QCOMPARE(plan.rowsAfter, 4);
        CsvFrameTexts::apply(plan, grid);
        // Cells the table covers are overwritten, including cell 8, which was set before.
        QCOMPARE(grid.cell(8), QStringLiteral("i"));
        QCOMPARE(grid.cell(9), QStringLiteral("j"));

        SceneGrid longer(3);
        longer.setCell(8, QStringLiteral("kept"));
        // A one-row table leaves the later rows untouched and does not shrink the grid.
        CsvFrameTexts::apply(planFor("a|b|c\r\n", longer), longer);
        QCOMPARE(longer.rowCount(), 3);
        QCOMPARE(longer.cell(8), QStringLiteral("kept"));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        // Each message starts with the file name and the line of the problem. Because refusals
        // checks with startsWith, the message may go on after this prefix.
        QTest::newRow("ragged rows") << QByteArray("a|b|c\nd|e\n") << "t.csv: строка 2: полей 2, а в первой строке 3";
        QTest::newRow("stray quote") << QByteArray("a|b|c\nd|e\"x|f\n") << "t.csv: строка 2: кавычка внутри поля";
        QTest::newRow("text after closing quote") << QByteArray("a|\"b\"x|c\n") << "t.csv: строка 1: после закрывающей";
        QTest::newRow("unclosed quote names where it opened")
            << QByteArray("a|b|c\n\"d\n\ne|f\n") << "t.csv: строка 2: кавычка не закрыта";
        QTest::newRow("line counted inside quotes")
            << QByteArray("\"a\nb\"|b|c\nd|e|f|g\n") << "t.csv: строка 3: полей 4";
        // The explicit length 12 keeps the zero byte, where the literal would otherwise end.
        QTest::newRow("zero byte") << QByteArray("a|b|c\nd|\0|f\n", 12) << "t.csv: строка 2: нулевой байт";
        QTest::newRow("not UTF-8") << QByteArray("a|b|c\n\xe0\xe1|x|y\n") << "t.csv: строка 2: текст не в кодировке UTF-8";
        // With no header, a row of four fields is refused; the test grid has three frames a row.
        QTest::newRow("four frames a row, no header") << QByteArray("a;b;c;d\n") << "t.csv: строка 1: полей 4";
        // When a header names a duration column, a duration that is not a number is refused, and
        // the message quotes it.
        QTest::newRow("duration that is no number")
            << QByteArray("Текст,Длительность\nx,1\ny,два\n") << "t.csv: строка 3: длительность «два»";
    }

    void refusals()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        SceneGrid grid(3);
        try {
            // The plan is made against an empty three-row grid. Only the throw matters, so the
            // plan itself is dropped.
            planFor(csv, grid);
            QFAIL("refused table was read");
        } catch (const Failure &failure) {
            QVERIFY2(failure.text().startsWith(message), qPrintable(failure.text()));
        }
    }

    void headlessImportSavesAsASaveDoes()
    {
        QTemporaryDir dir;
        // The project gets one part, one episode and two scenes. Scene 2 holds one frame that has
        // a duration and a text.
        SmallProject project(dir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        project.scene(episode, QStringLiteral("S1"), QStringLiteral("frame-1.rka"), {QStringLiteral("one")});
        project.scene(episode, QStringLiteral("S2"), QStringLiteral("frame-2.rka"),
                      {SmallProject::frame(QStringLiteral("1,00"), QStringLiteral("old"))});
        const QString projectFile = project.save();
        // The file name is appended directly, so project.frames ends with a separator.
        const QString sceneFile = project.frames + QStringLiteral("frame-2.rka");
        const QByteArray before = contentOf(sceneFile);
        QVERIFY(!before.isEmpty());

        const QString csv = dir.filePath(QStringLiteral("texts.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Text;Duration\nnew;2,00\nsecond;\n");
        file.close();

        // Scenes are numbered from 1, so 2 names S2. The CSV header uses the English column names
        // Text and Duration.
        const CsvSceneImport::Result result = CsvSceneImport::run(projectFile, 2, csv);
        QVERIFY(result.written);
        QCOMPARE(result.sceneName, QStringLiteral("S2"));
        SceneGrid grid;
        SceneGridFile::load(XmlConfig::load(sceneFile), grid);
        // The header row is skipped, and the two data rows fill frames 0 and 1. The first frame
        // keeps the form SmallProject::frame gives, now with the new duration.
        QCOMPARE(grid.cell(0), SmallProject::frame(QStringLiteral("2,00"), QStringLiteral("new")));
        QCOMPARE(grid.cell(1), QStringLiteral("second"));
        // Before the scene file is written, its previous bytes are kept beside it under the .old
        // suffix.
        QCOMPARE(contentOf(sceneFile + QStringLiteral(".old")), before);
        const QByteArray after = contentOf(sceneFile);

        // Unsaved edits of the scene in a working copy are not overwritten.
        QFile workingCopy(project.frames + QStringLiteral("~frame-2.rka"));
        // An empty file whose name starts with a tilde is enough to make run throw, and neither
        // the scene file nor the .old backup changes.
        QVERIFY(workingCopy.open(QIODevice::WriteOnly));
        workingCopy.close();
        QVERIFY_THROWS_EXCEPTION(Failure, CsvSceneImport::run(projectFile, 2, csv));
        QCOMPARE(contentOf(sceneFile), after);
        QCOMPARE(contentOf(sceneFile + QStringLiteral(".old")), before);

        try {
            // Only two scenes exist, so 3 is out of range. The message names both the number asked
            // for and the count.
            CsvSceneImport::run(projectFile, 3, csv);
            QFAIL("a scene that is not there was written");
        } catch (const Failure &failure) {
            QVERIFY2(failure.text().contains(QStringLiteral("нет сцены 3, в проекте сцен: 2")), qPrintable(failure.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
