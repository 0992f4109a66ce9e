#include "output/FramePictures.h"

#include "base/FileKind.h"
#include "base/ProjectLayout.h"

#include <QDir>
#include <QImageReader>

QImage FramePictures::load(const QString &cellPicture)
{
    if (cellPicture.isEmpty())
        return {};
    const QString name = ProjectLayout::pictureFileName(cellPicture);
    const QString path = ProjectLayout::isBareFileName(name) ? ProjectLayout::picturePath(m_projectFolder, name)
                                                             : QString();
    QImage image;
    if (!path.isEmpty() && fileKind(path) == FileKind::Regular) { // a pipe would block the reader for ever
        QImageReader reader(path);
        reader.setAutoTransform(false);
        image = reader.read();
    }
    if (image.isNull()) {
        const QString shown = QDir::toNativeSeparators(path.isEmpty() ? cellPicture : path);
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_missing.contains(shown))
            m_missing.append(shown);
    }
    return image;
}

QStringList FramePictures::missing() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_missing;
}
