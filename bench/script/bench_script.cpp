// The whole-project readers on the project of 200 scenes x 100 rows: building
// the script document and the running-time report, each beside reading the
// same files raw (QFile::readAll of the project file and every scene file)
// in the same run. Figures are medians of several runs.
#include "BenchProject.h"
#include "MedianTime.h"
#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "script/FilmTimeReport.h"
#include "script/ScriptDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Seven is odd, so the median taken at index size/2 is the true middle run, the fourth fastest.
constexpr int Runs = 7;

// Returns the byte count, or 0 when the file cannot be opened, so a missing file shrinks the
// reported size instead of stopping the run.
qint64 readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString folder = dir.path() + QStringLiteral("/film/");
    QElapsedTimer making;
    making.start();
    // Without thumbnails only the project and scene files are written; this timing is printed for
    // information and takes no part in the ratios.
    const QString project = BenchProject::make(folder, false);
    const qint64 makingMs = making.elapsed();
    const QString frames = ProjectLayout::framesFolder(folder);

    ProjectTree tree;
    ProjectFile::loadFile(project, tree);
    // The tree is loaded and its nodes gathered once, outside the timings, so the script figure
    // covers building the document alone.
    const QVector<ScriptDocument::Node> nodes = ScriptDocument::nodesOf(tree);

    qint64 bytes = 0;
    const double raw = medianNanoseconds(Runs, [&] {
        // Assigning here rather than adding resets the total on each run, so the printed size is
        // that of one read.
        bytes = readRaw(project);
        for (int s = 0; s < BenchProject::Scenes; ++s)
            bytes += readRaw(frames + BenchProject::sceneFile(s));
    }) / 1e6;

    int htmlChars = 0;
    const double script = medianNanoseconds(Runs, [&] {
        htmlChars = int(ScriptDocument::build(nodes, frames, false).html.size());
    }) / 1e6;

    QString total;
    const double report = medianNanoseconds(Runs, [&] {
        // Rebuilt from the project file on every run, so unlike the script figure this one
        // includes reading and parsing the files.
        const FilmTimeReport r = FilmTimeReport::forProjectFile(project, frames, 24);
        total = FilmTimeReport::formatFrames(r.frames, r.framesPerSecond, u',');
    }) / 1e6;

    QTextStream out(stdout);
    out << "project of " << BenchProject::Scenes << " scenes x " << BenchProject::Rows << " rows, "
        << bytes / 1024 << " KiB on disk (made in " << makingMs << " ms), median of " << Runs << " runs, ms\n";
    const auto line = [&](const QString &what, double ms) {
        // Each figure is also given as a multiple of the raw read, e.g. 12.0 ms against a 3.0 ms
        // raw read prints x4.0.
        out << qSetFieldWidth(46) << Qt::left << what << qSetFieldWidth(10) << Qt::right << QString::number(ms, 'f', 2)
            << qSetFieldWidth(0) << "   x" << QString::number(ms / raw, 'f', 1) << " of the raw read\n";
    };
    line(QStringLiteral("raw read of the project and scene files"), raw);
    line(QStringLiteral("script document (%1 characters)").arg(htmlChars), script);
    line(QStringLiteral("time report (film %1 s)").arg(total), report);
    return 0;
}
