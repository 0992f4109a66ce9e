#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <QXmlStreamReader>

// What the XML edit list readers share: a walk over the elements that knows
// each element's path, refuses nesting no edit list has (which would make
// path comparisons cost more than linear time), and names the line of a
// fault.
class XmlWalk
{
public:
    static constexpr int MaxDepth = 64;

    explicit XmlWalk(const QByteArray &bytes) : m_reader(bytes) {}

    enum class Event { Start, End, Done };
    // The next element start or end; the text of a leaf element is
    // collected for its end.
    Event next();

    int depth() const { return int(m_path.size()); }
    const QString &name() const { return m_path.last(); }
    // The names of the elements below depth `depth` down to the current
    // one, joined by "/": "media/video/track" inside a sequence at depth 2.
    QStringView pathBelow(int depth) const;
    // The text an element held, at its end.
    const QString &text() const { return m_text; }
    QXmlStreamAttributes attributes() const { return m_reader.attributes(); }
    qint64 line() const { return m_reader.lineNumber(); }

    [[noreturn]] void fault(const QString &what) const;

private:
    QXmlStreamReader m_reader;
    QStringList m_path;
    QString m_pathText;            // "/a/b/c", kept as elements open and close
    QVector<qsizetype> m_offsets;  // where each element's "/name" begins in it
    QString m_text;
    bool m_popPending = false;
};

// `text` as XML 1.0 can carry it: control characters other than tab and
// line feed (a carriage return included, which a reader would turn into a
// line feed anyway) become blanks.
QString xmlText(const QString &text);

// A whole number written as decimal digits, perhaps after a minus sign.
bool parseWholeNumber(const QString &text, qint64 &value);
