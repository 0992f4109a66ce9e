#include "formats/IniSection.h"

#include "formats/Utf8Text.h"

#include <QRegularExpression>

IniSection IniSection::fromBytes(const QByteArray &bytes, const QString &sectionName)
{
    // One byte-order mark is the file's; a U+FEFF after it belongs to the text.
    QString text = Utf8Text::decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    IniSection section;
    bool inSection = false;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            inSection = name.compare(sectionName, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (!inSection || eq < 0)
            continue;
        const QString key = raw.left(eq).trimmed();
        // The value is kept as written apart from the line end, so what was
        // written comes back unchanged.
        if (!key.isEmpty() && section.indexOf(key) < 0) {
            section.m_index.insert(key.toCaseFolded(), section.m_entries.size());
            section.m_entries.append({key, raw.mid(eq + 1)});
        }
    }
    return section;
}

QByteArray IniSection::toBytes(const QString &sectionName) const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QLatin1Char('[') + sectionName + QLatin1Char(']') + crlf;
    for (const auto &entry : m_entries)
        text += entry.first + QLatin1Char('=') + entry.second + crlf;
    return text.toUtf8();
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
        m_entries[i].second = value;
    }
}

qsizetype IniSection::indexOf(const QString &key) const
{
    return m_index.value(key.toCaseFolded(), -1);
}
