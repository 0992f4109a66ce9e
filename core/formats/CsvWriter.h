#pragma once

#include <QByteArray>
#include <QString>

class SceneGrid;

// The open scene as CSV text: one line per grid row, the row's three raw
// frame cell strings joined by "|", CRLF after every line (the last included),
// UTF-8, no header.

// A cell as written: inside double quotes, inner quotes doubled, when it holds
// a double quote, a "|" or any character of code 32 or less (blanks and line
// breaks); otherwise unchanged.
QString csvField(const QString &cell);

QByteArray sceneGridToCsv(const SceneGrid &grid);

// Replaces `filePath` atomically. Throws Failure when it cannot be written.
void writeSceneGridCsv(const SceneGrid &grid, const QString &filePath);
