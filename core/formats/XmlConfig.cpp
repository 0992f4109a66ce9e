/*
 * Holds an XML configuration document as flat vectors of elements and attributes linked by index.
 * Each name and value is a Text handle: either a slice of the loaded source bytes or an entry in
 * an owned byte-array table. One open-addressing hash table finds a child by parent and name, and
 * an attribute by owner and name once an element has more than ListedAttributes of them.
 * setValue() creates the elements along a slash path and sets the attribute at its end. The
 * readers resolve paths through the same table and decode values only when asked, undoing
 * references first. serialize() writes indented XML that re-escapes every value, and load() reads
 * a whole regular file, refuses oversized or UTF-16 input and parses the bytes.
 */
#include "formats/XmlConfig.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/ProjectLayout.h"
#include "formats/Utf8Text.h"

#include <QFile>
#include <QHashFunctions>
#include <QVarLengthArray>

namespace {

// Bit 30 marks a slot entry as an attribute index rather than an element index. Both kinds share
// one table, and the sign bit stays clear because -1 means an empty slot.
constexpr qint32 AttributeEntry = 1 << 30;

// Path components are short and nearly always ASCII: convert them without
// allocating.
class Utf8Name
{
public:
    // ASCII names are copied into a 64-byte inline buffer; others go through toUtf8(). view()
    // points into this object, so it is valid only while the Utf8Name lives.
    explicit Utf8Name(QStringView name)
    {
        bool ascii = true;
        for (const QChar c : name)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            m_small.resize(name.size());
            for (qsizetype i = 0; i < name.size(); ++i)
                m_small[i] = char(name[i].unicode());
            m_view = QByteArrayView(m_small.constData(), m_small.size());
        } else {
            m_large = name.toUtf8();
            m_view = m_large;
        }
    }
    QByteArrayView view() const { return m_view; }

private:
    QVarLengthArray<char, 64> m_small;
    QByteArray m_large;
    QByteArrayView m_view;
};

} // namespace

// Element 0 is the root, named CONFIG, with parent -1. The hash seed comes from QHash's global
// seed.
XmlConfig::XmlConfig() : m_seed(QHashSeed::globalSeed())
{
    m_elements.push_back(Element{ownName("CONFIG"), -1, -1, -1, -1, 0});
}

QByteArrayView XmlConfig::bytes(Text text) const
{
    // An owned Text's offset indexes m_owned. Otherwise the offset is a position in m_source and
    // the length is in the low bits.
    if (text.bits & Text::Owned)
        return m_owned[text.offset];
    return QByteArrayView(m_source.constData() + text.offset, qsizetype(text.bits & Text::SizeMask));
}

XmlConfig::Text XmlConfig::ownName(QByteArrayView name)
{
    // Names are interned, so a name used by many elements or attributes is stored once. Values are
    // not, because setValue() overwrites an owned value in place.
    const QByteArray key = name.toByteArray();
    auto it = m_ownedNames.constFind(key);
    if (it == m_ownedNames.constEnd()) {
        m_owned.push_back(key);
        it = m_ownedNames.insert(key, quint32(m_owned.size() - 1));
    }
    return Text{it.value(), Text::Owned};
}

XmlConfig::Text XmlConfig::ownValue(const QString &value)
{
    m_owned.push_back(value.toUtf8());
    return Text{quint32(m_owned.size() - 1), Text::Owned};
}

// ---- the index ----

size_t XmlConfig::slotFor(int owner, bool attribute, QByteArrayView name) const
{
    // Mixes the owner and the element-or-attribute flag into the name's hash. The mask works
    // because reserveIndex only ever doubles from 16, so the size is always a power of two.
    size_t h = qHash(name, m_seed);
    h ^= (size_t(quint32(owner)) << 1 | size_t(attribute)) * size_t(0x9E3779B97F4A7C15ull);
    h ^= h >> 29;
    return h & (m_slots.size() - 1);
}

bool XmlConfig::slotMatches(qint32 entry, int owner, bool attribute, QByteArrayView name) const
{
    // Kinds are compared first because element and attribute indices overlap as numbers.
    if (bool(entry & AttributeEntry) != attribute)
        return false;
    if (attribute) {
        const Attribute &a = m_attributes[size_t(entry & ~AttributeEntry)];
        return a.owner == owner && bytes(a.name) == name;
    }
    const Element &e = m_elements[size_t(entry)];
    return e.parent == owner && bytes(e.name) == name;
}

void XmlConfig::reserveIndex(size_t entries)
{
    // At most 70 % full, so probes stay short.
    size_t capacity = 16;
    // For 12 entries, 16 slots give 112 < 120, so capacity becomes 32, since 224 ≥ 120.
    while (capacity * 7 < entries * 10)
        capacity *= 2;
    // The table never shrinks. When it grows, every entry is re-entered into the new slots.
    if (capacity <= m_slots.size())
        return;
    std::vector<qint32> old;
    old.swap(m_slots);
    m_slots.assign(capacity, -1);
    m_entries = 0;
    for (qint32 entry : old)
        if (entry >= 0)
            enter(entry);
}

qint32 XmlConfig::enter(qint32 entry)
{
    // Grows before the insertion that would pass 70 %. For example, 11 entries in 16 slots give
    // 120 > 112, so the table is rebuilt for 17 entries, which needs 32 slots.
    if ((m_entries + 1) * 10 > m_slots.size() * 7)
        reserveIndex(m_entries + 1 + m_entries / 2);
    const bool attribute = entry & AttributeEntry;
    int owner;
    QByteArrayView name;
    if (attribute) {
        const Attribute &a = m_attributes[size_t(entry & ~AttributeEntry)];
        owner = a.owner;
        name = bytes(a.name);
    } else {
        const Element &e = m_elements[size_t(entry)];
        owner = e.parent;
        name = bytes(e.name);
    }
    const size_t mask = m_slots.size() - 1;
    // Linear probing. The loop always ends because the table is never allowed to fill.
    for (size_t i = slotFor(owner, attribute, name);; i = (i + 1) & mask) {
        const qint32 held = m_slots[i];
        if (held < 0) {
            m_slots[i] = entry;
            ++m_entries;
            return entry;
        }
        // An equal key already present is returned and the new entry is left out. The index
        // therefore keeps the first element of a name under a parent, which isFirstOfName() relies
        // on.
        if (slotMatches(held, owner, attribute, name))
            return held;
    }
}

int XmlConfig::findChildIn(int parent, QByteArrayView name) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = slotFor(parent, false, name); m_slots[i] >= 0; i = (i + 1) & mask)
        if (slotMatches(m_slots[i], parent, false, name))
            return m_slots[i];
    return -1;
}

int XmlConfig::findAttributeIn(int element, QByteArrayView name) const
{
    // Elements that are not indexed are searched along their attribute list, and the first
    // attribute with the name wins.
    if (!attributesIndexed(element)) {
        for (int a = m_elements[size_t(element)].firstAttribute; a >= 0; a = m_attributes[size_t(a)].next)
            if (bytes(m_attributes[size_t(a)].name) == name)
                return a;
        return -1;
    }
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = slotFor(element, true, name); m_slots[i] >= 0; i = (i + 1) & mask)
        if (slotMatches(m_slots[i], element, true, name))
            return m_slots[i] & ~AttributeEntry;
    return -1;
}

// ---- building ----

int XmlConfig::appendElement(int parent, int previous, Text name)
{
    // The new element is linked after `previous`, which must be the parent's current last child,
    // or -1 when it has none.
    const int index = int(m_elements.size());
    m_elements.push_back(Element{name, parent, -1, -1, -1, 0});
    if (previous < 0)
        m_elements[size_t(parent)].firstChild = index;
    else
        m_elements[size_t(previous)].nextSibling = index;
    return index;
}

int XmlConfig::appendAttribute(int owner, int previous, Text name, Text value)
{
    const int index = int(m_attributes.size());
    m_attributes.push_back(Attribute{name, value, owner, -1});
    if (previous < 0)
        m_elements[size_t(owner)].firstAttribute = index;
    else
        m_attributes[size_t(previous)].next = index;
    ++m_elements[size_t(owner)].attributeCount;
    return index;
}

int XmlConfig::lastChild(int element)
{
    // Uses the tail cached by setValue() when there is one. Otherwise it walks the sibling chain.
    const auto known = m_lastChild.constFind(element);
    if (known != m_lastChild.constEnd())
        return known.value();
    int last = -1;
    for (int child = m_elements[size_t(element)].firstChild; child >= 0; child = m_elements[size_t(child)].nextSibling)
        last = child;
    return last;
}

int XmlConfig::lastAttribute(int element)
{
    const auto known = m_lastAttribute.constFind(element);
    if (known != m_lastAttribute.constEnd())
        return known.value();
    int last = -1;
    for (int a = m_elements[size_t(element)].firstAttribute; a >= 0; a = m_attributes[size_t(a)].next)
        last = a;
    return last;
}

void XmlConfig::setValue(QStringView path, const QString &value)
{
    // The part before the last slash names elements and the rest names the attribute.
    // "grid/design/rowcount" sets rowcount on grid/design, and a path without a slash sets an
    // attribute on the root.
    const qsizetype slash = path.lastIndexOf(u'/');
    int owner = root();
    if (slash > 0) {
        for (QStringView part : path.left(slash).split(u'/', Qt::SkipEmptyParts)) {
            const Utf8Name name(part);
            int child = findChildIn(owner, name.view());
            if (child < 0) {
                // A missing element is appended as the last child and entered into the index at
                // once, so the next path part can find it.
                child = appendElement(owner, lastChild(owner), ownName(name.view()));
                m_lastChild.insert(owner, child);
                enter(child);
            }
            owner = child;
        }
    }
    const Utf8Name name(path.mid(slash + 1));
    const int found = findAttributeIn(owner, name.view());
    if (found >= 0) {
        Attribute &a = m_attributes[size_t(found)];
        // An owned value is overwritten in place. A value still pointing into the source gets a
        // new owned entry.
        if (a.value.bits & Text::Owned)
            m_owned[a.value.offset] = value.toUtf8(); // rewritten in place, nothing piles up
        else
            a.value = ownValue(value);
        return;
    }
    const int added = appendAttribute(owner, lastAttribute(owner), ownName(name.view()), ownValue(value));
    m_lastAttribute.insert(owner, added);
    const qint32 count = m_elements[size_t(owner)].attributeCount;
    // Below the threshold, lookups walk the attribute list. Crossing it enters every attribute
    // listed so far, and after that each new one is entered alone.
    if (count == ListedAttributes + 1) {
        // From now on looked up by the index: enter the ones listed so far.
        for (int a = m_elements[size_t(owner)].firstAttribute; a >= 0; a = m_attributes[size_t(a)].next)
            enter(a | AttributeEntry);
    } else if (count > ListedAttributes + 1) {
        enter(added | AttributeEntry);
    }
}

void XmlConfig::setValue(QStringView path, int value)
{
    setValue(path, QString::number(value));
}

void XmlConfig::setValue(QStringView path, bool value)
{
    // Written as "True" or "False". boolValue() compares without case, so both read back.
    setValue(path, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// ---- reading ----

int XmlConfig::findElement(QStringView elementPath) const
{
    int current = root();
    // Empty components are skipped, so "grid//design" finds the same element as "grid/design", and
    // an empty path gives the root.
    for (QStringView part : elementPath.split(u'/', Qt::SkipEmptyParts)) {
        current = childElement(current, part);
        if (current < 0)
            return -1;
    }
    return current;
}

int XmlConfig::childElement(int parent, QStringView name) const
{
    if (parent < 0)
        return -1;
    return findChildIn(parent, Utf8Name(name).view());
}

int XmlConfig::firstChild(int element) const
{
    return element < 0 ? -1 : m_elements[size_t(element)].firstChild;
}

int XmlConfig::nextSibling(int element) const
{
    return element < 0 ? -1 : m_elements[size_t(element)].nextSibling;
}

QString XmlConfig::elementName(int element) const
{
    return element < 0 ? QString() : Utf8Text::decode(bytes(m_elements[size_t(element)].name));
}

std::optional<QString> XmlConfig::attribute(int element, QStringView name) const
{
    if (element < 0)
        return std::nullopt;
    const int found = findAttributeIn(element, Utf8Name(name).view());
    if (found < 0)
        return std::nullopt;
    return decodeValue(m_attributes[size_t(found)].value);
}

QByteArrayView XmlConfig::elementNameBytes(int element) const
{
    return element < 0 ? QByteArrayView() : bytes(m_elements[size_t(element)].name);
}

bool XmlConfig::isFirstOfName(int element) const
{
    // The root counts as first. A negative index does not.
    if (element <= 0)
        return element == 0;
    const Element &e = m_elements[size_t(element)];
    // True only when the index resolves this parent and name to this very element. Later elements
    // with the same name never are.
    return findChildIn(e.parent, bytes(e.name)) == element;
}

std::optional<QByteArrayView> XmlConfig::plainAttributeBytes(int element, QByteArrayView name) const
{
    if (element < 0)
        return std::nullopt;
    const int found = findAttributeIn(element, name);
    if (found < 0)
        return std::nullopt;
    const Text value = m_attributes[size_t(found)].value;
    // Escaped values give nullopt so that callers fall back to attribute(), which undoes the
    // references.
    if (value.bits & Text::Escaped)
        return std::nullopt;
    return bytes(value);
}

const XmlConfig::Text *XmlConfig::findAttribute(QStringView path) const
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // With no slash, the attribute is looked for on the root.
    const int owner = slash < 0 ? root() : findElement(path.left(slash));
    if (owner < 0)
        return nullptr;
    const int found = findAttributeIn(owner, Utf8Name(path.mid(slash + 1)).view());
    return found < 0 ? nullptr : &m_attributes[size_t(found)].value;
}

QString XmlConfig::decodeValue(Text text) const
{
    const QByteArrayView raw = bytes(text);
    if (!(text.bits & Text::Escaped))
        return Utf8Text::decode(raw);
    // Two passes, references and then UTF-8, are quicker than one: Qt's
    // whole-text decoding takes runs of ASCII many bytes at a time, which a
    // decoder fed piece by piece between references does not.
    QByteArray plain;
    unescape(raw, &plain); // the parser has checked every reference
    return Utf8Text::decode(plain);
}

bool XmlConfig::contains(QStringView path) const
{
    return findAttribute(path) != nullptr;
}

QString XmlConfig::value(QStringView path, const QString &fallback) const
{
    const Text *found = findAttribute(path);
    return found ? decodeValue(*found) : fallback;
}

int XmlConfig::intValue(QStringView path, int fallback) const
{
    const Text *found = findAttribute(path);
    if (!found)
        return fallback;
    bool ok = false;
    // Surrounding whitespace is ignored. Anything toInt rejects, such as "12a", gives the
    // fallback.
    const int parsed = decodeValue(*found).trimmed().toInt(&ok);
    return ok ? parsed : fallback;
}

bool XmlConfig::boolValue(QStringView path, bool fallback) const
{
    const Text *found = findAttribute(path);
    if (!found)
        return fallback;
    const QString text = decodeValue(*found);
    // Only "true" or "false", in any case, counts. "1" or "yes" give the fallback.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

// ---- writing ----

// XML 1.0 cannot carry most control characters nor U+FFFE/U+FFFF, not even as
// references; they are left out rather than making the whole file unreadable.
// Line breaks and tabs are written as references: a conforming reader would
// turn literal ones into spaces.
bool XmlConfig::writesNothingOf(const QString &value)
{
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // An empty string also returns true, since the loop never runs, so toConfig() skips empty
        // cells too.
        const bool dropped = (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
        if (!dropped)
            return false;
    }
    return true;
}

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
            // In UTF-8, bytes below 0x20 are exactly those control characters, and they are left
            // out.
            if (uchar(c) < 0x20)
                break;
            // These three bytes are the UTF-8 forms of U+FFFE and U+FFFF, which are skipped whole.
            if (uchar(c) == 0xEF && i + 2 < n && uchar(utf8[i + 1]) == 0xBF
                && (uchar(utf8[i + 2]) == 0xBE || uchar(utf8[i + 2]) == 0xBF)) {
                i += 2;
                break;
            }
            out += c;
        }
    }
}

void XmlConfig::writeElement(QByteArray &out, int index, int depth) const
{
    const Element &e = m_elements[size_t(index)];
    const QByteArray indent(depth * 2, ' ');
    out += indent;
    out += '<';
    out += bytes(e.name);
    for (int a = e.firstAttribute; a >= 0; a = m_attributes[size_t(a)].next) {
        const Attribute &attribute = m_attributes[size_t(a)];
        out += ' ';
        out += bytes(attribute.name);
        out += "=\"";
        // Every value is decoded and then escaped again, so values read from a file and values set
        // in memory are written the same way. Names are written as stored.
        appendEscaped(out, decodeValue(attribute.value));
        out += '"';
    }
    // An element without children closes itself, even when it has attributes.
    if (e.firstChild < 0) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (int child = e.firstChild; child >= 0; child = m_elements[size_t(child)].nextSibling)
        writeElement(out, child, depth + 1);
    out += indent;
    out += "</";
    out += bytes(e.name);
    out += ">\n";
}

QByteArray XmlConfig::serialize() const
{
    QByteArray out;
    out.reserve(4096);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    writeElement(out, root(), 0);
    return out;
}

void XmlConfig::save(const QString &path) const
{
    ProjectLayout::requireNoLink(path);
    // An empty reason means the write succeeded.
    const QString reason = writeFileAtomically(path, serialize());
    if (!reason.isEmpty())
        throw Failure(tr("Не могу записать файл %1: %2").arg(path, reason));
}

XmlConfig XmlConfig::load(const QString &path)
{
    QFile file(path);
    const FileKind kind = openRegularFile(file);
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(path, kind, QStringLiteral("file doesn't exist")));
    if (!file.isOpen())
        throw Failure(tr("Не могу прочитать файл %1: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    // Checked before allocating, so an oversized file never gets a buffer.
    if (size > MaxFileSize)
        throw Failure(tr("Файл слишком велик: %1").arg(path));
    // Exactly the file's size: the document keeps these bytes as they are.
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    const qint64 got = file.read(data.data(), size);
    if (got < 0)
        throw Failure(tr("Не могу прочитать файл %1: %2").arg(path, file.errorString()));
    // Keeps only the bytes actually read, in case the file shrank after its size was taken.
    data.truncate(qsizetype(got));
    // UTF-16 gets its own message before parsing, instead of a parse error.
    if (Utf8Text::looksLikeUtf16(data))
        throw Failure(path + QStringLiteral(": ") + Utf8Text::utf16Message());
    return parse(data);
}
