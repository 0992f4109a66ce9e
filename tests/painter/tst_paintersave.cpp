/*
 * Checks saving a picture from PainterEngine. Each test opens a canvas through the fixture, draws
 * with the pointer helpers and calls savePicture with ScriptedDialogs and the project folder. It
 * then inspects the written file, its thumbnail, the messages the dialogs collected, and the
 * engine's modified flag and tracing mode. init empties the temporary project folder before every
 * test and recreates images/tub, so each test starts with the thumbnail folder present. The
 * data-driven test reads one pixel away from the stroke and one on it to tell which layers each
 * save mode puts into the file.
 */
#include "PainterFixture.h"
#include "base/ProjectLayout.h"
#include "model/FrameCell.h"
#include "ScriptedDialogs.h"
#include "formats/PictureSaver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixture;

namespace {
// Every error message from a failed save must begin with this prefix; the test compares only the
// start, so the text after it may vary.
const QString Prefix = QStringLiteral("Что-то не так при сохранении картинки: \r");

// Fills the whole canvas black, so the first layer is opaque black everywhere and the saved pixel
// at (600, 400) shows what the save mode puts over it.
QImage blackPicture()
{
    return picture([](QPainter &p) { p.fillRect(0, 0, CanvasWidth, CanvasHeight, Qt::black); });
}
} // namespace

class TestPainterSave : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Project folder with a trailing slash, the form savePicture and ProjectLayout::thumbnailPath
    // take here; files are built by appending relative paths such as images/f.png.
    QString project() const { return m_dir.path() + QLatin1Char('/'); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Removing and recreating the folder clears files saved by the previous test and restores
        // images/tub after a test that deleted it.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/images/tub")));
    }

    void writesPictureAndThumbnail_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRgb>("saved"); // pixel (600, 400) of the saved picture
        // Rows give the saved pixel away from the stroke: black from the first layer in mode 1,
        // white in mode 2, and grey 88 in mode 3.
        QTest::newRow("png, first layer only") << "f1.png" << QByteArray("png") << 1 << qRgb(0, 0, 0);
        QTest::newRow("bmp, second over white") << "f2.bmp" << QByteArray("bmp") << 2 << qRgb(255, 255, 255);
        QTest::newRow("png, tracing veil baked") << "f3.png" << QByteArray("png") << 3 << qRgb(88, 88, 88);
    }
    void writesPictureAndThumbnail()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, mode);
        QFETCH(QRgb, saved);
        PainterEngine e;
        open(e, blackPicture());
        // In BothLayers the pencil stroke goes to the second layer, so the first layer stays all
        // black and the stroke's presence in the file depends on the save mode.
        e.setTracingMode(TracingMode::BothLayers);
        useTool(e, ToolId::Pencil, 5);
        e.toolSettings().setPenColor(qRgb(255, 0, 0));
        drag(e, {{10, 10}, {100, 10}}); // on the second layer
        ScriptedDialogs dialogs;
        const QString file = project() + QStringLiteral("images/") + name;
        // Whatever mode is passed, the engine must afterwards be in FirstLayerOnly and the picture
        // must count as unmodified.
        QVERIFY(e.savePicture(dialogs, TracingMode(mode), file, project()));
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!e.pictureModified());
        QCOMPARE(e.tracingMode(), TracingMode::FirstLayerOnly);

        QImage pic;
        QVERIFY(pic.load(file, format.constData()));
        QCOMPARE(pic.size(), QSize(CanvasWidth, CanvasHeight));
        QCOMPARE(pic.pixel(600, 400), saved);
        QCOMPARE(pic.pixel(50, 10) == qRgb(255, 0, 0), mode != 1); // line 0 drops the second layer

        // The thumbnail name is the picture's name up to its first dot plus .jpg, under
        // images/tub; for example f2.bmp gives images/tub/f2.jpg.
        const QString thumbFile = project() + QStringLiteral("images/tub/") + name.section('.', 0, 0) + ".jpg";
        QCOMPARE(ProjectLayout::thumbnailPath(project(), file), thumbFile);
        QImage thumb;
        QVERIFY(thumb.load(thumbFile, "jpeg"));
        // Thumbnails are written at a fixed 425 by 300, whatever the canvas size.
        QCOMPARE(thumb.size(), QSize(425, 300));
    }

    void missingThumbnailFolderKeepsPictureAndReports()
    {
        // Without images/tub the thumbnail cannot be written: savePicture returns false and shows
        // one message, yet the picture file is kept and the picture stays marked modified.
        QVERIFY(QDir(project() + QStringLiteral("images/tub")).removeRecursively());
        PainterEngine e;
        open(e);
        click(e, {10, 10});
        ScriptedDialogs dialogs;
        const QString file = project() + QStringLiteral("images/f.png");
        QVERIFY(!e.savePicture(dialogs, TracingMode::FirstLayerOnly, file, project()));
        QVERIFY(QFile::exists(file));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().startsWith(Prefix));
        QVERIFY(e.pictureModified());
    }

    void undoAfterSavingFromSecondLayerKeepsPicture()
    {
        PainterEngine e;
        open(e);
        e.setTracingMode(TracingMode::BothLayers);
        useTool(e, ToolId::Pencil, 5);
        click(e, {10, 10});
        click(e, {40, 10});
        ScriptedDialogs dialogs;
        QVERIFY(e.savePicture(dialogs, TracingMode::BothLayers, project() + QStringLiteral("images/f.png"), project()));
        // Saving from BothLayers leaves undo with nothing to step back to, and the dot drawn at
        // (40, 10) is then on the first layer as opaque black.
        QVERIFY(!e.undo());
        QCOMPARE(e.firstLayer().pixel(40, 10), PixelOps::OpaqueBlack);
    }
};

QTEST_GUILESS_MAIN(TestPainterSave)
#include "tst_paintersave.moc"
