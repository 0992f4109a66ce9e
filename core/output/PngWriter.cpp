/*
 * Produces PNG bytes three ways. encodePng filters rows 64 at a time into one zlib stream and
 * wraps the result in one IDAT. encodePngQuickly feeds pieces of filtered rows to RunLengthDeflate
 * behind an IDAT opened in the header's buffer. CaptionedPng compresses a frame's upper rows once;
 * each copy's tail continues that stream with the band's rows as raw deflate and an Adler-32
 * combined from both parts. BandEncoder carries one thread's stream and buffers from copy to copy.
 */
#include "output/PngWriter.h"

#include "output/Adler32.h"
#include "output/RunLengthDeflate.h"

#include "base/Failure.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int RowsPerChunk = 64;

// Z_BUF_ERROR only says deflate could make no progress with the space given, which the drain loop
// can meet; other error codes throw.
void check(int status, const char *what)
{
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        throw Failure(QStringLiteral("PNG compression failed (%1: %2)").arg(QLatin1String(what)).arg(status));
}

// Runs deflate over `input` with `flush`, appending everything it gives to `out`.
void deflateInto(z_stream &stream, const QByteArray &input, int flush, QByteArray &out)
{
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    // Output is drained 64 KiB at a time: a full buffer means deflate may hold more, and with
    // Z_FINISH the loop also runs until the stream reports its end.
    uint8_t buffer[1 << 16];
    int status = Z_OK;
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = deflate(&stream, flush);
        check(status, "deflate");
        out.append(reinterpret_cast<const char *>(buffer), qsizetype(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
}

void initStream(z_stream &stream, int level, bool runLengthOnly = false)
{
    std::memset(&stream, 0, sizeof stream);
    check(deflateInit2(&stream, level, Z_DEFLATED, MAX_WBITS, 8, runLengthOnly ? Z_RLE : Z_DEFAULT_STRATEGY),
          "deflateInit");
}

QByteArray idatOf(const QByteArray &data)
{
    QByteArray out;
    PngEncoding::appendChunk(out, "IDAT", reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
    return out;
}

} // namespace

QByteArray encodePng(const QImage &source, const PngCompression &compression)
{
    // Runs of one byte are all zlib looks for then: the quick encoder finds
    // the same, in well under half the time.
    if (compression.runLengthOnly)
        return encodePngQuickly(source, compression.filter);
    const QImage image = source.format() == QImage::Format_RGB32 ? source
                                                                 : source.convertToFormat(QImage::Format_RGB32);
    z_stream stream;
    initStream(stream, compression.level, compression.runLengthOnly);
    QByteArray compressed;
    try {
        for (int y = 0; y < image.height(); y += RowsPerChunk) {
            const int end = std::min(image.height(), y + RowsPerChunk);
            const QByteArray rows = PngEncoding::filteredRows(image, y, end, compression.filter);
            // Only the last piece finishes the stream; earlier pieces may stay buffered inside
            // zlib until then.
            deflateInto(stream, rows, end == image.height() ? Z_FINISH : Z_NO_FLUSH, compressed);
        }
        // With no rows the loop never runs, yet the IDAT still needs a finished stream.
        if (image.height() == 0)
            deflateInto(stream, QByteArray(), Z_FINISH, compressed);
    } catch (...) {
        deflateEnd(&stream);
        throw;
    }
    deflateEnd(&stream);
    QByteArray file = PngEncoding::header(image.width(), image.height());
    file += idatOf(compressed);
    file += PngEncoding::endChunk();
    return file;
}

QByteArray encodePngQuickly(const QImage &source, PngEncoding::Filter filter)
{
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    // One IDAT chunk, its stream compressed in place behind the chunk's
    // start; its length and CRC are filled in at the end.
    QByteArray start = PngEncoding::header(image.width(), image.height());
    const qsizetype idat = PngEncoding::openChunk(start, "IDAT");
    // Filtered and compressed a piece of rows at a time, so that the filtered
    // rows of the whole picture are never held at once.
    constexpr qsizetype PieceBytes = 256 * 1024;
    const qsizetype rowBytes = qsizetype(image.width()) * 3 + 1;
    // At least one row a piece: with 10525 bytes a row (3508 pixels), 24 rows fit in 256 KiB.
    const int rowsPerPiece = int(std::max<qsizetype>(1, PieceBytes / rowBytes));
    RunLengthDeflate deflate(rowBytes * image.height(), start);
    int y = 0;
    // A do loop, so an image without rows still makes one add call with the last flag set.
    do {
        const int end = std::min(image.height(), y + rowsPerPiece);
        const QByteArray rows = PngEncoding::filteredRows(image, y, end, filter);
        deflate.add(reinterpret_cast<const uint8_t *>(rows.constData()), rows.size(), end == image.height());
        y = end;
    } while (y < image.height());
    QByteArray file = deflate.take();
    PngEncoding::closeChunk(file, idat);
    file += PngEncoding::endChunk();
    return file;
}

struct BandEncoder::Stream
{
    z_stream stream;
};

BandEncoder::BandEncoder() : m_stream(std::make_unique<Stream>()) {}

BandEncoder::~BandEncoder()
{
    // m_level stays 0 until tail opens a stream, so an unused encoder has nothing to end.
    if (m_level != 0)
        deflateEnd(&m_stream->stream);
}

CaptionedPng::CaptionedPng(const QImage &source, int bandTop, const PngCompression &compression)
    : m_compression(compression), m_bandTop(bandTop)
{
    const QImage frame =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    z_stream stream;
    initStream(stream, compression.level);
    QByteArray shared;
    try {
        for (int y = 0; y < bandTop; y += RowsPerChunk) {
            const int end = std::min(bandTop, y + RowsPerChunk);
            deflateInto(stream, PngEncoding::filteredRows(frame, y, end, compression.filter), Z_NO_FLUSH, shared);
        }
        // Ends the last block of the shared rows on a byte, so that every
        // copy's own blocks can follow them as they are.
        deflateInto(stream, QByteArray(), Z_SYNC_FLUSH, shared);
    } catch (...) {
        deflateEnd(&stream);
        throw;
    }
    // deflate's running Adler-32 of the shared rows' filtered bytes, which each tail combines with
    // its band's.
    m_sharedAdler = uint32_t(stream.adler);
    deflateEnd(&stream);
    m_head = PngEncoding::header(frame.width(), frame.height());
    m_head += idatOf(shared);
    // With bandTop 0 there is no row above the band, and tail filters the band's first row without
    // one.
    if (bandTop > 0) {
        m_lastSharedRow.resize(qsizetype(frame.width()) * 3);
        PngEncoding::packRow(reinterpret_cast<const QRgb *>(frame.constScanLine(bandTop - 1)), frame.width(),
                             reinterpret_cast<uint8_t *>(m_lastSharedRow.data()));
    }
}

CaptionedPng::~CaptionedPng() = default;

QByteArray CaptionedPng::tail(const QImage &band) const
{
    BandEncoder encoder;
    return tail(band, encoder);
}

QByteArray CaptionedPng::tail(const QImage &source, BandEncoder &encoder) const
{
    const QImage band = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    PngEncoding::filterRowsInto(
        encoder.m_rows, band, 0, band.height(), m_compression.tailFilter,
        m_lastSharedRow.isEmpty() ? nullptr : reinterpret_cast<const uint8_t *>(m_lastSharedRow.constData()));
    z_stream &stream = encoder.m_stream->stream;
    // At least 1, since m_level 0 means no open stream.
    const int level = std::max(1, m_compression.tailLevel);
    // The stream is rebuilt only when the level changes; otherwise deflateReset keeps zlib's
    // memory for the next copy.
    if (encoder.m_level != level) {
        if (encoder.m_level != 0)
            deflateEnd(&stream);
        // Cleared before init so that, if check() throws, the destructor does not end a stream
        // that was never opened.
        encoder.m_level = 0;
        std::memset(&stream, 0, sizeof stream);
        // Raw deflate: the zlib header is in the shared part, the checksum
        // is written here for the whole.
        check(deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), "deflateInit");
        encoder.m_level = level;
    } else {
        check(deflateReset(&stream), "deflateReset");
    }
    QByteArray &compressed = encoder.m_compressed;
    compressed.resize(0);
    deflateInto(stream, encoder.m_rows, Z_FINISH, compressed);
    // The band's bytes alone, from the initial value 1; adler32_combine joins them to the shared
    // checksum given the band's length, giving the checksum of all filtered bytes in order.
    const uint32_t rowsAdler = adler32Update(1, reinterpret_cast<const uint8_t *>(encoder.m_rows.constData()),
                                             size_t(encoder.m_rows.size()));
    const uint32_t adler = uint32_t(adler32_combine(m_sharedAdler, rowsAdler, z_off_t(encoder.m_rows.size())));
    // The zlib trailer: the checksum big-endian, after the raw stream's final block.
    for (int shift = 24; shift >= 0; shift -= 8)
        compressed.append(char(uint8_t(adler >> shift)));
    QByteArray out;
    // 24 spare bytes cover the IDAT's length, type and CRC and the 12-byte IEND.
    out.reserve(compressed.size() + 24);
    PngEncoding::appendChunk(out, "IDAT", reinterpret_cast<const uint8_t *>(compressed.constData()),
                             size_t(compressed.size()));
    out += PngEncoding::endChunk();
    return out;
}
