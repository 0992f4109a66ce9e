#include "import/PictureImport.h"

#include "document/PictureAttachment.h"
#include "model/FramePicture.h"
#include "formats/PictureSaver.h"
#include "output/PngWriter.h"
#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/ParallelFor.h"
#include "base/ProjectLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <mutex>

namespace PictureImport {

namespace {

QString named(const QString &file) { return QDir::toNativeSeparators(file); }

// Where the picture lands on the canvas.
QRect placement(const QSize &source, Fit fit)
{
    const QSize canvas = FramePicture::size();
    if (fit == Fit::Stretch || source.isEmpty())
        return QRect(QPoint(0, 0), canvas);
    const QSize scaled = source.scaled(canvas, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(QPoint((canvas.width() - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2), scaled);
}

QImage onCanvas(const QImage &scaled, const QRect &where)
{
    QImage picture(FramePicture::size(), QImage::Format_RGB32);
    // A decoded photo is already opaque RGB32 at the size of its place:
    // copied row by row, with only the bars beside it painted white, which
    // is what drawing it would give, in one pass less over the picture.
    if (scaled.format() == QImage::Format_RGB32 && scaled.size() == where.size()
        && picture.rect().contains(where)) {
        const QRgb white = qRgb(255, 255, 255);
        for (int y = 0; y < picture.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
            if (y < where.top() || y > where.bottom()) {
                std::fill(row, row + picture.width(), white);
                continue;
            }
            std::fill(row, row + where.left(), white);
            const auto *source = reinterpret_cast<const QRgb *>(scaled.constScanLine(y - where.top()));
            std::copy(source, source + where.width(), row + where.left());
            std::fill(row + where.right() + 1, row + picture.width(), white);
        }
        return picture;
    }
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(where, scaled);
    return picture;
}

// A JPEG cut short still decodes, grey at the bottom; its end-of-image
// marker tells a whole file from a truncated one.
bool jpegComplete(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 4)
        return false;
    const qint64 tail = std::min<qint64>(f.size(), 1024);
    f.seek(f.size() - tail);
    return f.read(tail).contains("\xFF\xD9");
}

} // namespace

bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            // Runs of digits compare by value: without leading zeros, the
            // longer run is the larger number.
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            qsizetype si = i, sj = j;
            while (si + 1 < ei && a.at(si) == u'0')
                ++si;
            while (sj + 1 < ej && b.at(sj) == u'0')
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj;
            const int c = QStringView(a).mid(si, ei - si).compare(QStringView(b).mid(sj, ej - sj));
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a.at(i).toCaseFolded(), cb = b.at(j).toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

QImage framePictureFromFile(const QString &file, Fit fit)
{
    const FileKind kind = fileKind(file);
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(file, kind, QCoreApplication::translate("PictureImport", "%1: нет такого файла").arg(named(file))));
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!reader.canRead())
        throw Failure(QCoreApplication::translate("PictureImport", "%1: это не изображение (или формат не поддерживается)").arg(named(file)));
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        throw Failure(QCoreApplication::translate("PictureImport", "%1: в файле нет размеров изображения").arg(named(file)));
    if (qint64(declared.width()) * declared.height() > MaxDeclaredPixels)
        throw Failure(QCoreApplication::translate("PictureImport", "%1: изображение объявляет размер %2 × %3, такое не загружается")
                          .arg(named(file))
                          .arg(declared.width())
                          .arg(declared.height()));
    const QRect where = placement(declared, fit);
    const QByteArray format = reader.format(); // the reader forgets it once it has read
    reader.setScaledSize(where.size());
    const QImage scaled = reader.read();
    if (scaled.isNull())
        throw Failure(QCoreApplication::translate("PictureImport", "%1: не удалось прочитать изображение: %2").arg(named(file), reader.errorString()));
    if (format == "jpeg" && !jpegComplete(file))
        throw Failure(QCoreApplication::translate("PictureImport", "%1: файл изображения обрезан").arg(named(file)));
    return onCanvas(scaled, where);
}

QImage framePicture(const QImage &source, Fit fit)
{
    const QRect where = placement(source.size(), fit);
    return onCanvas(source.scaled(where.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), where);
}

namespace {

// One picture ready for the disk: the costly encoding is done, what is left
// is waiting for the disk.
struct Prepared
{
    QString picturePath;
    QString thumbnailPath;
    QByteArray pictureBytes; // PNG
    QImage picture;          // BMP, whose writing is only copying
    QByteArray thumbnailBytes;
};

Prepared prepare(const QImage &picture, const QString &projectFolderPath, bool png, const QDateTime &now)
{
    const QString path = PictureAttachment::newPicturePath(projectFolderPath, png, now);
    if (QFileInfo::exists(path))
        throw Failure(QCoreApplication::translate("PictureImport", "Файл \"%1\" уже существует; повторите вставку картинки.").arg(named(path)));
    Prepared prepared;
    prepared.picturePath = path;
    prepared.thumbnailPath = ProjectLayout::thumbnailPath(projectFolderPath, path);
    // Qt's PNG writer spends longer on a photo's picture than decoding the
    // photo took, even at its lowest level (it tries every row filter on
    // every row): the quick encoder takes about a third of that.
    if (png)
        prepared.pictureBytes = encodePngQuickly(picture);
    else
        prepared.picture = picture;
    prepared.thumbnailBytes = PictureSaver::encodeThumbnail(picture);
    return prepared;
}

void write(const Prepared &prepared)
{
    if (prepared.picture.isNull())
        PictureSaver::writeEncoded(prepared.pictureBytes, prepared.picturePath);
    else
        PictureSaver::writePicture(prepared.picture, prepared.picturePath);
    PictureSaver::writeEncoded(prepared.thumbnailBytes, prepared.thumbnailPath);
}

} // namespace

QString store(const QImage &picture, const QString &projectFolderPath, bool png, const QDateTime &now)
{
    const Prepared prepared = prepare(picture, projectFolderPath, png, now);
    write(prepared);
    return prepared.picturePath;
}

namespace {

QString stoppedMessage(const QString &file)
{
    return QCoreApplication::translate("PictureImport", "%1: не загружено, загрузка прервана").arg(named(file));
}

} // namespace

std::vector<Decoded> decodeAll(const QStringList &files, Fit fit, int threads, const std::atomic<bool> *cancel)
{
    std::vector<Decoded> results(size_t(files.size()));
    parallelFor(int(files.size()), threads, [&](int i) {
        Decoded &slot = results[size_t(i)];
        slot.file = files.at(i);
        if (cancel && cancel->load()) {
            slot.error = stoppedMessage(slot.file);
            return;
        }
        try {
            slot.picture = framePictureFromFile(slot.file, fit);
        } catch (const Failure &failure) {
            slot.error = failure.text();
        }
    });
    return results;
}

std::vector<Stored> storeAll(const QStringList &files, Fit fit, int threads, const QString &projectFolderPath, bool png,
                             const QDateTime &now, const std::atomic<bool> *cancel,
                             const std::function<void(int)> &progressed)
{
    const int count = int(files.size());
    std::vector<Stored> results(static_cast<size_t>(count));
    // Counted and told under one lock, so the counts arrive in order.
    std::mutex counting;
    int done = 0;
    const auto oneDone = [&] {
        const std::lock_guard<std::mutex> lock(counting);
        ++done;
        if (progressed)
            progressed(done);
    };
    // Every file is flushed to disk before its rename. Those waits happen on
    // threads of their own, so the decoding threads never stand idle while
    // the disk works; a few encoded pictures at most wait for them.
    constexpr int WritingThreads = 4;
    QThreadPool writers;
    writers.setMaxThreadCount(WritingThreads);
    QSemaphore room(2 * std::max(1, threads) + WritingThreads);
    parallelFor(count, threads, [&](int i) {
        Stored &slot = results[size_t(i)];
        slot.file = files.at(i);
        if (cancel && cancel->load()) {
            slot.error = stoppedMessage(slot.file);
            oneDone();
            return;
        }
        Prepared prepared;
        try {
            prepared = prepare(framePictureFromFile(slot.file, fit), projectFolderPath, png, now.addMSecs(i));
        } catch (const Failure &failure) {
            slot.error = failure.text();
            oneDone();
            return;
        }
        room.acquire();
        writers.start([&, prepared, i] {
            Stored &written = results[size_t(i)];
            try {
                write(prepared);
                written.picturePath = prepared.picturePath;
            } catch (const Failure &failure) {
                written.error = failure.text();
            }
            room.release();
            oneDone();
        });
    });
    writers.waitForDone();
    return results;
}

void removeStored(const std::vector<Stored> &stored, const QString &projectFolderPath)
{
    for (const Stored &s : stored) {
        if (s.picturePath.isEmpty())
            continue;
        QFile::remove(s.picturePath);
        QFile::remove(ProjectLayout::thumbnailPath(projectFolderPath, s.picturePath));
    }
}

QStringList picturesInFolder(const QString &folder)
{
    QSet<QString> suffixes;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes.insert(QString::fromLatin1(format).toLower());
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo &entry : entries)
        if (suffixes.contains(entry.suffix().toLower()))
            files << entry.absoluteFilePath();
    std::sort(files.begin(), files.end(), naturalLess);
    return files;
}

} // namespace PictureImport
