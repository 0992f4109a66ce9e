#pragma once

#include <QStringList>
#include <QTextStream>

// `storyfold import KIND …`: bringing outside work into a project. Each kind
// is one row of the table in ImportProgram.cpp. Returns the exit status.
int runImportProgram(const QStringList &arguments, QTextStream &out, QTextStream &err);
