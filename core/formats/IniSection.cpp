#include "formats/IniSection.h"

#include "base/Failure.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

IniSection IniSection::fromBytes(const QByteArray &bytes, const QString &sectionName)
{
    QString text = QString::fromUtf8(bytes);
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
        if (!key.isEmpty() && section.indexOf(key) < 0)
            section.m_entries.append({key, raw.mid(eq + 1)});
    }
    return section;
}

QByteArray IniSection::toBytes(const QString &sectionName) const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QLatin1Char('[') + sectionName + QLatin1Char(']') + crlf;
    for (const auto &entry : m_entries) {
        if (!canHold(entry.first) || !canHold(entry.second) || entry.first.contains(u'='))
            throw Failure(QStringLiteral("значение «%1» нельзя записать в файл установок: в нём перевод строки")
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
    if (i < 0)
        m_entries.append({key, value});
    else
        m_entries[i].second = value;
}

qsizetype IniSection::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
