/*
 * Builds 24-bit BMP bytes in two separate pieces: a fixed 54-byte header and a run of rows. Any
 * row range of an image can therefore be produced on its own and joined after a header, and encode
 * joins the header with every row of one picture.
 */
#include "output/BmpWriter.h"

#include <cstdint>

namespace BmpWriter {

namespace {
void put16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
int stride(int width)
{
    // Bytes per row are three per pixel, rounded up to a multiple of four; a width of 5 gives 15
    // bytes, padded to 16.
    return (width * 3 + 3) & ~3;
}
} // namespace

QByteArray header(int width, int height)
{
    constexpr int HeaderSize = 54;
    const uint32_t imageSize = uint32_t(stride(width)) * uint32_t(height);
    uint8_t h[HeaderSize] = {};
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, HeaderSize + imageSize);
    put32(h + 10, HeaderSize);
    put32(h + 14, 40);
    put32(h + 18, uint32_t(width));
    // A positive height tells readers that the rows are stored bottom-up, which is the order
    // rows() produces.
    put32(h + 22, uint32_t(height));
    put16(h + 26, 1);
    put16(h + 28, 24);
    put32(h + 34, imageSize);
    put32(h + 38, 3780); // 96 dpi, in pixels per metre, as Qt writes it
    put32(h + 42, 3780);
    return QByteArray(reinterpret_cast<const char *>(h), HeaderSize);
}

QByteArray rows(const QImage &source, int firstRow, int endRow)
{
    // Converting first lets every scan line be read as 32-bit QRgb words, whatever the source
    // format.
    const QImage image = source.format() == QImage::Format_RGB32 ? source
                                                                 : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int rowBytes = stride(width);
    // Zero-filled, so the padding bytes at each row's end stay 0; an empty or reversed range
    // yields no bytes.
    QByteArray out(qsizetype(rowBytes) * std::max(0, endRow - firstRow), '\0');
    auto *dst = reinterpret_cast<uint8_t *>(out.data());
    // Walking down from endRow − 1 puts the lowest row of the range first; rows [0, 3) come out in
    // the order 2, 1, 0.
    for (int y = endRow - 1; y >= firstRow; --y) {
        const auto *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uint8_t *d = dst;
        for (int x = 0; x < width; ++x) {
            d[0] = uint8_t(qBlue(src[x]));
            d[1] = uint8_t(qGreen(src[x]));
            d[2] = uint8_t(qRed(src[x]));
            d += 3;
        }
        dst += rowBytes;
    }
    return out;
}

QByteArray encode(const QImage &image)
{
    return header(image.width(), image.height()) + rows(image, 0, image.height());
}

} // namespace BmpWriter
