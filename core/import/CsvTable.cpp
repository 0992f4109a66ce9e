/*
 * Reads CSV text into rows of fields. parse() first picks a separator from the first record, then
 * walks the text once, building fields and rows. endRecord closes each record, checks its length
 * against the first row and records the line it began on. Quoted fields are read in an inner loop
 * that also counts the line breaks inside them, so rowLines and error lines match the file.
 */
#include "import/CsvTable.h"

#include "import/TextInput.h"
#include "base/Failure.h"

#include <QCoreApplication>

namespace {

const QChar Quote = QLatin1Char('"');

// CR or LF alone; callers treat a CRLF pair as one break.
bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// The separator of the first record. The export's "|" wins wherever it
// occurs (its texts are full of commas); otherwise the most frequent of
// ";", tab and ",".
QChar detectSeparator(const QString &text)
{
    int bars = 0, semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // Separators inside quotes do not count. A doubled quote toggles the state twice and
        // leaves it unchanged.
        if (c == Quote)
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (isLineEnd(c))
            break;
        else if (c == u'|')
            ++bars;
        else if (c == u';')
            ++semicolons;
        else if (c == u'\t')
            ++tabs;
        else if (c == u',')
            ++commas;
    }
    if (bars > 0)
        return QLatin1Char('|');
    // Ties favour ";" over tab and ",", and tab over ",", so "a;b,c" gives ";".
    if (semicolons >= tabs && semicolons >= commas && semicolons > 0)
        return QLatin1Char(';');
    if (tabs >= commas && tabs > 0)
        return QLatin1Char('\t');
    if (commas > 0)
        return QLatin1Char(',');
    // A first line with none of these characters is a single column, read with "|".
    return QLatin1Char('|');
}

} // namespace

CsvTable CsvTable::parse(const QString &text, const QString &fileName)
{
    CsvTable table;
    table.separator = detectSeparator(text);
    const QChar sep = table.separator;
    // fail only builds the Failure; each caller throws it.
    const auto fail = [&](qint64 line, const QString &what) {
        return Failure(TextInput::lineMessage(fileName, line, what));
    };

    QStringList row;
    QString field;
    qint64 line = 1;
    qint64 rowLine = 1;
    bool fieldQuoted = false;
    const auto endRecord = [&] {
        // A blank line is no record.
        if (!(row.isEmpty() && field.isEmpty() && !fieldQuoted)) {
            row << field;
            // The first row sets the field count that every later row must match.
            if (!table.rows.empty() && row.size() != table.rows.front().size())
                throw fail(rowLine, QCoreApplication::translate("CsvTable", "полей %1, а в первой строке %2")
                                        .arg(row.size())
                                        .arg(table.rows.front().size()));
            table.rows.push_back(row);
            table.rowLines.push_back(rowLine);
        }
        row.clear();
        field.clear();
        fieldQuoted = false;
    };

    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        // A quote opens a quoted field only at the very start of a field.
        if (c == Quote && field.isEmpty() && !fieldQuoted) {
            const qint64 opened = line;
            fieldQuoted = true;
            ++i;
            for (;;) {
                if (i >= n)
                    throw fail(opened, QCoreApplication::translate("CsvTable", "кавычка не закрыта"));
                const QChar q = text.at(i);
                if (q == Quote) {
                    // A doubled quote inside is one literal quote: "a""b" reads as a"b.
                    if (i + 1 < n && text.at(i + 1) == Quote) {
                        field += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // A CRLF is counted once, at its LF, and a lone CR counts as a line break too.
                if (q == u'\n' || (q == u'\r' && !(i + 1 < n && text.at(i + 1) == u'\n')))
                    ++line;
                field += q;
                ++i;
            }
            // After the closing quote only a separator, a line break or the end of the text may
            // follow.
            if (i < n && text.at(i) != sep && !isLineEnd(text.at(i)))
                throw fail(line, QCoreApplication::translate("CsvTable", "после закрывающей кавычки идёт текст"));
            continue;
        }
        if (c == sep) {
            row << field;
            field.clear();
            fieldQuoted = false;
            ++i;
            continue;
        }
        if (isLineEnd(c)) {
            endRecord();
            // A CRLF is consumed as one break, so the line count rises by one.
            i += (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
            ++line;
            // The next record starts on the new line. A quoted field spanning lines leaves rowLine
            // at the record's first line.
            rowLine = line;
            continue;
        }
        if (c == Quote)
            throw fail(line, QCoreApplication::translate("CsvTable", "кавычка внутри поля без кавычек"));
        field += c;
        ++i;
    }
    // Closes a last record without a final line break; after a trailing break it sees an empty row
    // and adds nothing.
    endRecord();
    return table;
}

CsvTable CsvTable::readFile(const QString &path)
{
    return parse(TextInput::readFile(path), path);
}
