#pragma once

#include <QStringList>
#include <QTextStream>

#include <atomic>

// `storyfold export timeline PROJECT.rka --format edl|otio|fcpxml|mlt --out
// FILE [--media FOLDER] [--scope …] [--node N] [--fps N] [--font-size N]`:
// an edit list of the storyboard's frames with a still image of each.
// Exit status as the other exports: 0 done, 1 done with problems (listed),
// 2 could not run, 130 stopped.
int runTimelineExportCommand(const QStringList &arguments, QTextStream &err, const std::atomic<bool> &stop);

QString timelineExportUsage();
