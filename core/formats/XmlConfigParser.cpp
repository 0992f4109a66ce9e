// Reader for the configuration documents. Only what those files use is
// accepted: a declaration, comments, processing instructions, elements with
// attributes and ignorable text. Document type declarations are refused so
// no entity can expand; depth is bounded so nothing recurses without limit.
// One pass over the bytes, each byte looked at a bounded number of times.
#include "formats/XmlConfig.h"

#include "base/Failure.h"
#include "formats/Utf8Text.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// By hand: QString::fromUcs4 would take a leading U+FEFF for a byte-order
// mark and drop it. Returns the end of what was written.
char *putUtf8(char *out, uint code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

// The character of the reference that starts at raw[i] ('&'), with i moved
// to its ';'; 0 with `problem` set when it is not one.
uint readReference(QByteArrayView raw, qsizetype &i, QString *problem)
{
    // The longest reference is "&#x10FFFF;"; longer is not one.
    qsizetype semi = i + 1;
    while (semi < raw.size() && semi - i <= 12 && raw[semi] != ';')
        ++semi;
    if (semi >= raw.size() || raw[semi] != ';') {
        *problem = QStringLiteral("a malformed reference");
        return 0;
    }
    const QByteArrayView ref = raw.sliced(i + 1, semi - i - 1);
    i = semi;
    // The five named ones, told apart by length and letters: every frame
    // text of a scene file holds several.
    const auto is = [&ref](const char *name) { return std::memcmp(ref.data(), name, size_t(ref.size())) == 0; };
    switch (ref.size()) {
    case 2:
        if (is("lt"))
            return '<';
        if (is("gt"))
            return '>';
        break;
    case 3:
        if (is("amp"))
            return '&';
        break;
    case 4:
        if (is("quot"))
            return '"';
        if (is("apos"))
            return '\'';
        break;
    default:
        break;
    }
    if (!ref.startsWith('#')) {
        *problem = QStringLiteral("unknown entity &%1;").arg(Utf8Text::decode(ref));
        return 0;
    }
    const bool hex = ref.startsWith("#x");
    const QByteArrayView digits = ref.sliced(hex ? 2 : 1);
    uint code = 0;
    bool ok = !digits.isEmpty() && digits.size() <= 8;
    for (qsizetype d = 0; ok && d < digits.size(); ++d) {
        const char c = digits[d];
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        ok = v >= 0;
        code = code * (hex ? 16 : 10) + uint(std::max(v, 0));
    }
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        *problem = QStringLiteral("a malformed character reference");
        return 0;
    }
    return code;
}

} // namespace

QString XmlConfig::unescape(QByteArrayView raw, QByteArray *out)
{
    // A reference is never shorter than its character's UTF-8, so the text
    // fits in the raw value's size: it is written through a pointer and cut
    // to its length at the end. Every frame text passes through here.
    char *o = nullptr;
    if (out) {
        out->resize(raw.size());
        o = out->data();
    }
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            // Plain text up to the next reference goes in as one piece.
            const void *found = std::memchr(raw.data() + i, '&', size_t(raw.size() - i));
            const qsizetype amp = found ? static_cast<const char *>(found) - raw.data() : raw.size();
            if (o) {
                std::memcpy(o, raw.data() + i, size_t(amp - i));
                o += amp - i;
            }
            i = amp - 1;
            continue;
        }
        QString problem;
        const uint code = readReference(raw, i, &problem);
        if (code == 0)
            return problem;
        if (o)
            o = putUtf8(o, code);
    }
    if (out)
        out->truncate(o - out->constData());
    return QString();
}

class XmlConfigParser
{
public:
    static constexpr int MaxDepth = 64;

    explicit XmlConfigParser(const QByteArray &data) : m_bytes(data), m_data(data.constData()), m_end(data.size()) {}

    XmlConfig run()
    {
        if (m_end > XmlConfig::MaxFileSize)
            throw Failure(QCoreApplication::translate("XmlConfig", "Файл слишком велик"));
        if (Utf8Text::looksLikeUtf16(m_bytes))
            throw Failure(Utf8Text::utf16Message());
        XmlConfig doc;
        doc.m_elements.clear();
        doc.m_owned.clear();
        doc.m_ownedNames.clear();
        doc.m_source = m_bytes;
        m_doc = &doc;
        if (m_end >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0)
            m_pos = 3;
        bool sawRoot = false;
        struct Open
        {
            int element;
            qsizetype nameAt, nameSize; // as written, for the end tag
            int lastChild;
        };
        std::vector<Open> open; // the path from the root
        while (true) {
            const char *lt = static_cast<const char *>(std::memchr(m_data + m_pos, '<', size_t(m_end - m_pos)));
            if (!lt) {
                if (!open.empty())
                    fail(QStringLiteral("the document ends inside an element"));
                break;
            }
            const qsizetype at = lt - m_data;
            if (open.empty() && !onlySpace(m_pos, at))
                fail(QStringLiteral("text outside the root element"));
            m_pos = at;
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
                const qsizetype nameAt = m_pos;
                readName();
                const QByteArrayView name(m_data + nameAt, m_pos - nameAt);
                skipSpace();
                expect('>');
                if (open.empty() || name != QByteArrayView(m_data + open.back().nameAt, open.back().nameSize))
                    fail(QStringLiteral("unexpected end tag </%1>").arg(Utf8Text::decode(name)));
                open.pop_back();
            } else {
                if (open.empty() && sawRoot)
                    fail(QStringLiteral("a second root element"));
                ++m_pos;
                const qsizetype nameAt = m_pos;
                const XmlConfig::Text name = readName();
                const qsizetype nameSize = m_pos - nameAt;
                int index;
                if (open.empty()) {
                    if (QByteArrayView(m_data + nameAt, m_pos - nameAt) != "CONFIG")
                        fail(QStringLiteral("the root element is <%1>, not <CONFIG>")
                                 .arg(Utf8Text::decode(QByteArrayView(m_data + nameAt, m_pos - nameAt))));
                    sawRoot = true;
                    index = 0;
                    doc.m_elements.push_back(XmlConfig::Element{name, -1, -1, -1, -1, 0});
                } else {
                    index = doc.appendElement(open.back().element, open.back().lastChild, name);
                    open.back().lastChild = index;
                }
                const bool selfClosing = readAttributes(index);
                if (!selfClosing) {
                    if (open.size() >= MaxDepth)
                        fail(QStringLiteral("elements nested too deeply"));
                    open.push_back(Open{index, nameAt, nameSize, -1});
                }
            }
        }
        if (!sawRoot)
            fail(QStringLiteral("no <CONFIG> root element"));
        buildIndex();
        return doc;
    }

private:
    [[noreturn]] void fail(const QString &what) const { failAt(m_pos, what); }

    [[noreturn]] void failAt(qsizetype pos, const QString &what) const
    {
        const qsizetype upTo = std::min(pos, m_end);
        int line = 1;
        for (qsizetype i = 0; i < upTo; ++i)
            line += m_data[i] == '\n';
        throw Failure(QStringLiteral("XML error in line %1: %2").arg(line).arg(what));
    }

    // Paths reach the first child of each name; an attribute named twice on
    // one element is an error, as in any XML.
    void buildIndex()
    {
        XmlConfig &doc = *m_doc;
        // Elements first, the index growing as it goes: only the first child
        // of each name is entered, and a file of many like-named elements
        // should not pay for a slot per element. Then the attributes of the
        // elements whose lists are long enough to be indexed.
        for (size_t e = 1; e < doc.m_elements.size(); ++e)
            doc.enter(qint32(e));
        size_t indexed = 0;
        for (const XmlConfig::Attribute &attribute : doc.m_attributes)
            indexed += doc.attributesIndexed(attribute.owner) ? 1 : 0;
        doc.reserveIndex(doc.m_entries + indexed);
        for (size_t a = 0; a < doc.m_attributes.size(); ++a) {
            const XmlConfig::Attribute &attribute = doc.m_attributes[a];
            bool twice = false;
            if (doc.attributesIndexed(attribute.owner)) {
                const qint32 entry = qint32(a) | AttributeEntry;
                twice = doc.enter(entry) != entry;
            } else {
                // A short list: compared with the ones before it, so the
                // later of two is the one reported, as the index reports it.
                const QByteArrayView name = doc.bytes(attribute.name);
                for (int b = doc.m_elements[size_t(attribute.owner)].firstAttribute; b != int(a) && !twice;
                     b = doc.m_attributes[size_t(b)].next)
                    twice = doc.bytes(doc.m_attributes[size_t(b)].name) == name;
            }
            if (twice)
                failAt(attribute.value.offset, QStringLiteral("attribute %1 given twice")
                                                   .arg(Utf8Text::decode(doc.bytes(attribute.name))));
        }
    }

    static constexpr qint32 AttributeEntry = 1 << 30;

    bool startsWith(const char *s) const
    {
        const qsizetype n = qsizetype(std::strlen(s));
        return m_end - m_pos >= n && std::memcmp(m_data + m_pos, s, size_t(n)) == 0;
    }

    void skipPast(const char *terminator)
    {
        const qsizetype at = QByteArrayView(m_data, m_end).indexOf(QByteArrayView(terminator), m_pos);
        if (at < 0)
            fail(QStringLiteral("unterminated markup"));
        m_pos = at + qsizetype(std::strlen(terminator));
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

    qsizetype nameEnd(qsizetype start) const
    {
        qsizetype end = start;
        while (end < m_end && isNameChar(m_data[end], end == start))
            ++end;
        return end;
    }

    // A name as written; one that is not well-formed UTF-8 is kept in its
    // decoded form, so it reads, compares and writes back the same way.
    XmlConfig::Text readName()
    {
        const qsizetype start = m_pos;
        m_pos = nameEnd(start);
        if (m_pos == start)
            fail(QStringLiteral("a name expected"));
        const QByteArrayView name(m_data + start, m_pos - start);
        if (!Utf8Text::isValid(name))
            return m_doc->ownName(Utf8Text::decode(name).toUtf8());
        return XmlConfig::Text{quint32(start), quint32(name.size())};
    }

    // Reads attributes up to '>' or '/>'; returns whether the tag closed itself.
    bool readAttributes(int element)
    {
        int last = -1;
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
            const XmlConfig::Text name = readName();
            skipSpace();
            expect('=');
            skipSpace();
            const XmlConfig::Text value = readValue();
            last = m_doc->appendAttribute(element, last, name, value);
        }
    }

    XmlConfig::Text readValue()
    {
        if (m_pos >= m_end || (m_data[m_pos] != '"' && m_data[m_pos] != '\''))
            fail(QStringLiteral("a quoted value expected"));
        const char quote = m_data[m_pos++];
        const char *close = static_cast<const char *>(std::memchr(m_data + m_pos, quote, size_t(m_end - m_pos)));
        if (!close)
            fail(QStringLiteral("unterminated attribute value"));
        const QByteArrayView raw(m_data + m_pos, close - (m_data + m_pos));
        XmlConfig::Text value{quint32(m_pos), quint32(raw.size())};
        if (raw.contains('<'))
            fail(QStringLiteral("'<' inside an attribute value"));
        // Literal line breaks and tabs are kept as they are: files from other
        // writers may carry them unescaped, and the user's text must survive.
        if (raw.contains('&')) {
            const QString problem = XmlConfig::unescape(raw, nullptr);
            if (!problem.isEmpty())
                fail(problem);
            value.bits |= XmlConfig::Text::Escaped;
        }
        m_pos = close - m_data + 1;
        return value;
    }

    const QByteArray &m_bytes;
    const char *m_data;
    qsizetype m_pos = 0;
    qsizetype m_end;
    XmlConfig *m_doc = nullptr;
};

XmlConfig XmlConfig::parse(const QByteArray &data)
{
    return XmlConfigParser(data).run();
}
