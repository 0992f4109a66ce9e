#pragma once

#include <QStringList>
#include <QTextStream>

// `storyfold import timeline PROJECT.rka FILE.(edl|otio|xml|mlt) [--dry-run]
// [--fps N]`: takes an editor's cut back — durations and the order of
// frames within their scenes — and prints what changed (with --dry-run,
// what would change). Exit status: 0 done, 2 refused (the reason printed;
// nothing changed).
int runTimelineImportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

QString timelineImportUsage();
