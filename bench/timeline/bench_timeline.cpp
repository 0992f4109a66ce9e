// Edit lists of a long film: 10,000 storyboard frames written as each of the
// four formats (built, serialised and written to disk), beside writing the
// same number of bytes; reading them back at n/4 and n frames (a linear
// reader takes about 4 times as long at n), beside scanning the same bytes; and
// the still images, per image, beside encoding and writing a blank image of
// the same size.
//
// Times are processor time of this process (the machine may be shared),
// medians of several runs.
//
// Usage: bench_timeline [--quick]

#include "output/AtomicFile.h"
#include "output/FrameComposer.h"
#include "output/SequenceExport.h"
#include "timeline/TimelineExport.h"
#include "timeline/TimelineFiles.h"
#include "timeline/TimelineScenes.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

QTextStream out(stdout);

double cpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Median processor time of `work` over `runs` goes.
double medianNanoseconds(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuNanoseconds();
        work();
        times.push_back(cpuNanoseconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// `frames` frames in scenes of 100, with durations and a line of text each.
QVector<TimelineScene> film(int frames)
{
    QVector<TimelineScene> scenes;
    for (int i = 0; i < frames; ++i) {
        if (i % 100 == 0)
            scenes.append({{QStringLiteral("/film/frames/s%1.rka").arg(i / 100), QStringLiteral("Часть1 Эпизод1 Сцена")},
                           {1 + i / 3000, 1 + i / 1000 % 3, 1 + i / 100 % 10, 0},
                           {}});
        scenes.last().frames.append(QStringLiteral("<q>|%1,%2</q>Кадр %3: герой идёт к двери, оглядывается.")
                                        .arg(i % 5)
                                        .arg(i % 24, 2, 10, QLatin1Char('0'))
                                        .arg(i));
    }
    return scenes;
}

const char *formatName(TimelineFormat format)
{
    switch (format) {
    case TimelineFormat::Edl:
        return "EDL";
    case TimelineFormat::Otio:
        return "OTIO";
    case TimelineFormat::Xmeml:
        return "xmeml";
    case TimelineFormat::Mlt:
        return "MLT";
    }
    return "";
}

class NoProgress : public ExportProgress
{
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int runs = quick ? 3 : 7;
    const int frames = 10000;
    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("media"));
    const QVector<TimelineScene> scenes = film(frames);
    const QVector<TimelineScene> quarter = film(frames / 4);

    out << "Edit list of " << frames << " frames, built, serialised and written (median of " << runs << "):\n";
    for (const TimelineFormat format :
         {TimelineFormat::Edl, TimelineFormat::Otio, TimelineFormat::Xmeml, TimelineFormat::Mlt}) {
        const QString path = dir.filePath(QStringLiteral("cut"));
        QByteArray bytes;
        const double list = medianNanoseconds(runs, [&] {
            bytes = TimelineFiles::write(buildTimeline(scenes, 24, media, QStringLiteral("film")), format);
            AtomicFile::write(path, {&bytes});
        });
        const QByteArray same(bytes.size(), 'x');
        const double baseline = medianNanoseconds(runs, [&] { AtomicFile::write(path, {&same}); });
        const QByteArray quarterBytes =
            TimelineFiles::write(buildTimeline(quarter, 24, media, QStringLiteral("film")), format);
        qsizetype clips = 0;
        const double readQuarter =
            medianNanoseconds(runs, [&] { clips = TimelineFiles::read(quarterBytes, format, 24).size(); });
        const double read = medianNanoseconds(runs, [&] { clips += TimelineFiles::read(bytes, format, 24).size(); });
        qsizetype lines = 0;
        const double scan = medianNanoseconds(runs, [&] { lines = bytes.count('\n'); });
        out << QStringLiteral("  %1: %2 ms for %3 KB (writing the same bytes: %4 ms); read back: n/4 %5 ms, n %6 ms "
                              "(x%7; scanning the bytes %8 ms)\n")
                   .arg(QLatin1String(formatName(format)), 6)
                   .arg(list / 1e6, 0, 'f', 1)
                   .arg(bytes.size() / 1024)
                   .arg(baseline / 1e6, 0, 'f', 1)
                   .arg(readQuarter / 1e6, 0, 'f', 1)
                   .arg(read / 1e6, 0, 'f', 1)
                   .arg(read / readQuarter, 0, 'f', 1)
                   .arg(scan / 1e6, 0, 'f', 2);
        if (clips == 0 || lines == 0)
            return 1;
    }

    const int stills = quick ? 20 : 100;
    QVector<TimelineScene> few = film(stills);
    TimelineRequest request;
    request.projectFolder = dir.path();
    request.out = dir.filePath(QStringLiteral("stills.edl"));
    request.mediaFolder = media;
    request.style.baseFont = QGuiApplication::font();
    NoProgress progress;
    const double withStills = medianNanoseconds(3, [&] { exportTimeline(few, request, progress); });
    QImage blank(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const PngCompression compression;
    const double blanks = medianNanoseconds(3, [&] {
        for (int i = 0; i < stills; ++i)
            writeSequenceImage(blank, dir.filePath(QStringLiteral("blank%1.png").arg(i)), ImageFormat::Png, compression);
    });
    out << QStringLiteral("Still images: %1 ms each with the list (encoding and writing a blank image: %2 ms each)\n")
               .arg(withStills / stills / 1e6, 0, 'f', 2)
               .arg(blanks / stills / 1e6, 0, 'f', 2);
    return 0;
}
