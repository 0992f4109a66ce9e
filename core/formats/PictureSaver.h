#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

// Writes a flattened frame picture and its thumbnail, each replacing its
// file in one step. Both throw Failure with a text for the user.
class PictureSaver
{
    Q_DECLARE_TR_FUNCTIONS(PictureSaver)

public:
    static constexpr int ThumbnailWidth = 425;
    static constexpr int ThumbnailHeight = 300;
    static constexpr int ThumbnailQuality = 77;

    // In the format its extension names (PNG, BMP or JPEG).
    // `quality` as QImageWriter takes it; -1 leaves the format's default.
    static void writePicture(const QImage &picture, const QString &fileName, int quality = -1);
    static void writeThumbnail(const QImage &picture, const QString &fileName);

    // The thumbnail's bytes, for a batch that encodes on some threads while
    // others wait for the disk.
    static QByteArray encodeThumbnail(const QImage &picture);
    // Bytes already encoded in the format `fileName` names.
    static void writeEncoded(const QByteArray &bytes, const QString &fileName);
};
