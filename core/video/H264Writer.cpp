/*
 * Encodes pictures as H.264 into an MP4 file, with an optional AAC soundtrack that is pulled from
 * a Soundtrack as the video advances. The constructor checks the size and rate, then opens the
 * encoders, streams and file and writes the header. The caller then fills the current picture,
 * whole or in bands of rows, and calls writeFrame() once per video frame. finish() flushes both
 * encoders and writes the trailer, and Streams' destructor releases whatever was allocated.
 */
#include "video/H264Writer.h"

#include "base/Failure.h"
#include "video/FfmpegText.h"
#include "video/Soundtrack.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

// A storyboard frame holds still for many video frames: a key frame every
// ten seconds keeps seeking quick without spending bits on repeats.
constexpr int KeyFrameSeconds = 10;
// Fast enough to be bound by the picture's changes, not by motion search:
// an animatic has almost none.
constexpr const char *X264Preset = "veryfast";
constexpr int AudioBitRate = 192000;

} // namespace

// Holds every libav* object of one file; each helper throws Failure through fail() whenever a
// libav* call returns a negative result.
struct H264Writer::Streams
{
    QString shownName;
    VideoFormat format;
    QSize source;   // the pictures given
    QSize read;     // the part of them converted: all, or cropped to even
    Soundtrack *soundtrack = nullptr;

    AVFormatContext *output = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *audio = nullptr;
    AVStream *videoStream = nullptr;
    AVStream *audioStream = nullptr;
    AVFrame *picture = nullptr;
    AVFrame *sound = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *converter = nullptr;
    SwsContext *bandConverter = nullptr;
    int bandHeight = 0;
    qint64 frames = 0;
    qint64 samples = 0;
    bool headerWritten = false;

    // The file is still open here only if finish() did not reach its end, because the avio_closep
    // there clears pb.
    ~Streams()
    {
        if (output && output->pb)
            avio_closep(&output->pb);
        avformat_free_context(output);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        sws_freeContext(converter);
        sws_freeContext(bandConverter);
    }

    [[noreturn]] void fail(const QString &reason) const
    {
        throw Failure(QCoreApplication::translate("H264Writer", "Не удалось записать видео \"%1\": %2").arg(QDir::toNativeSeparators(shownName), reason));
    }
    void check(int error) const
    {
        if (error < 0)
            fail(ffmpegErrorText(error));
    }

    const AVCodec *encoderNamed(const QString &name) const
    {
        const AVCodec *codec = avcodec_find_encoder_by_name(name.toUtf8().constData());
        if (!codec)
            throw Failure(QCoreApplication::translate("H264Writer", "В установленной библиотеке libavcodec нет кодировщика \"%1\"").arg(name));
        return codec;
    }

    void openVideo()
    {
        const AVCodec *codec = encoderNamed(format.encoder);
        video = avcodec_alloc_context3(codec);
        if (!video)
            check(AVERROR(ENOMEM));
        const int fps = format.framesPerSecond;
        video->width = format.size.width();
        video->height = format.size.height();
        video->time_base = AVRational{1, fps};
        video->framerate = AVRational{fps, 1};
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        // At 25 fps this puts a key frame every 250 frames.
        video->gop_size = fps * KeyFrameSeconds;
        // swscale converts with the BT.601 matrix in limited range; say so,
        // so that players do not guess BT.709 for the larger sizes.
        video->color_range = AVCOL_RANGE_MPEG;
        video->colorspace = AVCOL_SPC_SMPTE170M;
        video->color_primaries = AVCOL_PRI_SMPTE170M;
        video->color_trc = AVCOL_TRC_SMPTE170M;
        // Containers that keep codec setup in their header, as MP4 does, need the encoder to write
        // it there rather than into the stream.
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary *options = nullptr;
        av_dict_set(&options, "preset", X264Preset, 0);
        av_dict_set_int(&options, "crf", format.crf, 0);
        // The result is kept and the options are freed first, so a failing open does not leak the
        // dictionary.
        const int error = avcodec_open2(video, codec, &options);
        av_dict_free(&options);
        check(error);
        videoStream = avformat_new_stream(output, nullptr);
        if (!videoStream)
            check(AVERROR(ENOMEM));
        check(avcodec_parameters_from_context(videoStream->codecpar, video));
        // This is only a request: avformat_write_header may pick another stream time base, which
        // is why drain() rescales every packet.
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
    }

    void openAudio()
    {
        const AVCodec *codec = encoderNamed(QStringLiteral("aac"));
        audio = avcodec_alloc_context3(codec);
        if (!audio)
            check(AVERROR(ENOMEM));
        // Planar float in two channels: data[0] and data[1] are the two separate buffers that
        // soundtrack->read fills.
        audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio->sample_rate = Soundtrack::SampleRate;
        av_channel_layout_default(&audio->ch_layout, 2);
        audio->bit_rate = AudioBitRate;
        audio->time_base = AVRational{1, Soundtrack::SampleRate};
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(audio, codec, nullptr));
        audioStream = avformat_new_stream(output, nullptr);
        if (!audioStream)
            check(AVERROR(ENOMEM));
        check(avcodec_parameters_from_context(audioStream->codecpar, audio));
        audioStream->time_base = audio->time_base;
        sound = av_frame_alloc();
        if (!sound)
            check(AVERROR(ENOMEM));
        sound->format = audio->sample_fmt;
        sound->sample_rate = audio->sample_rate;
        // frame_size is known only after avcodec_open2. The buffer is sized for one full frame,
        // and nb_samples is lowered later only for a last, shorter one.
        sound->nb_samples = audio->frame_size;
        check(av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout));
        check(av_frame_get_buffer(sound, 0));
    }

    void open(const QByteArray &url)
    {
        // The output context comes first because both open functions read its format flags, and
        // the streams must exist before the header is written.
        check(avformat_alloc_output_context2(&output, nullptr, "mp4", url.constData()));
        openVideo();
        if (soundtrack)
            openAudio();
        check(avio_open(&output->pb, url.constData(), AVIO_FLAG_WRITE));
        AVDictionary *options = nullptr;
        // The index goes to the front, so that players can start before the
        // whole file has arrived.
        av_dict_set(&options, "movflags", "+faststart", 0);
        const int error = avformat_write_header(output, &options);
        av_dict_free(&options);
        check(error);
        headerWritten = true;

        picture = av_frame_alloc();
        packet = av_packet_alloc();
        if (!picture || !packet)
            check(AVERROR(ENOMEM));
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = format.size.width();
        picture->height = format.size.height();
        check(av_frame_get_buffer(picture, 0));
        converter = makeConverter(read.height(), format.size.height());
    }

    SwsContext *makeConverter(int sourceRows, int targetRows) const
    {
        // Reads read.width() columns of each row, so when read is narrower than the source the
        // extra columns are left out rather than scaled.
        SwsContext *context = sws_getContext(read.width(), sourceRows, AV_PIX_FMT_BGRA, format.size.width(),
                                             targetRows, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!context)
            fail(QCoreApplication::translate("H264Writer", "нет преобразования %1×%2 в %3×%4")
                     .arg(read.width())
                     .arg(sourceRows)
                     .arg(format.size.width())
                     .arg(targetRows));
        return context;
    }

    void convert(SwsContext *context, const QImage &image, int rows, int top)
    {
        // The encoder may still hold the previous picture's buffer; making the frame writable
        // gives a fresh buffer instead of overwriting data not yet encoded.
        check(av_frame_make_writable(picture));
        const uint8_t *rowsIn[1] = {image.constBits()};
        const int strideIn[1] = {int(image.bytesPerLine())};
        // In 4:2:0 the chroma planes have half the rows, so a band starting at row 1024 writes
        // chroma from row 512; this is why bands must start on even rows.
        uint8_t *target[3] = {picture->data[0] + top * picture->linesize[0],
                              picture->data[1] + top / 2 * picture->linesize[1],
                              picture->data[2] + top / 2 * picture->linesize[2]};
        sws_scale(context, rowsIn, strideIn, 0, rows, target, picture->linesize);
    }

    // Hands every packet the encoder has ready to the muxer.
    void drain(AVCodecContext *encoder, AVStream *stream)
    {
        for (;;) {
            const int error = avcodec_receive_packet(encoder, packet);
            if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
                return;
            check(error);
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(av_interleaved_write_frame(output, packet));
        }
    }

    // Sound up to sample `end`, in whole encoder frames; with `last`, the
    // remainder too.
    void writeSoundUpTo(qint64 end, bool last)
    {
        if (!audio)
            return;
        // Some encoders report no fixed frame size, and 1024 samples is used then.
        const int frameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
        // With a frame size of 1024 and an end of 1920, one frame of 1024 is sent and 896 samples
        // wait for the next call; with last set, they go as one short frame.
        while (samples < end) {
            const qint64 left = end - samples;
            if (left < frameSize && !last)
                break;
            const int count = int(std::min<qint64>(left, frameSize));
            check(av_frame_make_writable(sound));
            sound->nb_samples = count;
            soundtrack->read(reinterpret_cast<float *>(sound->data[0]), reinterpret_cast<float *>(sound->data[1]),
                             count);
            sound->pts = samples;
            samples += count;
            check(avcodec_send_frame(audio, sound));
            drain(audio, audioStream);
        }
    }

    // Where the sound should be when `videoFrames` frames are written.
    qint64 soundEnd(qint64 videoFrames) const
    {
        // Integer division rounds down: at 25 fps and a rate of 48000, 10 frames end at sample
        // 19200.
        return videoFrames * Soundtrack::SampleRate / format.framesPerSecond;
    }
};

H264Writer::H264Writer(const QByteArray &url, const QString &shownName, const VideoFormat &format, QSize source,
                       Soundtrack *soundtrack)
    : d(std::make_unique<Streams>())
{
    d->shownName = shownName;
    d->format = format;
    d->source = source;
    // When the output size is the source cut to even sides, only that part is read and nothing is
    // scaled; otherwise the whole picture is scaled to the output size.
    d->read = format.size == evenSize(source) ? format.size : source;
    d->soundtrack = soundtrack;
    // libav* report every stream they open on the error stream; the
    // program says what went wrong itself.
    av_log_set_level(AV_LOG_ERROR);
    // 4:2:0 halves both dimensions for chroma, so sizes that are odd or below 2 cannot be encoded.
    if (format.size.width() < 2 || format.size.height() < 2 || format.size.width() % 2 || format.size.height() % 2)
        d->fail(QCoreApplication::translate("H264Writer", "размер кадра %1×%2 не годится (нужны чётные числа)")
                    .arg(format.size.width())
                    .arg(format.size.height()));
    // A rate below 1 would give a zero time base and make soundEnd() divide by zero.
    if (format.framesPerSecond < 1)
        d->fail(QCoreApplication::translate("H264Writer", "частота кадров %1 не годится").arg(format.framesPerSecond));
    d->open(url);
}

H264Writer::~H264Writer() = default;

void H264Writer::setPicture(const QImage &picture)
{
    Q_ASSERT(picture.size() == d->source && picture.format() == QImage::Format_RGB32);
    d->convert(d->converter, picture, d->read.height(), 0);
}

bool H264Writer::takesBands() const
{
    // Bands map row for row only when no vertical scaling is done.
    return d->read.height() == d->format.size.height();
}

void H264Writer::setBand(const QImage &band, int top)
{
    Q_ASSERT(takesBands() && top % 2 == 0 && band.width() == d->source.width());
    // The last band may run past the picture: with 1080 rows read, a band of 256 rows at row 1024
    // converts only 56.
    const int rows = std::min(band.height(), d->read.height() - top);
    if (rows <= 0)
        return;
    // Each converter is built for one band height, so a shorter last band gets its own, and the
    // next full band gets another.
    if (!d->bandConverter || d->bandHeight != rows) {
        sws_freeContext(d->bandConverter);
        d->bandConverter = nullptr;
        d->bandConverter = d->makeConverter(rows, rows);
        d->bandHeight = rows;
    }
    d->convert(d->bandConverter, band, rows, top);
}

void H264Writer::writeFrame()
{
    // pts counts frames in the 1/fps time base, so frame n shows at n/fps seconds.
    d->picture->pts = d->frames++;
    d->check(avcodec_send_frame(d->video, d->picture));
    d->drain(d->video, d->videoStream);
    // Sound follows the video only in whole encoder frames, so it trails by less than one frame
    // until finish().
    d->writeSoundUpTo(d->soundEnd(d->frames), false);
}

qint64 H264Writer::framesWritten() const
{
    return d->frames;
}

void H264Writer::finish()
{
    // A null frame makes the encoder hand out the frames it is still holding back before the
    // trailer is written.
    d->check(avcodec_send_frame(d->video, nullptr));
    d->drain(d->video, d->videoStream);
    if (d->audio) {
        d->writeSoundUpTo(d->soundEnd(d->frames), true);
        d->check(avcodec_send_frame(d->audio, nullptr));
        d->drain(d->audio, d->audioStream);
    }
    d->check(av_write_trailer(d->output));
    // avio_closep also clears pb, so the destructor does not close the file a second time.
    d->check(avio_closep(&d->output->pb));
}
