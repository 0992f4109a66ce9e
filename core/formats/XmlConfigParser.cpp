// The document tree of a configuration document, built from what the
// scanner finds.
#include "formats/XmlConfig.h"
#include "formats/XmlScanner.h"

#include <QFile>
#include <QSet>

namespace XmlScanner {

QString decodeReferences(QByteArrayView raw, QByteArray *out)
{
    qsizetype i = 0;
    const qsizetype n = raw.size();
    while (i < n) {
        const qsizetype amp = raw.indexOf('&', i);
        if (amp < 0) {
            if (out)
                out->append(raw.sliced(i));
            break;
        }
        if (out)
            out->append(raw.sliced(i, amp - i));
        const qsizetype semi = raw.indexOf(';', amp);
        if (semi < 0 || semi - amp > 12)
            return QStringLiteral("a malformed reference");
        const QByteArrayView ref = raw.sliced(amp + 1, semi - amp - 1);
        i = semi + 1;
        char plain = 0;
        if (ref == "amp")
            plain = '&';
        else if (ref == "lt")
            plain = '<';
        else if (ref == "gt")
            plain = '>';
        else if (ref == "quot")
            plain = '"';
        else if (ref == "apos")
            plain = '\'';
        if (plain) {
            if (out)
                out->append(plain);
            continue;
        }
        if (!ref.startsWith('#'))
            return QStringLiteral("unknown entity &%1;").arg(QString::fromUtf8(ref));
        bool ok = false;
        const uint code = ref.startsWith("#x") ? ref.sliced(2).toUInt(&ok, 16) : ref.sliced(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QStringLiteral("a malformed character reference");
        if (out) {
            const char32_t c = char32_t(code);
            out->append(QString::fromUcs4(&c, 1).toUtf8());
        }
    }
    return QString();
}

QByteArray readFile(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.exists())
        throw Failure(QStringLiteral("file doesn't exist"));
    if (file.size() > maxSize)
        throw Failure(QStringLiteral("Файл слишком велик: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Не могу прочитать файл %1: %2").arg(path, file.errorString()));
    // Read what is there, never more than one byte past the limit; asking
    // for the whole limit at once would reserve it for every small file.
    QByteArray data;
    qsizetype have = 0;
    qsizetype want = qsizetype(std::min(file.size(), maxSize) + 1);
    while (true) {
        data.resize(want);
        const qint64 got = file.read(data.data() + have, want - have);
        if (got < 0)
            throw Failure(QStringLiteral("Не могу прочитать файл %1: %2").arg(path, file.errorString()));
        have += qsizetype(got);
        if (have > maxSize)
            throw Failure(QStringLiteral("Файл слишком велик: %1").arg(path));
        if (have < want)
            break; // the end of the file
        want = qsizetype(std::min<qint64>(qint64(want) * 2, maxSize + 1));
    }
    data.truncate(have);
    return data;
}

} // namespace XmlScanner

namespace {

class TreeSink
{
public:
    explicit TreeSink(std::vector<XmlConfig::Element> &elements) : m_elements(elements) {}

    void startElement(QByteArrayView name, int depth)
    {
        m_open.resize(size_t(depth));
        XmlConfig::Element element;
        element.name = QString::fromUtf8(name);
        m_current = int(m_elements.size());
        if (depth > 0) {
            XmlConfig::Element &parent = m_elements[size_t(m_open.back())];
            parent.children.push_back(m_current);
            if (!parent.childByName.contains(element.name))
                parent.childByName.insert(element.name, m_current);
        }
        m_elements.push_back(std::move(element));
    }

    void attribute(QByteArrayView name, const XmlScanner::Value &value)
    {
        // Most attributes repeat the names of the element before: share them.
        QString text = QString::fromUtf8(name);
        const auto known = m_names.constFind(text);
        if (known != m_names.constEnd())
            text = *known;
        else
            m_names.insert(text);
        m_elements[size_t(m_current)].attributes.emplace_back(std::move(text), value.decode());
    }

    void endStartTag(bool selfClosing)
    {
        if (!selfClosing)
            m_open.push_back(m_current);
    }

    void endElement() {}

private:
    std::vector<XmlConfig::Element> &m_elements;
    std::vector<int> m_open; // element indices on the path from the root
    int m_current = -1;
    QSet<QString> m_names;
};

} // namespace

XmlConfig XmlConfig::parse(const QByteArray &data)
{
    XmlConfig doc;
    doc.m_elements.clear();
    TreeSink sink(doc.m_elements);
    XmlScanner::scan(data, sink);
    return doc;
}

XmlConfig XmlConfig::load(const QString &path)
{
    return parse(XmlScanner::readFile(path, MaxFileSize));
}
