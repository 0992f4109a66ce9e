/*
 * XmlWalk turns QXmlStreamReader's tokens into element starts and ends. It keeps the open elements
 * both as a list and as one "/"-joined string with each element's offset, so pathBelow returns a
 * view without building a string. fault throws Failure naming the reader's line and the innermost
 * element. The two free helpers check whole numbers and make text writable as XML.
 */
#include "timeline/XmlReading.h"

#include "base/Failure.h"

XmlWalk::Event XmlWalk::next()
{
    // The pop is deferred so that at an End event, name(), depth() and pathBelow() still describe
    // the element that is ending.
    if (m_popPending) {
        m_path.removeLast();
        m_pathText.truncate(m_offsets.takeLast());
        m_popPending = false;
    }
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (m_path.size() >= MaxDepth)
                fault(QStringLiteral("elements nested more than %1 deep").arg(MaxDepth));
            m_path.append(m_reader.name().toString());
            m_offsets.append(m_pathText.size());
            m_pathText += u'/' + m_path.last();
            // Text restarts at each element start, so at a leaf's end it holds just that leaf's
            // characters.
            m_text.clear();
            return Event::Start;
        case QXmlStreamReader::EndElement:
            m_popPending = true;
            return Event::End;
        case QXmlStreamReader::Characters:
            m_text += m_reader.text();
            break;
        default:
            break;
        }
    }
    if (m_reader.hasError())
        fault(QStringLiteral("not well-formed XML (%1)").arg(m_reader.errorString()));
    return Event::Done;
}

QStringView XmlWalk::pathBelow(int depth) const
{
    // A depth at or past the current one gives an empty view.
    if (depth >= m_offsets.size())
        return {};
    return QStringView(m_pathText).mid(m_offsets.at(depth) + 1);
}

void XmlWalk::fault(const QString &what) const
{
    QString element;
    if (!m_path.isEmpty())
        element = QStringLiteral(", <%1>").arg(m_path.last());
    throw Failure(QStringLiteral("line %1%2: %3").arg(m_reader.lineNumber()).arg(element, what));
}

bool parseWholeNumber(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    const qsizetype first = t.startsWith(u'-') ? 1 : 0;
    // Empty text, a lone "-", a leading "+" and anything over 15 characters are refused, which
    // keeps the value far inside qint64.
    if (t.size() <= first || t.size() > 15)
        return false;
    for (qsizetype i = first; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    value = t.toLongLong();
    return true;
}

QString xmlText(const QString &text)
{
    QString safe = text;
    for (QChar &c : safe)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
            c = u' ';
    return safe;
}
