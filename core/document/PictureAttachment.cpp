#include "document/PictureAttachment.h"
#include "model/FrameCell.h"

#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/ProjectLayout.h"
#include "formats/PictureSaver.h"
#include "model/FramePicture.h"
#include "model/SceneFileStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace PictureAttachment {

QString newPicturePath(const QString &projectFolderPath, bool png, const QDateTime &now)
{
    const QString name = SceneFileStamp(now) + (png ? QStringLiteral(".png") : QStringLiteral(".bmp"));
    return ProjectLayout::imagesFolder(projectFolderPath) + name;
}

QImage framePicture(const QImage &source)
{
    QImage picture(FramePicture::Width, FramePicture::Height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, source);
    return picture;
}

QString attachPictureFile(const QString &sourceFile, const QString &projectFolderPath, bool png,
                          const QDateTime &now)
{
    QFile file(sourceFile);
    const FileKind kind = openRegularFile(file);
    if (kind != FileKind::Regular)
        throw Failure(
            notRegularFileMessage(QDir::toNativeSeparators(sourceFile), kind,
                                  QStringLiteral("Файл \"%1\" не найден").arg(QDir::toNativeSeparators(sourceFile))));
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // The picture lands as stored; a camera's rotation tag is not applied.
    reader.setAutoTransform(false);
    const QImage source = reader.read();
    if (source.isNull())
        throw Failure(QStringLiteral("Не удалось прочитать изображение \"%1\": %2")
                          .arg(QDir::toNativeSeparators(sourceFile), reader.errorString()));

    const QString path = newPicturePath(projectFolderPath, png, now);
    // Another frame may already show the picture of that name.
    if (QFileInfo::exists(path))
        throw Failure(QStringLiteral("Файл \"%1\" уже существует; повторите вставку картинки.")
                          .arg(QDir::toNativeSeparators(path)));

    const QImage picture = framePicture(source);
    PictureSaver::writePicture(picture, path);
    PictureSaver::writeThumbnail(picture, ProjectLayout::thumbnailPath(projectFolderPath, path));
    return path;
}

} // namespace PictureAttachment
