/*
 * Decodes a sound file a little at a time into a queue of stereo planar float samples at
 * SampleRate, and read() takes blocks from that queue for the video's AAC stream. Decoder holds
 * every libav object. open() sets up the demuxer, the decoder and the queue. decodeMore() pulls
 * packets, feeds the decoder, resamples each frame through convert() and appends the result to the
 * queue, building the resampler from the first decoded frame. The constructor decodes until
 * samples exist, so an unreadable file fails early; read() tops the queue up on demand and pads
 * with silence once the sound has ended.
 */
#include "video/Soundtrack.h"

#include "base/Failure.h"
#include "video/FfmpegText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

struct Soundtrack::Decoder
{
    QString path;
    AVFormatContext *input = nullptr;
    AVCodecContext *codec = nullptr;
    SwrContext *resampler = nullptr;
    AVAudioFifo *fifo = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    int stream = -1;
    bool draining = false; // the end of the input was handed to the decoder
    bool ended = false;    // nothing more will come
    // Scratch planes that convert() resizes to the resampler's bound and reuses for every frame
    // before the samples are copied into the queue.
    std::vector<float> left, right;

    ~Decoder()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        if (fifo)
            av_audio_fifo_free(fifo);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&input);
    }

    [[noreturn]] void refuse(const QString &reason) const
    {
        throw Failure(QCoreApplication::translate("Soundtrack", "Звук из файла \"%1\" не читается: %2").arg(QDir::toNativeSeparators(path), reason));
    }

    void open()
    {
        // The file: prefix makes libavformat treat the path as a local file instead of reading a
        // protocol name from it.
        const QByteArray name = "file:" + QFile::encodeName(path);
        int error = avformat_open_input(&input, name.constData(), nullptr, nullptr);
        if (error < 0)
            refuse(ffmpegErrorText(error));
        error = avformat_find_stream_info(input, nullptr);
        if (error < 0)
            refuse(ffmpegErrorText(error));
        const AVCodec *decoder = nullptr;
        // Takes the audio stream libavformat ranks best; decodeMore() drops the packets of every
        // other stream.
        stream = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder)
            refuse(QCoreApplication::translate("Soundtrack", "в нём нет звука"));
        codec = avcodec_alloc_context3(decoder);
        if (!codec)
            refuse(ffmpegErrorText(AVERROR(ENOMEM)));
        error = avcodec_parameters_to_context(codec, input->streams[stream]->codecpar);
        if (error >= 0)
            error = avcodec_open2(codec, decoder, nullptr);
        if (error < 0)
            refuse(ffmpegErrorText(error));
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        // Starts with room for one second of stereo planar float; writes grow the queue as needed.
        fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, SampleRate);
        if (!packet || !frame || !fifo)
            refuse(ffmpegErrorText(AVERROR(ENOMEM)));
    }

    // The resampler is made for the first decoded frame: some formats tell
    // their layout and rate only then.
    void makeResampler(const AVFrame &first)
    {
        AVChannelLayout in{};
        // A frame that names no layout, or no channels, gets the default layout for its channel
        // count (at least mono), so the resampler always has an input layout.
        if (first.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || first.ch_layout.nb_channels == 0)
            av_channel_layout_default(&in, std::max(1, first.ch_layout.nb_channels));
        else
            av_channel_layout_copy(&in, &first.ch_layout);
        AVChannelLayout out{};
        av_channel_layout_default(&out, 2);
        int error = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLTP, SampleRate, &in,
                                        AVSampleFormat(first.format), first.sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        if (error >= 0)
            error = swr_init(resampler);
        if (error < 0)
            refuse(ffmpegErrorText(error));
    }

    void convert(const AVFrame *source)
    {
        const int inSamples = source ? source->nb_samples : 0;
        // An upper bound on what the resampler can emit for this input plus what it still buffers.
        // With a null source, inSamples is 0 and only the buffered tail is counted, which is how
        // the end of the sound is flushed into the queue.
        const int room = swr_get_out_samples(resampler, inSamples);
        if (room <= 0)
            return;
        left.resize(size_t(room));
        right.resize(size_t(room));
        uint8_t *out[2] = {reinterpret_cast<uint8_t *>(left.data()), reinterpret_cast<uint8_t *>(right.data())};
        const int made = swr_convert(resampler, out, room,
                                     source ? const_cast<const uint8_t **>(source->extended_data) : nullptr, inSamples);
        if (made > 0) {
            void *planes[2] = {left.data(), right.data()};
            av_audio_fifo_write(fifo, planes, made);
        }
    }

    // Decodes one more frame into the queue; false at the end of the sound.
    bool decodeMore()
    {
        while (!ended) {
            // A received frame counts as progress even when the resampler's delay turns it into no
            // samples yet, so callers loop on the queue size.
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                if (!resampler)
                    makeResampler(*frame);
                convert(frame);
                av_frame_unref(frame);
                return true;
            }
            if (received != AVERROR(EAGAIN)) {
                // The end, or a decoder that gave up: what came so far plays,
                // silence follows.
                if (resampler)
                    convert(nullptr);
                ended = true;
                break;
            }
            if (draining) {
                ended = true;
                break;
            }
            if (av_read_frame(input, packet) < 0) {
                // A null packet starts draining: the decoder hands back its buffered frames before
                // it reports the end.
                avcodec_send_packet(codec, nullptr);
                draining = true;
                continue;
            }
            if (packet->stream_index == stream) {
                // A damaged packet is skipped; the decoder goes on with the
                // next one.
                const int sent = avcodec_send_packet(codec, packet);
                if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
                    av_packet_unref(packet);
                    ended = true;
                    break;
                }
            }
            av_packet_unref(packet);
        }
        return false;
    }
};

Soundtrack::Soundtrack(const QString &path) : d(std::make_unique<Decoder>())
{
    d->path = path;
    d->open();
    // decodeMore() may return true with nothing queued, so the loop tests the queue size. Only a
    // decoder that has ended with an empty queue refuses the file.
    while (av_audio_fifo_size(d->fifo) == 0)
        if (!d->decodeMore() && av_audio_fifo_size(d->fifo) == 0)
            d->refuse(QCoreApplication::translate("Soundtrack", "в нём нет звука, который удаётся прочесть"));
}

Soundtrack::~Soundtrack() = default;

int Soundtrack::read(float *left, float *right, int count)
{
    // Decodes until the queue holds `count` samples or the sound ends.
    while (av_audio_fifo_size(d->fifo) < count && d->decodeMore()) {
    }
    const int available = std::min(count, av_audio_fifo_size(d->fifo));
    int taken = 0;
    if (available > 0) {
        void *planes[2] = {left, right};
        taken = std::max(0, av_audio_fifo_read(d->fifo, planes, available));
    }
    // Pads past what was taken. With 300 samples left and a count of 1024, 300 are returned and
    // the last 724 of each plane are zero.
    std::fill(left + taken, left + count, 0.0f);
    std::fill(right + taken, right + count, 0.0f);
    return taken;
}
