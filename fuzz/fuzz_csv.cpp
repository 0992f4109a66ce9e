// The CSV reader: any bytes are refused with a message naming the file, or
// read into a table whose rows all have the same length; the table written
// back with every field quoted reads again the same. Frame texts planned
// from it and applied, then exported, plan no further change.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "formats/CsvWriter.h"
#include "import/CsvFrameTexts.h"
#include "import/CsvTable.h"
#include "import/TextInput.h"
#include "model/SceneGrid.h"

#include <cstdint>

namespace {

QString quotedAgain(const CsvTable &table)
{
    QString text;
    for (const QStringList &row : table.rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += table.separator;
            QString field = row.at(i);
            field.replace(QLatin1String("\""), QLatin1String("\"\""));
            text += QLatin1Char('"') + field + QLatin1Char('"');
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("t.csv");
    CsvTable table;
    try {
        table = CsvTable::parse(TextInput::decode(input, name), name);
    } catch (const Failure &failure) {
        FUZZ_CHECK(failure.text().startsWith(name + QLatin1String(": ")), failure.text());
        return 0;
    }
    FUZZ_CHECK(table.rows.size() == table.rowLines.size(), fuzzBytes(input));
    for (const QStringList &row : table.rows)
        FUZZ_CHECK(row.size() == table.rows.front().size(), fuzzBytes(input));

    const QString again = quotedAgain(table);
    try {
        const CsvTable back = CsvTable::parse(again, name);
        FUZZ_CHECK(back.rows == table.rows, again);
    } catch (const Failure &failure) {
        fuzzFailed("a table written back reads again", failure.text() + QLatin1Char('\n') + again);
    }

    SceneGrid grid(3);
    CsvFrameTexts::Plan plan;
    try {
        plan = CsvFrameTexts::plan(table, grid, name);
    } catch (const Failure &failure) {
        FUZZ_CHECK(failure.text().startsWith(name + QLatin1String(": ")), failure.text());
        return 0;
    }
    CsvFrameTexts::apply(plan, grid);
    const QByteArray exported = sceneGridToCsv(grid);
    try {
        const CsvTable fromExport = CsvTable::parse(TextInput::decode(exported, name), name);
        const CsvFrameTexts::Plan second = CsvFrameTexts::plan(fromExport, grid, name);
        // Three frames whose texts are all column titles ("Текст", "Кадр 2"…)
        // read as a header row: that layout cannot tell them apart.
        FUZZ_CHECK(second.headerSkipped || second.changes.empty(), fuzzBytes(exported));
    } catch (const Failure &failure) {
        fuzzFailed("the export of an imported grid reads again", failure.text() + QLatin1Char('\n') + fuzzBytes(exported));
    }
    return 0;
}
