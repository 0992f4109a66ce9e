/*
 * Resolves a cell's picture to a file in the project and checks it once per file name. It then
 * decodes the file once per file name and drawn size into a shared least-recently-used cache.
 * m_mutex guards the check table, the recency list, the key index, the byte count and the problem
 * list. Decoding runs outside that lock under each entry's once_flag, and pictures above
 * LargeDecodeBytes also take turns through m_largeDecode. Each failure is recorded through skip
 * and gives a null image.
 */
#include "output/FramePictures.h"

#include "base/FileKind.h"
#include "base/ProjectLayout.h"

#include <QDir>

namespace {

// A picture whose full decoded size passes this takes its turn.
constexpr qint64 LargeDecodeBytes = qint64(32) << 20;

QString sizeKey(const QString &name, const QSize &size)
{
    // The drawn size is part of the key, so one picture shown in cells of two sizes is decoded and
    // cached twice.
    return name + u'|' + QString::number(size.width()) + u'x' + QString::number(size.height());
}

} // namespace

FramePictures::FramePictures(QString projectFolder, qint64 cacheBytes)
    : m_projectFolder(std::move(projectFolder)), m_cacheBytes(cacheBytes)
{
}

QImage FramePictures::load(const QString &cellPicture, const QSize &drawnSize)
{
    if (cellPicture.isEmpty())
        return {};
    const QString name = ProjectLayout::pictureFileName(cellPicture);
    // A name that is not a bare file name is reported as not found instead of being resolved.
    if (!ProjectLayout::isBareFileName(name)) {
        skip(QDir::toNativeSeparators(cellPicture), PictureFile::reasonRu({PictureFile::Problem::NotFound, {}, {}}));
        return {};
    }
    const QString path = ProjectLayout::picturePath(m_projectFolder, name);
    const PictureFile::Check checked = check(name, path);
    if (!checked.ok()) {
        skip(QDir::toNativeSeparators(path), PictureFile::reasonRu(checked));
        return {};
    }

    // The shared_ptr keeps the entry alive while it is decoded, even if another thread evicts it
    // from the cache in the meantime.
    std::shared_ptr<Decoded> entry;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const QString key = sizeKey(name, drawnSize);
        const auto found = m_decoded.constFind(key);
        if (found != m_decoded.constEnd()) {
            // A hit moves the entry to the front of the recency list; splice keeps list nodes in
            // place, so the iterators stored in m_decoded stay valid.
            m_recent.splice(m_recent.begin(), m_recent, *found);
            entry = m_recent.front();
        } else {
            entry = std::make_shared<Decoded>();
            entry->key = key;
            // A miss inserts an empty entry at once, so a second thread asking for the same key
            // finds it and waits in call_once instead of decoding again.
            m_recent.push_front(entry);
            m_decoded.insert(key, m_recent.begin());
        }
    }
    // Only the first caller runs decode; later callers block until it finishes and then read its
    // image.
    std::call_once(entry->once, [&] { decode(*entry, path, checked, drawnSize); });
    // Every caller that gets a null image reports it, and skip keeps only one copy of the line.
    if (entry->image.isNull())
        skip(QDir::toNativeSeparators(path), PictureFile::reasonRu({PictureFile::Problem::Damaged, {}, {}}));
    return entry->image;
}

PictureFile::Check FramePictures::check(const QString &name, const QString &path)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_checks.constFind(name);
        if (found != m_checks.constEnd())
            return *found;
    }
    // Outside the lock: two threads may check one file at once, which costs
    // a header read and gives the same answer.
    const PictureFile::Check checked = PictureFile::checkFile(path, m_projectFolder);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_checks.insert(name, checked);
    return checked;
}

void FramePictures::skip(const QString &shown, const QString &reason)
{
    const QString line = shown + QStringLiteral(": ") + reason;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Identical lines are kept once, in the order they were first reported.
    if (!m_problems.contains(line))
        m_problems.append(line);
}

void FramePictures::decode(Decoded &entry, const QString &path, const PictureFile::Check &check,
                           const QSize &drawnSize)
{
    // The estimate uses the full pixel size at four bytes a pixel: 4000 × 3000 gives 48 000 000
    // bytes, above 33 554 432, so that picture waits its turn.
    const bool large = qint64(check.size.width()) * check.size.height() * 4 > LargeDecodeBytes;
    {
        // The lock is deferred and taken only for large pictures; small ones decode in parallel.
        std::unique_lock<std::mutex> turn(m_largeDecode, std::defer_lock);
        if (large)
            turn.lock();
        entry.image = PictureFile::read(path, check, drawnSize);
    }
    ++m_decodes;

    const std::lock_guard<std::mutex> lock(m_mutex);
    entry.bytes = entry.image.sizeInBytes();
    // An entry evicted while it was being decoded is no longer counted, so its bytes are not
    // added.
    if (!entry.cached)
        return;
    m_cachedBytes += entry.bytes;
    // The oldest pictures go first; the one just decoded stays even when it
    // alone fills the cache, since its frame is about to be drawn.
    while (m_cachedBytes > m_cacheBytes && m_recent.size() > 1) {
        const std::shared_ptr<Decoded> oldest = m_recent.back();
        if (oldest.get() == &entry)
            break;
        m_recent.pop_back();
        m_decoded.remove(oldest->key);
        // Marking the entry uncached stops a decode still running for it from adding its bytes
        // later.
        oldest->cached = false;
        m_cachedBytes -= oldest->bytes;
    }
}

QStringList FramePictures::problems() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can read it while other threads keep
    // adding problems.
    return m_problems;
}
