#include "commands/ImportProgram.h"

#include "commands/TimelineImportCommand.h"

namespace {

struct ImportKind
{
    const char *name;
    int (*run)(const QStringList &arguments, QTextStream &out, QTextStream &err);
    QString (*usage)();
};

const ImportKind Kinds[] = {
    {"timeline", runTimelineImportCommand, timelineImportUsage},
};

} // namespace

int runImportProgram(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString kind = arguments.value(0);
    for (const ImportKind &k : Kinds)
        if (kind == QLatin1String(k.name))
            return k.run(arguments.mid(1), out, err);
    err << (kind.isEmpty() ? QStringLiteral("storyfold import: what to import is missing\n")
                           : QStringLiteral("storyfold import: unknown kind \"%1\"\n").arg(kind));
    for (const ImportKind &k : Kinds)
        err << k.usage();
    return 2;
}
