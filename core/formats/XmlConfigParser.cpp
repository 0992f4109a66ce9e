// Reader for the configuration documents. Only what those files use is
// accepted: a declaration, comments, processing instructions, elements with
// attributes and ignorable text. Document type declarations are refused so
// no entity can expand; depth is bounded so nothing recurses without limit.
#include "formats/XmlConfig.h"

#include "base/Failure.h"

#include <QStringList>

class XmlConfigParser
{
public:
    static constexpr int MaxDepth = 64;

    explicit XmlConfigParser(const QByteArray &data) : m_data(data), m_pos(0), m_end(data.size()) {}

    XmlConfig run()
    {
        XmlConfig doc;
        doc.m_elements.clear();
        if (m_data.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
        bool sawRoot = false;
        std::vector<int> open; // element indices on the path from the root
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
                const QByteArray name = readName();
                skipSpace();
                expect('>');
                if (open.empty() || doc.m_elements[size_t(open.back())].name != QString::fromUtf8(name))
                    fail(QStringLiteral("unexpected end tag </%1>").arg(QString::fromUtf8(name)));
                open.pop_back();
            } else {
                if (open.empty() && sawRoot)
                    fail(QStringLiteral("a second root element"));
                ++m_pos;
                XmlConfig::Element element;
                element.name = QString::fromUtf8(readName());
                const bool selfClosing = readAttributes(element);
                const int index = int(doc.m_elements.size());
                if (open.empty()) {
                    if (element.name != QLatin1String("CONFIG"))
                        fail(QStringLiteral("the root element is <%1>, not <CONFIG>").arg(element.name));
                    sawRoot = true;
                } else {
                    XmlConfig::Element &parent = doc.m_elements[size_t(open.back())];
                    parent.children.push_back(index);
                    if (!parent.childByName.contains(element.name))
                        parent.childByName.insert(element.name, index);
                }
                doc.m_elements.push_back(std::move(element));
                if (!selfClosing) {
                    if (open.size() >= MaxDepth)
                        fail(QStringLiteral("elements nested too deeply"));
                    open.push_back(index);
                }
            }
        }
        if (!sawRoot)
            fail(QStringLiteral("no <CONFIG> root element"));
        return doc;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        const int line = int(m_data.left(std::min(m_pos, m_end)).count('\n')) + 1;
        throw Failure(QStringLiteral("XML error in line %1: %2").arg(line).arg(what));
    }

    bool startsWith(const char *s) const
    {
        const qsizetype n = qsizetype(qstrlen(s));
        return m_end - m_pos >= n && memcmp(m_data.constData() + m_pos, s, size_t(n)) == 0;
    }

    void skipPast(const char *terminator)
    {
        const qsizetype at = m_data.indexOf(terminator, m_pos);
        if (at < 0)
            fail(QStringLiteral("unterminated markup"));
        m_pos = at + qsizetype(qstrlen(terminator));
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    bool onlySpace(qsizetype from, qsizetype to) const
    {
        for (qsizetype i = from; i < to; ++i)
            if (!isSpace(m_data[i]))
                return false;
        return true;
    }

    void skipSpace()
    {
        while (m_pos < m_end && isSpace(m_data[m_pos]))
            ++m_pos;
    }

    void expect(char c)
    {
        if (m_pos >= m_end || m_data[m_pos] != c)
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

    QByteArray readName()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_end && isNameChar(m_data[m_pos], m_pos == start))
            ++m_pos;
        if (m_pos == start)
            fail(QStringLiteral("a name expected"));
        return m_data.mid(start, m_pos - start);
    }

    // Reads attributes up to '>' or '/>'; returns whether the tag closed itself.
    bool readAttributes(XmlConfig::Element &element)
    {
        while (true) {
            const qsizetype before = m_pos;
            skipSpace();
            if (m_pos >= m_end)
                fail(QStringLiteral("the document ends inside a tag"));
            if (m_data[m_pos] == '>') {
                ++m_pos;
                return false;
            }
            if (startsWith("/>")) {
                m_pos += 2;
                return true;
            }
            if (m_pos == before)
                fail(QStringLiteral("white space expected between attributes"));
            const QString name = QString::fromUtf8(readName());
            skipSpace();
            expect('=');
            skipSpace();
            QString value = readValue();
            for (const auto &attribute : element.attributes)
                if (attribute.first == name)
                    fail(QStringLiteral("attribute %1 given twice").arg(name));
            element.attributes.emplace_back(name, std::move(value));
        }
    }

    QString readValue()
    {
        if (m_pos >= m_end || (m_data[m_pos] != '"' && m_data[m_pos] != '\''))
            fail(QStringLiteral("a quoted value expected"));
        const char quote = m_data[m_pos++];
        const qsizetype close = m_data.indexOf(quote, m_pos);
        if (close < 0)
            fail(QStringLiteral("unterminated attribute value"));
        const QByteArray raw = m_data.mid(m_pos, close - m_pos);
        m_pos = close + 1;
        if (raw.contains('<'))
            fail(QStringLiteral("'<' inside an attribute value"));
        if (!raw.contains('&'))
            return QString::fromUtf8(raw);
        // Literal line breaks and tabs are kept as they are: files from other
        // writers may carry them unescaped, and the user's text must survive.
        QByteArray out;
        out.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const qsizetype semi = raw.indexOf(';', i);
            if (semi < 0 || semi - i > 12)
                fail(QStringLiteral("a malformed reference"));
            const QByteArray ref = raw.mid(i + 1, semi - i - 1);
            i = semi;
            if (ref == "amp") out += '&';
            else if (ref == "lt") out += '<';
            else if (ref == "gt") out += '>';
            else if (ref == "quot") out += '"';
            else if (ref == "apos") out += '\'';
            else if (ref.startsWith('#')) {
                bool ok = false;
                const uint code = ref.startsWith("#x") ? ref.mid(2).toUInt(&ok, 16) : ref.mid(1).toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    fail(QStringLiteral("a malformed character reference"));
                const char32_t c = char32_t(code);
                out += QString::fromUcs4(&c, 1).toUtf8();
            } else {
                fail(QStringLiteral("unknown entity &%1;").arg(QString::fromUtf8(ref)));
            }
        }
        return QString::fromUtf8(out);
    }

    const QByteArray &m_data;
    qsizetype m_pos;
    qsizetype m_end;
};

XmlConfig XmlConfig::parse(const QByteArray &data)
{
    return XmlConfigParser(data).run();
}
