#pragma once

#include <QString>
#include <QStringList>

class SceneGrid;
class XmlConfig;

// The scene grid file: one scene's frames in an XML configuration document
// under "grid/...". Writing produces every entry the format has, in its
// order; loading follows the three load steps (layout, position, content).
namespace SceneGridFile {

// Writes the grid into a fresh document.
XmlConfig toConfig(const SceneGrid &grid);

// Replaces `path` atomically with the grid. Throws Failure.
void write(const SceneGrid &grid, const QString &path);

// Loads a parsed document into `grid`. The whole document is checked and the
// new content built before the grid is touched, so a refused file leaves the
// grid as it was. Rows and cells are read by SceneFileReader's rules. Throws
// Failure on a bad row count; returns what was left out (malformed cells,
// cells outside the grid, places named twice), for the user.
QStringList load(const XmlConfig &config, SceneGrid &grid);

} // namespace SceneGridFile
