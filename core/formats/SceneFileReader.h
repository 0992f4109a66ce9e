#pragma once

#include <QString>
#include <QVector>

class XmlConfig;

// What the other readers of scene files (time count, script, exports) rely
// on: the row count and the stored cells, nothing of the layout.
namespace SceneFileReader {

struct Entry
{
    int k = 0; // the entry's number, from 1
    int column = 0;
    int row = 0;
    QString text;
};

struct Scene
{
    int rows = 0;
    QVector<Entry> cells; // in entry order
    // "tree/options/type" is "episodes": a project file, not a scene.
    bool projectFile = false;
    // The frame texts by frame index (row × 3 + column); cells outside the
    // stored rows or columns are dropped.
    QVector<QString> frames() const;
};

// Entries cell1 … cellN, N = "grid/content/cells/cellcount". Only entries
// present in the file are visited, so a huge stored count costs nothing.
QVector<Entry> cellEntries(const XmlConfig &config);

Scene read(const XmlConfig &config);
// Reads a file from disk; throws Failure when it cannot be read or parsed.
// The same as read(XmlConfig::load(path)), without building the document
// tree: readers of every scene of a project go through here.
Scene readFile(const QString &path);

} // namespace SceneFileReader
