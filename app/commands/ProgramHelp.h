#pragma once

#include <QString>
#include <QTextStream>

// `storyfold --version` and `storyfold --help`, answered without a display.
namespace ProgramHelp {
// Whether `argument` asks for one of them.
bool handles(const QString &argument);
// Prints the version line or the list of commands; returns the exit status.
int run(const QString &argument, QTextStream &out);
} // namespace ProgramHelp
