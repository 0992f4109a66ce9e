// The animatic player window driven by its keys against a clock the test
// moves: stepping, scenes, play and pause, loop, what it shows, Esc; and from
// the main window, Space in the grid playing the open scene from the
// selected frame, the grid selecting the frame that showed when it closes.
#include "../output/OutputFixture.h"
#include "../video/VideoProbe.h"
#include "FakePlaybackClock.h"
#include "tst_frameeditor_fixture.h"

#include "animatic/AnimaticPlayback.h"
#include "output/AnimaticVideoExport.h"
#include "output/OutputCommands.h"
#include "animatic/AnimaticView.h"
#include "animatic/TFormAnimatic.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/ScenePlan.h"
#include "widgets/TFormExportPages.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

// A Qt test class whose slots share one project, scene plan and style built once in initTestCase;
// each test makes its own FakePlaybackClock, so playback time moves only when the test sets it,
// and its own window, so no test sees another's position or play state.
class TestAnimaticWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Folder "p" inside the temporary directory; initTestCase fills it with the project, and every
    // player window reads its pictures from it.
    QDir m_project;
    // The scenes read back from the project; every player is built on it, and the tests compare
    // the frame shown and the path of the closed scene against it.
    ScenePlan m_plan;
    // Shared by the windows and by the composer in showsTheFrameAsTheSequenceComposesIt, so the
    // image the window paints and the expected image use the same style.
    OutputStyle m_style;

    // Boards 0..2 (scene 1) last 3, 1, 2 video frames; boards 3..5 (scene 2) 4, 1, 1.
    std::unique_ptr<TFormAnimatic> player(FakePlaybackClock &clock)
    {
        // The test's clock is handed to the window, so playback advances only when the test calls
        // clock.set and then tick.
        auto window = std::make_unique<TFormAnimatic>(m_plan, m_style, m_project.path(), clock, 0, 0);
        // The unique_ptr owns the window; if Qt deleted it on close, as Esc closes it, the
        // unique_ptr would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Shown, so closing on Esc has a visible state to change.
        window->show();
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = QDir(m_dir.filePath(QStringLiteral("p")));
        ProjectTree tree;
        using OutputFixture::Scene;
        // Two scenes: texts with durations "0,03", none and "0,02", then one text with "0,04"; per
        // the comment above the player, these become boards of 3, 1 and 2 frames, and the empty
        // duration still gives one frame.
        OutputFixture::makeProject(m_project,
                                   {{QStringLiteral("Сцена1"),
                                     {{QStringLiteral("Иван входит."), QStringLiteral("0,03"), 0},
                                      {QStringLiteral("Без длительности"), QString(), -1},
                                      {QStringLiteral("Крупно"), QStringLiteral("0,02"), 1}},
                                     1},
                                    {QStringLiteral("Сцена2"), {{QStringLiteral("Вечер"), QStringLiteral("0,04"), 2}}, 1}},
                                   tree);
        // makeProject also filled `tree`, and the plan is read from the scenes found through it.
        m_plan = ScenePlan::read(OutputFixture::allScenes(m_project, tree));
        // The application font is used, so the style matches what the window itself would draw
        // with.
        m_style.baseFont = QApplication::font();
    }

    // Each row is a key sequence and the board and play state expected after it, all starting at
    // board 0 and paused.
    void keys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("board");
        QTest::addColumn<bool>("playing");
        using K = QList<int>;
        QTest::newRow("right") << K{Qt::Key_Right} << 1 << false;
        // Right, Right, Left goes 0 → 1 → 2 → 1.
        QTest::newRow("right twice, left") << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1 << false;
        // Left on board 0 stays on board 0 rather than wrapping round to the end.
        QTest::newRow("left at the start") << K{Qt::Key_Left} << 0 << false;
        // PageDown jumps to board 3, the first board of scene 2.
        QTest::newRow("next scene") << K{Qt::Key_PageDown} << 3 << false;
        QTest::newRow("next scene and back") << K{Qt::Key_PageDown, Qt::Key_PageUp} << 0 << false;
        QTest::newRow("space plays") << K{Qt::Key_Space} << 0 << true;
        QTest::newRow("space again pauses") << K{Qt::Key_Space, Qt::Key_Space} << 0 << false;
        // Space starts playback, and stepping with Right moves to board 1 and pauses it.
        QTest::newRow("a step pauses") << K{Qt::Key_Space, Qt::Key_Right} << 1 << false;
    }
    void keys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, board);
        QFETCH(bool, playing);
        FakePlaybackClock clock;
        auto window = player(clock);
        for (int key : keys)
            QTest::keyClick(window.get(), Qt::Key(key));
        QCOMPARE(window->player().current().board, board);
        QCOMPARE(window->player().playing(), playing);
        // The play button reads the pause sign while playing and the play sign while paused.
        QCOMPARE(window->ToolButtonPlay().text(), playing ? QStringLiteral("⏸") : QStringLiteral("▶"));
    }

    void playsWithTheClockAndLoopsOnL()
    {
        FakePlaybackClock clock;
        auto window = player(clock);
        // L turns looping on, shown by the loop button being checked.
        QTest::keyClick(window.get(), Qt::Key_L);
        QVERIFY(window->ToolButtonLoop().isChecked());
        QTest::keyClick(window.get(), Qt::Key_Space);
        // Video frame 4 at 24 fps: boards 0..2 cover frames 0–2, 3 and 4–5, so frame 4 falls on
        // board 2, "кадр 3" with the text "Крупно".
        clock.set(FakePlaybackClock::frameStart(4, 24));
        window->tick();
        // The figure after the dot counts video frames: 4 of the 12 the boards add up to (3 + 1 +
        // 2 + 4 + 1 + 1).
        QCOMPARE(window->LabelTime().text(), QStringLiteral("0:00.04 / 0:00.12"));
        QCOMPARE(window->LabelFrame().text(), QStringLiteral("Часть1 Эпизод1 Сцена1, кадр 3"));
        QCOMPARE(window->LabelText().text(), QStringLiteral("Крупно"));
        // Frame 19 is past the 12-frame end; with looping on it wraps to 19 − 12 = 7, inside board
        // 3 (frames 6–9), the first board of scene 2.
        clock.set(FakePlaybackClock::frameStart(12 + 7, 24));
        window->tick();
        QVERIFY(window->player().playing());
        QCOMPARE(window->LabelFrame().text(), QStringLiteral("Часть1 Эпизод1 Сцена2, кадр 1"));
        // The first tick jumped from frame 0 to 4, skipping 1–3 (3 frames); the second went from 4
        // to 19, skipping 5–18 (14 frames).
        QCOMPARE(window->player().droppedFrames(), qint64(3 + 14));
    }

    void showsTheFrameAsTheSequenceComposesIt()
    {
        FakePlaybackClock clock;
        auto window = player(clock);
        // Two steps reach board 2, which is frames[2] of the first scene in the plan.
        QTest::keyClick(window.get(), Qt::Key_Right);
        QTest::keyClick(window.get(), Qt::Key_Right);
        FramePictures pictures(m_project.path());
        FrameComposer composer(m_style, pictures);
        QImage expected(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        composer.compose(expected, m_plan.scenes[0].frames[2]);
        // Retried until it matches, as the paint box may take its new image only after the event
        // loop runs.
        QTRY_COMPARE(window->PaintBoxAnimatic().image(), expected);
    }

    void escapeClosesOnTheFrameShowing()
    {
        FakePlaybackClock clock;
        auto window = player(clock);
        QSignalSpy closed(window.get(), &TFormAnimatic::closedOnFrame);
        // PageDown to board 3 and Right to board 4: the second board of scene 2, so the signal
        // carries scene 2's path and the index 1 within it.
        QTest::keyClick(window.get(), Qt::Key_PageDown);
        QTest::keyClick(window.get(), Qt::Key_Right);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // Esc hides the window; WA_DeleteOnClose being off keeps it alive for the checks below.
        QVERIFY(!window->isVisible());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toString(), m_plan.scenes[1].scene.path);
        QCOMPARE(closed.at(0).at(1).toInt(), 1);
    }

    void spaceInTheGridPlaysFromTheSelectedFrame()
    {
        FakePlaybackClock clock;
        EditorWindow editor;
        // Set before open so the player the editor starts uses the test's clock.
        editor.playbackClock = &clock;
        QVERIFY(editor.open());
        // Selects frame 3; Space then starts the player there, labelled one-based as "кадр 4".
        editor.click(3);
        editor.view().setFocus();
        QTest::keyClick(&editor.view(), Qt::Key_Space);
        // The editor's handle on its player window; it is null once the player has closed.
        TFormAnimatic *played = editor.window->animatic().player();
        QVERIFY(played);
        QVERIFY(played->isVisible());
        QVERIFY(played->player().playing());
        QCOMPARE(played->LabelFrame().text().section(QStringLiteral(", "), -1), QStringLiteral("кадр 4"));
        // Pause, step one frame ahead to frame 4, then close; the grid must follow to that frame.
        QTest::keyClick(played, Qt::Key_Space);
        QTest::keyClick(played, Qt::Key_Right);
        QTest::keyClick(played, Qt::Key_Escape);
        // Waits until the editor has let go of the closed player before checking the grid.
        QTRY_VERIFY(!editor.window->animatic().player());
        QCOMPARE(editor.view().currentCell(), QPoint(1, 1));
        QCOMPARE(editor.window->runState().selectedFrame(), 4);
    }

    void menuItemIsInTheStoryboardMenu()
    {
        EditorWindow editor;
        QVERIFY(editor.open());
        QAction *item = editor.window->findChild<QAction *>(QStringLiteral("MenuItemAnimatic"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Просмотр аниматика"));
        QVERIFY(editor.window->mainMenu().MenuItemEditframs->actions().contains(item));
        // Sets the scope choice on the dialog instead of leaving it open; per the comment below,
        // index 0 plays the whole film.
        editor.window->animatic().showScope = [](TFormExportPages &dialog) {
            dialog.ComboBoxExportPref().setCurrentIndex(0);
        };
        item->trigger();
        TFormAnimatic *played = editor.window->animatic().player();
        QVERIFY(played);
        // The whole film: every scene's boards, from its first.
        QVERIFY(played->timeline().boardCount() > 9);
        QCOMPARE(played->player().current().board, 0);
        played->close();
    }

    void videoExportFromTheFileMenu()
    {
        EditorWindow editor;
        QVERIFY(editor.open());
        // Picks scope index 3 in the scope dialog without user input, and saveAnswers supplies the
        // file name the save dialog would return.
        editor.window->videoExport().showScope = [](TFormExportPages &dialog) {
            dialog.ComboBoxExportPref().setCurrentIndex(3);
        };
        const QString video = editor.dir.filePath(QStringLiteral("film.mp4"));
        editor.files.saveAnswers = {video};
        editor.window->findChild<QAction *>(QStringLiteral("MenuItemVideoExport"))->trigger();
        // The export runs on the output worker; the window goes on meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(!editor.window->outputCommands().isWorking(), 600000);
        // No message box was raised during the export.
        QCOMPARE(editor.dialogs.messages, QStringList());
        QCOMPARE(editor.window->windowTitle(), QStringLiteral("Закончил экспорт аниматика в видео."));
        // Сцена1 утро at 24 fps: 246 video frames, as its frame sequence has images.
        const QJsonObject stream = VideoProbe::stream(VideoProbe::streams(video), QStringLiteral("video"));
        // The count of video packets read from the written file must be 246.
        QCOMPARE(stream.value(QStringLiteral("nb_read_packets")).toString(), QStringLiteral("246"));
        // The File menu is enabled again once the worker has finished.
        QVERIFY(editor.window->mainMenu().menuFile->isEnabled());
    }
};

// QTEST_MAIN builds a QApplication here, as the windows under test need widgets.
QTEST_MAIN(TestAnimaticWindow)
#include "tst_animaticwindow.moc"
