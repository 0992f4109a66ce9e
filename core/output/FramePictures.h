#pragma once

#include "formats/PictureFile.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>

// Finds and reads the frame pictures a scene names. A cell stores the path
// the picture had when it was attached, often on another machine; the picture
// is looked for by its file name in this project's "images" folder, and only
// a bare file name is ever turned into a path. A picture that is missing, not
// a regular file, linked out of the project, damaged or too large is skipped
// and listed with the reason.
//
// A storyboard often shows one picture in many frames, and pictures from a
// camera are many times larger than the cell they fill: each picture is
// decoded once, at the size it is drawn, and kept in a cache of bounded size
// for the rest of the run. Safe to use from several threads at once; two
// threads asking for the same picture decode it once.
class FramePictures
{
public:
    // Enough for a few dozen cell-sized pictures.
    static constexpr qint64 DefaultCacheBytes = qint64(96) << 20;

    explicit FramePictures(QString projectFolder, qint64 cacheBytes = DefaultCacheBytes);

    // The picture to be drawn into a rectangle of `drawnSize`, decoded no
    // larger than that; a null image when the cell names none or the picture
    // cannot be used.
    QImage load(const QString &cellPicture, const QSize &drawnSize);

    // "<path>: <reason>" for every picture skipped, each once, in the order met.
    QStringList problems() const;

    // How many times a picture file was decoded.
    int decodeCount() const { return m_decodes.load(); }

private:
    struct Decoded
    {
        QString key;
        std::once_flag once;
        QImage image;
        qint64 bytes = 0;
        bool cached = true; // still counted in m_cachedBytes
    };
    using Recent = std::list<std::shared_ptr<Decoded>>; // most recently used first

    PictureFile::Check check(const QString &name, const QString &path);
    void skip(const QString &shown, const QString &reason);
    void decode(Decoded &entry, const QString &path, const PictureFile::Check &check, const QSize &drawnSize);

    QString m_projectFolder;
    qint64 m_cacheBytes;
    mutable std::mutex m_mutex;
    QHash<QString, PictureFile::Check> m_checks; // by file name
    Recent m_recent;
    QHash<QString, Recent::iterator> m_decoded; // by file name and size
    qint64 m_cachedBytes = 0;
    QStringList m_problems;
    // Pictures too large to shrink cheaply are decoded one at a time, so
    // that more writer threads do not mean more of them in memory at once.
    std::mutex m_largeDecode;
    std::atomic<int> m_decodes{0};
};
