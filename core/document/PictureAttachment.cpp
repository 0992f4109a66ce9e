/*
 * Turns a user's picture file into a canvas-sized frame picture in the project's images folder,
 * together with its thumbnail. attachPictureFile runs every check before anything is written:
 * first the file's kind, then its header for size and readability, then a decode of only the
 * canvas-sized corner, then whether the new name is already taken. Only when all of these pass
 * does it compose the picture with framePicture, write it, and then write its thumbnail. The
 * picture's name comes from the time the caller passes in, through newPicturePath.
 */
#include "document/PictureAttachment.h"
#include "model/FrameCell.h"

#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/ProjectLayout.h"
#include "formats/PictureFile.h"
#include "formats/PictureSaver.h"
#include "model/FramePicture.h"
#include "model/SceneFileStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace PictureAttachment {

QString newPicturePath(const QString &projectFolderPath, bool png, const QDateTime &now)
{
    // The same `now` gives the same path. attachPictureFile turns such a clash into a Failure
    // instead of overwriting the older picture.
    const QString name = SceneFileStamp(now) + (png ? QStringLiteral(".png") : QStringLiteral(".bmp"));
    return ProjectLayout::imagesFolder(projectFolderPath) + name;
}

QImage framePicture(const QImage &source)
{
    // A fresh QImage holds undefined pixels, so it is filled white before drawing. For example, a
    // 100×50 source leaves everything outside its top-left 100×50 white, and transparent source
    // pixels show white under the default source-over drawing.
    QImage picture(FramePicture::Width, FramePicture::Height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, source);
    return picture;
}

QString attachPictureFile(const QString &sourceFile, const QString &projectFolderPath, bool png,
                          const QDateTime &now)
{
    const QString shown = QDir::toNativeSeparators(sourceFile);
    // A named pipe would hang the open; a folder is no picture.
    const FileKind kind = fileKind(sourceFile);
    // The kind is tested before anything opens the file. The notRegularFileMessage call receives
    // the "not found" text as its fallback.
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(shown, kind, QCoreApplication::translate("PictureAttachment", "Файл \"%1\" не найден").arg(shown)));
    const PictureFile::Check check = PictureFile::checkRegularFile(sourceFile);
    // This is tested before the general ok() so that the message can give the picture's
    // dimensions.
    if (check.problem == PictureFile::Problem::TooLarge)
        throw Failure(QCoreApplication::translate("PictureAttachment", "Изображение \"%1\" слишком большое: %2 × %3 (больше 100 мегапикселей)")
                          .arg(shown)
                          .arg(check.size.width())
                          .arg(check.size.height()));
    if (!check.ok())
        throw Failure(QCoreApplication::translate("PictureAttachment", "Не удалось прочитать изображение \"%1\": файл повреждён или это не картинка")
                          .arg(shown));
    // Only the canvas-sized corner shows, so only that much is decoded: a
    // large photo stays within memory. The picture lands as stored; a
    // camera's rotation tag is not applied.
    QString error;
    const QImage source = PictureFile::readCorner(sourceFile, check, FramePicture::size(), &error);
    if (source.isNull())
        throw Failure(QCoreApplication::translate("PictureAttachment", "Не удалось прочитать изображение \"%1\": %2").arg(shown, error));

    // The name is worked out only after the decode succeeds. Every Failure up to and including the
    // exists test below therefore leaves the images folder untouched.
    const QString path = newPicturePath(projectFolderPath, png, now);
    // Another frame may already show the picture of that name.
    if (QFileInfo::exists(path))
        throw Failure(QCoreApplication::translate("PictureAttachment", "Файл \"%1\" уже существует; повторите вставку картинки.")
                          .arg(QDir::toNativeSeparators(path)));

    const QImage picture = framePicture(source);
    // The picture is written before the thumbnail. The thumbnail is made from the composed
    // white-backed picture, not from the source.
    PictureSaver::writePicture(picture, path);
    PictureSaver::writeThumbnail(picture, ProjectLayout::thumbnailPath(projectFolderPath, path));
    return path;
}

} // namespace PictureAttachment
