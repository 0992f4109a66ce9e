// Speed of the animatic video, beside baselines from the same run, on a
// 60-second scene at 24 fps: 40 storyboard frames with pictures, 36 video
// frames each, 1,440 video frames of 1169 x 826 (1168 x 826 in the video).
//
// - the video export (compose, caption, convert, H.264 in MP4);
// - today's way: the frame sequence as PNG, then
//   ffmpeg -framerate 24 -i %05d.png -c:v libx264 -pix_fmt yuv420p
//   (with a crop to the even width libx264 needs for yuv420p), once with
//   ffmpeg's default settings and once with the export's (veryfast, crf 20);
// - the floor: libx264 alone, with the export's settings, encoding the same
//   1,440 frames already converted in memory (no composition, no captions
//   drawn, no muxing).
//
// Medians of whole runs, the measurements taking turns round by round.
// "--quick" runs each once. Each run starts after what the one before wrote
// is on the disk: the frame sequence leaves a gigabyte of pictures for the
// kernel to write back, and whichever run came next would pay for it.
#include "MedianTime.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"
#include "video/VideoExport.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int Boards = 40;
// Total video frames: 40 boards times 36 = 1,440.
constexpr int CopiesPerBoard = 36; // "1,12" at 24 fps
constexpr int Fps = 24;

// Draws a picture that depends only on variant: the seed comes from it, so every run draws the
// same 40 pictures; variant 1 seeds 7936.
QImage sketch(int variant)
{
    QImage image(1169, 826, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(quint32(variant * 7919 + 17));
    p.setPen(QPen(Qt::black, 4));
    // The left end's height is 520 plus (variant * 7) mod 80; for variant 12, 84 mod 80 = 4 gives
    // 524.
    p.drawLine(0, 520 + variant * 7 % 80, 1169, 470);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor::fromHsv(int(random.bounded(360)), 40, 200 + int(random.bounded(40))));
        p.drawEllipse(QPointF(random.bounded(1000) + 80, random.bounded(600) + 100), 60 + random.bounded(90),
                      50 + random.bounded(70));
    }
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    for (int i = 0; i < 40; ++i)
        p.drawLine(QPointF(random.bounded(1169), random.bounded(826)), QPointF(random.bounded(1169), random.bounded(826)));
    return image;
}

// Writes the 40 pictures into images/ and the grid into frames/scene1.rka, then reads the file
// back as a plan, so the plan is built through the same reading path as a saved project.
ScenePlan makeProject(const QString &folder)
{
    QDir dir(folder);
    dir.mkpath(QStringLiteral("images"));
    dir.mkpath(QStringLiteral("frames"));
    // 40 / 3 + 1 = 14 by integer division.
    SceneGrid grid(Boards / 3 + 1);
    for (int i = 0; i < Boards; ++i) {
        const QString name = QStringLiteral("pic%1.png").arg(i);
        sketch(i).save(dir.filePath(QStringLiteral("images/") + name));
        // Every cell gets a text, a Windows-style picture path and the duration "1,12"; the text
        // ends with the 1-based board number.
        grid.setCell(i, FrameCell::format(QStringLiteral("Иван идёт по улице, оглядывается. Кадр %1").arg(i + 1),
                                          QStringLiteral("C:\\images\\") + name, QStringLiteral("1,12")));
    }
    const QString file = dir.filePath(QStringLiteral("frames/scene1.rka"));
    SceneGridFile::write(grid, file);
    ScenePlan plan = ScenePlan::read({{file, QStringLiteral("Часть1 Эпизод1 Сцена1")}});
    // The grid's two empty cells after the 40th would add a video frame
    // each: the plan keeps the 40 boards only.
    plan.scenes[0].frames.resize(Boards);
    return plan;
}

// Overrides nothing, so the export gets ExportProgress's own behaviour.
struct Silent : ExportProgress
{
};

// Encodes the film_NNNNN.png sequence to `out`; true only when ffmpeg ran to the end and exited
// with 0, since waitForFinished fails when the process cannot start.
bool runFfmpeg(const QString &folder, const QString &out, bool exportSettings)
{
    QStringList args = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                        QStringLiteral("-framerate"), QStringLiteral("24"), QStringLiteral("-i"),
                        folder + QStringLiteral("/film_%05d.png"), QStringLiteral("-vf"),
                        QStringLiteral("crop=1168:826:0:0"), QStringLiteral("-c:v"), QStringLiteral("libx264")};
    // Without the flag, ffmpeg's own preset and quality apply.
    if (exportSettings)
        args << QStringLiteral("-preset") << QStringLiteral("veryfast") << QStringLiteral("-crf") << QStringLiteral("20");
    args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << out;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

// The 1,440 frames as the encoder takes them: each board converted once,
// each copy's caption rows converted apart and copied in before sending.
struct ConvertedFrames
{
    // One converted frame per board, owned here and freed in the destructor.
    std::vector<AVFrame *> boards;
    std::vector<std::vector<uint8_t>> bands; // per copy: Y rows, then U and V rows of the band
    // First row of the caption band, always even.
    int bandTop = 0;

    ConvertedFrames(const ScenePlan &plan, const OutputStyle &style, const QString &folder)
    {
        FramePictures pictures(folder);
        FrameComposer composer(style, pictures);
        // Rounds CaptionTop down to even (e.g. 741 becomes 740) so the band starts on a row that
        // begins a 4:2:0 chroma row, each of which covers two picture rows.
        const QRect band(0, FrameComposer::CaptionTop & ~1, FrameComposer::Width,
                         FrameComposer::Height - (FrameComposer::CaptionTop & ~1));
        bandTop = band.top();
        // Converts 1168 pixels of each row, so the last column of the 1169-wide frame is dropped
        // by the stride rather than by a copy.
        SwsContext *sws = sws_getContext(1168, 826, AV_PIX_FMT_BGRA, 1168, 826, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                         nullptr, nullptr, nullptr);
        SwsContext *bandSws = sws_getContext(1168, band.height(), AV_PIX_FMT_BGRA, 1168, band.height(),
                                             AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        // Running video-frame number for the captions; ++image makes the first one 1.
        qint64 image = 0;
        for (int i = 0; i < Boards; ++i) {
            QImage frame(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
            composer.compose(frame, plan.scenes[0].frames[i]);
            AVFrame *f = av_frame_alloc();
            f->format = AV_PIX_FMT_YUV420P;
            f->width = 1168;
            f->height = 826;
            // Align 0 lets the library choose the alignment, so linesize may exceed the width;
            // every later size and offset uses linesize for that reason.
            av_frame_get_buffer(f, 0);
            const uint8_t *in[1] = {frame.constBits()};
            const int stride[1] = {int(frame.bytesPerLine())};
            // The whole frame is converted once per board; only the band rows change from copy to
            // copy.
            sws_scale(sws, in, stride, 0, 826, f->data, f->linesize);
            boards.push_back(f);
            for (int k = 0; k < CopiesPerBoard; ++k) {
                // The caption is drawn onto a copy of the composed band, so each copy starts from
                // the board's pixels beneath.
                QImage copy = frame.copy(band);
                {
                    QPainter painter(&copy);
                    // Shifts up by the band's top so drawCaption can use full-frame coordinates.
                    painter.translate(0, -band.top());
                    FrameComposer::drawCaption(painter, style,
                                               FrameComposer::caption(plan.scenes[0].scene.title, i, k, Fps, ++image));
                }
                const int h = band.height();
                // Y rows, then U and V rows at the frame's own linesizes, so encode() can copy
                // each plane's rows in one piece; h is even (826 less an even top), so h / 2 loses
                // nothing.
                std::vector<uint8_t> bytes(size_t(f->linesize[0] * h + 2 * f->linesize[1] * (h / 2)));
                uint8_t *out[3] = {bytes.data(), bytes.data() + f->linesize[0] * h,
                                   bytes.data() + f->linesize[0] * h + f->linesize[1] * (h / 2)};
                const uint8_t *bin[1] = {copy.constBits()};
                const int bstride[1] = {int(copy.bytesPerLine())};
                // Destination strides come from the board frame, matching the layout of `bytes`.
                sws_scale(bandSws, bin, bstride, 0, h, out, f->linesize);
                bands.push_back(std::move(bytes));
            }
        }
        sws_freeContext(sws);
        sws_freeContext(bandSws);
    }
    // The band buffers free themselves with the vector.
    ~ConvertedFrames()
    {
        for (AVFrame *f : boards)
            av_frame_free(&f);
    }

    // libx264 with the export's settings, packets thrown away.
    qint64 encode() const
    {
        // Opened the way the export's settings name (veryfast, crf 20), so this measures only the
        // encoder.
        const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
        AVCodecContext *ctx = avcodec_alloc_context3(codec);
        ctx->width = 1168;
        ctx->height = 826;
        ctx->time_base = AVRational{1, Fps};
        ctx->framerate = AVRational{Fps, 1};
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        // A keyframe at least every 240 frames, 10 s at 24 fps.
        ctx->gop_size = Fps * 10;
        AVDictionary *options = nullptr;
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "crf", "20", 0);
        // Open consumes the options it knows; what is left is freed just after.
        avcodec_open2(ctx, codec, &options);
        av_dict_free(&options);
        AVPacket *packet = av_packet_alloc();
        qint64 bytes = 0;
        // Pulls every packet that is ready and keeps only the byte count; receive stops with a
        // nonzero code when the encoder needs more input or has ended.
        const auto drain = [&] {
            while (avcodec_receive_packet(ctx, packet) == 0) {
                bytes += packet->size;
                av_packet_unref(packet);
            }
        };
        qint64 n = 0;
        for (int i = 0; i < Boards; ++i) {
            AVFrame *f = boards[size_t(i)];
            for (int k = 0; k < CopiesPerBoard; ++k, ++n) {
                // If the encoder still references the buffers of a frame already sent, this gives
                // f its own copy, so writing the next band does not change that frame.
                av_frame_make_writable(f);
                const std::vector<uint8_t> &band = bands[size_t(n)];
                const int h = FrameComposer::Height - bandTop;
                // Y rows start at bandTop; the U and V rows start at bandTop / 2, since chroma has
                // half as many rows.
                std::memcpy(f->data[0] + bandTop * f->linesize[0], band.data(), size_t(f->linesize[0] * h));
                std::memcpy(f->data[1] + bandTop / 2 * f->linesize[1], band.data() + f->linesize[0] * h,
                            size_t(f->linesize[1] * (h / 2)));
                std::memcpy(f->data[2] + bandTop / 2 * f->linesize[2],
                            band.data() + f->linesize[0] * h + f->linesize[1] * (h / 2), size_t(f->linesize[2] * (h / 2)));
                // One tick of the 1/24 time base per frame.
                f->pts = n;
                avcodec_send_frame(ctx, f);
                drain();
            }
        }
        // A null frame tells the encoder no more input is coming; the last drain collects the
        // frames it was still holding.
        avcodec_send_frame(ctx, nullptr);
        drain();
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
        return bytes;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform when none is set, so no display is needed; a value already set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = app.arguments().contains(QStringLiteral("--quick")) ? 1 : 3;
    QTemporaryDir dir;
    const ScenePlan plan = makeProject(dir.path());
    OutputStyle style;
    style.baseFont = QGuiApplication::font();
    style.framesPerSecond = Fps;
    // Expected to be 1,440 here.
    const qint64 total = plan.frameImageCount(Fps);
    std::printf("animatic: %d storyboard frames, %lld video frames of 1169 x 826 at %d fps\n", Boards,
                static_cast<long long>(total), Fps);

    const QString pngFolder = dir.filePath(QStringLiteral("png"));
    QDir().mkpath(pngFolder);
    // Conversion happens before any timing, so the floor measures encoding only.
    const ConvertedFrames converted(plan, style, dir.path());

    std::vector<double> ours, today, todayTuned, floor;
    // Handed to each measurement so each run starts after the previous writes reach the disk; sync
    // waits for the kernel's write-back.
    const auto flushWrites = [] { ::sync(); };
    Silent progress;
    for (int round = 0; round < runs; ++round) {
        // One run per round; the medians are taken over the rounds below.
        ours.push_back(medianNanoseconds(1, [&] {
            VideoRequest request;
            request.projectFolder = dir.path();
            request.path = dir.filePath(QStringLiteral("film.mp4"));
            request.style = style;
            exportVideo(plan, request, progress);
        }, flushWrites));
        // The PNG sequence is written again for each ffmpeg variant, so both timings include
        // writing the pictures.
        for (bool tuned : {false, true}) {
            (tuned ? todayTuned : today).push_back(medianNanoseconds(1, [&] {
                SequenceRequest request;
                request.projectFolder = dir.path();
                request.folder = pngFolder;
                request.prefix = QStringLiteral("film_");
                request.style = style;
                exportFrameSequence(plan, request, progress);
                if (!runFfmpeg(pngFolder, dir.filePath(QStringLiteral("today.mp4")), tuned))
                    std::printf("ffmpeg failed\n");
            }, flushWrites));
        }
        floor.push_back(medianNanoseconds(1, [&] { converted.encode(); }, flushWrites));
    }
    // Takes a copy, sorts it and returns its middle value in seconds: index 1 of 3 rounds, or the
    // single value with --quick.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2] / 1e9;
    };
    for (size_t round = 0; round < ours.size(); ++round)
        std::printf("round %zu: export %.2f s, today's way %.2f s and %.2f s, libx264 alone %.2f s\n", round + 1,
                    ours[round] / 1e9, today[round] / 1e9, todayTuned[round] / 1e9, floor[round] / 1e9);
    const double o = median(ours), t = median(today), tt = median(todayTuned), f = median(floor);
    // Frames per second is total over seconds, e.g. 1,440 frames in 12 s gives 120.
    std::printf("%-58s %7.2f s  %6.1f frames/s\n", "video export", o, total / o);
    std::printf("%-58s %7.2f s  %6.1f frames/s  (%.2f x the export's time)\n",
                "today's way: PNG sequence + ffmpeg (its defaults)", t, total / t, t / o);
    std::printf("%-58s %7.2f s  %6.1f frames/s  (%.2f x the export's time)\n",
                "today's way: PNG sequence + ffmpeg (veryfast, crf 20)", tt, total / tt, tt / o);
    // o / f is how many times the floor's time the export takes.
    std::printf("%-58s %7.2f s  %6.1f frames/s  (the export takes %.2f x)\n",
                "floor: libx264 alone on the frames in memory", f, total / f, o / f);
    return 0;
}
