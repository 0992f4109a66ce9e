#pragma once

#include <QByteArray>
#include <QImage>

// 24-bit BMP files (BITMAPINFOHEADER, rows bottom-up, each padded to four
// bytes), written by hand so that a frame's copies share the bytes of the
// rows above their caption band.
namespace BmpWriter {

QByteArray header(int width, int height);
// Rows [firstRow, endRow) of an RGB32 image as stored in the file: bottom-up,
// BGR, padded.
QByteArray rows(const QImage &image, int firstRow, int endRow);
// A whole image as file bytes.
QByteArray encode(const QImage &image);

} // namespace BmpWriter
