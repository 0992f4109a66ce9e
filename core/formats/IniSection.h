#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The keys of one named section of an INI file, in order.
//
// Written as "[name]" followed by one "key=value" line per key, every line
// ended by CRLF, UTF-8. A value is the rest of its line as it stands (Windows
// paths keep their backslashes), so a line break cannot be written in one:
// it would cut the value and start a key or section of its own. The writer
// refuses such a value rather than corrupt the file; callers leave it out or
// put it on one line first (see canHold and oneLine). Read tolerantly, since the file may have been edited
// by hand or written elsewhere: a UTF-8 byte-order mark, LF-only or CR-only
// line ends, blank lines, ";" and "#" comments, blanks around keys and other
// sections are all accepted; key and section names match without regard to
// case, and the first occurrence of a key wins. Keys are found through a
// hash, so reading a file of any number of keys takes time in proportion to
// its length.
class IniSection
{
    Q_DECLARE_TR_FUNCTIONS(IniSection)

public:
    static IniSection fromBytes(const QByteArray &bytes, const QString &sectionName);
    // Throws Failure, writing nothing, when a key or value cannot be held.
    QByteArray toBytes(const QString &sectionName) const;

    // Whether a value reads back as it was written: no line break in it.
    static bool canHold(const QString &value);
    // The value on one line: every run of line breaks becomes one space.
    static QString oneLine(const QString &value);

    std::optional<QString> value(const QString &key) const;
    // Replaces the value of an existing key in place or appends the key.
    void setValue(const QString &key, const QString &value);

    QList<QPair<QString, QString>> entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    qsizetype indexOf(const QString &key) const;

    QList<QPair<QString, QString>> m_entries;
    QHash<QString, qsizetype> m_index; // case-folded key → position in m_entries
};
