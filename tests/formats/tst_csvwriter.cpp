/*
 * Checks the scene grid CSV writer in four ways. csvField's quoting is tested one cell per row.
 * sceneGridToCsv is checked for its exact bytes on a small grid and on an empty one. A round trip
 * goes through Python's csv module with '|' as the delimiter. A path that cannot be written must
 * throw Failure. The grid tests build a SceneGrid with a row count, fill it with setCell or
 * setCells, then hand it to the writer.
 */
#include "formats/CsvWriter.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "base/Failure.h"

#include <QtTest>

namespace {
// Cells that exercise every quoting reason, plus text that must pass as is.
QVector<QString> trickyCells()
{
    // Nine cells, exactly filling the three columns of the three-row grid in
    // conformingReaderGetsCellsBack.
    return {
        FrameCell::format(QStringLiteral("Иван входит."), QStringLiteral("C:\\f\\images\\1.png"), QStringLiteral("2,05")),
        QStringLiteral("say \"hi\""),
        QString(),
        QStringLiteral("line one\r\nline two"),
        QStringLiteral("tab\there"),
        QStringLiteral("plain"),
        QStringLiteral("\"\""),
        QStringLiteral(" leading blank"),
        QStringLiteral("emoji 🎬, Ёж"),
    };
}
} // namespace

class TestCsvWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quotesField_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("field");
        QTest::newRow("empty") << QString() << QString();
        // Comma and semicolon are ordinary text here, since the delimiter is '|'.
        QTest::newRow("plain") << QStringLiteral("Ёж,;") << QStringLiteral("Ёж,;");
        QTest::newRow("bar") << QStringLiteral("a|b") << QStringLiteral("\"a|b\"");
        QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("\"a\"\"b\"");
        QTest::newRow("blank") << QStringLiteral("a b") << QStringLiteral("\"a b\"");
        QTest::newRow("control") << QStringLiteral("a\x01") << QStringLiteral("\"a\x01\"");
        QTest::newRow("line break") << QStringLiteral("a\rb") << QStringLiteral("\"a\rb\"");
        // '!' is the code just above the blank, so it passes unquoted while the blank and control
        // rows are quoted.
        QTest::newRow("above blank") << QStringLiteral("a!b") << QStringLiteral("a!b");
        // Unquoted at the file's start it would read back as a byte order mark.
        QTest::newRow("byte order mark first") << QStringLiteral("\uFEFFa") << QStringLiteral("\"\uFEFFa\"");
        // Only a leading byte order mark needs quoting; one after the first character is written
        // as is.
        QTest::newRow("byte order mark inside") << QStringLiteral("a\uFEFF") << QStringLiteral("a\uFEFF");
    }
    void quotesField()
    {
        QFETCH(QString, cell);
        QFETCH(QString, field);
        QCOMPARE(csvField(cell), field);
    }

    void oneFramedCellInThreeRows()
    {
        SceneGrid grid(3);
        grid.setCell(0, FrameCell::format(QStringLiteral("x"), QString(), QStringLiteral("1,00")));
        // The framed cell holds the '|' delimiter, so it is quoted. The eight empty cells stay
        // bare, and each of the three rows, the last included, ends with CRLF.
        QCOMPARE(sceneGridToCsv(grid), QByteArray("\"<q>|1,00</q>x\"||\r\n||\r\n||\r\n"));
    }

    void emptyGridWritesNothing()
    {
        SceneGrid grid(0);
        // A grid with no rows yields no bytes at all, not even a line break.
        QCOMPARE(sceneGridToCsv(grid), QByteArray());
    }

    void conformingReaderGetsCellsBack()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // Skipped rather than failed on machines without python3.
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SceneGrid grid(3);
        grid.setCells(trickyCells());
        const QString path = dir.filePath(QStringLiteral("scene.csv"));
        writeSceneGridCsv(grid, path);

        // Prints each cell as JSON so no byte is lost on the way back.
        const QString script = QStringLiteral(
            "import csv, json, sys\n"
            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
            "    rows = list(csv.reader(f, delimiter='|'))\n"
            "sys.stdout.write(json.dumps(rows))\n");
        QProcess reader;
        reader.start(python, {QStringLiteral("-c"), script, path});
        // Waits without a time limit for the script to finish.
        QVERIFY(reader.waitForFinished(-1));
        QCOMPARE(reader.exitCode(), 0);
        const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
        // Every row must come back with the full column count and each field equal to the cell
        // written, so a lost quote or a split line break fails here.
        QCOMPARE(rows.size(), grid.rowCount());
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QJsonArray cells = rows.at(row).toArray();
            QCOMPARE(cells.size(), SceneGrid::Columns);
            for (int col = 0; col < SceneGrid::Columns; ++col)
                QCOMPARE(cells.at(col).toString(), grid.cell(col, row));
        }
    }

    void unwritablePathFails()
    {
        QTemporaryDir dir;
        SceneGrid grid(1);
        // The folder "absent" does not exist inside the temporary directory, so the file cannot be
        // created and the writer must throw Failure.
        QVERIFY_THROWS_EXCEPTION(Failure, writeSceneGridCsv(grid, dir.filePath(QStringLiteral("absent/x.csv"))));
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"
