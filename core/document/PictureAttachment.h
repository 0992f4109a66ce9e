#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QString>

// Attaching a picture file to a frame ("Вставить картинку"): any picture the
// image plug-ins read becomes a frame picture of the canvas size, drawn at
// its own size at the top-left of a white sheet (a larger picture is cut, a
// smaller one leaves white), written into the project's images folder with
// its thumbnail.
//
// The caller before: makes sure a project is open, asks for the file (title
// "Загрузить графический файл"), runs CreateProjectFolders. After: puts the
// returned path into the frame editor's picture field (the frame cell itself
// changes only when the panel is committed, through FrameCell::format),
// invalidates the thumbnail cache, records the grid edit and
// calls saveGrid. The whole runs under runGuarded with failurePrefix().
namespace PictureAttachment {

inline QString failurePrefix()
{
    return QCoreApplication::translate("PictureAttachment", "Что-то не так при загрузке изображения\r");
}
inline QString dialogTitle()
{
    return QCoreApplication::translate("PictureAttachment", "Загрузить графический файл");
}

// <project>/images/<SceneFileStamp(now)>.png, or .bmp when `png` is off
// (the preference "Экспорт секвенции в PNG (иначе в BMP)").
QString newPicturePath(const QString &projectFolderPath, bool png, const QDateTime &now);

// The frame picture made from `source`: white, canvas-sized, `source` drawn
// unscaled at the top-left.
QImage framePicture(const QImage &source);

// Reads `sourceFile`, writes the frame picture at newPicturePath() and its
// thumbnail, and returns the picture's path. Throws Failure, with nothing
// written, when the file cannot be read or a file of the new name exists
// already (two attachments within one millisecond); a failure while writing
// the thumbnail leaves the picture file written.
QString attachPictureFile(const QString &sourceFile, const QString &projectFolderPath, bool png,
                          const QDateTime &now);

} // namespace PictureAttachment
