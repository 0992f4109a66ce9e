// The frame editor panel over the main window on a copy of the demo project:
// opening it on a cell, typing, committing into the working copy, the
// duration rule in its spin edit, the stopwatch, attaching a picture file,
// and the stop click on the message panel.
#include "tst_frameeditor_fixture.h"

#include "storyboard/FrameEditor.h"
#include "storyboard/FrameEditorPanel.h"
#include "storyboard/GridMenuPanel.h"
#include "widgets/MessagePanel.h"
#include "document/PictureAttachment.h"
#include "shell/MainMenu.h"
#include "shell/SettingsBinding.h"
#include "model/ProjectTree.h"
#include "scenetree/TFormScenes.h"

#include <QDoubleSpinBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

// Drives the frame editor panel through the real main window, with a newly opened EditorWindow for
// each test. A double click on a grid cell opens the panel, and typing goes into its memo. A click
// on another cell, ClosePanels or a scene request commits the text into the grid and into the
// scene's working copy on disk. Tests check both the grid in memory and workingCopyCells, and
// whether the working copy file exists, since its absence shows nothing was committed. Expected
// durations are built through separator(), so every row holds whatever decimal point the edit's
// locale uses.
class TestFrameEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_ed;

    // Valid only between init and cleanup, because m_ed is reset after every test.
    FrameEditorPanel &panel() const { return m_ed->window->PanelMemo(); }
    // The spin edit's locale decides the separator the panel writes, so tests use it rather than
    // assuming a point or a comma.
    QChar separator() const { return panel().FloatPeriodEdit().locale().decimalPoint().at(0); }
    // Rewrites a literal written with a comma into the edit's form: under a point locale,
    // duration("3,02") gives "3.02".
    QString duration(const char *text) const { return QString::fromLatin1(text).replace(QLatin1Char(','), separator()); }

    // Lists file names only, from images and from images/tub, so a written picture and its
    // thumbnail each add one entry. The attach tests compare the list before and after.
    QStringList imagesFolder() const
    {
        QDir images(QFileInfo(m_ed->project).absolutePath() + QStringLiteral("/images"));
        QStringList all = images.entryList(QDir::Files);
        all += QDir(images.filePath(QStringLiteral("tub"))).entryList(QDir::Files);
        return all;
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts from a new window on an untouched project copy.
        m_ed = std::make_unique<EditorWindow>();
        QVERIFY(m_ed->open());
        // Fails the test if opening showed any scripted message, and puts the messages in the
        // failure text.
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
    }
    // Dropping the window also removes its temporary directory, so no test sees another's files or
    // settings.
    void cleanup() { m_ed.reset(); }

    // Pins the panel's fixed layout: it starts hidden, and its spin edit runs from -0.01 to 21600
    // in 0.01 steps.
    void panelControls()
    {
        FrameEditorPanel &p = panel();
        QVERIFY(!p.isVisible());
        QCOMPARE(p.objectName(), QStringLiteral("PanelMemo"));
        QCOMPARE(p.findChild<QWidget *>(QStringLiteral("PanelMemoBtn"))->height(), 39);
        QCOMPARE(p.FloatPeriodEdit().width(), 127);
        QCOMPARE(p.FloatPeriodEdit().minimum(), -0.01);
        QCOMPARE(p.FloatPeriodEdit().maximum(), 21600.0);
        QCOMPARE(p.FloatPeriodEdit().singleStep(), 0.01);
        QCOMPARE(p.stopwatchButton().width(), 40);
        QCOMPARE(p.TimerFrame().interval(), 41);
        QCOMPARE(p.actInsertPicture().text(), QStringLiteral("Вставить картинку"));
        QStringList captions;
        // Each caption is joined with its shortcut's text, so one list comparison catches a
        // changed key, caption or order.
        for (QAction *a : p.findChild<QMenu *>(QStringLiteral("PopupMenuEdit"))->actions())
            captions << a->text() + QLatin1Char(' ') + a->shortcut().toString();
        QCOMPARE(captions, (QStringList{QStringLiteral("Отменит&ь Ctrl+Z"), QStringLiteral("Копиров&ать Ctrl+C"),
                                        QStringLiteral("Выре&зать Ctrl+X"), QStringLiteral("&Вставить Ctrl+V"),
                                        QStringLiteral("Вы&делить все... Ctrl+A"), QStringLiteral("&Удалить Del")}));
    }

    void typedTextReachesTheWorkingCopy()
    {
        const QString before = m_ed->grid().cell(1);
        // No working copy exists before the edit, so finding one later proves the commit wrote it.
        QVERIFY(!QFileInfo::exists(m_ed->workingCopyPath()));
        m_ed->doubleClick(1);
        QVERIFY(panel().isVisible());
        // Laid over the cell.
        const QRect cell = m_ed->view().currentCellRect();
        // The panel's rectangle is the current cell's rectangle mapped from the view into window
        // coordinates, so it covers the cell exactly.
        QCOMPARE(panel().geometry(), QRect(m_ed->view().mapTo(m_ed->window.get(), cell.topLeft()), cell.size()));
        QTest::keyClicks(&panel().MemoEdit(), QStringLiteral(" then a close-up"));

        // The click on frame 4 closes the panel and commits into frame 1, where it was opened.
        m_ed->click(4); // commit
        QVERIFY(!panel().isVisible());
        QCOMPARE(m_ed->window->windowTitle(), QStringLiteral("готово"));
        QVERIFY(m_ed->grid().cell(1).endsWith(QStringLiteral(" then a close-up")));
        QVERIFY(m_ed->grid().cell(1) != before);
        QVERIFY(m_ed->window->life().hasUnsavedChanges());
        // The saved cell equals the one in memory, so the working copy holds exactly what the grid
        // shows.
        QCOMPARE(m_ed->workingCopyCells().at(1), m_ed->grid().cell(1));
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
    }

    void openShowsTheFrame_data()
    {
        // Each row gives a cell's stored text, the text, picture and duration the panel should
        // show, and the cell expected after one "!" is typed and committed.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("duration");
        // After "!" was typed; "#" is the field's decimal separator.
        QTest::addColumn<QString>("committed");
        QTest::newRow("empty") << "" << "" << "" << 0.0 << "<q>|0#00</q>!";
        // A cell with only "|5" in its header opens at 0.0, and its commit writes 0 with two
        // decimals.
        QTest::newRow("short duration") << "<q>|5</q>abc" << "abc" << "" << 0.0 << "<q>|0#00</q>abc!";
        // A duration the user did not touch keeps the separator it was written with.
        QTest::newRow("full") << "<q>a.png|2,05</q>t" << "t" << "a.png" << 2.05 << "<q>a.png|2,05</q>t!";
        QTest::newRow("comma kept") << "<q>a.png|2,12</q>t" << "t" << "a.png" << 2.12 << "<q>a.png|2,12</q>t!";
        QTest::newRow("point kept") << "<q>a.png|2.12</q>t" << "t" << "a.png" << 2.12 << "<q>a.png|2.12</q>t!";
        // The opened 1.5 is rewritten to 3.02, so the commit stores the rewritten value with the
        // edit's separator, unlike the rows kept as written.
        QTest::newRow("normalised") << "<q>a.png|1.5</q>t" << "t" << "a.png" << 3.02 << "<q>a.png|3#02</q>t!";
        // Text without the <q> header opens with no picture and a zero duration, and gains the
        // full header on commit.
        QTest::newRow("plain text") << "just text" << "just text" << "" << 0.0 << "<q>|0#00</q>just text!";
    }
    // Opening and closing the panel without a change writes nothing: the
    // cell keeps its text to the character and the project stays clean.
    void openShowsTheFrame()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(QString, picture);
        QFETCH(double, duration);
        QFETCH(QString, committed);
        // Only the grid in memory is set here; the check below that no working copy exists depends
        // on that.
        m_ed->grid().setCell(2, cell);
        m_ed->doubleClick(2);
        QCOMPARE(panel().MemoEdit().toPlainText(), text);
        QCOMPARE(panel().picturePath(), picture);
        QCOMPARE(panel().duration(), duration);
        // The closing click lands on frame 0, away from frame 2.
        m_ed->click(0);
        QVERIFY(!panel().isVisible());
        QCOMPARE(m_ed->grid().cell(2), cell);
        QVERIFY(!m_ed->window->life().hasUnsavedChanges());
        QVERIFY(!QFileInfo::exists(m_ed->workingCopyPath()));

        // A change is committed in the full form.
        m_ed->doubleClick(2);
        QTest::keyClicks(&panel().MemoEdit(), QStringLiteral("!"));
        m_ed->click(0);
        // replace works in place on committed, turning each # into the edit's separator before the
        // comparison.
        QCOMPARE(m_ed->grid().cell(2), committed.replace(QLatin1Char('#'), separator()));
        QCOMPARE(m_ed->workingCopyCells().at(2), m_ed->grid().cell(2));
    }

    void durationRule_data()
    {
        // Each row gives a frame rate, a start value, a number of spin steps and the value the
        // edit must hold afterwards. At 24 fps, 1.23 stays, 1.24 carries to 2.00, and one step up
        // from 1.23 also gives 2.00. At 25 fps, one step down from 1.00 gives 0.24.
        QTest::addColumn<int>("fps");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("expected");
        QTest::newRow("24: 1,23 stays") << 24 << 1.23 << 0 << 1.23;
        QTest::newRow("24: 1,24 carries") << 24 << 1.24 << 0 << 2.00;
        QTest::newRow("24: 1,5 is 50 frames") << 24 << 1.5 << 0 << 3.02;
        QTest::newRow("24: up from 1,23") << 24 << 1.23 << 1 << 2.00;
        QTest::newRow("24: down from 2,00") << 24 << 2.00 << -1 << 1.23;
        QTest::newRow("25: up from 0,24") << 25 << 0.24 << 1 << 1.00;
        QTest::newRow("25: down from 1,00") << 25 << 1.00 << -1 << 0.24;
        // Zero and the minimum, -0.01, are left as they are.
        QTest::newRow("0 stays") << 24 << 0.0 << 0 << 0.0;
        QTest::newRow("-0,01 stays") << 24 << -0.01 << 0 << -0.01;
    }
    void durationRule()
    {
        QFETCH(int, fps);
        QFETCH(double, start);
        QFETCH(int, steps);
        QFETCH(double, expected);
        // Set before the double click that opens the panel on frame 0.
        m_ed->window->settings().settings().framesPerSecond = fps;
        m_ed->doubleClick(0);
        QDoubleSpinBox &edit = panel().FloatPeriodEdit();
        edit.setValue(start);
        // With steps 0 only setValue's rule is tested; with +1 or -1 the step carries into or
        // borrows from the whole second.
        edit.stepBy(steps);
        QCOMPARE(edit.value(), expected);
    }

    void typedDurationIsNormalised()
    {
        m_ed->doubleClick(0);
        QDoubleSpinBox &edit = panel().FloatPeriodEdit();
        // Keys go to the spin box's inner line edit, as a user's typing would, and selectAll makes
        // them replace the old value.
        auto *line = edit.findChild<QLineEdit *>();
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("1") + separator() + QStringLiteral("5"));
        // Typing 1, the separator and 5 gives the same 3.02 as setValue(1.5) in durationRule.
        QCOMPARE(edit.value(), 3.02);
        m_ed->click(4);
        // The header is <q>, the picture path, "|" and the duration, so this prefix shows the
        // normalised duration reached disk.
        QVERIFY(m_ed->workingCopyCells().at(0).startsWith(QStringLiteral("<q>") + panel().picturePath()
                                                          + QStringLiteral("|") + duration("3,02")));
    }

    void stopwatch()
    {
        m_ed->doubleClick(0);
        FrameEditorPanel &p = panel();
        // A nonzero starting value, so the reset to 0 on start is visible.
        p.setDuration(2.1);
        QTest::mouseClick(&p.stopwatchButton(), Qt::LeftButton);
        QVERIFY(p.TimerFrame().isActive());
        QCOMPARE(p.duration(), 0.0); // starting counts from 0
        // The timer slot is called by hand so the count does not depend on real time.
        for (int i = 0; i < 25; ++i)
            p.TimerFrameTimer();
        // That is one second and one frame.
        QCOMPARE(p.duration(), 1.01); // 25 frames at 24 per second
        QTest::mouseClick(&p.stopwatchButton(), Qt::LeftButton);
        QVERIFY(!p.TimerFrame().isActive());
        QCOMPARE(p.duration(), 1.01); // stopping keeps the count
        // Committing stops a running stopwatch.
        QTest::mouseClick(&p.stopwatchButton(), Qt::LeftButton);
        // Waits until the real timer has counted at least one frame, so the commit below meets a
        // running stopwatch.
        QTRY_VERIFY(p.duration() > 0);
        m_ed->click(4);
        QVERIFY(!p.TimerFrame().isActive());
        // The commit must stop both the timer and the panel's own running flag.
        QVERIFY(!p.stopwatchRunning());
    }

    // Every command that closes the panels keeps what was typed.
    void closePanelsCommits()
    {
        m_ed->doubleClick(0);
        QTest::keyClicks(&panel().MemoEdit(), QStringLiteral(" kept"));
        // Called directly rather than through a click on the grid.
        m_ed->window->ClosePanels();
        QVERIFY(!panel().isVisible());
        QVERIFY(m_ed->grid().cell(0).endsWith(QStringLiteral(" kept")));
        QCOMPARE(m_ed->workingCopyCells().at(0), m_ed->grid().cell(0));
    }

    // An open frame editor belongs to the scene it was opened on: switching
    // scenes puts what was typed there, never into the next scene's frame.
    void anotherSceneTakesNothingFromThePanel()
    {
        TFormMain &w = *m_ed->window;
        // Keeps the first scene's grid file path, so its working copy can be read after the
        // switch.
        const QString first = m_ed->window->life().gridFilePath();
        m_ed->doubleClick(0);
        panel().MemoEdit().setPlainText(QStringLiteral("belongs to the first scene"));
        w.tree().setSelected(w.tree().nodeAt(3)); // the second scene
        w.formScenes().openSelectedNode();
        QVERIFY(!panel().isVisible());
        QVERIFY(w.life().gridFilePath() != first);
        // The scene now open must not show the text in its frame 0.
        QVERIFY(!w.grid().cell(0).contains(QStringLiteral("first scene")));
        SceneGrid onDisk;
        // The first scene's working copy is read by its own path, because workingCopyPath now
        // follows the newly opened scene.
        SceneGridFile::load(XmlConfig::load(ProjectLayout::workingCopyOf(first)), onDisk);
        QCOMPARE(onDisk.cell(0).endsWith(QStringLiteral("belongs to the first scene")), true);
    }

    void menuItemAndTreeRequestFive()
    {
        QAction *item = m_ed->window->mainMenu().MenuItemTimeAndText;
        QVERIFY(item->isEnabled());
        QVERIFY(m_ed->window->mainMenu().MenuItemGrafRedaktor->isEnabled());
        // The right click on frame 3 shows the grid menu and makes 3 the frame the editor will
        // open on.
        m_ed->click(3, Qt::RightButton);
        QVERIFY(m_ed->window->PanelGridMenu().isVisible());
        // Triggering the menu item hides the grid menu and opens the editor on frame 3.
        item->trigger();
        QVERIFY(!m_ed->window->PanelGridMenu().isVisible());
        QVERIFY(panel().isVisible());
        QCOMPARE(m_ed->window->frameEditor().frameIndex(), 3);
        panel().MemoEdit().setPlainText(QStringLiteral("from the tree"));
        m_ed->window->life().handleSceneRequest(SceneRequest::CommitPanel); // the scene tree window asks for a commit
        QVERIFY(!panel().isVisible());
        // The scene request commits into frame 3 of the working copy, with no click on the grid.
        QVERIFY(m_ed->workingCopyCells().at(3).endsWith(QStringLiteral("from the tree")));
    }

    void rightClickCommitsIntoTheFrameItWasOpenedOn()
    {
        // Frame 4's text before the edit; the right click on frame 4 below must not change it.
        const QString fifth = m_ed->grid().cell(4);
        m_ed->doubleClick(0);
        panel().MemoEdit().setPlainText(QStringLiteral("first"));
        // A right click on another frame still commits into frame 0, where the panel was opened.
        m_ed->click(4, Qt::RightButton);
        QVERIFY(!panel().isVisible());
        QVERIFY(m_ed->grid().cell(0).endsWith(QStringLiteral("first")));
        QCOMPARE(m_ed->grid().cell(4), fifth);
    }

    void attachPng()
    {
        // A 200 by 100 red picture, saved in the temporary directory outside the project.
        QImage source(200, 100, QImage::Format_RGB32);
        source.fill(Qt::red);
        const QString file = m_ed->dir.filePath(QStringLiteral("red.png"));
        QVERIFY(source.save(file));
        m_ed->doubleClick(0);
        const QStringList before = imagesFolder();
        // The scripted open dialog returns this file.
        m_ed->files.openAnswers = {file};
        panel().actInsertPicture().trigger();
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
        // Exactly one file dialog was shown, with this title.
        QCOMPARE(m_ed->files.titles(), QStringList{QStringLiteral("Загрузить графический файл")});

        const QString picture = panel().picturePath();
        // The picture is copied into the project's images folder rather than referred to at its
        // source path.
        QVERIFY(picture.startsWith(QFileInfo(m_ed->project).absolutePath() + QStringLiteral("/images/")));
        QVERIFY(picture.endsWith(QStringLiteral(".png")));
        const QImage written(picture);
        // The copy is 1169 by 826 whatever the source size; red at (10,10) and white at (600,600)
        // show that the source does not fill the page.
        QCOMPARE(written.size(), QSize(1169, 826));
        QCOMPARE(written.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(written.pixelColor(600, 600), QColor(Qt::white));
        // The thumbnail has the picture's base name with a .jpg suffix, in images/tub.
        const QString thumb = QFileInfo(m_ed->project).absolutePath() + QStringLiteral("/images/tub/")
                              + QFileInfo(picture).completeBaseName() + QStringLiteral(".jpg");
        QCOMPARE(QImageReader(thumb).size(), QSize(425, 300));
        // Two new files: the picture and its thumbnail.
        QCOMPARE(imagesFolder().size(), before.size() + 2);
        QVERIFY(panel().isVisible()); // the cell takes the path with the commit

        m_ed->click(4);
        // The committed header carries the written path followed by "|".
        QVERIFY(m_ed->grid().cell(0).startsWith(QStringLiteral("<q>") + picture + QStringLiteral("|")));
        QCOMPARE(m_ed->workingCopyCells().at(0), m_ed->grid().cell(0));
    }

    void corruptOrCancelledPictureChangesNothing()
    {
        const QString bad = m_ed->dir.filePath(QStringLiteral("broken.png"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A file with a .png name whose content is not a readable picture.
        f.write("\x89PNG not really a picture");
        f.close();
        const QString cell = m_ed->grid().cell(0);
        m_ed->doubleClick(0);
        const QString path = panel().picturePath();
        const QStringList before = imagesFolder();

        m_ed->files.openAnswers = {bad};
        panel().actInsertPicture().trigger();
        QCOMPARE(m_ed->dialogs.messages.size(), 1);
        // Only the prefix is compared, since the rest of the text carries the file name.
        QVERIFY(m_ed->dialogs.messages[0].startsWith(PictureAttachment::failurePrefix()));
        QVERIFY(m_ed->dialogs.messages[0].contains(QStringLiteral("broken.png")));

        panel().actInsertPicture().trigger(); // the dialog cancelled
        // The count stays at one, so a cancelled dialog adds no message.
        QCOMPARE(m_ed->dialogs.messages.size(), 1);
        QCOMPARE(panel().picturePath(), path);
        QCOMPARE(imagesFolder(), before);
        QCOMPARE(m_ed->grid().cell(0), cell);
        // Neither the failure nor the cancel wrote the cell, the images folder or the working
        // copy.
        QVERIFY(!QFileInfo::exists(m_ed->workingCopyPath()));
    }

    void messagePanelClickAsksToStop()
    {
        MessagePanel &message = m_ed->window->PanelMessage();
        QVERIFY(!message.isVisible());
        // The panel starts hidden, so it is shown by hand before the click.
        message.show();
        m_ed->window->runState().stoppableWorkStarted();
        QTest::mouseClick(&message.StaticTextMessage(), Qt::LeftButton);
        // The click on the message text sets the stop request once stoppable work has started.
        QVERIFY(m_ed->window->runState().stopRequested());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init before it and
// cleanup after it.
QTEST_MAIN(TestFrameEditor)
#include "tst_frameeditor.moc"
