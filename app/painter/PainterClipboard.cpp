/*
 * Puts non-null images on the system clipboard and reads one back. Reading tries Qt's image data
 * first, then decodes the first "image/" format that QImageReader supports and that loads, and
 * returns a null image otherwise.
 */
#include "painter/PainterClipboard.h"

#include <QClipboard>
#include <QImageReader>
#include <QMimeData>

void PainterClipboard::put(const QImage &picture)
{
    // A null picture leaves the clipboard's current content in place.
    if (!picture.isNull())
        m_clipboard.setImage(picture);
}

QImage PainterClipboard::take() const
{
    const QMimeData *data = m_clipboard.mimeData();
    if (!data)
        return QImage();
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    // Some programs offer only an encoded picture ("image/png", "image/bmp"…).
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    // Formats are tried in the order the clipboard lists them; the first that decodes wins.
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")) || !readable.contains(format.toLatin1()))
            continue;
        QImage image;
        if (image.loadFromData(data->data(format)))
            return image;
    }
    return QImage();
}
