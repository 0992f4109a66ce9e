#include "formats/SceneFileReader.h"

#include "model/SceneGrid.h"
#include "formats/XmlConfig.h"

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
    return scene;
}

Scene readFile(const QString &path)
{
    return read(XmlConfig::load(path));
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
