#pragma once

#include <QStringList>
#include <QTextStream>

// `storyfold script PROJECT.rka [--out FILE.html]`: the script document, as
// the "Сценарий" tab shows it, for reading or printing elsewhere; markup typed
// into names and frame texts keeps its formatting only (no scripts, event
// attributes, external resources or outside links). Written to
// FILE.html (with a UTF-8 byte order mark, since the document names no
// encoding) or to standard output. Scene files are read from the "frames"
// folder beside the project file. Exit status: 0 clean, 1 scene files
// missing (listed on stderr; their scenes show no frames), 2 the project or
// a scene file cannot be read, or the output cannot be written.
int runScriptCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
