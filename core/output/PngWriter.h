#pragma once

#include "output/PngEncoding.h"

#include <QByteArray>
#include <QImage>
#include <memory>

// How the sequence writer compresses. The defaults were chosen with
// bench_sequence --tune: on storyboard drawings, per-row adaptive filtering
// at zlib level 1 costs no more time than a fixed filter and gives smaller
// files; a whole page compressed with run lengths only takes half the time
// of level 1 for about a third more bytes, which a page sequence of a few
// hundred sheets easily affords.
struct PngCompression
{
    PngEncoding::Filter filter = PngEncoding::Filter::Adaptive; // whole images and a frame's shared rows
    int level = 1;     // zlib level of a whole image, and of a frame's shared rows
    // Whole images only: match runs of one byte only (as zlib's Z_RLE; done
    // by the quick encoder, `level` aside), much quicker on sheets of blank
    // paper and flat fills.
    bool runLengthOnly = true;
    // A frame copy's own rows are few and written thousands of times: the
    // cheapest filter that still compresses well.
    PngEncoding::Filter tailFilter = PngEncoding::Filter::Up;
    int tailLevel = 1;
};

// A whole RGB32 image as PNG file bytes (the page sequence), compressed in
// chunks of rows so that a page never needs a second full-size buffer.
QByteArray encodePng(const QImage &image, const PngCompression &compression);

// A whole image as PNG file bytes, the quickest way there is: every row
// filtered Up, then compressed as literals and runs of one byte only
// (RunLengthDeflate). For a picture that must be written while the user
// waits (a batch of photos brought in). On a photo the file is a few per
// cent larger than a general compressor's fastest level, in under half its
// time; on flat drawings it is about a third larger. With `filter`
// Adaptive, the rows of a drawn sheet compress as well as under zlib's run
// lengths (Z_RLE), in well under half its time.
QByteArray encodePngQuickly(const QImage &image, PngEncoding::Filter filter = PngEncoding::Filter::Up);

// What one writer thread reuses from copy to copy: the caption band's image,
// its filtered rows, the compressor and its output. A copy then allocates
// nothing large. One per thread: not safe to share.
class BandEncoder
{
public:
    BandEncoder();
    ~BandEncoder();
    BandEncoder(const BandEncoder &) = delete;
    BandEncoder &operator=(const BandEncoder &) = delete;

    // The band image, to be filled with a copy's rows and drawn on.
    QImage &band() { return m_band; }

private:
    friend class CaptionedPng;
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    int m_level = 0; // of the open stream; 0 while none is
    QImage m_band;
    QByteArray m_rows;
    QByteArray m_compressed;
};

// A frame whose copies differ only in the caption band (rows `bandTop` to
// the bottom). The rows above are filtered and compressed once, up to a
// flush that ends their deflate blocks on a byte: those blocks, with their
// IDAT chunk and CRC, are the start of every copy. A copy adds its band as
// deflate blocks of its own (which never look back into the shared rows)
// and the checksum of the whole, combined from the two parts' checksums.
class CaptionedPng
{
public:
    CaptionedPng(const QImage &frame, int bandTop, const PngCompression &compression);
    ~CaptionedPng();
    CaptionedPng(const CaptionedPng &) = delete;
    CaptionedPng &operator=(const CaptionedPng &) = delete;

    // Signature, IHDR and the IDAT of the shared rows: the start of every copy.
    const QByteArray &head() const { return m_head; }
    // The rest of one copy's file: IDAT of its band rows and IEND. `band` is
    // the copy's band, the frame's width × (height − bandTop), RGB32.
    // May be called from several threads at once, each with its own encoder.
    QByteArray tail(const QImage &band, BandEncoder &encoder) const;
    QByteArray tail(const QImage &band) const;

    int bandTop() const { return m_bandTop; }

private:
    QByteArray m_head;
    QByteArray m_lastSharedRow; // packed RGB of row bandTop − 1
    PngCompression m_compression;
    int m_bandTop = 0;
    uint32_t m_sharedAdler = 1; // of the shared rows' filtered bytes
};
