#pragma once

#include <QStringList>
#include <QTextStream>

// `storyfold import KIND …`: brings work made elsewhere into a project. Each
// kind of input is one row of a small table (its name, its usage line and
// the function that runs it). Exit status: 0 done, 2 could not run (usage,
// unreadable or refused input: nothing written).
int runImportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
