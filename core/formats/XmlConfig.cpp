#include "formats/XmlConfig.h"

#include "base/Failure.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

XmlConfig::XmlConfig()
{
    m_elements.push_back(Element{QStringLiteral("CONFIG"), {}, {}, {}});
}

int XmlConfig::childNamed(int parent, QStringView name) const
{
    const auto &byName = m_elements[size_t(parent)].childByName;
    const auto it = byName.constFind(name.toString());
    return it == byName.constEnd() ? -1 : it.value();
}

int XmlConfig::ensureChild(int parent, const QString &name)
{
    const int found = childNamed(parent, name);
    if (found >= 0)
        return found;
    const int index = int(m_elements.size());
    m_elements.push_back(Element{name, {}, {}, {}});
    Element &owner = m_elements[size_t(parent)];
    owner.children.push_back(index);
    owner.childByName.insert(name, index);
    return index;
}

int XmlConfig::findElement(QStringView elementPath) const
{
    int current = root();
    for (QStringView part : elementPath.split(u'/', Qt::SkipEmptyParts)) {
        current = childNamed(current, part);
        if (current < 0)
            return -1;
    }
    return current;
}

const QString *XmlConfig::findAttribute(QStringView path) const
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const int owner = slash < 0 ? root() : findElement(path.left(slash));
    if (owner < 0)
        return nullptr;
    const QStringView name = path.mid(slash + 1);
    for (const auto &attribute : m_elements[size_t(owner)].attributes)
        if (attribute.first == name)
            return &attribute.second;
    return nullptr;
}

void XmlConfig::setValue(QStringView path, const QString &value)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    int owner = root();
    if (slash > 0)
        for (QStringView part : path.left(slash).split(u'/', Qt::SkipEmptyParts))
            owner = ensureChild(owner, part.toString());
    const QStringView name = path.mid(slash + 1);
    auto &attributes = m_elements[size_t(owner)].attributes;
    for (auto &attribute : attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    attributes.emplace_back(name.toString(), value);
}

void XmlConfig::setValue(QStringView path, int value)
{
    setValue(path, QString::number(value));
}

void XmlConfig::setValue(QStringView path, bool value)
{
    setValue(path, value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool XmlConfig::contains(QStringView path) const
{
    return findAttribute(path) != nullptr;
}

QString XmlConfig::value(QStringView path, const QString &fallback) const
{
    const QString *found = findAttribute(path);
    return found ? *found : fallback;
}

int XmlConfig::intValue(QStringView path, int fallback) const
{
    const QString *found = findAttribute(path);
    if (!found)
        return fallback;
    bool ok = false;
    const int parsed = found->trimmed().toInt(&ok);
    return ok ? parsed : fallback;
}

bool XmlConfig::boolValue(QStringView path, bool fallback) const
{
    const QString *found = findAttribute(path);
    if (!found)
        return fallback;
    if (found->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (found->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

// XML 1.0 cannot carry most control characters nor U+FFFE/U+FFFF, not even as
// references; they are left out rather than making the whole file unreadable.
// Line breaks and tabs are written as references: a conforming reader would
// turn literal ones into spaces.
static void appendEscaped(QByteArray &out, const QString &value)
{
    const QByteArray utf8 = value.toUtf8(); // lone surrogates become U+FFFD
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = utf8[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (uchar(c) < 0x20)
                break;
            if (uchar(c) == 0xEF && i + 2 < n && uchar(utf8[i + 1]) == 0xBF
                && (uchar(utf8[i + 2]) == 0xBE || uchar(utf8[i + 2]) == 0xBF)) {
                i += 2;
                break;
            }
            out += c;
        }
    }
}

static void writeElement(QByteArray &out, const std::vector<XmlConfig::Element> &elements, int index, int depth)
{
    const XmlConfig::Element &e = elements[size_t(index)];
    const QByteArray indent(depth * 2, ' ');
    out += indent;
    out += '<';
    out += e.name.toUtf8();
    for (const auto &attribute : e.attributes) {
        out += ' ';
        out += attribute.first.toUtf8();
        out += "=\"";
        appendEscaped(out, attribute.second);
        out += '"';
    }
    if (e.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (int child : e.children)
        writeElement(out, elements, child, depth + 1);
    out += indent;
    out += "</";
    out += e.name.toUtf8();
    out += ">\n";
}

QByteArray XmlConfig::serialize() const
{
    QByteArray out;
    out.reserve(4096);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    writeElement(out, m_elements, root(), 0);
    return out;
}

void XmlConfig::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("Не могу записать файл %1: %2").arg(path, file.errorString()));
    const QByteArray data = serialize();
    if (file.write(data) != data.size() || !file.commit())
        throw Failure(QStringLiteral("Не могу записать файл %1: %2").arg(path, file.errorString()));
}
