/*
 * Parses one named section of an INI text into an ordered list of key/value pairs with a
 * case-folded hash index, and writes such a list back as a section. fromBytes and setValue keep
 * m_entries and m_index in step, each folded key mapping to its entry's position, so value,
 * setValue and indexOf find keys by hash.
 */
#include "formats/IniSection.h"

#include "formats/Utf8Text.h"
#include "base/Failure.h"

#include <algorithm>

namespace {
bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

IniSection IniSection::fromBytes(const QByteArray &bytes, const QString &sectionName)
{
    // One byte-order mark is the file's; a U+FEFF after it belongs to the text.
    QString text = Utf8Text::decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    IniSection section;
    bool inSection = false;
    const QStringView all(text);
    qsizetype start = 0;
    while (start <= all.size()) {
        // One line, up to CRLF, CR or LF.
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView raw = all.mid(start, end - start);
        // A CRLF pair is stepped over as one break, a lone CR or LF as one: in "a\r\nb" the first
        // line ends at 1 and the next starts at 3.
        start = end + ((end + 1 < all.size() && all[end] == u'\r' && all[end + 1] == u'\n') ? 2 : 1);

        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QStringView name = line.mid(1, line.size() - 2).trimmed();
            inSection = name.compare(sectionName, Qt::CaseInsensitive) == 0;
            continue;
        }
        // The "=" is looked for in the untrimmed line; lines before a matching header, or without
        // "=", are dropped.
        const qsizetype eq = raw.indexOf(u'=');
        if (!inSection || eq < 0)
            continue;
        const QString key = raw.left(eq).trimmed().toString();
        // The value is kept as written apart from the line end, so what was
        // written comes back unchanged.
        if (!key.isEmpty() && section.indexOf(key) < 0) {
            // Reached only for a new, non-empty key, so a later duplicate is dropped even when it
            // sits in a second section of the same name.
            section.m_index.insert(key.toCaseFolded(), section.m_entries.size());
            section.m_entries.append({key, raw.mid(eq + 1).toString()});
        }
    }
    return section;
}

QByteArray IniSection::toBytes(const QString &sectionName) const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QLatin1Char('[') + sectionName + QLatin1Char(']') + crlf;
    for (const auto &entry : m_entries) {
        // Every entry is checked before any text is returned, so a refused entry yields no bytes;
        // a key holding "=" is refused too, as reading would split it there.
        if (!canHold(entry.first) || !canHold(entry.second) || entry.first.contains(u'='))
            throw Failure(tr("значение «%1» нельзя записать в файл установок: в нём перевод строки")
                              .arg(entry.first));
        text += entry.first + QLatin1Char('=') + entry.second + crlf;
    }
    return text.toUtf8();
}

bool IniSection::canHold(const QString &value)
{
    return std::none_of(value.cbegin(), value.cend(), isLineBreak);
}

QString IniSection::oneLine(const QString &value)
{
    QString line;
    line.reserve(value.size());
    // inBreak folds a run of CR and LF into one space: "a\r\n\nb" becomes "a b", and a leading
    // break gives a leading space.
    bool inBreak = false;
    for (const QChar c : value) {
        if (isLineBreak(c)) {
            if (!inBreak)
                line += u' ';
            inBreak = true;
        } else {
            line += c;
            inBreak = false;
        }
    }
    return line;
}

std::optional<QString> IniSection::value(const QString &key) const
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return std::nullopt;
    return m_entries.at(i).second;
}

void IniSection::setValue(const QString &key, const QString &value)
{
    const qsizetype i = indexOf(key);
    if (i < 0) {
        m_index.insert(key.toCaseFolded(), m_entries.size());
        m_entries.append({key, value});
    } else {
        // An existing key keeps its first spelling and position; only its value changes.
        m_entries[i].second = value;
    }
}

qsizetype IniSection::indexOf(const QString &key) const
{
    return m_index.value(key.toCaseFolded(), -1);
}
