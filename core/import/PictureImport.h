#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

// Pictures made in other programs, brought onto frames: each becomes a frame
// picture of the canvas size, written into the project's images folder with
// its thumbnail. Scaled while decoding (QImageReader::setScaledSize), so a
// camera's photo never lands in memory at full size; letterboxed on white by
// default (never stretched or cropped), stretched when the user prefers the
// old rule.
namespace PictureImport {

enum class Fit { Letterbox, Stretch };

// A picture declaring more pixels than this is refused before decoding: a
// few bytes may announce a gigantic image.
constexpr qint64 MaxDeclaredPixels = qint64(30000) * 30000;

// The frame picture made from `file`. Throws Failure naming the file when it
// is no picture Qt reads, declares an absurd size, is truncated or fails to
// decode.
QImage framePictureFromFile(const QString &file, Fit fit);

// The frame picture made from a picture already in memory (the clipboard's).
QImage framePicture(const QImage &source, Fit fit);

// Writes the picture at PictureAttachment::newPicturePath and its
// thumbnail; returns the picture's path. Throws Failure, with nothing
// written, when a file of that name exists.
QString store(const QImage &picture, const QString &projectFolderPath, bool png, const QDateTime &now);

struct Decoded
{
    QString file;
    QImage picture; // null when refused
    QString error;  // why, for the user
};

// Decodes `files` on `threads` worker threads (at least one), in the order
// given. Stops starting new files once `cancel` is set.
std::vector<Decoded> decodeAll(const QStringList &files, Fit fit, int threads,
                               const std::atomic<bool> *cancel = nullptr);

// File names in the order people count: runs of digits by their value
// ("2" before "10"), letters without regard to case.
bool naturalLess(const QString &a, const QString &b);

struct Stored
{
    QString file;
    QString picturePath; // empty when refused
    QString error;       // why, for the user
};

// Decodes `files` and stores each as store() does: decoding and encoding on
// `threads` worker threads, the waits for the disk on a few more; results in
// the order given. The picture of file i is named from `now` plus i
// milliseconds, so the names never meet. Stops starting new files once
// `cancel` is set (those not started say so). `progressed`, when given, is
// called with the count of files done (stored or refused) each time one
// is: from the worker threads, one call at a time, counting up.
std::vector<Stored> storeAll(const QStringList &files, Fit fit, int threads, const QString &projectFolderPath, bool png,
                             const QDateTime &now, const std::atomic<bool> *cancel = nullptr,
                             const std::function<void(int)> &progressed = {});

// Deletes the pictures and thumbnails that storeAll() wrote: a stopped batch
// leaves the images folder as it found it.
void removeStored(const std::vector<Stored> &stored, const QString &projectFolderPath);

// The files of `folder` that name pictures Qt reads (by extension), in
// natural order: "2" before "10", letters without regard to case.
QStringList picturesInFolder(const QString &folder);

} // namespace PictureImport
