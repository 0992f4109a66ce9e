#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Frame pictures and thumbnails come from anywhere: a camera, another
// program, a link someone put in the images folder. Before a picture is read
// it is checked the cheap way: what the path names, where it really lies,
// and the file's header (format and size, without decoding a pixel), with a
// look at the file's end where the format marks it, so that a truncated
// download is told from a whole picture.
namespace PictureFile {

// Above this a picture is refused rather than decoded: 100 megapixels.
constexpr qint64 MaxPixels = 100'000'000;

enum class Problem {
    None,
    NotFound,
    NotRegularFile, // a folder, a named pipe, a device
    OutsideProject, // a link leading out of the project folder
    Damaged,        // no picture format recognised, or the file is cut short
    TooLarge,       // more than MaxPixels
};

struct Check
{
    Problem problem = Problem::None;
    QByteArray format; // "png", "jpeg", … as the image plug-ins name it
    QSize size;        // as the header declares it

    bool ok() const { return problem == Problem::None; }
};

// The header of the picture in `device` (open, readable, seekable). Reads
// the first bytes and, for formats with an end marker, the last ones.
Check checkHeader(QIODevice &device);

// The header of `path`, a regular file the caller has found inside the
// project (from a folder listing, say).
Check checkRegularFile(const QString &path);

// What the file at `path` is as a picture. Nothing is opened unless the path
// names a regular file lying inside `projectFolder` (links resolved); a named
// pipe is never opened.
Check checkFile(const QString &path, const QString &projectFolder);

// Why a picture cannot be used, for a listing: "not found", "not a regular
// file", "outside the project", "damaged", "too large: W × H"; empty when it
// can.
QString reason(const Check &check);
// The same for the program's Russian lists.
QString reasonRu(const Check &check);

// Reads the picture at `path`, which checkFile() has passed, no larger than
// `drawnSize` in either direction: it is to be drawn into a rectangle of that
// size, and decoding a 6000-pixel photo whole only to shrink it wastes time
// and memory. An invalid `drawnSize` reads the picture at its own size.
// Returns a null image when the file cannot be decoded after all.
QImage read(const QString &path, const Check &check, const QSize &drawnSize);

// Reads only the top-left `cornerSize` of the picture at `path` (the part an
// unscaled picture shows on a canvas of that size), at its own scale.
QImage readCorner(const QString &path, const Check &check, const QSize &cornerSize, QString *error = nullptr);

// The size a picture of `size` is decoded at to be drawn into `drawnSize`.
QSize decodedSize(const QSize &size, const QSize &drawnSize);

} // namespace PictureFile
