#pragma once

// Picture files for the tests, made on the spot: whole ones, cut ones, and
// large ones written row by row, so that a test of a 48-megapixel picture
// does not hold it in memory while writing it.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <zlib.h>

namespace PictureFiles {

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A small picture with something drawn on it.
inline QImage sample(int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 4 % 256, y * 5 % 256, (x + y) % 256));
    return image;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))), crc.data());
    return chunk + crc;
}

inline QByteArray pngHeader(int width, int height)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(quint32(width), ihdr.data());
    qToBigEndian(quint32(height), ihdr.data() + 4);
    ihdr[8] = 8; // bits per channel
    ihdr[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
}

// A PNG that declares `width` × `height` and holds one compressed empty row:
// its header reads like a real picture's, at no cost in disk or memory.
inline QByteArray pngDeclaring(int width, int height)
{
    QByteArray row(1, '\0');
    QByteArray packed(64, '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(row.constData()),
             uLong(row.size()));
    packed.truncate(qsizetype(packedSize));
    return pngHeader(width, height) + pngChunk("IDAT", packed) + pngChunk("IEND", QByteArray());
}

// An RGB PNG of `width` × `height`, a colour band every 100 rows, written
// through zlib a row at a time.
inline bool writeLargePng(const QString &path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(pngHeader(width, height));
    z_stream z{};
    deflateInit(&z, 1);
    QByteArray row(1 + width * 3, '\0');
    QByteArray out(1 << 16, '\0');
    QByteArray idat;
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        if (!last) {
            const char shade = char(y / 100 * 40 % 256);
            for (int x = 0; x < width; ++x) {
                row[1 + x * 3] = shade;
                row[2 + x * 3] = char(x % 256);
                row[3 + x * 3] = char(200);
            }
            z.next_in = reinterpret_cast<Bytef *>(row.data());
            z.avail_in = uInt(row.size());
        }
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(out.constData(), out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
        if (idat.size() > (1 << 20) || last) {
            file.write(pngChunk("IDAT", idat));
            idat.clear();
        }
    }
    deflateEnd(&z);
    file.write(pngChunk("IEND", QByteArray()));
    return file.error() == QFile::NoError;
}

} // namespace PictureFiles
