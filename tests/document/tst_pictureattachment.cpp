/*
 * Tests PictureAttachment::attachPictureFile, which reads a source picture and writes a canvas of
 * FramePicture::Width × FramePicture::Height into images/, named by SceneFileStamp of the given
 * time, as PNG or BMP. Next to it the function writes a 425×300 JPEG thumbnail into images/tub.
 * Each test gets a fresh temporary directory with a "film/" project folder and both image folders
 * already made. The tests check that the picture is placed at the top-left and cut rather than
 * scaled. They also check that very large sources within the limit still attach, and that
 * unreadable, oversized or name-clashing sources throw Failure and leave no new files behind.
 */
#include "PictureFiles.h"
#include "document/PictureAttachment.h"
#include "model/SceneFileStamp.h"
#include "model/FramePicture.h"
#include "base/Failure.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QtTest>
#include <memory>

namespace {
// Fixed time, so the expected file name is computed from the same stamp. Every call in a test gets
// the same name, which keepsPictureOfTheSameName relies on.
const QDateTime Now(QDate(2019, 3, 7), QTime(14, 5, 9, 123));
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
// Expected canvas colour wherever the source picture does not reach.
const QColor White(255, 255, 255);

// Blue, with a red block just inside the canvas's bottom-right corner and
// green wherever the picture reaches past the canvas: a scaled picture would
// bring green into the corner, a cut one keeps it red.
QImage sourcePicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Blue);
    QPainter p(&image);
    // The 80×80 square ends exactly at the canvas corner. For a 100×50 source it lies off the
    // image, so nothing is drawn and the whole source stays blue.
    p.fillRect(QRect(FramePicture::Width - 80, FramePicture::Height - 80, 80, 80), Red);
    // The rectangles run past the image edge and QPainter clips them. Only sources wider or taller
    // than the canvas get any green.
    p.fillRect(QRect(FramePicture::Width, 0, size.width(), size.height()), Green);
    p.fillRect(QRect(0, FramePicture::Height, size.width(), size.height()), Green);
    return image;
}

// Each channel may be off by less than 40, so a decoded JPEG red of (230, 20, 15) still counts as
// Red.
bool near(QColor a, QColor b)
{
    // JPEG sources come back a few steps off.
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// Lists files only, so the "tub" subfolder inside images/ is not counted; an empty folder gives an
// empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files);
}
} // namespace

class TestPictureAttachment : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_project; // ends with "/"

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // A single mkpath call creates film/, images/ and images/tub.
        m_project = m_dir->path() + QStringLiteral("/film/");
        QVERIFY(QDir().mkpath(m_project + QStringLiteral("images/tub")));
    }

    // Each row names a probe point and the colour expected there. In the small rows, (10,10) lies
    // inside the 100×50 source and (150,100) lies past it. In the large rows, the point 20 pixels
    // in from the canvas corner must be red: scaling would have brought the green margin there.
    void attachesPicture_data()
    {
        QTest::addColumn<QByteArray>("sourceFormat");
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<bool>("png");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("small PNG as PNG: drawn at the top-left")
            << QByteArray("png") << QSize(100, 50) << true << QPoint(10, 10) << Blue;
        QTest::newRow("small PNG: the rest stays white")
            << QByteArray("png") << QSize(100, 50) << true << QPoint(150, 100) << White;
        QTest::newRow("large JPEG as BMP: cut, not scaled")
            << QByteArray("jpeg") << QSize(1600, 1100) << false << QPoint(FramePicture::Width - 20, FramePicture::Height - 20) << Red;
        QTest::newRow("large JPEG: top-left at its own size")
            << QByteArray("jpeg") << QSize(1600, 1100) << false << QPoint(FramePicture::Width - 200, 10) << Blue;
    }
    void attachesPicture()
    {
        QFETCH(QByteArray, sourceFormat);
        QFETCH(QSize, sourceSize);
        QFETCH(bool, png);
        QFETCH(QPoint, probe);
        QFETCH(QColor, colour);

        const QString source = m_dir->filePath(QStringLiteral("source.") + QString::fromLatin1(sourceFormat));
        QVERIFY(sourcePicture(sourceSize).save(source, sourceFormat.constData(), 95));

        const QString path = PictureAttachment::attachPictureFile(source, m_project, png, Now);

        const QString stamp = SceneFileStamp(Now);
        // Name: the project folder, then images/, the stamp, and .png or .bmp according to the png
        // flag.
        QCOMPARE(path, m_project + QStringLiteral("images/") + stamp + (png ? QStringLiteral(".png") : QStringLiteral(".bmp")));
        QImageReader picture(path);
        QCOMPARE(picture.format(), png ? QByteArray("png") : QByteArray("bmp"));
        const QImage image = picture.read();
        // Small and large sources alike give a canvas of exactly the frame size.
        QCOMPARE(image.size(), QSize(FramePicture::Width, FramePicture::Height));
        QVERIFY2(near(image.pixelColor(probe), colour), qPrintable(image.pixelColor(probe).name()));

        QImageReader thumbnail(m_project + QStringLiteral("images/tub/") + stamp + QStringLiteral(".jpg"));
        QCOMPARE(thumbnail.format(), QByteArray("jpeg"));
        // The thumbnail is 425×300 whatever the source size.
        QCOMPARE(thumbnail.size(), QSize(425, 300));
    }

    void refusesUnreadableFile_data()
    {
        // QByteArray("") is empty but not null and writes a zero-byte file; QByteArray() is null
        // and makes the test write no file at all.
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        // Starts like a PNG file but holds no picture. The explicit length of 28 covers the 8
        // signature bytes plus the 20 characters of text.
        QTest::newRow("corrupt") << QByteArray("\x89PNG\r\n\x1a\nnot a picture at all", 28);
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("missing") << QByteArray();
    }
    void refusesUnreadableFile()
    {
        QFETCH(QByteArray, content);
        const QString source = m_dir->filePath(QStringLiteral("broken.png"));
        if (!content.isNull()) {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            PictureAttachment::attachPictureFile(source, m_project, true, Now);
            QFAIL("no failure");
        } catch (const Failure &failure) {
            // The failure message must name the source path in native separators.
            QVERIFY2(failure.text().contains(QDir::toNativeSeparators(source)), qPrintable(failure.text()));
        }
        // A refused source leaves images/ and images/tub with no files.
        QCOMPARE(filesIn(m_project + QStringLiteral("images")), QStringList());
        QCOMPARE(filesIn(m_project + QStringLiteral("images/tub")), QStringList());
    }

    // A 48-megapixel photo (192 MB decoded, beyond Qt's default limit)
    // attaches like any other: its top-left corner lands on the canvas.
    void attachesLargePictures()
    {
        const QString source = m_dir->filePath(QStringLiteral("photo.png"));
        // 8000 × 6000 is 48 million pixels, under the 100-megapixel limit that
        // refusesTooLargePictures tests.
        QVERIFY(PictureFiles::writeLargePng(source, 8000, 6000));
        const QString path = PictureAttachment::attachPictureFile(source, m_project, true, Now);
        const QImage picture(path);
        QCOMPARE(picture.size(), QSize(FramePicture::Width, FramePicture::Height));
        // Rows 100 to 199 of the photo are the second band, columns run a green ramp.
        QCOMPARE(qRed(picture.pixel(3, 150)), 40);
        // The green ramp wraps at 256, so column 300 has green 44.
        QCOMPARE(qGreen(picture.pixel(300, 3)), 300 % 256);
    }

    // Above 100 megapixels the message gives the size.
    void refusesTooLargePictures()
    {
        const QString source = m_dir->filePath(QStringLiteral("huge.png"));
        // The file declares 12000 × 9000, which is 108 million pixels and over the limit; the
        // message must repeat those declared numbers.
        QVERIFY(PictureFiles::write(source, PictureFiles::pngDeclaring(12000, 9000)));
        try {
            PictureAttachment::attachPictureFile(source, m_project, true, Now);
            QFAIL("no failure");
        } catch (const Failure &failure) {
            QVERIFY2(failure.text().contains(QStringLiteral("слишком большое: 12000 × 9000")), qPrintable(failure.text()));
        }
        QCOMPARE(filesIn(m_project + QStringLiteral("images")), QStringList());
    }

    // Two attachments within one millisecond get one name; the second must
    // not overwrite the picture another frame already shows.
    void keepsPictureOfTheSameName()
    {
        const QString source = m_dir->filePath(QStringLiteral("source.png"));
        QVERIFY(sourcePicture(QSize(10, 10)).save(source));
        // Called with the same time, newPicturePath gives the name attachPictureFile will choose,
        // so writing there stands for another frame's picture.
        const QString existing = PictureAttachment::newPicturePath(m_project, true, Now);
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("another frame's picture");
        file.close();

        // The clash must throw rather than overwrite, keep the existing bytes and leave no
        // thumbnail.
        QVERIFY_THROWS_EXCEPTION(Failure, PictureAttachment::attachPictureFile(source, m_project, true, Now));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("another frame's picture"));
        QCOMPARE(filesIn(m_project + QStringLiteral("images/tub")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPictureAttachment)
#include "tst_pictureattachment.moc"
