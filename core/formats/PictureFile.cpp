/*
 * Checks a picture file without decoding it, then decodes it within the checked size. checkFile
 * looks at what the path is and where it lies, checkRegularFile opens it, and checkHeader asks
 * QImageReader for format and declared size, compares the pixel count with MaxPixels and, for PNG,
 * JPEG, GIF and BMP, looks at the file's end. read and readCorner decode only with a passed Check,
 * reusing its format and size, and raise Qt's allocation limit once per process.
 */
#include "formats/PictureFile.h"

#include "base/FileKind.h"
#include "base/ProjectLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <mutex>

namespace PictureFile {

namespace {

// Qt refuses to decode more than 128 MB at once; a 100-megapixel picture in
// a format that cannot shrink while decoding (PNG, BMP) needs 400 MB for the
// moment it takes to scale it down.
constexpr int DecodeLimitMegabytes = 512;

// The caller keeps at + 3 inside bytes; bytes 36 00 00 00 give 54.
quint32 littleEndian32(const QByteArray &bytes, int at)
{
    return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8 | quint32(uchar(bytes[at + 2])) << 16
           | quint32(uchar(bytes[at + 3])) << 24;
}

// A device shorter than count yields all of it; a failed seek yields empty bytes, which fail every
// end test below.
QByteArray lastBytes(QIODevice &device, qint64 count)
{
    const qint64 size = device.size();
    if (!device.seek(std::max<qint64>(0, size - count)))
        return {};
    return device.read(count);
}

// Whether the file goes on to the end its format marks. Formats without an
// end marker (and those Qt reads we know nothing about) pass.
bool wholeFile(QIODevice &device, const QByteArray &format)
{
    if (format == "png") {
        // Every PNG ends with an empty IEND chunk and its fixed checksum.
        static const char iend[] = "\0\0\0\0IEND\xAE\x42\x60\x82";
        return lastBytes(device, 12) == QByteArray::fromRawData(iend, 12);
    }
    if (format == "jpeg" || format == "jpg") {
        // The end-of-image marker, perhaps followed by a little padding.
        return lastBytes(device, 64).contains("\xFF\xD9");
    }
    if (format == "gif")
        return lastBytes(device, 1) == QByteArray(1, ';');
    if (format == "bmp") {
        if (!device.seek(0))
            return false;
        const QByteArray head = device.read(54);
        if (head.size() < 54)
            return false;
        // BMP header offsets: pixel data start at 10, width at 18, height at 22 (negative for
        // top-down rows, hence the absolute value), bits per pixel at 28, compression at 30.
        const qint64 pixelsAt = littleEndian32(head, 10);
        const qint64 width = qint32(littleEndian32(head, 18));
        const qint64 height = std::abs(qint64(qint32(littleEndian32(head, 22))));
        const int bits = uchar(head[28]) | uchar(head[29]) << 8;
        const quint32 compression = littleEndian32(head, 30);
        // Compressed rows have no fixed length; only plain ones are measured.
        if (compression != 0 && compression != 3)
            return true;
        // Rows are padded to four bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12, so a
        // height of 2 needs at least 24 bytes after pixelsAt.
        const qint64 stride = (std::abs(width) * bits + 31) / 32 * 4;
        const qint64 available = device.size() - pixelsAt;
        // Divides instead of multiplying: a declared size may be absurd.
        return available >= 0 && (height == 0 || stride <= available / height);
    }
    return true;
}

void allowLargeDecodes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // std::max keeps a higher limit set elsewhere; call_once makes the change only on the
        // first call.
        QImageReader::setAllocationLimit(std::max(QImageReader::allocationLimit(), DecodeLimitMegabytes));
    });
}

} // namespace

Check checkHeader(QIODevice &device)
{
    Check check;
    QByteArray format;
    QSize size;
    {
        QImageReader reader(&device);
        reader.setDecideFormatFromContent(true);
        format = reader.format();
        if (format.isEmpty()) {
            check.problem = Problem::Damaged;
            return check;
        }
        // When the handler cannot report a size, size stays invalid and the pixel limit is not
        // checked.
        if (reader.supportsOption(QImageIOHandler::Size)) {
            size = reader.size();
            if (!size.isValid() || size.isEmpty()) {
                check.problem = Problem::Damaged;
                check.format = format;
                return check;
            }
        }
    }
    check.format = format;
    check.size = size;
    // Multiplied as qint64: 50000 × 50000 is 2.5e9, past int's range. TooLarge is reported without
    // looking at the file's end.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        check.problem = Problem::TooLarge;
    else if (!wholeFile(device, format))
        check.problem = Problem::Damaged;
    return check;
}

Check checkFile(const QString &path, const QString &projectFolder)
{
    Check check;
    const FileKind kind = fileKind(path);
    // A missing path is reported first, and a link leading out of the project before the
    // regular-file test, so only a regular file inside the folder is opened.
    if (kind == FileKind::Missing) {
        check.problem = Problem::NotFound;
        return check;
    }
    if (!ProjectLayout::liesInside(projectFolder, path)) {
        check.problem = Problem::OutsideProject;
        return check;
    }
    if (kind != FileKind::Regular) {
        check.problem = Problem::NotRegularFile;
        return check;
    }
    return checkRegularFile(path);
}

Check checkRegularFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened counts as damaged, with no format or size.
    if (!file.open(QIODevice::ReadOnly))
        return {Problem::Damaged, {}, {}};
    return checkHeader(file);
}

QString reason(const Check &check)
{
    switch (check.problem) {
    case Problem::None:
        return QString();
    case Problem::NotFound:
        return QStringLiteral("not found");
    case Problem::NotRegularFile:
        return QStringLiteral("not a regular file");
    case Problem::OutsideProject:
        return QStringLiteral("outside the project");
    case Problem::Damaged:
        return QStringLiteral("damaged");
    case Problem::TooLarge:
        return QStringLiteral("too large: %1 × %2").arg(check.size.width()).arg(check.size.height());
    }
    // Reached only by a value outside the enum.
    return QString();
}

QString reasonRu(const Check &check)
{
    switch (check.problem) {
    case Problem::None:
        return QString();
    case Problem::NotFound:
        return QCoreApplication::translate("PictureFile", "не найдена");
    case Problem::NotRegularFile:
        return QCoreApplication::translate("PictureFile", "не обычный файл");
    case Problem::OutsideProject:
        return QCoreApplication::translate("PictureFile", "за пределами папки проекта");
    case Problem::Damaged:
        return QCoreApplication::translate("PictureFile", "повреждена");
    case Problem::TooLarge:
        return QCoreApplication::translate("PictureFile", "слишком большая: %1 × %2").arg(check.size.width()).arg(check.size.height());
    }
    return QString();
}

QSize decodedSize(const QSize &size, const QSize &drawnSize)
{
    // Each side is capped on its own: 6000 × 4000 into 425 × 300 gives 425 × 300, while 300 × 200
    // stays 300 × 200.
    if (!size.isValid() || !drawnSize.isValid() || drawnSize.isEmpty())
        return size;
    return QSize(std::min(size.width(), drawnSize.width()), std::min(size.height(), drawnSize.height()));
}

QImage read(const QString &path, const Check &check, const QSize &drawnSize)
{
    if (!check.ok())
        return {};
    allowLargeDecodes();
    QImageReader reader(path, check.format);
    // Orientation metadata is not applied; the picture is decoded as stored.
    reader.setAutoTransform(false);
    const QSize decoded = decodedSize(check.size, drawnSize);
    if (decoded.isValid() && decoded != check.size)
        reader.setScaledSize(decoded);
    return reader.read();
}

QImage readCorner(const QString &path, const Check &check, const QSize &cornerSize, QString *error)
{
    if (!check.ok())
        return {};
    allowLargeDecodes();
    QImageReader reader(path, check.format);
    reader.setAutoTransform(false);
    // The clip starts at the origin and never exceeds the picture: 6000 × 4000 with an 800 × 600
    // corner reads 800 × 600. Without both sizes valid, the whole picture is read.
    if (check.size.isValid() && cornerSize.isValid())
        reader.setClipRect(QRect(QPoint(0, 0), check.size.boundedTo(cornerSize)));
    QImage image = reader.read();
    // error is filled only on failure, and only when a pointer is given.
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

} // namespace PictureFile
