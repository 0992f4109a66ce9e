#include "formats/PictureSaver.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace {

QByteArray formatForSuffix(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "png";
    if (suffix == QLatin1String("bmp"))
        return "bmp";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    return QByteArray();
}

[[noreturn]] void writeFailed(const QString &fileName, const QString &why)
{
    throw Failure(QCoreApplication::translate("PictureSaver", "Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(fileName), why));
}

// Through a temporary file renamed over the old one, so a failed or broken
// write never leaves a half picture where the previous one was.
void write(const QImage &image, const QString &fileName, const QByteArray &format, int quality)
{
    AtomicFileWriter file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        writeFailed(fileName, file.errorString());
    QImageWriter writer(&file, format);
    if (quality >= 0)
        writer.setQuality(quality);
    // A failed write of the device shows in commit(); the encoder's own
    // complaint comes first when it has one.
    if (!writer.write(image))
        writeFailed(fileName, writer.error() == QImageWriter::DeviceError ? file.errorString() : writer.errorString());
    if (!file.commit())
        writeFailed(fileName, file.errorString());
}

// JPEG has no alpha: translucent pixels are shown over white as on screen.
QImage overWhite(const QImage &picture)
{
    // An opaque picture shows as it is: copying it would cost a batch of
    // photos a few milliseconds each.
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, picture);
    return flat;
}

QByteArray encodedJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        throw Failure(writer.errorString());
    return bytes;
}

QImage thumbnailOf(const QImage &picture)
{
    return overWhite(picture).scaled(PictureSaver::ThumbnailWidth, PictureSaver::ThumbnailHeight, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
}

} // namespace

void PictureSaver::writePicture(const QImage &picture, const QString &fileName, int quality)
{
    const QByteArray format = formatForSuffix(fileName);
    if (format.isEmpty())
        throw Failure(tr("Неизвестный формат файла \"%1\"").arg(QDir::toNativeSeparators(fileName)));
    write(format == "jpeg" ? overWhite(picture) : picture, fileName, format, quality);
}

void PictureSaver::writeThumbnail(const QImage &picture, const QString &fileName)
{
    write(thumbnailOf(picture), fileName, "jpeg", ThumbnailQuality);
}

QByteArray PictureSaver::encodeThumbnail(const QImage &picture)
{
    return encodedJpeg(thumbnailOf(picture), ThumbnailQuality);
}

void PictureSaver::writeEncoded(const QByteArray &bytes, const QString &fileName)
{
    const QString reason = writeFileAtomically(fileName, bytes);
    if (!reason.isEmpty())
        writeFailed(fileName, reason);
}
