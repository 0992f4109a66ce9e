#pragma once

#include <QStringList>
#include <QTextStream>

// `storyfold info [--json] PROJECT.rka`: prints a project's tree, frames and
// problems for people or, with --json, for scripts. Exit status: 0 clean,
// 1 problems found, 2 the file cannot be read or is not a project file.
int runInfoCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
