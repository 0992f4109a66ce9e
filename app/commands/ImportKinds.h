#pragma once

#include <QStringList>
#include <QTextStream>

// What an import kind returns when its arguments cannot be used; the import
// command then prints the kind's usage line and exits with status 2.
constexpr int ImportArgumentsUnusable = -1;

// `storyfold import fountain SCRIPT.fountain --out FOLDER`: a new project
// folder from a screenplay.
int runFountainImport(const QStringList &arguments, QTextStream &out, QTextStream &err);

// `storyfold import csv PROJECT.rka --scene N FILE.csv`: frame texts and
// durations from a spreadsheet into one scene, saved as a save does.
int runCsvImport(const QStringList &arguments, QTextStream &out, QTextStream &err);
