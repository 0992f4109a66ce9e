#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringView>
#include <deque>
#include <optional>
#include <vector>

// A path-addressed XML configuration document: "a/b/c" names attribute c of
// element b inside element a under the root "CONFIG". Elements are created on
// first use and keep that order; attributes keep the order of their first
// write. Output is deterministic, so writing the same data twice gives the
// same bytes. Project files and scene grid files are both stored this way.
//
// A parsed document keeps the file's bytes and points into them: names and
// values are decoded only when asked for, and an element or attribute costs
// a few dozen bytes besides its text. A scene file of many megabytes so
// takes a small multiple of its size in memory, and every lookup by name is
// a hash probe, so no reader's time grows faster than the file.
class XmlConfig
{
    Q_DECLARE_TR_FUNCTIONS(XmlConfig)

public:
    // Files larger than this are refused before parsing; no real project or
    // scene file comes near it, and it bounds what hostile input can allocate.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    XmlConfig();

    // Parses a document; throws Failure with a message naming the line on
    // malformed input or a root other than CONFIG.
    static XmlConfig parse(const QByteArray &data);
    // Reads and parses a file; throws Failure when it is missing, not a
    // regular file, too large, in UTF-16 or malformed.
    static XmlConfig load(const QString &path);
    // Whether writing `value` leaves nothing of it: XML cannot carry most
    // control characters, and they are left out when written.
    static bool writesNothingOf(const QString &value);

    QByteArray serialize() const;
    // Replaces the file atomically: the old content or the new, never a mix.
    // Refuses to write through a symbolic link.
    void save(const QString &path) const;

    void setValue(QStringView path, const QString &value);
    void setValue(QStringView path, int value);
    void setValue(QStringView path, bool value);
    void setValue(QStringView path, const char *value) { setValue(path, QString::fromUtf8(value)); }

    bool contains(QStringView path) const;
    QString value(QStringView path, const QString &fallback = QString()) const;
    // Whole decimal numbers only; anything else yields the fallback.
    int intValue(QStringView path, int fallback) const;
    // "True"/"False" in any letter case; anything else yields the fallback.
    bool boolValue(QStringView path, bool fallback) const;

    // Element access for readers that walk the tree. Elements are numbered;
    // -1 stands for none.
    int root() const { return 0; }
    // The element at an element path (no attribute component).
    int findElement(QStringView elementPath) const;
    // The child that a path reaches under `name`: the first of that name.
    int childElement(int parent, QStringView name) const;
    int firstChild(int element) const;
    int nextSibling(int element) const;
    QString elementName(int element) const;
    std::optional<QString> attribute(int element, QStringView name) const;

    // The same, as the file's own bytes, for readers that look at many
    // elements and want no text built for a name or number they only test.
    // A name is well-formed UTF-8 (the parser checks it).
    QByteArrayView elementNameBytes(int element) const;
    // Whether `element` is the child a path reaches by its name: the first
    // of that name under its parent.
    bool isFirstOfName(int element) const;
    // An attribute's value as stored, when it holds no reference to decode;
    // empty for a missing attribute or one with references, which
    // attribute() reads.
    std::optional<QByteArrayView> plainAttributeBytes(int element, QByteArrayView name) const;

private:
    // Bytes of a name or value: a slice of the parsed file, or an entry of
    // m_owned for text set by the program. A slice of a value may still hold
    // references ("&amp;"), decoded when read.
    struct Text
    {
        static constexpr quint32 Owned = 1u << 31;
        static constexpr quint32 Escaped = 1u << 30;
        static constexpr quint32 SizeMask = Escaped - 1;
        quint32 offset = 0;
        quint32 bits = 0;
    };
    struct Element
    {
        Text name;
        qint32 parent = -1;
        qint32 firstChild = -1;
        qint32 nextSibling = -1;
        qint32 firstAttribute = -1;
        qint32 attributeCount = 0;
    };
    // An element with at most this many attributes is searched along its
    // list: quicker than hashing the name, and most elements (a grid's
    // cells) have three. Only the attributes of larger elements are indexed.
    static constexpr qint32 ListedAttributes = 8;
    bool attributesIndexed(int element) const
    {
        return m_elements[size_t(element)].attributeCount > ListedAttributes;
    }
    struct Attribute
    {
        Text name;
        Text value;
        qint32 owner = -1;
        qint32 next = -1;
    };

    // Replaces the references of a raw value; returns what is wrong with
    // one, or an empty text. Without `out` it only checks them: the parser
    // checks every value, and the text is built once, when it is read.
    static QString unescape(QByteArrayView raw, QByteArray *out);
    QByteArrayView bytes(Text text) const;
    QString decodeValue(Text text) const;
    Text ownName(QByteArrayView name);
    Text ownValue(const QString &value);
    const Text *findAttribute(QStringView path) const;
    int findAttributeIn(int element, QByteArrayView name) const;
    int findChildIn(int parent, QByteArrayView name) const;
    // Append after `previous` (the last child or attribute so far, -1 for
    // none). The parser knows it; setValue asks lastChild/lastAttribute.
    int appendElement(int parent, int previous, Text name);
    int appendAttribute(int owner, int previous, Text name, Text value);
    int lastChild(int element);
    int lastAttribute(int element);

    // Open addressing over element and attribute numbers, keyed by owner and
    // name; only the first child of each name is entered, and the attributes
    // of elements that have more than ListedAttributes.
    size_t slotFor(int owner, bool attribute, QByteArrayView name) const;
    bool slotMatches(qint32 entry, int owner, bool attribute, QByteArrayView name) const;
    // Enters an element or attribute; returns the entry already holding its
    // key instead when there is one.
    qint32 enter(qint32 entry);
    void reserveIndex(size_t entries);

    void writeElement(QByteArray &out, int index, int depth) const;

    friend class XmlConfigParser;
    QByteArray m_source;
    std::vector<QByteArray> m_owned;
    QHash<QByteArray, quint32> m_ownedNames; // names set by the program, each kept once
    std::deque<Element> m_elements;
    std::deque<Attribute> m_attributes;
    // The last child and attribute of elements that setValue appended to:
    // found by one walk the first time, then kept, so building a document
    // stays linear while a parsed one carries no such record per element.
    QHash<qint32, qint32> m_lastChild;
    QHash<qint32, qint32> m_lastAttribute;
    std::vector<qint32> m_slots;
    size_t m_entries = 0;
    size_t m_seed = 0;
};
