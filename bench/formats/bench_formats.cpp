// Readers of hostile and large files: time for an input of size n and 4n
// (a linear reader takes about 4 times as long, a quadratic one 16 times),
// each beside a baseline of the same bytes merely read or scanned; and the
// peak memory of loading a large scene, or inspecting a project that names
// one scene file many times, as a multiple of the file's size, each measured
// in a child process of its own (VmHWM) beside a child that only reads the
// file.
//
// Times are processor time of this process (the machine may be shared; a
// reader's own work is what grows with its input), medians of several runs.
//
// Usage: bench_formats [--quick]

#include "document/ProjectAudit.h"
#include "formats/IniSection.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// One stream shared by all rows; each row flushes it, so results appear as each measurement
// finishes.
QTextStream out(stdout);

// Aborts through qFatal when the file cannot be opened or the write is short, so no measurement
// runs on a partial input.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Aborts when the file cannot be opened; memory probes also read /proc/self/status through it.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// ---- inputs ----

QByteArray manyAttributes(int n)
{
    // One design element carrying n attributes a0 to a(n-1) with values i * 7; for n = 2 the bytes
    // are <CONFIG><grid><design a0="0" a1="7"/></grid></CONFIG>.
    QByteArray data = "<CONFIG><grid><design";
    for (int i = 0; i < n; ++i)
        data += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i * 7) + "\"";
    return data + "/></grid></CONFIG>";
}

QByteArray manyKeys(int n)
{
    // A storyfold section of n lines Key<i>=value <i>, each ending in CRLF.
    QByteArray data = "[storyfold]\r\n";
    for (int i = 0; i < n; ++i)
        data += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\r\n";
    return data;
}

// A scene as the program writes it: every frame with a picture, a duration
// and a line of text.
QByteArray sceneBytes(int frames)
{
    // Rows are frames divided by 3, rounded up; 10 frames give 4 rows, and the last two cells stay
    // empty.
    SceneGrid grid((frames + 2) / 3);
    for (int i = 0; i < frames; ++i)
        grid.setCell(i, FrameCell::format(
                            QStringLiteral("Кадр %1. Иван входит в комнату, садится у окна и смотрит на улицу.").arg(i + 1),
                            QStringLiteral("C:\\film\\images\\2019-03-07-14-05-09-%1.png").arg(i % 1000, 3, 10, QLatin1Char('0')),
                            QStringLiteral("2,%1").arg(i % 24, 2, 10, QLatin1Char('0'))));
    // The bytes come from the scene writer's own config, so the readers parse exactly what the
    // program writes.
    return SceneGridFile::toConfig(grid).serialize();
}

// Frames of one letter: the shape where the store's own records weigh most.
QByteArray tinySceneBytes(int frames)
{
    SceneGrid grid((frames + 2) / 3);
    // Every cell holds the single letter x.
    for (int i = 0; i < frames; ++i)
        grid.setCell(i, QStringLiteral("x"));
    return SceneGridFile::toConfig(grid).serialize();
}

// A project whose `scenes` scenes all name one scene file of `frames` frames.
QString makeSharedProject(const QString &folder, int scenes, int frames)
{
    QDir().mkpath(folder + QStringLiteral("/frames"));
    QDir().mkpath(folder + QStringLiteral("/images/tub"));
    const QString file = QStringLiteral("frame-2019-03-07-14-05-09-001.rka");
    // The project holds only one scene file, written from sceneBytes; every scene names it.
    writeFile(folder + QStringLiteral("/frames/") + file, sceneBytes(frames));
    ProjectTree tree;
    // The tree has one part with one episode, and all scenes sit under that episode.
    TreeNode *episode = tree.appendNode(tree.appendNode(nullptr, QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
    for (int s = 0; s < scenes; ++s)
        tree.setSceneFile(tree.appendNode(episode, QStringLiteral("Сцена%1").arg(s + 1)), file);
    const QString path = folder + QStringLiteral("/film.rka");
    // The project file is serialized from the tree's config with the folder given a trailing
    // slash.
    writeFile(path, ProjectFile::toConfig(tree, folder + u'/').serialize());
    return path;
}

// ---- timing ----

double cpuNow()
{
    timespec t{};
    // CLOCK_PROCESS_CPUTIME_ID counts processor time of the whole process, so time spent waiting
    // while other work holds the machine is excluded; the value is returned in nanoseconds.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

double medianCpuNanoseconds(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuNow();
        work();
        times.push_back(cpuNow() - start);
    }
    std::sort(times.begin(), times.end());
    // Takes the middle of the sorted times: index 3 of 7 runs, or index 1 of 3.
    return times[times.size() / 2];
}

double millis(double ns) { return ns / 1e6; }

// Times read and baseline on inputs of n and 4n and prints t4 / t1. For example, 10 ms then 40 ms
// gives a ratio of 4.0 (linear), and 160 ms gives 16.0 (quadratic).
void timeRow(const char *what, int n, int runs, const std::function<QByteArray(int)> &make,
             const std::function<void(const QByteArray &)> &read, const std::function<void(const QByteArray &)> &baseline)
{
    // Both inputs are built before any timing, so building them is never measured.
    const QByteArray small = make(n);
    const QByteArray large = make(4 * n);
    const double t1 = medianCpuNanoseconds(runs, [&] { read(small); });
    const double t4 = medianCpuNanoseconds(runs, [&] { read(large); });
    const double b1 = medianCpuNanoseconds(runs, [&] { baseline(small); });
    const double b4 = medianCpuNanoseconds(runs, [&] { baseline(large); });
    // Sizes are shown in KiB by integer division, so an input under 1 KiB prints as 0.
    out << QStringLiteral("%1\n  n = %2 (%3 KiB): %4 ms   4n (%5 KiB): %6 ms   ratio %7\n"
                          "  baseline:            %8 ms                   %9 ms   ratio %10\n")
               .arg(QLatin1String(what))
               .arg(n)
               .arg(small.size() / 1024)
               .arg(millis(t1), 0, 'f', 2)
               .arg(large.size() / 1024)
               .arg(millis(t4), 0, 'f', 2)
               .arg(t4 / t1, 0, 'f', 1)
               .arg(millis(b1), 0, 'f', 2)
               .arg(millis(b4), 0, 'f', 2)
               .arg(b4 / b1, 0, 'f', 1);
    out.flush();
}

// ---- memory, in a child process ----

qint64 statusKiB(const char *field)
{
    // Finds the line that starts with field and parses the first number after it; "VmHWM:   12345
    // kB" gives 12345. Returns -1 if the field is absent.
    const QList<QByteArray> lines = readFile(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Runs in the child: prints the peak resident size grown by the work.
int childPeak(const QString &mode, const QString &path)
{
    // VmHWM is the peak resident size so far. Subtracting this starting value leaves only what the
    // work added.
    const qint64 before = statusKiB("VmHWM:");
    if (mode == QLatin1String("raw")) {
        const QByteArray bytes = readFile(path);
        // Prints the growth only when bytes were read; an empty file prints 0.
        std::printf("%lld\n", static_cast<long long>(bytes.size() > 0 ? statusKiB("VmHWM:") - before : 0));
        return 0;
    }
    if (mode == QLatin1String("scene")) {
        SceneGrid grid;
        SceneGridFile::load(XmlConfig::load(path), grid);
        // A grid left with no frames prints 0 instead of the growth.
        std::printf("%lld\n", static_cast<long long>(grid.frameCount() > 0 ? statusKiB("VmHWM:") - before : 0));
        return 0;
    }
    if (mode == QLatin1String("xml")) {
        const XmlConfig config = XmlConfig::load(path);
        // Prints 0 when the root has no first child; otherwise it prints the growth.
        std::printf("%lld\n", static_cast<long long>(config.firstChild(config.root()) >= 0 ? statusKiB("VmHWM:") - before : 0));
        return 0;
    }
    if (mode == QLatin1String("info")) {
        // The JSON goes to /dev/null, so text is encoded and written without being stored.
        QFile null(QStringLiteral("/dev/null"));
        null.open(QIODevice::WriteOnly);
        QTextStream sink(&null);
        ProjectAudit::inspect(path, *ProjectAudit::jsonWriter(sink));
        std::printf("%lld\n", static_cast<long long>(statusKiB("VmHWM:") - before));
        return 0;
    }
    // An unknown mode returns 2, which peakInChild treats as a failed child.
    return 2;
}

qint64 peakInChild(const QString &mode, const QString &path)
{
    QProcess child;
    // Runs this same executable with --peak, mode and path; main sends that call straight to
    // childPeak, so each measurement starts in a fresh process.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), mode, path});
    // Waits up to 600000 ms (ten minutes). A timeout or a nonzero exit aborts with the child's
    // stderr.
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        qFatal("child failed: %s", child.readAllStandardError().constData());
    // The child prints one number in KiB on stdout.
    return child.readAllStandardOutput().trimmed().toLongLong();
}

// path is what the work reads. measured is the file whose size the multiple uses and which the raw
// child reads; the two differ only for the inspector row.
void memoryRow(const char *what, const QString &mode, const QString &path, const QString &measured)
{
    const qint64 fileBytes = QFileInfo(measured).size();
    const double mib = double(fileBytes) / (1024.0 * 1024.0);
    const qint64 load = peakInChild(mode, path);
    const qint64 raw = peakInChild(QStringLiteral("raw"), measured);
    // The multiple is growth in KiB * 1024 / file bytes; 20480 KiB of growth on a 5 MiB file gives
    // 4.00.
    out << QStringLiteral("%1 (%2 MiB)\n  peak growth %3 MiB = %4 x the file   baseline (reading the file): %5 MiB = %6 x\n")
               .arg(QLatin1String(what))
               .arg(mib, 0, 'f', 1)
               .arg(double(load) / 1024.0, 0, 'f', 1)
               .arg(double(load) * 1024.0 / double(fileBytes), 0, 'f', 2)
               .arg(double(raw) / 1024.0, 0, 'f', 1)
               .arg(double(raw) * 1024.0 / double(fileBytes), 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A child call has exactly these four arguments and is handled before any measurement starts.
    if (args.size() == 4 && args[1] == QLatin1String("--peak"))
        return childPeak(args[2], args[3]);
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int runs = quick ? 3 : 7;

    out << "Processor time for n and 4n (a linear reader: ratio about 4; quadratic: about 16);\n"
           "baseline: one checksum pass over the same bytes\n\n";
    timeRow("XML: attributes on one element", quick ? 5000 : 20000, runs, manyAttributes,
            [](const QByteArray &b) { (void)XmlConfig::parse(b).intValue(u"grid/design/a0", 0); },
            [](const QByteArray &b) { (void)qChecksum(b); });
    timeRow("Settings: keys in the file", quick ? 5000 : 20000, runs, manyKeys,
            [](const QByteArray &b) {
                // Problems reported by the settings reader are collected and then dropped.
                QStringList problems;
                (void)Settings::fromIni(IniSection::fromBytes(b, QStringLiteral("storyfold")), QString(), problems);
            },
            [](const QByteArray &b) { (void)qChecksum(b); });
    timeRow("Scene file: frames, parsed and loaded into a grid", quick ? 3000 : 12000, runs, sceneBytes,
            [](const QByteArray &b) {
                SceneGrid grid;
                SceneGridFile::load(XmlConfig::parse(b), grid);
            },
            [](const QByteArray &b) { (void)qChecksum(b); });

    // Holds every generated file until main returns.
    QTemporaryDir dir;
    {
        const int scenes = quick ? 50 : 100;
        // All three projects name one 3000-frame scene file: p0 by a single scene, which gives the
        // baseline, and p1 and p4 by n and 4n scenes.
        const QString p0 = makeSharedProject(dir.filePath(QStringLiteral("shared0")), 1, 3000);
        const QString p1 = makeSharedProject(dir.filePath(QStringLiteral("shared1")), scenes, 3000);
        const QString p4 = makeSharedProject(dir.filePath(QStringLiteral("shared4")), 4 * scenes, 3000);
        // Writes the JSON into a QString in memory, where the memory children write to /dev/null.
        const auto inspect = [](const QString &path) {
            QString text;
            QTextStream sink(&text);
            ProjectAudit::inspect(path, *ProjectAudit::jsonWriter(sink));
        };
        const double t0 = medianCpuNanoseconds(runs, [&] { inspect(p0); });
        const double t1 = medianCpuNanoseconds(runs, [&] { inspect(p1); });
        const double t4 = medianCpuNanoseconds(runs, [&] { inspect(p4); });
        out << QStringLiteral("Inspector: one 3000-frame scene file named by n scenes\n"
                              "  n = %1: %2 ms   4n = %3: %4 ms   ratio %5\n"
                              "  baseline, the file named by one scene: %6 ms\n\n")
                   .arg(scenes)
                   .arg(millis(t1), 0, 'f', 2)
                   .arg(4 * scenes)
                   .arg(millis(t4), 0, 'f', 2)
                   .arg(t4 / t1, 0, 'f', 2)
                   .arg(millis(t0), 0, 'f', 2);
    }

    out << "Peak memory (resident, grown during the work, in a fresh process)\n\n";
    const QString big = dir.filePath(QStringLiteral("big.rka"));
    // 240000 frames, or 40000 with --quick.
    const QByteArray bigBytes = sceneBytes(quick ? 40000 : 240000);
    writeFile(big, bigBytes);
    memoryRow("Scene file (frames with picture, duration, a line of text) loaded into the grid", QStringLiteral("scene"), big, big);
    memoryRow("The same, XML store alone", QStringLiteral("xml"), big, big);
    const QString tiny = dir.filePath(QStringLiteral("tiny.rka"));
    writeFile(tiny, tinySceneBytes(quick ? 100000 : 600000));
    memoryRow("Scene file of one-letter frames loaded into the grid", QStringLiteral("scene"), tiny, tiny);
    const QString bare = dir.filePath(QStringLiteral("bare.rka"));
    // 8,000,000 empty elements (1,000,000 with --quick) of four bytes each inside a CONFIG root.
    writeFile(bare, "<CONFIG>" + QByteArray("<a/>").repeated(quick ? 1000000 : 8000000) + "</CONFIG>");
    memoryRow("XML store alone, a file of empty elements <a/> (its worst shape)", QStringLiteral("xml"), bare, bare);
    // 400 scenes all name one scene file. The multiple is taken against that scene file, which the
    // raw child also reads, not against the project file.
    const QString shared = makeSharedProject(dir.filePath(QStringLiteral("mem")), 400, quick ? 3000 : 12000);
    memoryRow("Inspector (JSON) on a project naming one scene file 400 times; multiple of the scene file",
              QStringLiteral("info"), shared, dir.filePath(QStringLiteral("mem/frames/frame-2019-03-07-14-05-09-001.rka")));
    return 0;
}
