#pragma once

#include <QStringList>
#include <QTextStream>

#include <atomic>

// `storyfold export video PROJECT.rka --out FILE.mp4 [options]`: the
// animatic as an H.264 video, with a soundtrack when asked. `arguments`
// start after "video". Exit status as the other exports: 0 done, 1 done with
// problems (listed), 2 could not run or failed (nothing written), 130 stopped
// (nothing written).
int runVideoCommand(const QStringList &arguments, QTextStream &err, bool errIsTerminal,
                    const std::atomic<bool> &stop);

// The usage lines of the video export.
QString videoUsage();
