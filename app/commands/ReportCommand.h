#pragma once

#include <QLocale>
#include <QStringList>
#include <QTextStream>

// `storyfold report PROJECT.rka [--json] [--fps N]`: the film's running time
// as the "Время" window shows it (seconds and frames at N frames per second,
// 24 unless given, with the locale's decimal separator), or with --json the
// parts, episodes and scenes and the film, each with its time as shown, in
// video frames and in seconds. Scene files are read from the "frames"
// folder beside the project file. Exit status: 0 clean, 1 problems found (failed or missing scene
// files, listed on stderr or under "problems"), 2 the file cannot be read or
// is not a project file.
int runReportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err,
                     const QLocale &locale = QLocale());
