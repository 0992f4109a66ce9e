#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// A table read from CSV text as spreadsheets and the program's own export
// write it: fields separated by "|" (the export), ";", "," or tab, found from
// the first line; a field in double quotes may hold separators, line breaks
// and doubled quotes; records end with LF, CRLF or CR. Blank lines are
// skipped. Strict where a spreadsheet would guess: a quote inside an
// unquoted field, text after a closing quote, an unclosed quote and rows of
// different lengths are refused with the file and line named.
struct CsvTable
{
    QChar separator = QLatin1Char('|');
    std::vector<QStringList> rows;
    std::vector<qint64> rowLines; // the line each row starts on, from 1

    // Throws Failure "<file>: строка N: …".
    static CsvTable parse(const QString &text, const QString &fileName);
    // Reads, checks (UTF-8, no zero bytes, size) and parses a file.
    static CsvTable readFile(const QString &path);
};
