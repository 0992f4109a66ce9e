#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

// The pieces of a PNG file (8-bit RGB, no interlace), written by hand so that
// the sequence writer can reuse a compressed prefix across many images. Any
// PNG reader opens the result: signature, IHDR, one or more IDAT chunks
// holding a single zlib stream, IEND.
namespace PngEncoding {

// Per-row filter choice. Adaptive picks, for every row, the one of None, Sub
// and Up whose output has the least sum of absolute values (the usual
// heuristic, without the costly Average and Paeth, which gain little on
// drawings; see bench_sequence --tune).
enum class Filter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4, Adaptive = 5 };

// Signature and IHDR of a width × height 8-bit RGB image.
QByteArray header(int width, int height);
// A whole chunk: length, type, data, CRC.
void appendChunk(QByteArray &out, const char type[4], const uint8_t *data, size_t size);
// A chunk written in place: openChunk appends its length (to be filled in)
// and type and returns where the chunk starts; the data follow in `out`;
// closeChunk fills in the length and appends the CRC.
qsizetype openChunk(QByteArray &out, const char type[4]);
void closeChunk(QByteArray &out, qsizetype start);
QByteArray endChunk(); // IEND

// One image row of RGB32 pixels as packed RGB bytes.
void packRow(const QRgb *pixels, int width, uint8_t *rgb);

// Filters one packed row into `out` (1 + bytes long: the filter type, then
// the filtered bytes). `previous` is the row above, nullptr for the first row.
// `scratch` holds 3 × bytes.
void filterRow(Filter filter, const uint8_t *row, const uint8_t *previous, size_t bytes, uint8_t *out,
               uint8_t *scratch);

// Filters every row of `image` (RGB32) from `firstRow` to `endRow`; the
// result is the zlib input for those rows. Row `firstRow - 1` serves as the
// previous row of the first one.
// `previousRow` (packed RGB), when given, replaces that row: the caption band
// of a frame copy is a separate image whose row above lies in the frame.
QByteArray filteredRows(const QImage &image, int firstRow, int endRow, Filter filter,
                        const uint8_t *previousRow = nullptr);
// The same into `out`, whose memory is reused when it is large enough.
void filterRowsInto(QByteArray &out, const QImage &image, int firstRow, int endRow, Filter filter,
                    const uint8_t *previousRow = nullptr);

} // namespace PngEncoding
