#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>
#include <utility>
#include <vector>

// A path-addressed XML configuration document: "a/b/c" names attribute c of
// element b inside element a under the root "CONFIG". Elements are created on
// first use and keep that order; attributes keep the order of their first
// write. Output is deterministic, so writing the same data twice gives the
// same bytes. Project files and scene grid files are both stored this way.
class XmlConfig
{
public:
    // Files larger than this are refused before parsing; no real project or
    // scene file comes near it, and it bounds what hostile input can allocate.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    struct Element
    {
        QString name;
        std::vector<std::pair<QString, QString>> attributes;
        std::vector<int> children;     // indices into the document's element list
        QHash<QString, int> childByName; // first child of each name
    };

    XmlConfig();

    // Parses a document; throws Failure with a message naming the line on
    // malformed input or a root other than CONFIG.
    static XmlConfig parse(const QByteArray &data);
    // Reads and parses a file; throws Failure when it is missing, too large
    // or malformed.
    static XmlConfig load(const QString &path);

    QByteArray serialize() const;
    // Replaces the file atomically: the old content or the new, never a mix.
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

    // Element access for readers that walk the tree (the element path has no
    // attribute component). Returns -1 when missing.
    int findElement(QStringView elementPath) const;
    const Element &element(int index) const { return m_elements[size_t(index)]; }
    int root() const { return 0; }

private:
    int childNamed(int parent, QStringView name) const;
    int ensureChild(int parent, const QString &name);
    const QString *findAttribute(QStringView path) const;

    std::vector<Element> m_elements;
};
