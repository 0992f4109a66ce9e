// The quick PNG of a brought-in picture: its zlib stream, pieces and all,
// inflates back to what went in (zlib checks the codes and the checksum), and
// the PNG decodes to the picture, pixel for pixel. The same for the copies of
// a frame that share its rows above the caption band.
#include "output/Adler32.h"
#include "output/PngWriter.h"
#include "output/RunLengthDeflate.h"

#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <cstring>
#include <zlib.h>

namespace {

QByteArray noise(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Counts of 1, 2, 3, 5, 8, … (each the sum of the two before) for 20 byte
// values give a Huffman tree 20 deep, where deflate allows 15: the code
// lengths must be cut down. No byte follows itself, so no run forms.
QByteArray deepHuffmanTree()
{
    QVector<qsizetype> left;
    for (qsizetype a = 1, b = 2; left.size() < 20; b += a, a = b - a)
        left.append(a);
    QByteArray bytes;
    qsizetype previous = -1;
    for (;;) {
        qsizetype pick = -1;
        for (qsizetype s = 0; s < left.size(); ++s)
            if (s != previous && left[s] > 0 && (pick < 0 || left[s] > left[pick]))
                pick = s;
        if (pick < 0)
            break;
        bytes += char(10 + 11 * pick);
        --left[pick];
        previous = pick;
    }
    return bytes;
}

QByteArray inflated(const QByteArray &zlibStream, qsizetype size)
{
    // qUncompress takes the size first, big-endian, then a zlib stream.
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian(quint32(size), framed.data());
    return qUncompress(framed + zlibStream);
}

QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QRandomGenerator random(7);
    const int bar = width / 10;
    for (int y = 0; y < height; ++y)
        for (int x = bar; x < width - bar; ++x)
            image.setPixel(x, y, qRgb((x + y) & 255, int(random.bounded(256)), (x * 3) & 255));
    return image;
}

// The data of all IDAT chunks of a PNG file, in order: one zlib stream.
QByteArray idatData(const QByteArray &png)
{
    QByteArray data;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT")
            data += png.mid(at + 8, length);
        at += 12 + length;
    }
    return data;
}

} // namespace

class TestQuickPng : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void streamInflatesBack_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::newRow("nothing") << QList<QByteArray>{QByteArray()};
        QTest::newRow("one byte") << QList<QByteArray>{QByteArray("x")};
        QTest::newRow("noise") << QList<QByteArray>{noise(200000, 1)};
        QTest::newRow("a megabyte of zeros") << QList<QByteArray>{QByteArray(1 << 20, '\0')};
        QTest::newRow("runs of 3, 258 and 259")
            << QList<QByteArray>{"ab" + QByteArray(4, 'c') + "d" + QByteArray(259, 'e') + "f" + QByteArray(260, 'g')};
        QTest::newRow("a run across pieces")
            << QList<QByteArray>{QByteArray("xaaaa"), QByteArray(5, 'a'), QByteArray("aab"), QByteArray("b")};
        QTest::newRow("an empty piece between") << QList<QByteArray>{QByteArray("qqqq"), QByteArray(), QByteArray("qqqq")};
        QTest::newRow("code lengths cut to 15 bits") << QList<QByteArray>{deepHuffmanTree()};
        QTest::newRow("many pieces") << QList<QByteArray>{noise(70000, 2), QByteArray(70000, '\x7f'), noise(3, 3),
                                                          noise(300000, 4)};
    }
    void streamInflatesBack()
    {
        QFETCH(QList<QByteArray>, pieces);
        qsizetype total = 0;
        for (const QByteArray &piece : pieces)
            total += piece.size();
        RunLengthDeflate deflate(total);
        QByteArray whole;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            deflate.add(reinterpret_cast<const uint8_t *>(pieces[i].constData()), pieces[i].size(),
                        i == pieces.size() - 1);
            whole += pieces[i];
        }
        const QByteArray stream = deflate.take();
        QCOMPARE(inflated(stream, total), whole);
        // Nothing is sent out far beyond what came in, even for noise.
        QVERIFY2(stream.size() <= total + total / 8 + 300 * pieces.size() + 16, qPrintable(QString::number(stream.size())));
    }

    // Against zlib's own: around the sixteen-byte steps and the blocks after
    // which the sums are reduced, with the largest sums (all bytes 255).
    void checksumIsZlibs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("start");
        for (int size : {0, 1, 15, 16, 17, 5551, 5552, 5553, 5552 * 3 + 7})
            QTest::addRow("noise of %d", size) << noise(size, quint32(size)) << quint32(1);
        QTest::newRow("a megabyte of 255") << QByteArray(1 << 20, '\xff') << quint32(1);
        QTest::newRow("continued") << noise(70001, 9) << quint32(0xfff0fff0);
    }
    void checksumIsZlibs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, start);
        const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
        QCOMPARE(adler32Update(start, data, size_t(bytes.size())),
                 quint32(adler32_z(start, data, size_t(bytes.size()))));
    }

    void flatAreasCostLittle()
    {
        RunLengthDeflate deflate(1 << 20);
        const QByteArray zeros(1 << 20, '\0');
        deflate.add(reinterpret_cast<const uint8_t *>(zeros.constData()), zeros.size(), true);
        QVERIFY(deflate.take().size() < 4096);
    }

    void pngDecodesToThePicture_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("filter");
        QImage white(1169, 826, QImage::Format_RGB32);
        white.fill(Qt::white);
        QImage dot(1, 1, QImage::Format_RGB32);
        dot.fill(qRgb(1, 2, 3));
        for (const PngEncoding::Filter filter : {PngEncoding::Filter::Up, PngEncoding::Filter::Adaptive}) {
            const char *name = filter == PngEncoding::Filter::Up ? "up" : "adaptive";
            QTest::addRow("a letterboxed photo, %s", name) << photoLike(1169, 826) << int(filter);
            QTest::addRow("white, %s", name) << white << int(filter);
            QTest::addRow("one pixel, %s", name) << dot << int(filter);
            QTest::addRow("tall and narrow, %s", name) << photoLike(3, 2000) << int(filter);
            QTest::addRow("a row longer than a piece, %s", name) << photoLike(100000, 3) << int(filter);
            QTest::addRow("with alpha, %s", name) << photoLike(40, 30).convertToFormat(QImage::Format_ARGB32) << int(filter);
        }
    }
    void pngDecodesToThePicture()
    {
        QFETCH(QImage, picture);
        QFETCH(int, filter);
        const QByteArray png = encodePngQuickly(picture, PngEncoding::Filter(filter));
        QImage decoded;
        QVERIFY(decoded.loadFromData(png, "PNG"));
        QCOMPARE(decoded.size(), picture.size());
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));
    }

    // Copies of two frames, their bands encoded in turn by one encoder at
    // different levels: each file holds its frame's rows above the band and
    // its own band, and its zlib stream's checksum covers both parts.
    void captionedCopiesDecodeToFrameAndBand_data()
    {
        QTest::addColumn<int>("bandTop");
        QTest::newRow("a caption band") << 777;
        QTest::newRow("all band") << 0;
        QTest::newRow("one row of band") << 825;
    }
    void captionedCopiesDecodeToFrameAndBand()
    {
        QFETCH(int, bandTop);
        BandEncoder encoder;
        const QImage frames[2] = {photoLike(1169, 826), photoLike(1169, 826).mirrored(true, false)};
        for (int copy = 0; copy < 4; ++copy) {
            const QImage &frame = frames[copy % 2];
            PngCompression compression;
            compression.tailLevel = 1 + 5 * (copy / 2);
            const CaptionedPng png(frame, bandTop, compression);
            QImage band = photoLike(frame.width(), frame.height() - bandTop).mirrored(copy % 2 == 0, true);
            const QByteArray file = png.head() + png.tail(band, encoder);
            QImage expected = frame.copy();
            for (int y = 0; y < band.height(); ++y)
                std::memcpy(expected.scanLine(bandTop + y), band.constScanLine(y), size_t(band.bytesPerLine()));
            QImage decoded;
            QVERIFY(decoded.loadFromData(file, "PNG"));
            QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), expected);
            const qsizetype raw = (qsizetype(frame.width()) * 3 + 1) * frame.height();
            QCOMPARE(inflated(idatData(file), raw).size(), raw);
        }
    }
};

QTEST_GUILESS_MAIN(TestQuickPng)
#include "tst_quickpng.moc"
