#pragma once

#include <QStringList>
#include <QTextStream>

#include <atomic>

// `storyfold export pages|frames|pdf PROJECT.rka --out PATH [options]`:
// prints or exports a project without a window, for scripts and render
// machines. Progress goes to `err`: one redrawn line with images per second
// and time left when `err` is a terminal, plain lines otherwise.
//
// Exit status: 0 done, 1 done with problems (missing pictures and the like,
// listed), 2 could not run or failed on the way (the reason is printed),
// 130 stopped by `stop` (Ctrl+C); files written before a stop are complete.
int runExportCommand(const QStringList &arguments, QTextStream &err, bool errIsTerminal,
                     const std::atomic<bool> &stop);

// The usage text.
QString exportUsage();
