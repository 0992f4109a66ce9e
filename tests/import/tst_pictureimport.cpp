/*
 * Tests PictureImport, which decodes picture files or clipboard images into frame pictures of
 * FramePicture::size(), stores them with thumbnails in a project's images folder, and lists
 * picture files in natural name order. Letterbox keeps the aspect ratio and centres the picture on
 * white; Stretch fills the whole frame. The batch calls decodeAll and storeAll take a worker count
 * and return results in input order, with a per-file error instead of a throw. They also accept a
 * cancel flag and a progress callback, and removeStored takes a stored batch back. The helpers at
 * the top write bytes to disk, encode images, and build a PNG whose header claims a huge size.
 */
#include "import/PictureImport.h"
#include "model/FramePicture.h"
#include "base/Failure.h"
#include "base/ProjectLayout.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Returns the path on success, and a null string when the file cannot be opened or is written
// short, so callers can check isNull.
QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // format is a Qt image format name such as PNG or JPEG. The bytes are the encoded file as Qt
    // writes it.
    image.save(&buffer, format);
    return bytes;
}

QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

quint32 crc32(const QByteArray &bytes)
{
    // Bitwise CRC-32 in the reflected form that PNG chunks carry: start with all ones, shift out
    // one bit at a time, invert at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only then, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header declares a picture of width × height; its data is one
// tiny compressed block, so the file is a few dozen bytes.
QByteArray declaredPng(quint32 width, quint32 height)
{
    // A chunk is the data length in big-endian, the four-letter type, the data, then the CRC over
    // type and data.
    const auto chunk = [](const char *type, const QByteArray &data) -> QByteArray {
        QByteArray body = QByteArray(type) + data;
        QByteArray out(4, '\0');
        qToBigEndian(quint32(data.size()), out.data());
        QByteArray crc(4, '\0');
        qToBigEndian(crc32(body), crc.data());
        return out + body + crc;
    };
    // IHDR holds 13 bytes: big-endian width and height, bit depth and colour type, with
    // compression, filter and interlace left at zero.
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // RGB
    // The IDAT block is tiny next to what the declared size needs. The test expects a refusal that
    // quotes the declared size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr)
           + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

} // namespace

class TestPictureImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void letterboxedNeverStretched_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("covered"); // where the picture lands, bars around it
        // For the 1169 × 826 frame these rows imply, 4000 × 1000 scales to 1169 × 292 (1169 / 4 =
        // 292.25, rounded down), and the top is (826 − 292) / 2 = 267.
        QTest::newRow("wide photo: bars above and below") << 4000 << 1000 << QRect(0, 267, 1169, 292);
        // 300 × 600 scales to 413 × 826, and the left edge is (1169 − 413) / 2 = 378.
        QTest::newRow("tall picture: bars left and right") << 300 << 600 << QRect(378, 0, 413, 826);
        // 117 × 83 is slightly narrower than the frame, so height decides: 117 × 826 / 83 ≈ 1164,
        // and the left edge is (1169 − 1164) / 2 = 2. Small pictures are scaled up.
        QTest::newRow("small one grows to fit") << 117 << 83 << QRect(2, 0, 1164, 826);
    }

    void letterboxedNeverStretched()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, covered);
        QTemporaryDir dir;
        const QString path = writeBytes(dir.filePath(QStringLiteral("p.png")), encoded(filled(width, height, Qt::red), "PNG"));
        const QImage picture = PictureImport::framePictureFromFile(path, PictureImport::Fit::Letterbox);
        QCOMPARE(picture.size(), FramePicture::size());
        // Probing two pixels in from each edge, and two beyond it, keeps the checks off the edge
        // line itself, where scaling may blend colours.
        const QPoint inside = covered.center();
        QCOMPARE(QColor(picture.pixel(inside)), QColor(Qt::red));
        // Just outside the picture, where there is room for a bar, it is white.
        if (covered.top() > 0)
            QCOMPARE(QColor(picture.pixel(inside.x(), covered.top() - 2)), QColor(Qt::white));
        if (covered.left() > 0)
            QCOMPARE(QColor(picture.pixel(covered.left() - 2, inside.y())), QColor(Qt::white));
        QCOMPARE(QColor(picture.pixel(covered.left() + 2, covered.top() + 2)), QColor(Qt::red));
        QCOMPARE(QColor(picture.pixel(covered.right() - 2, covered.bottom() - 2)), QColor(Qt::red));

        // Stretch covers the frame corner to corner, whatever the picture's ratio.
        const QImage stretched = PictureImport::framePictureFromFile(path, PictureImport::Fit::Stretch);
        QCOMPARE(QColor(stretched.pixel(2, 2)), QColor(Qt::red));
        QCOMPARE(QColor(stretched.pixel(1166, 823)), QColor(Qt::red));
    }

    // The letterbox copies a decoded picture into its place row by row; it
    // must give the very pixels that drawing it onto white gives.
    void placedExactlyAsDrawn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("wide JPEG") << QSize(1600, 700) << QByteArray("JPEG");
        QTest::newRow("tall PNG") << QSize(500, 900) << QByteArray("PNG");
        QTest::newRow("exact size PNG") << QSize(1169, 826) << QByteArray("PNG");
    }
    void placedExactlyAsDrawn()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QImage photo(size, QImage::Format_RGB32);
        // The pattern varies along both axes, so any shift or wrong scale of the placed picture
        // changes pixels and fails the exact comparison.
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 7 & 255, y * 3 & 255, (x ^ y) & 255));
        QTemporaryDir dir;
        const QString path = writeBytes(dir.filePath(QStringLiteral("p")), encoded(photo, format.constData()));

        QImageReader reader(path);
        // Halving the spare room with integer division puts an odd spare pixel at the right or
        // bottom.
        const QSize scaled = reader.size().scaled(FramePicture::size(), Qt::KeepAspectRatio);
        const QRect where(QPoint((FramePicture::size().width() - scaled.width()) / 2,
                                 (FramePicture::size().height() - scaled.height()) / 2),
                          scaled);
        // The expected pixels come from the reader's own scaled decode, drawn at the centred spot.
        // The comparison is exact only if framePictureFromFile scales and places the picture the
        // same way.
        reader.setScaledSize(scaled);
        const QImage decoded = reader.read();
        QImage expected(FramePicture::size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(where, decoded);

        QCOMPARE(PictureImport::framePictureFromFile(path, PictureImport::Fit::Letterbox), expected);
    }

    void clipboardPictureLetterboxedToo()
    {
        // 200 × 800 becomes about 206 × 826. x 584, y 413 is the frame centre, and x 10 falls in
        // the left bar.
        const QImage picture = PictureImport::framePicture(filled(200, 800, Qt::blue), PictureImport::Fit::Letterbox);
        QCOMPARE(picture.size(), FramePicture::size());
        QCOMPARE(QColor(picture.pixel(584, 413)), QColor(Qt::blue));
        QCOMPARE(QColor(picture.pixel(10, 413)), QColor(Qt::white));
    }

    void refusedWithTheFileNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray jpeg = encoded(filled(640, 480, Qt::green), "JPEG");
        const QByteArray png = encoded(filled(640, 480, Qt::green), "PNG");
        // The header alone declares 100000 × 100000, and the message must quote that size.
        QTest::newRow("decompression bomb") << declaredPng(100000, 100000) << "объявляет размер 100000 × 100000";
        // Half a JPEG and half a PNG are refused with different messages, as the expected texts
        // show.
        QTest::newRow("truncated JPEG") << jpeg.left(jpeg.size() / 2) << "обрезан";
        QTest::newRow("truncated PNG") << png.left(png.size() / 2) << "не удалось прочитать";
        QTest::newRow("not a picture") << QByteArray("Иван входит.\n") << "это не изображение";
        // An empty file is refused the same way as text.
        QTest::newRow("empty file") << QByteArray() << "это не изображение";
    }

    void refusedWithTheFileNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = writeBytes(dir.filePath(QStringLiteral("picture.png")), bytes);
        QVERIFY(!path.isNull());
        try {
            PictureImport::framePictureFromFile(path, PictureImport::Fit::Letterbox);
            QFAIL("a refused picture was read");
        } catch (const Failure &failure) {
            // The message starts with the full path, followed by the reason.
            QVERIFY2(failure.text().startsWith(path), qPrintable(failure.text()));
            QVERIFY2(failure.text().contains(message), qPrintable(failure.text()));
        }
    }

    void batchKeepsOrderAndTellsWhatFailed()
    {
        QTemporaryDir dir;
        QStringList files;
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
        for (int i = 0; i < 5; ++i)
            files << writeBytes(dir.filePath(QStringLiteral("%1.jpg").arg(i)), encoded(filled(300, 200, colors[i]), "JPEG"));
        // The third file is replaced with text, so index 2 fails while the others decode.
        files[2] = writeBytes(dir.filePath(QStringLiteral("bad.jpg")), "no picture");
        // Three workers are used, and the results still come back in the order of the list given.
        const std::vector<PictureImport::Decoded> decoded =
            PictureImport::decodeAll(files, PictureImport::Fit::Letterbox, 3);
        QCOMPARE(int(decoded.size()), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(decoded[size_t(i)].file, files.at(i));
            QCOMPARE(decoded[size_t(i)].picture.isNull(), i == 2);
            QCOMPARE(decoded[size_t(i)].error.isEmpty(), i != 2);
        }
        // The fifth colour is cyan. JPEG shifts colours slightly, so the check allows a margin
        // instead of exact values.
        const QColor middle = decoded[4].picture.pixelColor(584, 413);
        QVERIFY2(qAbs(middle.red() - 0) < 30 && middle.green() > 220 && middle.blue() > 220, qPrintable(middle.name()));

        // With cancel set before the call, every entry comes back with no picture and an error.
        const std::atomic<bool> cancel{true};
        for (const PictureImport::Decoded &d : PictureImport::decodeAll(files, PictureImport::Fit::Letterbox, 2, &cancel))
            QVERIFY(d.picture.isNull() && !d.error.isEmpty());
    }

    void storedWithThumbnailsUnderNamesThatNeverMeet()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("film/"));
        QVERIFY(QDir().mkpath(project + QStringLiteral("images/tub")));
        QStringList files;
        for (int i = 0; i < 4; ++i)
            files << writeBytes(dir.filePath(QStringLiteral("%1.png").arg(i)), encoded(filled(50, 50, Qt::red), "PNG"));
        // Inserting the missing file at index 1 gives five entries, four of them real files.
        files.insert(1, dir.filePath(QStringLiteral("missing.png")));
        // The moment is two milliseconds short of a full second, so later names run into the next
        // second. Four files in images show that no two names were the same.
        const QDateTime now(QDate(2026, 12, 17), QTime(1, 2, 3, 998));
        // true asks for PNG, as the .png names show. The project path ends with a slash.
        const std::vector<PictureImport::Stored> stored =
            PictureImport::storeAll(files, PictureImport::Fit::Letterbox, 2, project, true, now);
        QCOMPARE(int(stored.size()), 5);
        // The missing file keeps its slot, with no path and an error that names it.
        QVERIFY(stored[1].picturePath.isEmpty());
        QVERIFY2(stored[1].error.contains(files.at(1)), qPrintable(stored[1].error));
        QCOMPARE(QFileInfo(stored[0].picturePath).fileName(), QStringLiteral("2026-12-17-01-02-03-998.png"));
        QCOMPARE(QFileInfo(stored[4].picturePath).fileName(), QStringLiteral("2026-12-17-01-02-04-02.png"));
        QCOMPARE(QDir(project + QStringLiteral("images")).entryList(QDir::Files).size(), 4);
        // Each stored picture gets a thumbnail in images/tub, a folder created here beforehand.
        QCOMPARE(QDir(project + QStringLiteral("images/tub")).entryList(QDir::Files).size(), 4);
        QCOMPARE(QImage(stored[2].picturePath).size(), FramePicture::size());
    }

    // What the user dropped is what the frame shows: the stored picture
    // holds exactly the decoded pixels, whichever format the preference picks.
    void storedPictureHoldsTheDecodedPixels_data()
    {
        QTest::addColumn<bool>("png");
        QTest::newRow("png") << true;
        QTest::newRow("bmp") << false;
    }
    void storedPictureHoldsTheDecodedPixels()
    {
        QFETCH(bool, png);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("film/"));
        QVERIFY(QDir().mkpath(project + QStringLiteral("images/tub")));
        QImage noisy(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < noisy.height(); ++y)
            for (int x = 0; x < noisy.width(); ++x) {
                // A hash-like mix of x and y gives noise with no smooth areas, so any lossy step
                // in storing would change pixels.
                const quint32 h = (quint32(x) * 2654435761u) ^ (quint32(y) * 40503u);
                noisy.setPixel(x, y, qRgb(int(h & 255), int((h >> 8) & 255), (x + y) & 255));
            }
        const QString file = writeBytes(dir.filePath(QStringLiteral("noisy.png")), encoded(noisy, "PNG"));
        const QImage expected = PictureImport::framePictureFromFile(file, PictureImport::Fit::Letterbox);
        // png false picks BMP, as the suffix check shows.
        const QString path = PictureImport::store(expected, project, png, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        QCOMPARE(QFileInfo(path).suffix(), png ? QStringLiteral("png") : QStringLiteral("bmp"));
        // Both sides are converted to RGB32, so only the pixels count, not the format Qt loads.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        // The thumbnail keeps the frame ratio: 300 high makes 1169 × 300 / 826 ≈ 424.6, rounded to
        // 425 wide.
        QCOMPARE(QImage(ProjectLayout::thumbnailPath(project, path)).size(), QSize(425, 300));
    }

    // Every file of a batch is counted once, refused ones included, the
    // counts arrive in order, and a batch taken back leaves the images folder as it was.
    void batchCountsEveryFileAndIsTakenBackWhole()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("film/"));
        QVERIFY(QDir().mkpath(project + QStringLiteral("images/tub")));
        QStringList files;
        for (int i = 0; i < 6; ++i)
            files << writeBytes(dir.filePath(QStringLiteral("%1.jpg").arg(i)),
                                encoded(filled(80, 60, Qt::blue), "JPEG"));
        // Index 3 is not a picture, but it is still counted in the progress.
        files[3] = writeBytes(dir.filePath(QStringLiteral("bad.jpg")), "no picture");
        // The callback may run on worker threads, so appends to the list are guarded.
        QMutex mutex;
        QList<int> counts;
        const std::vector<PictureImport::Stored> stored = PictureImport::storeAll(
            files, PictureImport::Fit::Letterbox, 2, project, true, QDateTime(QDate(2026, 1, 2), QTime(3, 4)), nullptr,
            [&](int done) {
                QMutexLocker lock(&mutex);
                counts << done;
            });
        QCOMPARE(counts, (QList<int>{1, 2, 3, 4, 5, 6})); // in order, whichever thread finished
        // Five of the six files are stored.
        QCOMPARE(QDir(project + QStringLiteral("images")).entryList(QDir::Files).size(), 5);
        // Deletes the stored pictures and their thumbnails, leaving both folders empty.
        PictureImport::removeStored(stored, project);
        QCOMPARE(QDir(project + QStringLiteral("images")).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(project + QStringLiteral("images/tub")).entryList(QDir::Files), QStringList());
    }

    void naturalOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("2 before 10") << "shot2.png" << "shot10.png";
        // Digits compare by value, so 002 counts as 2 and sorts before 10.
        QTest::newRow("leading zeros count as the number") << "shot002.png" << "shot10.png";
        QTest::newRow("case ignored") << "a.png" << "B.png";
        // A name that is a prefix of another sorts first.
        QTest::newRow("shorter first") << "a.png" << "a1.png";
        QTest::newRow("Cyrillic letters in order") << "кадр9.jpg" << "кадр11.jpg";
    }

    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(PictureImport::naturalLess(a, b));
        // Checking both directions shows a strict order, not just a true result.
        QVERIFY(!PictureImport::naturalLess(b, a));
    }

    void folderListsOnlyPicturesInNaturalOrder()
    {
        QTemporaryDir dir;
        // The files hold only the byte x, so the listing goes by name and suffix, not by decoding.
        for (const char *name : {"10.png", "2.png", "1.jpg", "b.PNG", "A.bmp", "notes.txt"})
            QVERIFY(!writeBytes(dir.filePath(QLatin1String(name)), "x").isNull());
        // A folder with a picture suffix must still be left out.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.png")));
        QStringList names;
        for (const QString &file : PictureImport::picturesInFolder(dir.path()))
            names << QFileInfo(file).fileName();
        // notes.txt and the folder are dropped, suffixes match in any case, and A and b sort with
        // case ignored.
        QCOMPARE(names, (QStringList{"1.jpg", "2.png", "10.png", "A.bmp", "b.PNG"}));
    }
};

QTEST_GUILESS_MAIN(TestPictureImport)
#include "tst_pictureimport.moc"
