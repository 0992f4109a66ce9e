// Frame pictures as the exports read them: each decoded once, at the size it
// is drawn, in a cache of bounded size; a picture that cannot be used is left
// out and listed with the reason, and a link out of the project is never
// followed into the exported pages.
#include "OutputFixture.h"
#include "PictureFiles.h"

#include "output/FramePictures.h"
#include "output/PageLayout.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"
#include "output/WorkerPool.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

using namespace OutputFixture;

namespace {

// The cell size used for every load. Pictures larger than this are expected back at exactly this
// size.
const QSize Cell(1145, 802);

// Builds a cell-style Windows path. FramePictures is expected to find the file of that name in the
// project's images folder, regardless of the folder written in the path.
QString cellPath(const QString &name)
{
    return QStringLiteral("C:\\film\\images\\") + name;
}

} // namespace

class TestFramePictures : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_project;
    QString m_images;

private Q_SLOTS:
    // big.png is larger than a cell and small.png is smaller, so the tests cover both scaling down
    // and keeping a picture's own size.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("project"));
        m_images = m_project + QStringLiteral("/images/");
        QVERIFY(QDir().mkpath(m_images));
        QVERIFY(PictureFiles::sample(2400, 1800).save(m_images + QStringLiteral("big.png")));
        QVERIFY(PictureFiles::sample(300, 200).save(m_images + QStringLiteral("small.png")));
    }

    // 99 concurrent loads of one picture through a worker pool must each get the cell size back
    // and cause a single decode, so loads running at the same time share that one decode.
    void decodesEachPictureOnceAtTheDrawnSize()
    {
        FramePictures pictures(m_project);
        WorkerPool pool(4, 8);
        std::atomic<int> wrongSize{0};
        for (int frame = 0; frame < 99; ++frame)
            QVERIFY(pool.submit([&] {
                if (pictures.load(cellPath(QStringLiteral("big.png")), Cell).size() != Cell)
                    ++wrongSize;
            }));
        // finish() has to complete before wrongSize and decodeCount are read, so that every
        // submitted load has run.
        pool.finish();
        QCOMPARE(wrongSize.load(), 0);
        QCOMPARE(pictures.decodeCount(), 1);
        // A smaller picture keeps its own size; the painter stretches it.
        QCOMPARE(pictures.load(cellPath(QStringLiteral("small.png")), Cell).size(), QSize(300, 200));
        QCOMPARE(pictures.decodeCount(), 2);
        QCOMPARE(pictures.problems(), QStringList());
    }

    // The budget is 1145 × 802 × 4 bytes, which is 3,673,160 bytes for one RGB32 cell picture.
    // Loading small.png (240,000 bytes) on top of big.png goes over it and evicts big.png. The
    // sequence big, big, small, small, big therefore decodes three times.
    void theCacheKeepsToItsSize()
    {
        // Room for one cell-sized picture: the older one gives way.
        FramePictures pictures(m_project, qint64(Cell.width()) * Cell.height() * 4);
        const QString big = cellPath(QStringLiteral("big.png"));
        const QString small = cellPath(QStringLiteral("small.png"));
        for (const QString &picture : {big, big, small, small, big})
            QVERIFY(!pictures.load(picture, Cell).isNull());
        QCOMPARE(pictures.decodeCount(), 3);
    }

    void skippedPicturesSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");

        // These files are made once, in the shared images folder, before any row runs. Each one
        // fails for a different reason: a link leading out of the project, a directory, a FIFO, a
        // truncated PNG, an empty file, and a header declaring 20000 × 10000.
        const QString outside = m_dir.filePath(QStringLiteral("outside.png"));
        QVERIFY(PictureFiles::sample().save(outside));
        QVERIFY(QFile::link(outside, m_images + QStringLiteral("linked.png")));
        QVERIFY(QDir().mkpath(m_images + QStringLiteral("folder.png")));
        QCOMPARE(mkfifo(QFile::encodeName(m_images + QStringLiteral("pipe.png")).constData(), 0600), 0);
        const QByteArray png = PictureFiles::encoded(PictureFiles::sample(), "PNG");
        QVERIFY(PictureFiles::write(m_images + QStringLiteral("cut.png"), png.left(png.size() / 2)));
        QVERIFY(PictureFiles::write(m_images + QStringLiteral("empty.png"), QByteArray()));
        QVERIFY(PictureFiles::write(m_images + QStringLiteral("huge.png"),
                                    PictureFiles::pngDeclaring(20000, 10000)));

        QTest::newRow("missing") << "gone.png" << "не найдена";
        QTest::newRow("link outside") << "linked.png" << "за пределами папки проекта";
        QTest::newRow("folder") << "folder.png" << "не обычный файл";
        QTest::newRow("fifo") << "pipe.png" << "не обычный файл";
        QTest::newRow("cut short") << "cut.png" << "повреждена";
        QTest::newRow("empty") << "empty.png" << "повреждена";
        QTest::newRow("too large") << "huge.png" << "слишком большая: 20000 × 10000";
    }

    void skippedPicturesSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        FramePictures pictures(m_project);
        // Loading a failing picture twice must list its problem once, and a failed picture must
        // not be counted as decoded.
        QVERIFY(pictures.load(cellPath(name), Cell).isNull());
        QVERIFY(pictures.load(cellPath(name), Cell).isNull());
        // Each problem is the picture's full path in native separators, followed by ": " and the
        // reason.
        QCOMPARE(pictures.problems(), QStringList{QDir::toNativeSeparators(m_images + name) + QStringLiteral(": ") + reason});
        QCOMPARE(pictures.decodeCount(), 0);
    }

    // The exported page shows no trace of a picture linked from elsewhere,
    // and the run lists it.
    void anOutsidePictureStaysOutOfThePages()
    {
        // One scene with one frame that uses picture 0. Its pic0.png is then replaced by a link to
        // a solid red image outside the project folder.
        const QDir folder(m_dir.filePath(QStringLiteral("linked")));
        ProjectTree tree;
        makeProject(folder, {{QStringLiteral("Сцена1"), {{QStringLiteral("Кадр"), QStringLiteral("1,00"), 0}}}}, tree, 1);
        QImage red(1169, 826, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString outside = m_dir.filePath(QStringLiteral("red.png"));
        QVERIFY(red.save(outside));
        const QString picture = folder.filePath(QStringLiteral("images/pic0.png"));
        QVERIFY(QFile::remove(picture));
        QVERIFY(QFile::link(outside, picture));
        QVERIFY(folder.mkpath(QStringLiteral("out")));

        SequenceRequest request;
        request.projectFolder = folder.path();
        request.folder = folder.filePath(QStringLiteral("out"));
        request.prefix = QStringLiteral("p");
        RecordingProgress progress;
        const ExportOutcome outcome =
            exportPageSequence(ScenePlan::read(allScenes(folder, tree)), request, progress);
        // The page is still written. Only the picture is left out, and its problem is reported
        // through the outcome.
        QCOMPARE(outcome.written, 1);
        QCOMPARE(outcome.problems,
                 QStringList{QDir::toNativeSeparators(picture) + QStringLiteral(": за пределами папки проекта")});
        const QImage page(folder.filePath(QStringLiteral("out/p00001.png")));
        QCOMPARE(page.size(), PageLayout::size());
        // The centre of the first working rect stays white, showing that nothing of the red image
        // was drawn.
        QCOMPARE(page.pixelColor(PageLayout::workingRect(0).center()), QColor(Qt::white));
    }
};

QTEST_MAIN(TestFramePictures)
#include "tst_framepictures.moc"
