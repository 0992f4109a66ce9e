/*
 * Keeps one decoded thumbnail per slot (frame index mod 9), keyed by its file path: lookup decodes
 * only on a miss and counts each decode, and invalidate clears every slot.
 */
#include "render/ThumbnailCache.h"

#include "base/ProjectLayout.h"

#include <QFileInfo>
#include <QImageReader>

const QImage *ThumbnailCache::lookup(int frameIndex, const QString &picture, const QString &projectFolderPath)
{
    const QString path = ProjectLayout::thumbnailPath(projectFolderPath, picture);
    if (path.isEmpty() || frameIndex < 0)
        return nullptr;
    // Frames 3 and 12 share slot 3, so a hit needs the same path there.
    Slot &slot = m_slots[size_t(frameIndex % SlotCount)];
    if (slot.key && *slot.key == path)
        return slot.image.isNull() ? nullptr : &slot.image;
    if (!QFileInfo(path).isFile())
        return nullptr;
    // A thumbnail linked from elsewhere would show a stranger's picture.
    if (!ProjectLayout::liesInside(projectFolderPath, path))
        return nullptr;

    QImage image;
    if (decode) {
        image = decode(path);
    } else {
        QImageReader reader(path);
        reader.setAutoTransform(false);
        image = reader.read();
    }
    ++m_decodes;
    if (image.isNull())
        return nullptr; // an unreadable thumbnail is drawn as a missing one
    // The key is set only after a decode succeeds, so a failed read keeps the slot's previous
    // picture.
    slot.key = path;
    slot.image = std::move(image);
    return &slot.image;
}

void ThumbnailCache::invalidate()
{
    for (Slot &slot : m_slots) {
        slot.key.reset();
        slot.image = QImage();
    }
}
