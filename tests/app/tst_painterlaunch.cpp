// The painter opened from the main window on a copy of the demo project:
// the frame's own picture, a new picture for an empty frame, the close
// question, the saved picture named by the frame and its working copy, the
// grid's new thumbnail, missing and unreadable pictures, the settings.
#include "tst_frameeditor_fixture.h"

#include "model/FrameCell.h"
#include "painter/PaintBox.h"
#include "painter/PainterEngine.h"
#include "painter/PixelOps.h"
#include "painter/PainterLauncher.h"
#include "painter/PainterToolBar.h"
#include "painter/TFormPaint.h"
#include "painter/TFormSavePicDialog.h"
#include "painter/ColorPalette.h"
#include "shell/SettingsBinding.h"
#include "storyboard/GridMenuPanel.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

class TestPainterLaunch : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_ed;

    TFormPaint *painter() const { return m_ed->window->painter().painter(); }
    QString images() const { return QFileInfo(m_ed->project).absolutePath() + QStringLiteral("/images/"); }

    int frameWhere(bool withPicture) const
    {
        for (int i = 0; i < m_ed->grid().frameCount(); ++i)
            if (FrameCell::parse(m_ed->grid().cell(i)).picture.isEmpty() != withPicture)
                return i;
        return -1;
    }

    void openOn(int frame) const
    {
        m_ed->click(frame);
        m_ed->window->mainMenu().MenuItemGrafRedaktor->trigger();
    }

    // A heavy black stroke across the middle of the canvas.
    void draw() const
    {
        PaintBox &box = painter()->PaintBox1();
        painter()->engine().toolSettings().setSize(24);
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(50, box.height() / 2));
        for (int x = 100; x <= box.width() - 50; x += 50)
            QTest::mouseMove(&box, QPoint(x, box.height() / 2));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(box.width() - 50, box.height() / 2));
    }

    void escape() const { QTest::keyClick(painter(), Qt::Key_Escape); }

    void answer(QPushButton *(TFormSavePicDialog::*button)() const) const
    {
        QVERIFY(painter()->saveDialog());
        QTest::mouseClick((painter()->saveDialog()->*button)(), Qt::LeftButton);
    }

    int darkPixels(const QImage &image) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 60;
        return n;
    }

    QImage shownFrame(int frame) const
    {
        m_ed->view().repaint();
        const int row = frame / SceneGrid::Columns - m_ed->view().topRow();
        return m_ed->view().grab(m_ed->view().metrics().cellRect(frame % SceneGrid::Columns, row)).toImage();
    }

private Q_SLOTS:
    void init()
    {
        m_ed = std::make_unique<EditorWindow>();
        QVERIFY(m_ed->open());
    }
    void cleanup() { m_ed.reset(); }

    // The frame's own picture: opened as it is, saved back under its own
    // name with a new thumbnail that the grid shows.
    void savesTheFramePictureAndTheGridShowsIt()
    {
        const int frame = frameWhere(true);
        QVERIFY(frame >= 0);
        const QString cellBefore = m_ed->grid().cell(frame);
        const QString file = images() + ProjectLayout::pictureFileName(FrameCell::parse(cellBefore).picture);
        const QImage onDisk(file);
        const int darkBefore = darkPixels(shownFrame(frame));

        m_ed->click(frame);
        QVERIFY(QTest::qWaitForWindowActive(m_ed->window.get()));
        QTest::keyClick(m_ed->window.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(painter() && painter()->isVisible());
        QCOMPARE(painter()->PictureFileName(), file);
        QCOMPARE(QRgb(painter()->engine().firstLayer().pixel(600, 200)), onDisk.pixel(600, 200));

        draw();
        escape();
        QVERIFY(painter()->isVisible());
        QCOMPARE(painter()->saveDialog()->ListBox1()->currentRow(), 0);
        answer(&TFormSavePicDialog::saveButton);
        QVERIFY(!painter()->isVisible());
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));

        QImage saved(file);
        QCOMPARE(qGray(saved.pixel(CanvasWidth / 2, CanvasHeight / 2)), 0);
        const QImage thumb(ProjectLayout::thumbnailPath(QFileInfo(m_ed->project).absolutePath(), file));
        QCOMPARE(thumb.size(), QSize(425, 300));
        QCOMPARE(m_ed->grid().cell(frame), cellBefore); // it named this picture already
        QVERIFY(darkPixels(shownFrame(frame)) > darkBefore);
    }

    // An empty frame: a white sheet and a new name. Closing untouched asks
    // nothing and names nothing; "Отмена" keeps the drawing open; a save
    // names the picture in the frame and its working copy at once.
    void newPictureForAnEmptyFrame()
    {
        const int frame = frameWhere(false);
        QVERIFY(frame >= 0);
        const QString before = m_ed->grid().cell(frame);
        openOn(frame);
        QVERIFY(painter()->isVisible());
        const QString file = painter()->PictureFileName();
        QVERIFY(file.startsWith(images()));
        QVERIFY(file.endsWith(QStringLiteral(".png")));
        QCOMPARE(painter()->engine().firstLayer().pixel(600, 400), PixelOps::OpaqueWhite);
        escape();
        QVERIFY(!painter()->isVisible());
        QVERIFY(!painter()->saveDialog());
        QCOMPARE(m_ed->grid().cell(frame), before);
        QVERIFY(!QFileInfo::exists(file));

        // The grid menu's button opens it as well.
        m_ed->click(frame);
        QTest::mouseClick(m_ed->window->PanelGridMenu().SpeedButtonDraw, Qt::LeftButton);
        QVERIFY(painter()->isVisible());
        draw();
        escape();
        answer(&TFormSavePicDialog::cancelButton); // "Отмена"
        QVERIFY(painter()->isVisible());
        QCOMPARE(qGray(painter()->engine().firstLayer().pixel(CanvasWidth / 2, CanvasHeight / 2)), 0);

        QSignalSpy saved(painter(), &TFormPaint::pictureSaved);
        QTest::mouseClick(painter()->Panel1().ToolButtonSave, Qt::LeftButton);
        answer(&TFormSavePicDialog::saveButton);
        QCOMPARE(saved.size(), 1);
        QVERIFY(painter()->isVisible()); // the save button does not close
        const QString picture = painter()->PictureFileName();
        QVERIFY(QFileInfo::exists(picture));
        QVERIFY(QFileInfo::exists(ProjectLayout::thumbnailPath(QFileInfo(m_ed->project).absolutePath(), picture)));
        QCOMPARE(FrameCell::parse(m_ed->grid().cell(frame)).picture, picture);
        QCOMPARE(FrameCell::parse(m_ed->workingCopyCells().at(frame)).picture, picture);
        QVERIFY(!painter()->Panel1().ToolButtonSave->isEnabled());
        escape(); // nothing changed since the save
        QVERIFY(!painter()->isVisible());
    }

    // "Нет" closes and writes nothing.
    void noClosesWithoutSaving()
    {
        const int frame = frameWhere(true);
        const QString file = images() + ProjectLayout::pictureFileName(FrameCell::parse(m_ed->grid().cell(frame)).picture);
        const QByteArray bytes = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        openOn(frame);
        draw();
        escape();
        answer(&TFormSavePicDialog::noButton);
        QVERIFY(!painter()->isVisible());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        // The next opening is a new start: closing it asks nothing.
        openOn(frame);
        escape();
        QVERIFY(!painter()->isVisible());
    }

    // A picture the cell names but that is missing or cannot be read opens
    // white with a message; that file is never written over, and the frame
    // keeps naming it until a new picture is saved.
    void missingOrUnreadablePicture_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("не найден");
        QTest::newRow("unreadable") << QByteArray("\x89PNG\r\n\x1a\n but not really") << QStringLiteral("Не удалось прочитать");
    }
    void missingOrUnreadablePicture()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString broken = images() + QStringLiteral("broken.png");
        if (!content.isEmpty()) {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const int frame = frameWhere(true);
        const FrameCell cell = FrameCell::parse(m_ed->grid().cell(frame));
        const QString named = FrameCell::format(cell.text, QStringLiteral("broken.png"), cell.duration);
        m_ed->grid().setCell(frame, named);

        openOn(frame);
        QVERIFY(painter()->isVisible());
        QCOMPARE(m_ed->dialogs.messages.size(), 1);
        QVERIFY2(m_ed->dialogs.messages.first().contains(message), qPrintable(m_ed->shown()));
        QCOMPARE(painter()->engine().firstLayer().pixel(600, 400), PixelOps::OpaqueWhite);
        QVERIFY(painter()->PictureFileName() != broken);
        escape();
        QCOMPARE(m_ed->grid().cell(frame), named);

        openOn(frame);
        draw();
        escape();
        answer(&TFormSavePicDialog::saveButton);
        QCOMPARE(QFileInfo::exists(broken), !content.isEmpty());
        if (!content.isEmpty()) {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
        QCOMPARE(FrameCell::parse(m_ed->grid().cell(frame)).picture, painter()->PictureFileName());
        QCOMPARE(FrameCell::parse(m_ed->grid().cell(frame)).text, cell.text);
    }

    // Tools and colours come from the settings and go back at close.
    void settingsComeAndGoBack()
    {
        Settings &settings = m_ed->window->settings().settings();
        settings.toolOpacity[9] = 100;
        settings.toolSize[1] = 7;
        openOn(frameWhere(true));
        QCOMPARE(painter()->engine().toolSettings().toolOpacity(ToolId::Eraser), 100);
        QCOMPARE(painter()->Panel1().TrackBarSize->value(), 7);
        painter()->Panel1().TrackBarSize->setValue(13);
        // The first palette button, "ColorA=FF0000": blue.
        QTest::mouseClick(painter()->palette().button(0), Qt::LeftButton);
        escape();
        QCOMPARE(settings.toolSize[1], 13);
        QCOMPARE(settings.penSize, 13);
        QCOMPARE(settings.penColor, QColor(0, 0, 255));
        QCOMPARE(settings.toolOpacity[9], 100);
    }
};

QTEST_MAIN(TestPainterLaunch)
#include "tst_painterlaunch.moc"
