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
};
