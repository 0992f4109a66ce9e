/*
 * Builds PNG pieces by hand: signature and IHDR, chunks with a big-endian length and a zlib CRC,
 * RGB32 rows packed into RGB bytes, and per-row filters. filterRowsInto drives the rows. It packs
 * each row, filters it against the packed row above, and lays out type byte and filtered bytes row
 * after row as deflate input. A chunk is written whole, or opened and later closed around data
 * appended in between.
 */
#include "output/PngEncoding.h"

#include <QtEndian>

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace PngEncoding {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "packRow stores its words as they lie in memory");

namespace {

// Big-endian, as PNG stores its numbers: width 3508 (0x0DB4) becomes 00 00 0D B4.
void put32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Picks whichever of left, up and up-left lies nearest to left + up − up-left, ties going to left,
// then up: a = 10, b = 20, c = 15 gives p = 15 and distances 5, 5, 0, so c.
inline uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return uint8_t(a);
    return pb <= pc ? uint8_t(b) : uint8_t(c);
}

// Packed RGB has three bytes a pixel, so Sub, Average and Paeth look three bytes back for the same
// channel of the left pixel.
constexpr size_t Bpp = 3;

void applyFilter(Filter filter, const uint8_t *row, const uint8_t *prev, size_t n, uint8_t *out)
{
    // Bytes left of the first pixel or above the first row count as 0, and differences wrap modulo
    // 256 through uint8_t.
    switch (filter) {
    case Filter::None:
    case Filter::Adaptive:
        std::memcpy(out, row, n);
        break;
    case Filter::Sub:
        for (size_t i = 0; i < Bpp && i < n; ++i)
            out[i] = row[i];
        for (size_t i = Bpp; i < n; ++i)
            out[i] = uint8_t(row[i] - row[i - Bpp]);
        break;
    case Filter::Up:
        if (!prev) {
            std::memcpy(out, row, n);
            break;
        }
        for (size_t i = 0; i < n; ++i)
            out[i] = uint8_t(row[i] - prev[i]);
        break;
    case Filter::Average:
        for (size_t i = 0; i < n; ++i) {
            const int left = i >= Bpp ? row[i - Bpp] : 0;
            const int up = prev ? prev[i] : 0;
            out[i] = uint8_t(row[i] - ((left + up) >> 1));
        }
        break;
    case Filter::Paeth:
        for (size_t i = 0; i < n; ++i) {
            const int left = i >= Bpp ? row[i - Bpp] : 0;
            const int up = prev ? prev[i] : 0;
            const int upLeft = (prev && i >= Bpp) ? prev[i - Bpp] : 0;
            out[i] = uint8_t(row[i] - paeth(left, up, upLeft));
        }
        break;
    }
}

// Reads each filtered byte as signed and adds its magnitude: 3 and 253 both count 3.
uint64_t signedSum(const uint8_t *p, size_t n)
{
    uint64_t sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += uint8_t(p[i] < 128 ? p[i] : 256 - p[i]);
    return sum;
}

} // namespace

QByteArray header(int width, int height)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    QByteArray out(reinterpret_cast<const char *>(signature), 8);
    uint8_t ihdr[13];
    put32(ihdr, uint32_t(width));
    put32(ihdr + 4, uint32_t(height));
    ihdr[8] = 8;  // bits per sample
    ihdr[9] = 2;  // RGB
    ihdr[10] = 0; // deflate
    ihdr[11] = 0; // adaptive filtering
    ihdr[12] = 0; // no interlace
    appendChunk(out, "IHDR", ihdr, sizeof ihdr);
    return out;
}

void appendChunk(QByteArray &out, const char type[4], const uint8_t *data, size_t size)
{
    const qsizetype start = openChunk(out, type);
    if (size)
        out.append(reinterpret_cast<const char *>(data), qsizetype(size));
    closeChunk(out, start);
}

qsizetype openChunk(QByteArray &out, const char type[4])
{
    const qsizetype start = out.size();
    out.append(4, '\0');
    out.append(type, 4);
    return start;
}

void closeChunk(QByteArray &out, qsizetype start)
{
    // The CRC covers the type and the data, not the length.
    const auto *typed = reinterpret_cast<const uint8_t *>(out.constData()) + start + 4;
    // Everything after the length and type is this chunk's data, so nothing else may be appended
    // between openChunk and closeChunk: with `start` 33 and `out` at 1041 bytes, the data are 1000
    // bytes.
    const size_t size = size_t(out.size() - start - 8);
    put32(reinterpret_cast<uint8_t *>(out.data()) + start, uint32_t(size));
    uLong crc = crc32(0L, typed, 4);
    if (size)
        crc = crc32_z(crc, typed + 4, size);
    uint8_t crcBytes[4];
    put32(crcBytes, uint32_t(crc));
    out.append(reinterpret_cast<const char *>(crcBytes), 4);
}

QByteArray endChunk()
{
    QByteArray out;
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

void packRow(const QRgb *pixels, int width, uint8_t *rgb)
{
    int x = 0;
    // Four pixels at a time, in two stores: a pixel's bytes reversed hold
    // red, green and blue in the file's order, alpha last, shifted out.
    for (; x + 4 <= width; x += 4) {
        // QRgb 0xAARRGGBB swapped reads 0xBBGGRRAA, and shifted right by eight it is 0x00BBGGRR,
        // whose low three bytes in memory are RR GG BB.
        const uint64_t p0 = qbswap(quint32(pixels[x])) >> 8, p1 = qbswap(quint32(pixels[x + 1])) >> 8,
                       p2 = qbswap(quint32(pixels[x + 2])) >> 8, p3 = qbswap(quint32(pixels[x + 3])) >> 8;
        // p0 fills bytes 0–2, p1 bytes 3–5, and p2's red and green bytes 6–7, its blue cut off by
        // the 64-bit shift; `last` starts with that blue (p2 >> 16), then p3's three bytes.
        const uint64_t first = p0 | p1 << 24 | p2 << 48;
        const uint32_t last = uint32_t(p2 >> 16 | p3 << 8);
        std::memcpy(rgb, &first, 8); // little-endian, as asserted above
        std::memcpy(rgb + 8, &last, 4);
        rgb += 12;
    }
    for (; x < width; ++x) {
        const QRgb p = pixels[x];
        rgb[0] = uint8_t(qRed(p));
        rgb[1] = uint8_t(qGreen(p));
        rgb[2] = uint8_t(qBlue(p));
        rgb += 3;
    }
}

void filterRow(Filter filter, const uint8_t *row, const uint8_t *previous, size_t bytes, uint8_t *out,
               uint8_t *scratch)
{
    // The type byte names the filter actually used, so Up on the first row is written as None and
    // a reader undoes the right one.
    if (filter != Filter::Adaptive) {
        const Filter used = (filter == Filter::Up && !previous) ? Filter::None : filter;
        out[0] = uint8_t(used);
        applyFilter(used, row, previous, bytes, out + 1);
        return;
    }
    // A row like the one above (blank paper, mostly) is all zeros under Up:
    // nothing can beat that, and nothing else need be tried.
    if (previous && std::memcmp(row, previous, bytes) == 0) {
        out[0] = uint8_t(Filter::Up);
        std::memset(out + 1, 0, bytes);
        return;
    }
    // None, Sub and Up side by side; keep the one with the smallest signed sum.
    uint8_t *candidates[3] = {scratch, scratch + bytes, scratch + 2 * bytes};
    const Filter kinds[3] = {Filter::None, Filter::Sub, Filter::Up};
    // Without a row above, Up is not tried; only a strictly smaller sum replaces the best, so ties
    // keep None over Sub and Sub over Up.
    const int count = previous ? 3 : 2;
    int best = 0;
    uint64_t bestSum = UINT64_MAX;
    for (int c = 0; c < count; ++c) {
        const uint8_t *data = row;
        if (kinds[c] != Filter::None) {
            applyFilter(kinds[c], row, previous, bytes, candidates[c]);
            data = candidates[c];
        }
        const uint64_t sum = signedSum(data, bytes);
        if (sum < bestSum) {
            bestSum = sum;
            best = c;
        }
    }
    out[0] = uint8_t(kinds[best]);
    std::memcpy(out + 1, best == 0 ? row : candidates[best], bytes);
}

QByteArray filteredRows(const QImage &image, int firstRow, int endRow, Filter filter, const uint8_t *previousRow)
{
    QByteArray out;
    filterRowsInto(out, image, firstRow, endRow, filter, previousRow);
    return out;
}

void filterRowsInto(QByteArray &out, const QImage &image, int firstRow, int endRow, Filter filter,
                    const uint8_t *previousRow)
{
    const int width = image.width();
    const size_t bytes = size_t(width) * 3;
    if (endRow <= firstRow) {
        out.resize(0);
        return;
    }
    // Each row takes its type byte plus width × 3 bytes: a 3508-pixel row gives 10525.
    out.resize(qsizetype((bytes + 1) * size_t(endRow - firstRow)));
    std::vector<uint8_t> previous(bytes), current(bytes), scratch(3 * bytes);
    bool havePrevious = false;
    // The row above comes from `previousRow` when given, else from the image; at row 0 with
    // neither, the first row is filtered as the image's top.
    if (previousRow) {
        std::memcpy(previous.data(), previousRow, bytes);
        havePrevious = true;
    } else if (firstRow > 0) {
        packRow(reinterpret_cast<const QRgb *>(image.constScanLine(firstRow - 1)), width, previous.data());
        havePrevious = true;
    }
    auto *dst = reinterpret_cast<uint8_t *>(out.data());
    for (int y = firstRow; y < endRow; ++y) {
        packRow(reinterpret_cast<const QRgb *>(image.constScanLine(y)), width, current.data());
        filterRow(filter, current.data(), havePrevious ? previous.data() : nullptr, bytes, dst, scratch.data());
        dst += bytes + 1;
        // The row just packed becomes the next row's previous by swapping buffers, without a copy.
        current.swap(previous);
        havePrevious = true;
    }
}

} // namespace PngEncoding
