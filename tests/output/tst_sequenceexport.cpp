// The page and frame sequences on disk: captions and numbering, durations
// to images, the files read back by Qt at their sizes and 24 bits, the fast
// writer giving exactly the pixels of a plain QPainter + QImage::save, a stop
// leaving complete files only, a write error stopping with its count.
#include "OutputFixture.h"

#include "base/Failure.h"

#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/PageComposer.h"
#include "output/PageLayout.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace OutputFixture;

namespace {

// Lists hidden and system files too, sorted by name, so a leftover temporary file would show up.
// Because the numbers are zero-padded, name order is the same as sequence order.
QStringList imageFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Converting to RGB32 makes comparisons ignore the stored format. A file that cannot be read stays
// a null image and so compares unequal to any real one.
QImage readBack(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// Bits per pixel as the file declares them.
int declaredBits(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A PNG's IHDR data starts at byte 16, after the 8-byte signature and the chunk's length and
    // type. Bit depth is byte 24 and colour type is byte 25.
    const QByteArray head = file.read(32);
    if (head.startsWith("\x89PNG")) {
        const int depth = uchar(head[24]);
        const int colourType = uchar(head[25]);
        // Colour type 2 is plain RGB, so a depth of 8 gives 24. Any other type comes back
        // negative, for example 6 with alpha gives −6, so it can never pass as 24.
        return colourType == 2 ? depth * 3 : -colourType;
    }
    if (head.startsWith("BM"))
        return uchar(head[28]) | (uchar(head[29]) << 8);
    return -1;
}

} // namespace

class TestSequenceExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers each project folder p1, p2 and so on inside the shared temporary directory, so tests
    // never see each other's files.
    int m_run = 0;

    struct Project
    {
        QDir folder;
        ProjectTree tree;
        ScenePlan plan;
        QString out;
    };

    // Builds the project on disk, reads its plan, and creates the empty "out" folder that the
    // exports write into.
    std::unique_ptr<Project> project(const QVector<Scene> &scenes)
    {
        auto p = std::make_unique<Project>();
        p->folder = QDir(m_dir.filePath(QStringLiteral("p%1").arg(++m_run)));
        makeProject(p->folder, scenes, p->tree);
        p->plan = ScenePlan::read(allScenes(p->folder, p->tree));
        p->out = p->folder.filePath(QStringLiteral("out"));
        p->folder.mkpath(QStringLiteral("out"));
        return p;
    }

    // Fills only the fields that every test needs. Format defaults to PNG and prefix to "film_";
    // everything else keeps the SequenceRequest defaults.
    SequenceRequest request(const Project &p, ImageFormat format = ImageFormat::Png)
    {
        SequenceRequest r;
        r.projectFolder = p.folder.path();
        r.folder = p.out;
        r.prefix = QStringLiteral("film_");
        r.format = format;
        return r;
    }

    static QVector<Scene> twoScenes()
    {
        return {{QStringLiteral("Сцена1"),
                 {{QStringLiteral("Иван входит."), QStringLiteral("0,03"), 0},
                  {QStringLiteral("Без длительности"), QString(), -1},
                  {QStringLiteral("Крупно"), QStringLiteral("0,02"), 1}}},
                {QStringLiteral("Сцена2"), {{QStringLiteral("Вечер"), QStringLiteral("0,04"), 2}}}};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void sequenceNumbers_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        // Numbers are padded to five digits. Longer numbers are not cut, and negative numbers are
        // not padded.
        QTest::newRow("7") << qint64(7) << "00007";
        QTest::newRow("10") << qint64(10) << "00010";
        QTest::newRow("123") << qint64(123) << "00123";
        QTest::newRow("9999") << qint64(9999) << "09999";
        QTest::newRow("99999") << qint64(99999) << "99999";
        QTest::newRow("123456") << qint64(123456) << "123456";
        QTest::newRow("negative") << qint64(-3) << "-3";
    }
    void sequenceNumbers()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(formatSequenceNumber(n), text);
    }

    void captionsOfTheEleventhFrame_data()
    {
        // The 11th frame (page 2, position 2) lasting 2,05 at 24 fps after 140 images.
        QTest::addColumn<int>("copy");
        QTest::addColumn<QString>("tail");
        QTest::newRow("first") << 0 << " стр.2/2 кадр11 время0:1 (141)";
        QTest::newRow("24th") << 23 << " стр.2/2 кадр11 время1:0 (164)";
        QTest::newRow("last") << 52 << " стр.2/2 кадр11 время2:5 (193)";
    }
    void captionsOfTheEleventhFrame()
    {
        QFETCH(int, copy);
        QFETCH(QString, tail);
        // "2,05" is 2 seconds plus 5 images, so at 24 fps that is 2 × 24 + 5 = 53 copies.
        QCOMPARE(frameImages(FrameCell::format(QString(), QString(), QStringLiteral("2,05")), 24), 53);
        QCOMPARE(FrameComposer::caption(QStringLiteral("Часть1 Эпизод1 Сцена1"), 10, copy, 24, 141 + copy),
                 QStringLiteral("Часть1 Эпизод1 Сцена1") + tail);
    }

    void durationsToImages_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("fps");
        QTest::addColumn<qint64>("images");
        const auto cell = [](const char *duration) {
            return FrameCell::format(QStringLiteral("т"), QString(), QString::fromUtf8(duration));
        };
        // A dot works as the separator as well as a comma. A plain "5" counts as whole seconds.
        // Zero, empty, unreadable text, a cell without a duration block or an empty cell each
        // still give one image.
        QTest::newRow("2,05 at 24") << cell("2,05") << 24 << qint64(53);
        QTest::newRow("1,00 at 24") << cell("1,00") << 24 << qint64(24);
        QTest::newRow("1.00 at 25") << cell("1.00") << 25 << qint64(25);
        QTest::newRow("whole seconds") << cell("5") << 24 << qint64(120);
        QTest::newRow("zero") << cell("0,00") << 24 << qint64(1);
        QTest::newRow("no duration") << cell("") << 24 << qint64(1);
        QTest::newRow("not a number") << cell("abc") << 24 << qint64(1);
        QTest::newRow("no block") << QStringLiteral("просто текст") << 24 << qint64(1);
        QTest::newRow("empty cell") << QString() << 24 << qint64(1);
    }
    void durationsToImages()
    {
        QFETCH(QString, cell);
        QFETCH(int, fps);
        QFETCH(qint64, images);
        QCOMPARE(frameImages(cell, fps), images);
    }

    void frameImagesRunAcrossScenes()
    {
        auto p = project(twoScenes());
        RecordingProgress progress;
        const ExportOutcome outcome = exportFrameSequence(p->plan, request(*p), progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Done);
        // Scene 1: 3 + 1 + 2 images, the empty cells of its three rows one
        // each (6 cells); scene 2: 4 + 8 empty cells.
        const qint64 expected = (3 + 1 + 2 + 6) + (4 + 8);
        QCOMPARE(outcome.written, expected);
        const QStringList files = imageFiles(p->out);
        QCOMPARE(files.size(), int(expected));
        // Names start at 00001, and the last one carries the total: 24 images give film_00024.png.
        QCOMPARE(files.first(), QStringLiteral("film_00001.png"));
        QCOMPARE(files.last(), QStringLiteral("film_%1.png").arg(expected, 5, 10, QLatin1Char('0')));
        // Progress is reported scene by scene, in order, using the full titles.
        QCOMPARE(progress.scenes, QStringList({QStringLiteral("Часть1 Эпизод1 Сцена1"),
                                               QStringLiteral("Часть1 Эпизод1 Сцена2")}));
    }

    void fastWriterGivesThePlainPixels_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("png") << int(ImageFormat::Png);
        QTest::newRow("bmp") << int(ImageFormat::Bmp);
    }
    void fastWriterGivesThePlainPixels()
    {
        QFETCH(int, format);
        auto p = project({{QStringLiteral("Сцена1"),
                           {{QStringLiteral("Иван входит в комнату и садится за стол."), QStringLiteral("0,03"), 0},
                            {QStringLiteral("Крупно"), QStringLiteral("0,02"), 1}},
                           1}});
        SequenceRequest r = request(*p, ImageFormat(format));
        RecordingProgress progress;
        QCOMPARE(exportFrameSequence(p->plan, r, progress).status, ExportOutcome::Status::Done);

        // The plain way: compose, draw the caption on a copy, QImage::save.
        FramePictures pictures(p->folder.path());
        FrameComposer composer(r.style, pictures);
        const QString title = p->plan.scenes[0].scene.title;
        qint64 image = 0;
        // The first three cells are 3, 2 and 1 copies; the third cell is empty and gets one image.
        // Together they must add up to the 6 checked at the end.
        for (int i = 0; i < 3; ++i) {
            QImage frame(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
            const qint64 copies = composer.compose(frame, p->plan.scenes[0].frames[i]).videoFrames;
            for (qint64 k = 0; k < copies; ++k) {
                ++image;
                // The caption goes on a copy so the composed frame stays clean for the next copy.
                QImage copy = frame.copy();
                {
                    QPainter painter(&copy);
                    FrameComposer::drawCaption(painter, r.style, FrameComposer::caption(title, i, k, 24, image));
                }
                // The same plain file is overwritten each round and only ever compared against the
                // current fast file.
                const QString plain = m_dir.filePath(QStringLiteral("plain") + imageFormatSuffix(ImageFormat(format)));
                QVERIFY(copy.save(plain));
                const QString fast = sequenceFileName(p->out, r.prefix, image, ImageFormat(format));
                const QImage fastImage = readBack(fast);
                QCOMPARE(fastImage.size(), QSize(1169, 826));
                // The fast writer must store 24-bit RGB: no alpha and no palette.
                QCOMPARE(declaredBits(fast), 24);
                QVERIFY2(fastImage == readBack(plain), qPrintable(fast));
            }
        }
        QCOMPARE(image, qint64(6));
    }

    void pagesReadBackAsThePlainPages_data() { fastWriterGivesThePlainPixels_data(); }
    void pagesReadBackAsThePlainPages()
    {
        QFETCH(int, format);
        auto p = project({{QStringLiteral("Сцена1"),
                           {{QStringLiteral("Один"), QStringLiteral("1,00"), 0},
                            {QStringLiteral("Два"), QStringLiteral("2,00"), 1}},
                           4}});
        SequenceRequest r = request(*p, ImageFormat(format));
        // Starting at 65535, the second page's number wraps to 0. The name listing is sorted, so
        // film_00000 comes before film_65535.
        r.firstPage = 65535;
        RecordingProgress progress;
        const ExportOutcome outcome = exportPageSequence(p->plan, r, progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Done);
        QCOMPARE(outcome.written, qint64(2));
        // The 16-bit page number wraps: 65535 is followed by 0.
        const QString suffix = imageFormatSuffix(ImageFormat(format));
        QCOMPARE(imageFiles(p->out), QStringList({QStringLiteral("film_00000") + suffix,
                                                  QStringLiteral("film_65535") + suffix}));

        FramePictures pictures(p->folder.path());
        PageComposer composer(r.style, pictures);
        QImage plain(PageLayout::size(), QImage::Format_RGB32);
        {
            QPainter painter(&plain);
            // Only the first page, numbered 65535, is drawn the plain way. It gets the same footer
            // position the export uses.
            composer.drawPage(painter, p->plan.scenes[0].frames, 0, 65535);
            composer.drawFooter(painter, p->plan.scenes[0].scene.title, 0, PageLayout::ExportFooterX);
        }
        const QString fast = p->out + QStringLiteral("/film_65535") + suffix;
        QCOMPARE(declaredBits(fast), 24);
        const QImage read = readBack(fast);
        QCOMPARE(read.size(), QSize(3508, 2480));
        QVERIFY(read == plain);
    }

    void stopLeavesCompleteFilesOnly()
    {
        QVector<Frame> frames;
        for (int i = 0; i < 6; ++i)
            frames.append({QStringLiteral("Кадр"), QStringLiteral("0,05"), i % 3});
        auto p = project({{QStringLiteral("Сцена1"), frames}});
        RecordingProgress progress;
        progress.stopAfterSteps = 2; // stop before the third storyboard frame
        const ExportOutcome outcome = exportFrameSequence(p->plan, request(*p), progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Stopped);
        const QStringList files = imageFiles(p->out);
        // The number of files on disk matches the reported count, and each file reads back at full
        // size with unbroken numbering. Together these show no partial file was left.
        QCOMPARE(qint64(files.size()), outcome.written);
        QVERIFY(outcome.written >= 5 && outcome.written <= 10);
        for (int i = 0; i < files.size(); ++i) {
            QCOMPARE(files[i], QStringLiteral("film_") + formatSequenceNumber(i + 1) + QStringLiteral(".png"));
            QCOMPARE(readBack(p->out + u'/' + files[i]).size(), QSize(1169, 826));
        }
    }

    void writeErrorStopsWithItsCount()
    {
        auto p = project(twoScenes());
        // Something that is no file holds the third image's name.
        QVERIFY(QDir(p->out).mkdir(QStringLiteral("film_00003.png")));
        SequenceRequest r = request(*p);
        r.jobs = 1;
        RecordingProgress progress;
        const ExportOutcome outcome = exportFrameSequence(p->plan, r, progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Failed);
        QCOMPARE(outcome.written, qint64(2));
        QVERIFY2(outcome.failure.contains(QStringLiteral("film_00003.png")), qPrintable(outcome.failure));
        // The failure text names the file and ends with the count of files written, after a
        // carriage return.
        QVERIFY(outcome.failure.endsWith(QStringLiteral("\rЗаписано файлов: 2")));
        // Nothing half-written, no temporary file.
        QCOMPARE(QDir(p->out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({QStringLiteral("film_00001.png"), QStringLiteral("film_00002.png"),
                              QStringLiteral("film_00003.png")}));
        QVERIFY(QFileInfo(p->out + QStringLiteral("/film_00003.png")).isDir());
    }

    void missingFolderOrBadPrefixIsRefused()
    {
        auto p = project(twoScenes());
        SequenceRequest r = request(*p);
        r.folder = p->folder.filePath(QStringLiteral("nowhere"));
        // A folder that does not exist and a prefix that climbs out of the folder are both refused
        // by throwing Failure before any export runs.
        QVERIFY_THROWS_EXCEPTION(Failure, checkSequenceRequest(r));
        r = request(*p);
        r.prefix = QStringLiteral("../escape_");
        QVERIFY_THROWS_EXCEPTION(Failure, checkSequenceRequest(r));
    }

    void missingPicturesAndBadDurationsAreListed()
    {
        auto p = project({{QStringLiteral("Сцена1"),
                           {{QStringLiteral("а"), QStringLiteral("0,01"), 0},
                            {QStringLiteral("б"), QStringLiteral("x,1"), -1}}}});
        // With the first frame's picture removed and "x,1" not readable as a duration, the export
        // still finishes. It lists two problems: the missing picture and the quoted bad duration.
        QVERIFY(QFile::remove(p->folder.filePath(QStringLiteral("images/pic0.png"))));
        RecordingProgress progress;
        const ExportOutcome outcome = exportFrameSequence(p->plan, request(*p), progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Done);
        QCOMPARE(outcome.problems.size(), 2);
        QVERIFY(outcome.problems.join(u'\n').contains(QStringLiteral("pic0.png")));
        QVERIFY(outcome.problems.join(u'\n').contains(QStringLiteral("\"x,1\"")));
    }
};

QTEST_MAIN(TestSequenceExport)
#include "tst_sequenceexport.moc"
