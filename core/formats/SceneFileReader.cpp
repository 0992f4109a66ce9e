#include "formats/SceneFileReader.h"

#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/XmlConfig.h"
#include "formats/XmlScanner.h"

#include <QSet>
#include <algorithm>

namespace SceneFileReader {

QVector<Entry> cellEntries(const XmlConfig &config)
{
    QVector<Entry> entries;
    const int count = config.intValue(u"grid/content/cells/cellcount", 0);
    const int cellsElement = config.findElement(u"grid/content/cells");
    if (count <= 0 || cellsElement < 0)
        return entries;
    const XmlConfig::Element &cells = config.element(cellsElement);
    for (int child : cells.children) {
        const XmlConfig::Element &e = config.element(child);
        if (!e.name.startsWith(QLatin1String("cell")) || cells.childByName.value(e.name) != child)
            continue; // not a cell entry, or a repeated name that path lookup never reaches
        bool ok = false;
        const int k = QStringView(e.name).mid(4).toInt(&ok);
        if (!ok || k < 1 || k > count || QString::number(k) != QStringView(e.name).mid(4))
            continue;
        const QString prefix = QLatin1String("grid/content/cells/") + e.name + QLatin1Char('/');
        entries.append(Entry{k, config.intValue(QString(prefix + QLatin1String("column")), 0),
                             config.intValue(QString(prefix + QLatin1String("row")), 0),
                             config.value(QString(prefix + QLatin1String("text")))});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.k < b.k; });
    return entries;
}

Scene read(const XmlConfig &config)
{
    Scene scene;
    scene.rows = std::clamp(config.intValue(u"grid/design/rowcount", 0), 0, SceneGrid::MaxRows);
    scene.cells = cellEntries(config);
    scene.projectFile = ProjectFile::isProjectFile(config);
    return scene;
}

namespace {

// Picks the values read() takes out of the document tree straight from the
// scanner. A path names the first element of each name along it, as the
// tree's lookups do; later namesakes are passed over.
class SceneSink
{
public:
    void startElement(QByteArrayView name, int depth)
    {
        m_path.resize(size_t(depth));
        Place place = Other;
        const Place parent = depth > 0 ? m_path.back() : Other;
        if (depth == 0)
            place = Root;
        else if (parent == Root && name == "grid")
            place = first(m_seenGrid, Grid);
        else if (parent == Root && name == "tree")
            place = first(m_seenTree, Tree);
        else if (parent == Grid && name == "design")
            place = first(m_seenDesign, Design);
        else if (parent == Grid && name == "content")
            place = first(m_seenContent, Content);
        else if (parent == Content && name == "cells")
            place = first(m_seenCells, Cells);
        else if (parent == Tree && name == "options")
            place = first(m_seenOptions, Options);
        else if (parent == Cells)
            place = cellEntry(name);
        m_current = place;
    }

    void attribute(QByteArrayView name, const XmlScanner::Value &value)
    {
        switch (m_current) {
        case Design:
            if (name == "rowcount")
                m_rows = intValue(value, 0);
            break;
        case Cells:
            if (name == "cellcount")
                m_count = intValue(value, 0);
            break;
        case Options:
            if (name == "type")
                m_projectFile = value.decode() == QLatin1String("episodes");
            break;
        case Cell:
            if (name == "column")
                m_entry.column = intValue(value, 0);
            else if (name == "row")
                m_entry.row = intValue(value, 0);
            else if (name == "text")
                m_entry.text = decode(value);
            break;
        default:
            break;
        }
    }

    void endStartTag(bool selfClosing)
    {
        if (m_current == Cell)
            m_scene.cells.append(m_entry);
        if (!selfClosing)
            m_path.push_back(m_current);
    }

    void endElement() { m_path.pop_back(); }

    Scene result()
    {
        m_scene.rows = std::clamp(m_rows, 0, SceneGrid::MaxRows);
        m_scene.projectFile = m_projectFile;
        std::sort(m_scene.cells.begin(), m_scene.cells.end(), [](const Entry &a, const Entry &b) { return a.k < b.k; });
        return std::move(m_scene);
    }

private:
    enum Place { Other, Root, Grid, Tree, Design, Content, Cells, Options, Cell };

    static Place first(bool &seen, Place place)
    {
        if (seen)
            return Other;
        seen = true;
        return place;
    }

    // "cell" + k, k written plainly from 1 to the stored count; each k once.
    Place cellEntry(QByteArrayView name)
    {
        if (m_count <= 0 || name.size() <= 4 || name.size() > 14 || !name.startsWith("cell") || name[4] == '0')
            return Other;
        qint64 k = 0;
        for (const char c : name.sliced(4)) {
            if (c < '0' || c > '9')
                return Other;
            k = k * 10 + (c - '0');
        }
        if (k > m_count)
            return Other;
        if (!firstTime(int(k)))
            return Other;
        m_entry = Entry{int(k), 0, 0, QString()};
        return Cell;
    }

    // Texts carry references ("&lt;q&gt;"): decoded through one buffer kept
    // for the whole file.
    QString decode(const XmlScanner::Value &value)
    {
        if (!value.hasReference)
            return QString::fromUtf8(value.raw);
        m_buffer.clear();
        XmlScanner::decodeReferences(value.raw, &m_buffer);
        return QString::fromUtf8(m_buffer);
    }

    // Whether entry k is met for the first time. Numbers of real files are
    // small and kept in a bit list; a hostile large one goes to a set.
    bool firstTime(int k)
    {
        constexpr int SmallLimit = 1 << 20;
        if (k >= SmallLimit) {
            if (m_seenLarge.contains(k))
                return false;
            m_seenLarge.insert(k);
            return true;
        }
        if (size_t(k) >= m_seenSmall.size())
            m_seenSmall.resize(std::max(size_t(k) + 1, m_seenSmall.size() * 2));
        if (m_seenSmall[size_t(k)])
            return false;
        m_seenSmall[size_t(k)] = true;
        return true;
    }

    // As XmlConfig::intValue: whole decimal numbers, blanks around them allowed.
    static int intValue(const XmlScanner::Value &value, int fallback)
    {
        bool ok = false;
        int parsed = 0;
        bool ascii = !value.hasReference;
        for (const char c : value.raw)
            ascii = ascii && uchar(c) < 0x80;
        if (ascii)
            parsed = value.raw.trimmed().toInt(&ok);
        else
            parsed = value.decode().trimmed().toInt(&ok);
        return ok ? parsed : fallback;
    }

    std::vector<Place> m_path; // the places of the open elements
    Place m_current = Other;
    bool m_seenGrid = false, m_seenTree = false, m_seenDesign = false, m_seenContent = false,
         m_seenCells = false, m_seenOptions = false;
    QByteArray m_buffer;
    std::vector<bool> m_seenSmall;
    QSet<int> m_seenLarge;
    int m_rows = 0;
    int m_count = 0;
    bool m_projectFile = false;
    Entry m_entry;
    Scene m_scene;
};

} // namespace

Scene readFile(const QString &path)
{
    SceneSink sink;
    XmlScanner::scan(XmlScanner::readFile(path, XmlConfig::MaxFileSize), sink);
    return sink.result();
}

QVector<QString> Scene::frames() const
{
    QVector<QString> out(rows * SceneGrid::Columns);
    for (auto it = cells.crbegin(); it != cells.crend(); ++it)
        if (it->column >= 0 && it->column < SceneGrid::Columns && it->row >= 0 && it->row < rows)
            out[it->row * SceneGrid::Columns + it->column] = it->text;
    return out;
}

} // namespace SceneFileReader
