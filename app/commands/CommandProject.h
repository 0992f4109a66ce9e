#pragma once

#include <QString>

class ProjectTree;

// The project an export command works on: `path` read into `tree`, with the
// node of absolute index `node` selected when it is not negative (the
// scope's part, episode or scene). Returns the project's folder. Throws
// Failure naming the file, a file of another type, or the missing node.
QString loadCommandProject(const QString &path, int node, ProjectTree &tree);
