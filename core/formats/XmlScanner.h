#pragma once

// The one reader of the configuration documents' syntax. It checks the whole
// document and hands what it finds to a sink, so that the document tree
// (XmlConfig::parse) and the readers that want a few values out of large
// files (SceneFileReader) accept and refuse exactly the same files.
//
// Only what those files use is accepted: a declaration, comments,
// processing instructions, elements with attributes and ignorable text.
// Document type declarations are refused so no entity can expand; depth is
// bounded so nothing recurses without limit.
//
// The sink gets:
//   startElement(QByteArrayView name, int depth)    the root has depth 0
//   attribute(QByteArrayView name, const XmlScanner::Value &value)
//   endStartTag(bool selfClosing)
//   endElement()                                     for "</name>" only
// Names and values are views into the document's bytes.

#include "base/Failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstring>
#include <vector>

namespace XmlScanner {

constexpr int MaxDepth = 64;

// An attribute value as written. Its references have been checked; decode()
// turns it into text.
struct Value
{
    QByteArrayView raw;
    bool hasReference = false;

    QString decode() const;
};

// Checks the references of `raw` and, when `out` is given, appends the
// decoded bytes to it. Returns an empty string when all is well, otherwise
// what is wrong.
QString decodeReferences(QByteArrayView raw, QByteArray *out);

inline QString Value::decode() const
{
    if (!hasReference)
        return QString::fromUtf8(raw);
    QByteArray out;
    out.reserve(raw.size());
    decodeReferences(raw, &out);
    return QString::fromUtf8(out);
}

template<class Sink>
class Scanner
{
public:
    Scanner(const QByteArray &data, Sink &sink) : m_data(data), m_p(data.constData()), m_end(data.size()), m_sink(sink) {}

    void run()
    {
        if (m_data.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
        bool sawRoot = false;
        std::vector<QByteArrayView> open; // names on the path from the root
        while (true) {
            const qsizetype lt = m_data.indexOf('<', m_pos);
            if (lt < 0) {
                if (!open.empty())
                    fail(QStringLiteral("the document ends inside an element"));
                break;
            }
            if (open.empty() && !onlySpace(m_pos, lt))
                fail(QStringLiteral("text outside the root element"));
            m_pos = lt;
            if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                if (open.empty())
                    fail(QStringLiteral("text outside the root element"));
                skipPast("]]>");
            } else if (startsWith("<!")) {
                fail(QStringLiteral("document type declarations are not accepted"));
            } else if (startsWith("</")) {
                m_pos += 2;
                const QByteArrayView name = readName();
                skipSpace();
                expect('>');
                if (open.empty() || !sameName(open.back(), name))
                    fail(QStringLiteral("unexpected end tag </%1>").arg(QString::fromUtf8(name)));
                open.pop_back();
                m_sink.endElement();
            } else {
                if (open.empty() && sawRoot)
                    fail(QStringLiteral("a second root element"));
                ++m_pos;
                const QByteArrayView name = readName();
                if (open.empty()) {
                    if (QString::fromUtf8(name) != QLatin1String("CONFIG"))
                        fail(QStringLiteral("the root element is <%1>, not <CONFIG>").arg(QString::fromUtf8(name)));
                    sawRoot = true;
                }
                m_sink.startElement(name, int(open.size()));
                const bool selfClosing = readAttributes();
                m_sink.endStartTag(selfClosing);
                if (!selfClosing) {
                    if (open.size() >= MaxDepth)
                        fail(QStringLiteral("elements nested too deeply"));
                    open.push_back(name);
                }
            }
        }
        if (!sawRoot)
            fail(QStringLiteral("no <CONFIG> root element"));
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        const int line = int(m_data.left(std::min(m_pos, m_end)).count('\n')) + 1;
        throw Failure(QStringLiteral("XML error in line %1: %2").arg(line).arg(what));
    }

    // Names compare as text: two spellings of the same characters (only
    // possible with damaged UTF-8) are the same name.
    static bool sameName(QByteArrayView a, QByteArrayView b)
    {
        if (a == b)
            return true;
        return QString::fromUtf8(a) == QString::fromUtf8(b);
    }

    bool startsWith(const char *s) const
    {
        const qsizetype n = qsizetype(std::strlen(s));
        return m_end - m_pos >= n && std::memcmp(m_p + m_pos, s, size_t(n)) == 0;
    }

    void skipPast(const char *terminator)
    {
        const qsizetype at = m_data.indexOf(terminator, m_pos);
        if (at < 0)
            fail(QStringLiteral("unterminated markup"));
        m_pos = at + qsizetype(std::strlen(terminator));
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    bool onlySpace(qsizetype from, qsizetype to) const
    {
        for (qsizetype i = from; i < to; ++i)
            if (!isSpace(m_p[i]))
                return false;
        return true;
    }

    void skipSpace()
    {
        while (m_pos < m_end && isSpace(m_p[m_pos]))
            ++m_pos;
    }

    void expect(char c)
    {
        if (m_pos >= m_end || m_p[m_pos] != c)
            fail(QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
        ++m_pos;
    }

    static bool isNameChar(char c, bool first)
    {
        const uchar u = uchar(c);
        if (u >= 0x80 || c == '_' || c == ':' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
        return !first && ((c >= '0' && c <= '9') || c == '-' || c == '.');
    }

    QByteArrayView readName()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_end && isNameChar(m_p[m_pos], m_pos == start))
            ++m_pos;
        if (m_pos == start)
            fail(QStringLiteral("a name expected"));
        return QByteArrayView(m_p + start, m_pos - start);
    }

    // Reads attributes up to '>' or '/>'; returns whether the tag closed itself.
    bool readAttributes()
    {
        m_names.clear();
        while (true) {
            const qsizetype before = m_pos;
            skipSpace();
            if (m_pos >= m_end)
                fail(QStringLiteral("the document ends inside a tag"));
            if (m_p[m_pos] == '>') {
                ++m_pos;
                return false;
            }
            if (startsWith("/>")) {
                m_pos += 2;
                return true;
            }
            if (m_pos == before)
                fail(QStringLiteral("white space expected between attributes"));
            const QByteArrayView name = readName();
            skipSpace();
            expect('=');
            skipSpace();
            const Value value = readValue();
            for (const QByteArrayView &seen : m_names)
                if (sameName(seen, name))
                    fail(QStringLiteral("attribute %1 given twice").arg(QString::fromUtf8(name)));
            m_names.push_back(name);
            m_sink.attribute(name, value);
        }
    }

    Value readValue()
    {
        if (m_pos >= m_end || (m_p[m_pos] != '"' && m_p[m_pos] != '\''))
            fail(QStringLiteral("a quoted value expected"));
        const char quote = m_p[m_pos++];
        const qsizetype close = m_data.indexOf(quote, m_pos);
        if (close < 0)
            fail(QStringLiteral("unterminated attribute value"));
        const QByteArrayView raw(m_p + m_pos, close - m_pos);
        m_pos = close + 1;
        if (raw.contains('<'))
            fail(QStringLiteral("'<' inside an attribute value"));
        // Literal line breaks and tabs are kept as they are: files from other
        // writers may carry them unescaped, and the user's text must survive.
        const bool hasReference = raw.contains('&');
        if (hasReference) {
            const QString wrong = decodeReferences(raw, nullptr);
            if (!wrong.isEmpty())
                fail(wrong);
        }
        return Value{raw, hasReference};
    }

    const QByteArray &m_data;
    const char *m_p;
    qsizetype m_pos = 0;
    qsizetype m_end;
    Sink &m_sink;
    std::vector<QByteArrayView> m_names; // of the tag being read
};

template<class Sink>
void scan(const QByteArray &data, Sink &sink)
{
    Scanner<Sink>(data, sink).run();
}

// The bytes of a configuration file, refused when missing, unreadable or
// larger than `maxSize`. Throws Failure.
QByteArray readFile(const QString &path, qint64 maxSize);

} // namespace XmlScanner
