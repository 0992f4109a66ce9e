#include "script/ScriptHtmlFilter.h"

#include <QStringView>
#include <QVector>

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>

namespace {

// The tags are read the way a browser reads them (quotes, unquoted values,
// "/" between attributes), so that a kept tag carries exactly the attributes
// the browser would have seen; what is written is rebuilt from what was read.

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString asciiLower(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += (c >= u'A' && c <= u'Z') ? QChar(char16_t(c.unicode() + (u'a' - u'A'))) : c;
    return out;
}

bool among(const QString &name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *n) { return name == QLatin1String(n); });
}

// Formatting and the document's own structure. "style" is handled apart.
bool keptElement(const QString &name)
{
    return among(name, {"html",   "head",    "body",       "a",      "b",     "i",   "u",   "s",   "strike", "em",
                        "strong", "br",      "p",          "font",   "span",  "div", "sub", "sup", "h1",     "h2",
                        "h3",     "h4",      "h5",         "h6",     "ul",    "ol",  "li",  "dl",  "dt",     "dd",
                        "table",  "caption", "thead",      "tbody",  "tfoot", "tr",  "td",  "th",  "col",    "colgroup",
                        "hr",     "pre",     "blockquote", "center", "small", "big", "tt",  "code"});
}

// Elements whose content is code, a hidden document or raw text: they go
// with everything up to their end tag.
bool droppedWithContent(const QString &name)
{
    return among(name, {"script", "iframe", "noscript", "noembed", "noframes", "xmp", "textarea", "title", "template",
                        "object", "applet", "svg", "math", "frameset"});
}

// Attributes that only format and whose value is plain text.
bool plainAttribute(const QString &name)
{
    return among(name, {"align",   "valign", "width", "height", "border",  "cellpadding", "cellspacing", "colspan",
                        "rowspan", "color",  "face",  "size",   "bgcolor", "type",        "start",       "dir",
                        "lang",    "title",  "span",  "nowrap", "compact", "summary"});
}

bool hasJavascriptScheme(const QString &text)
{
    return text.contains(QLatin1String("javascript:"), Qt::CaseInsensitive);
}

bool isIdentifier(const QString &value)
{
    if (value.isEmpty())
        return false;
    return std::all_of(value.begin(), value.end(), [](QChar c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || c == u'-' || c == u'.' || c == u':';
    });
}

bool isClassList(const QString &value)
{
    return std::all_of(value.begin(), value.end(), [](QChar c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || c == u'-' || c == u' ';
    });
}

// Text that cannot leave its quotes, start an entity or hide a character.
bool isPlainValue(const QString &value)
{
    return std::none_of(value.begin(), value.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'"' || c == u'&' || c == u'<' || c == u'>' || c == u'\\' || c == u'`';
    });
}

// Style declarations (an attribute) or rules (a style element) that load
// nothing and run nothing: no escapes, entities or at-rules, and no function
// but a colour, so neither url(…) nor expression(…) nor image-set(…).
bool isPlainStyle(const QString &css, bool rules)
{
    static const QLatin1String colourFunctions[] = {QLatin1String("rgb"), QLatin1String("rgba"), QLatin1String("hsl"),
                                                    QLatin1String("hsla")};
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css[i];
        if (c.unicode() >= 0x80 || isAsciiLetter(c) || isAsciiDigit(c) || isSpace(c))
            continue;
        if (QStringView(u"#%.,:;-_'!/)").contains(c))
            continue;
        if (rules && QStringView(u"{}*>+~[]=").contains(c))
            continue;
        if (c != u'(')
            return false;
        qsizetype start = i;
        while (start > 0 && (isAsciiLetter(css[start - 1]) || isAsciiDigit(css[start - 1]) || css[start - 1] == u'-'))
            --start;
        const QStringView function = QStringView(css).mid(start, i - start);
        if (std::none_of(std::begin(colourFunctions), std::end(colourFunctions),
                         [&](QLatin1String f) { return function.compare(f, Qt::CaseInsensitive) == 0; }))
            return false;
    }
    return !hasJavascriptScheme(css);
}

struct Attribute
{
    QString name;
    QString value;
    bool hasValue = false;
};

struct Tag
{
    QString name;
    QVector<Attribute> attributes;
    bool end = false;
    bool selfClosing = false;
};

bool attributeAllowed(const QString &element, const Attribute &a)
{
    if (hasJavascriptScheme(a.value))
        return false;
    if (a.name == QLatin1String("href"))
        return element == QLatin1String("a") && a.value.startsWith(u'#') && isIdentifier(a.value.mid(1));
    if (a.name == QLatin1String("id") || a.name == QLatin1String("name"))
        return isIdentifier(a.value);
    if (a.name == QLatin1String("class"))
        return isClassList(a.value);
    if (a.name == QLatin1String("style"))
        return isPlainStyle(a.value, false);
    return plainAttribute(a.name) && isPlainValue(a.value);
}

class Filter
{
public:
    explicit Filter(const QString &in) : m_in(in), m_n(in.size()) { m_out.reserve(m_n); }

    QString run()
    {
        while (m_pos < m_n) {
            const qsizetype open = m_in.indexOf(u'<', m_pos);
            const qsizetype textEnd = open < 0 ? m_n : open;
            m_out += QStringView(m_in).mid(m_pos, textEnd - m_pos);
            m_pos = textEnd;
            if (m_pos < m_n)
                markup();
        }
        return neutraliseSchemes(m_out);
    }

private:
    QChar at(qsizetype i) const { return i < m_n ? m_in[i] : QChar(); }

    // At a "<".
    void markup()
    {
        const QChar next = at(m_pos + 1);
        if (isAsciiLetter(next) || (next == u'/' && isAsciiLetter(at(m_pos + 2)))) {
            Tag tag;
            if (!readTag(tag)) {
                m_pos = m_n; // a tag cut off by the end is no tag to a browser either
                return;
            }
            element(tag);
        } else if (next == u'!' && QStringView(m_in).mid(m_pos, 4) == QLatin1String("<!--")) {
            skipComment();
        } else if (next == u'!' || next == u'?' || next == u'/') {
            declaration();
        } else {
            m_out += QLatin1String("&lt;");
            ++m_pos;
        }
    }

    // Reads the tag at m_pos and moves past it; false when the input ends inside it.
    bool readTag(Tag &tag)
    {
        qsizetype i = m_pos + 1;
        if (m_in[i] == u'/') {
            tag.end = true;
            ++i;
        }
        const qsizetype nameStart = i;
        while (i < m_n && !isSpace(m_in[i]) && m_in[i] != u'/' && m_in[i] != u'>')
            ++i;
        tag.name = asciiLower(QStringView(m_in).mid(nameStart, i - nameStart));
        for (;;) {
            while (i < m_n && (isSpace(m_in[i]) || m_in[i] == u'/')) {
                if (m_in[i] == u'/' && at(i + 1) == u'>')
                    tag.selfClosing = true;
                ++i;
            }
            if (i >= m_n)
                return false;
            if (m_in[i] == u'>') {
                m_pos = i + 1;
                return true;
            }
            Attribute a;
            const qsizetype start = i++; // a name may begin with "="
            while (i < m_n && !isSpace(m_in[i]) && m_in[i] != u'/' && m_in[i] != u'>' && m_in[i] != u'=')
                ++i;
            a.name = asciiLower(QStringView(m_in).mid(start, i - start));
            qsizetype j = i;
            while (j < m_n && isSpace(m_in[j]))
                ++j;
            if (j < m_n && m_in[j] == u'=') {
                a.hasValue = true;
                i = j + 1;
                while (i < m_n && isSpace(m_in[i]))
                    ++i;
                if (i >= m_n)
                    return false;
                if (m_in[i] == u'"' || m_in[i] == u'\'') {
                    const qsizetype close = m_in.indexOf(m_in[i], i + 1);
                    if (close < 0)
                        return false;
                    a.value = m_in.mid(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    const qsizetype valueStart = i;
                    while (i < m_n && !isSpace(m_in[i]) && m_in[i] != u'>')
                        ++i;
                    a.value = m_in.mid(valueStart, i - valueStart);
                }
            }
            tag.attributes.append(a);
        }
    }

    void element(const Tag &tag)
    {
        if (tag.name == QLatin1String("style")) {
            if (!tag.end) // a kept style element is written with its end tag
                styleElement(tag);
            return;
        }
        if (tag.name == QLatin1String("plaintext")) {
            m_pos = m_n; // everything after it is text to a browser: none of it is kept
            return;
        }
        if (keptElement(tag.name)) {
            if (tag.end)
                m_out += QLatin1String("</") + tag.name + QLatin1Char('>');
            else
                writeStartTag(tag);
        } else if (!tag.end && droppedWithContent(tag.name)) {
            const qsizetype close = endTagFrom(m_pos, tag.name);
            m_pos = close < 0 ? m_n : close;
            if (m_pos < m_n) {
                Tag end;
                if (!readTag(end))
                    m_pos = m_n;
            }
        }
    }

    // A style element is kept with its rules when they are plain and it is
    // closed; otherwise its rules go, or (unclosed) only its start tag goes.
    void styleElement(const Tag &tag)
    {
        const qsizetype close = m_pos >= m_noStyleEndFrom ? -1 : endTagFrom(m_pos, tag.name);
        if (close < 0) {
            // Nothing ends it from here on: later style tags need not look again.
            m_noStyleEndFrom = std::min(m_noStyleEndFrom, m_pos);
            return;
        }
        const QString rules = m_in.mid(m_pos, close - m_pos);
        m_pos = close;
        Tag end;
        if (!readTag(end)) {
            m_pos = m_n;
            return;
        }
        if (!isPlainStyle(rules, true))
            return;
        writeStartTag(tag);
        m_out += rules;
        m_out += QLatin1String("</style>");
    }

    // Where "</name" followed by a blank, "/" or ">" starts, from `from`; -1 when nowhere.
    qsizetype endTagFrom(qsizetype from, const QString &name) const
    {
        for (qsizetype k = m_in.indexOf(QLatin1String("</"), from); k >= 0;
             k = m_in.indexOf(QLatin1String("</"), k + 2)) {
            const QStringView candidate = QStringView(m_in).mid(k + 2, name.size());
            if (candidate.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QChar after = at(k + 2 + name.size());
            if (isSpace(after) || after == u'/' || after == u'>')
                return k;
        }
        return -1;
    }

    void writeStartTag(const Tag &tag)
    {
        m_out += u'<';
        m_out += tag.name;
        QSet<QString> seen; // the first of two same-named attributes is the one a browser uses
        for (const Attribute &a : tag.attributes) {
            if (seen.contains(a.name))
                continue;
            seen.insert(a.name);
            if (!attributeAllowed(tag.name, a))
                continue;
            m_out += u' ';
            m_out += a.name;
            if (a.hasValue)
                m_out += QLatin1String("=\"") + a.value + QLatin1Char('"');
        }
        m_out += tag.selfClosing ? QLatin1String(" />") : QLatin1String(">");
    }

    // "<!--" up to "-->" or "--!>"; "<!-->" and "<!--->" end at once.
    void skipComment()
    {
        const qsizetype body = m_pos + 4;
        if (at(body) == u'>') {
            m_pos = body + 1;
            return;
        }
        if (at(body) == u'-' && at(body + 1) == u'>') {
            m_pos = body + 2;
            return;
        }
        for (qsizetype k = m_in.indexOf(QLatin1String("--"), body); k >= 0;
             k = m_in.indexOf(QLatin1String("--"), k + 1)) {
            if (at(k + 2) == u'>') {
                m_pos = k + 3;
                return;
            }
            if (at(k + 2) == u'!' && at(k + 3) == u'>') {
                m_pos = k + 4;
                return;
            }
        }
        m_pos = m_n;
    }

    // "<!…>", "<?…>" and "</…>" that is no end tag: the doctype is written in
    // its one form, the rest goes.
    void declaration()
    {
        const qsizetype close = m_in.indexOf(u'>', m_pos + 2);
        const qsizetype end = close < 0 ? m_n : close;
        if (at(m_pos + 1) == u'!'
            && QStringView(m_in)
                   .mid(m_pos + 2, end - m_pos - 2)
                   .trimmed()
                   .startsWith(QLatin1String("doctype"), Qt::CaseInsensitive)
            && close >= 0)
            m_out += QLatin1String("<!DOCTYPE html>");
        m_pos = close < 0 ? m_n : close + 1;
    }

    // Only text can still hold "javascript:" (no kept attribute does); its
    // colon written as a character reference reads the same and links nothing.
    static QString neutraliseSchemes(const QString &html)
    {
        const QLatin1String scheme("javascript:");
        qsizetype found = html.indexOf(scheme, 0, Qt::CaseInsensitive);
        if (found < 0)
            return html;
        QString out;
        out.reserve(html.size() + 16);
        qsizetype from = 0;
        while (found >= 0) {
            const qsizetype colon = found + scheme.size() - 1;
            out += QStringView(html).mid(from, colon - from);
            out += QLatin1String("&#58;");
            from = colon + 1;
            found = html.indexOf(scheme, from, Qt::CaseInsensitive);
        }
        out += QStringView(html).mid(from);
        return out;
    }

    const QString &m_in;
    const qsizetype m_n;
    qsizetype m_pos = 0;
    qsizetype m_noStyleEndFrom = std::numeric_limits<qsizetype>::max();
    QString m_out;
};

} // namespace

QString ScriptHtmlFilter::filter(const QString &html)
{
    return Filter(html).run();
}
