// The cheap look at a picture file before it is read: what the path names,
// whether it lies in the project, the header's format and size, a file cut
// short; and reading large pictures at the size they are drawn at.
#include "PictureFiles.h"

#include "formats/PictureFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using PictureFile::Problem;
using namespace PictureFiles;

// Registers Problem with the meta-type system so addColumn<Problem> and QFETCH can carry it.
Q_DECLARE_METATYPE(PictureFile::Problem)

class TestPictureFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Project root inside the temporary directory. initTestCase creates its images folder once,
    // and the later tests put their files there.
    QString m_project;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("project"));
        QVERIFY(QDir().mkpath(m_project + QStringLiteral("/images")));
    }

    void header_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");

        // The same sample is encoded three ways, and each is expected to report 64 × 48 from its
        // header.
        const QByteArray png = encoded(sample(), "PNG");
        const QByteArray jpeg = encoded(sample(), "JPG");
        const QByteArray bmp = encoded(sample(), "BMP");
        QTest::newRow("png") << png << Problem::None << QByteArray("png") << QSize(64, 48);
        QTest::newRow("jpeg") << jpeg << Problem::None << QByteArray("jpeg") << QSize(64, 48);
        QTest::newRow("bmp") << bmp << Problem::None << QByteArray("bmp") << QSize(64, 48);
        // A truncated file still names its format from the header but is Damaged. Its size column
        // is left invalid, so header() does not compare it.
        QTest::newRow("png cut short") << png.left(png.size() - 20) << Problem::Damaged << QByteArray("png") << QSize();
        QTest::newRow("jpeg cut short") << jpeg.left(jpeg.size() * 2 / 3) << Problem::Damaged << QByteArray("jpeg")
                                        << QSize();
        QTest::newRow("bmp cut short") << bmp.left(bmp.size() - 64) << Problem::Damaged << QByteArray("bmp") << QSize();
        // Bytes with no known signature give Damaged and an empty format.
        QTest::newRow("empty") << QByteArray() << Problem::Damaged << QByteArray() << QSize();
        QTest::newRow("text") << QByteArray("not a picture at all\n") << Problem::Damaged << QByteArray() << QSize();
        // 10100 × 10000 is 101,000,000 pixels and is TooLarge, while 10000 × 10000, exactly
        // 100,000,000, is still accepted. So the bound includes 100 megapixels, and both rows
        // still report format and size.
        QTest::newRow("101 megapixels") << pngDeclaring(10100, 10000) << Problem::TooLarge
                                        << QByteArray("png") << QSize(10100, 10000);
        QTest::newRow("100 megapixels") << pngDeclaring(10000, 10000) << Problem::None
                                        << QByteArray("png") << QSize(10000, 10000);
    }

    void header()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Problem, problem);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        // checkHeader reads from an in-memory buffer here, so only the bytes matter, not a path or
        // the project.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const PictureFile::Check check = PictureFile::checkHeader(buffer);
        QCOMPARE(check.problem, problem);
        QCOMPARE(check.format, format);
        if (size.isValid())
            QCOMPARE(check.size, size);
    }

    void whatThePathNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("reason");

        const QString images = m_project + QStringLiteral("/images/");
        QVERIFY(write(images + QStringLiteral("whole.png"), encoded(sample(), "PNG")));
        QVERIFY(write(m_dir.filePath(QStringLiteral("elsewhere.png")), encoded(sample(), "PNG")));
        // A link inside images that points outside the project, next to one that points back into
        // images.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("elsewhere.png")), images + QStringLiteral("linked.png")));
        QVERIFY(QFile::link(images + QStringLiteral("whole.png"), images + QStringLiteral("inside-link.png")));
        QVERIFY(QDir().mkpath(images + QStringLiteral("folder.png")));
        // mkfifo returns 0 on success. The row for this named pipe expects it refused as not a
        // regular file.
        QCOMPARE(mkfifo(QFile::encodeName(images + QStringLiteral("pipe.png")).constData(), 0600), 0);
        QVERIFY(write(images + QStringLiteral("empty.png"), QByteArray()));
        // 12000 × 9000 is 108 megapixels, over the bound, and its reason text carries both sides.
        QVERIFY(write(images + QStringLiteral("huge.png"), pngDeclaring(12000, 9000)));

        QTest::newRow("whole") << "whole.png" << Problem::None << "";
        QTest::newRow("link inside") << "inside-link.png" << Problem::None << "";
        QTest::newRow("missing") << "gone.png" << Problem::NotFound << "not found";
        QTest::newRow("link outside") << "linked.png" << Problem::OutsideProject << "outside the project";
        QTest::newRow("folder") << "folder.png" << Problem::NotRegularFile << "not a regular file";
        QTest::newRow("fifo") << "pipe.png" << Problem::NotRegularFile << "not a regular file";
        QTest::newRow("empty") << "empty.png" << Problem::Damaged << "damaged";
        QTest::newRow("too large") << "huge.png" << Problem::TooLarge << "too large: 12000 × 9000";
    }

    void whatThePathNames()
    {
        QFETCH(QString, name);
        QFETCH(Problem, problem);
        QFETCH(QString, reason);
        const PictureFile::Check check =
            PictureFile::checkFile(m_project + QStringLiteral("/images/") + name, m_project);
        QCOMPARE(check.problem, problem);
        // reason() gives empty text when there is no problem.
        QCOMPARE(PictureFile::reason(check), reason);
    }

    // A 48-megapixel picture decodes to 192 MB, beyond what Qt decodes at
    // once by default; drawn into a cell it is read at the cell's size.
    void readsLargePicturesAtTheDrawnSize()
    {
        const QString path = m_project + QStringLiteral("/images/photo.png");
        QVERIFY(writeLargePng(path, 8000, 6000));
        const PictureFile::Check check = PictureFile::checkFile(path, m_project);
        QVERIFY(check.ok());
        QCOMPARE(check.size, QSize(8000, 6000));

        const QImage cell = PictureFile::read(path, check, QSize(1145, 802));
        // Read at the drawn size, not the full 8000 × 6000.
        QCOMPARE(cell.size(), QSize(1145, 802));
        // Row bands of the picture land at their scaled height.
        QCOMPARE(qRed(cell.pixel(10, 5)), 0);
        // Picture row 150 maps to 802 * 150 / 6000 = 20 in the cell (120300 / 6000 in integer
        // division). Red must already be 40 there, while row 5 still shows 0.
        QCOMPARE(qRed(cell.pixel(10, 802 * 150 / 6000)), 40);

        // The corner keeps the picture's own scale: row 150 still has red 40 and column 300 has
        // green 300 % 256 = 44, with no scaling of coordinates.
        const QImage corner = PictureFile::readCorner(path, check, QSize(1169, 826));
        QCOMPARE(corner.size(), QSize(1169, 826));
        QCOMPARE(qRed(corner.pixel(3, 150)), 40);
        QCOMPARE(qGreen(corner.pixel(300, 3)), 300 % 256);
        // Removes the large file from the shared images folder.
        QFile::remove(path);
    }

    void decodedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<QSize>("decoded");
        // Each side of the decoded size is the smaller of picture and drawn size. 5792 × 5792 into
        // 1145 × 802 gives the drawn size even though the proportions differ, and 600 × 4000 keeps
        // its width of 600 but is cut to 802 high.
        QTest::newRow("larger") << QSize(5792, 5792) << QSize(1145, 802) << QSize(1145, 802);
        // No side is enlarged: 400 × 300 stays as is.
        QTest::newRow("smaller") << QSize(400, 300) << QSize(1145, 802) << QSize(400, 300);
        QTest::newRow("tall") << QSize(600, 4000) << QSize(1145, 802) << QSize(600, 802);
        // An invalid drawn size means the picture's own size.
        QTest::newRow("own size") << QSize(5792, 5792) << QSize() << QSize(5792, 5792);
    }

    void decodedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, drawn);
        QFETCH(QSize, decoded);
        QCOMPARE(PictureFile::decodedSize(picture, drawn), decoded);
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
