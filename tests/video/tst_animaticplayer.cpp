// Playback against a clock the test moves: the frame shown at a time, frames
// dropped (never drifting) when updates come late, looping, pausing,
// stepping by storyboard frame and by scene, and the storyboard frames
// composed ahead on their own thread as the frame sequence composes them.
#include "../output/OutputFixture.h"
#include "FakePlaybackClock.h"

#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/ScenePlan.h"
#include "video/AnimaticPlayer.h"
#include "video/AnimaticTimeline.h"
#include "video/BoardImages.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace OutputFixture;

class TestAnimaticPlayer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QDir m_project;
    ScenePlan m_plan;

    // Boards 0..2 (scene 1) last 3, 1, 2 video frames; boards 3..5 (scene 2) 4, 1, 1.
    static constexpr qint64 Total = 12;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = QDir(m_dir.filePath(QStringLiteral("p")));
        ProjectTree tree;
        makeProject(m_project,
                    {{QStringLiteral("Сцена1"),
                      {{QStringLiteral("Иван входит."), QStringLiteral("0,03"), 0},
                       {QStringLiteral("Без длительности"), QString(), -1},
                       {QStringLiteral("Крупно"), QStringLiteral("0,02"), 1}},
                      1},
                     {QStringLiteral("Сцена2"), {{QStringLiteral("Вечер"), QStringLiteral("0,04"), 2}}, 1}},
                    tree);
        m_plan = ScenePlan::read(allScenes(m_project, tree));
        QCOMPARE(m_plan.scenes.size(), 2);
    }

    void timelineCountsLikeTheSequence_data()
    {
        QTest::addColumn<qint64>("videoFrame");
        QTest::addColumn<int>("board");
        QTest::newRow("start") << qint64(0) << 0;
        QTest::newRow("last of the first board") << qint64(2) << 0;
        QTest::newRow("board without duration") << qint64(3) << 1;
        QTest::newRow("next scene") << qint64(6) << 3;
        QTest::newRow("last") << qint64(11) << 5;
        QTest::newRow("past the end") << qint64(50) << 5;
        QTest::newRow("before the start") << qint64(-4) << 0;
    }
    void timelineCountsLikeTheSequence()
    {
        QFETCH(qint64, videoFrame);
        QFETCH(int, board);
        const AnimaticTimeline timeline(m_plan, 24);
        QCOMPARE(timeline.videoFrameCount(), Total);
        QCOMPARE(timeline.videoFrameCount(), m_plan.frameImageCount(24));
        QCOMPARE(timeline.boardAt(videoFrame), board);
    }

    void runningTimes_data()
    {
        QTest::addColumn<qint64>("videoFrame");
        QTest::addColumn<int>("fps");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << 24 << "0:00.00";
        QTest::newRow("frames") << qint64(23) << 24 << "0:00.23";
        QTest::newRow("a second") << qint64(25) << 25 << "0:01.00";
        QTest::newRow("minutes") << qint64(24 * 125 + 7) << 24 << "2:05.07";
    }
    void runningTimes()
    {
        QFETCH(qint64, videoFrame);
        QFETCH(int, fps);
        QFETCH(QString, text);
        QCOMPARE(AnimaticTimeline::runningTime(videoFrame, fps), text);
    }

    void frameShownAtTime_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<qint64>("time"); // nanoseconds after play
        QTest::addColumn<qint64>("videoFrame");
        QTest::addColumn<bool>("playing");
        QTest::newRow("at once") << 24 << qint64(0) << qint64(0) << true;
        QTest::newRow("just before the second")
            << 24 << FakePlaybackClock::frameStart(1, 24) - 1 << qint64(0) << true;
        QTest::newRow("the second") << 24 << FakePlaybackClock::frameStart(1, 24) << qint64(1) << true;
        QTest::newRow("fourth frame at 24") << 24 << FakePlaybackClock::frameStart(3, 24) << qint64(3) << true;
        QTest::newRow("fourth frame at 25") << 25 << qint64(120000000) << qint64(3) << true;
        QTest::newRow("last frame") << 24 << FakePlaybackClock::frameStart(11, 24) << qint64(11) << true;
        QTest::newRow("the end stops on the last")
            << 24 << FakePlaybackClock::frameStart(12, 24) << qint64(11) << false;
        QTest::newRow("long after the end") << 24 << qint64(60000000000) << qint64(11) << false;
    }
    void frameShownAtTime()
    {
        QFETCH(int, fps);
        QFETCH(qint64, time);
        QFETCH(qint64, videoFrame);
        QFETCH(bool, playing);
        const AnimaticTimeline timeline(m_plan, fps);
        FakePlaybackClock clock;
        clock.set(7000000000); // playing does not start at the clock's zero
        AnimaticPlayer player(timeline, clock);
        player.play();
        clock.advance(time);
        const AnimaticPlayer::Frame frame = player.update();
        QCOMPARE(frame.videoFrame, videoFrame);
        QCOMPARE(frame.board, timeline.boardAt(videoFrame));
        QCOMPARE(player.playing(), playing);
    }

    // Late updates skip to where the clock is and count what they skipped;
    // early ones change nothing; the position never falls behind the clock.
    void dropsWhenLateWithoutDrifting()
    {
        const AnimaticTimeline timeline(m_plan, 24);
        FakePlaybackClock clock;
        AnimaticPlayer player(timeline, clock);
        player.play();
        const auto at = [](qint64 frame, qint64 extraMs = 0) {
            return FakePlaybackClock::frameStart(frame, 24) + extraMs * 1000000;
        };
        const struct
        {
            qint64 time;
            qint64 shown, presented, dropped;
        } steps[] = {{at(0, 20), 0, 0, 0}, {at(1), 1, 1, 0},     {at(1, 35), 1, 1, 0}, {at(2), 2, 2, 0},
                     {at(7, 10), 7, 3, 4}, {at(8), 8, 4, 4},     {at(11), 11, 5, 6}};
        for (const auto &s : steps) {
            clock.set(s.time);
            QCOMPARE(player.update().videoFrame, s.shown);
            QCOMPARE(player.presentedFrames(), s.presented);
            QCOMPARE(player.droppedFrames(), s.dropped);
        }
    }

    void loopsAtTheEnd()
    {
        const AnimaticTimeline timeline(m_plan, 24);
        FakePlaybackClock clock;
        AnimaticPlayer player(timeline, clock);
        player.setLoop(true);
        player.seekBoard(4); // frame 10
        player.play();
        clock.set(FakePlaybackClock::frameStart(4, 24));
        QCOMPARE(player.update().videoFrame, qint64(2)); // 10 + 4 - 12
        QVERIFY(player.playing());
        clock.set(FakePlaybackClock::frameStart(4 + 2 * Total, 24));
        QCOMPARE(player.update().videoFrame, qint64(2));
    }

    void pauseHoldsAndPlayGoesOn()
    {
        const AnimaticTimeline timeline(m_plan, 24);
        FakePlaybackClock clock;
        AnimaticPlayer player(timeline, clock);
        player.play();
        clock.set(FakePlaybackClock::frameStart(2, 24));
        player.pause();
        QCOMPARE(player.current().videoFrame, qint64(2));
        QCOMPARE(player.nanosecondsToNextFrame(), qint64(-1));
        clock.advance(1000000000);
        QCOMPARE(player.update().videoFrame, qint64(2));
        const qint64 resumed = clock.nanoseconds();
        player.play();
        QCOMPARE(player.nanosecondsToNextFrame(), FakePlaybackClock::frameStart(1, 24));
        clock.set(FakePlaybackClock::frameStart(1, 24, resumed));
        QCOMPARE(player.update().videoFrame, qint64(3));
        // From the end, play starts again at the beginning.
        clock.advance(2000000000);
        QCOMPARE(player.update().videoFrame, Total - 1);
        QVERIFY(!player.playing());
        player.play();
        QCOMPARE(player.update().videoFrame, qint64(0));
    }

    void steps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("step"); // board+, board-, scene+, scene-
        QTest::addColumn<int>("to");
        QTest::newRow("next frame") << 0 << "board+" << 1;
        QTest::newRow("previous frame") << 2 << "board-" << 1;
        QTest::newRow("no frame before the first") << 0 << "board-" << 0;
        QTest::newRow("no frame after the last") << 5 << "board+" << 5;
        QTest::newRow("next scene") << 1 << "scene+" << 3;
        QTest::newRow("no scene after the last") << 4 << "scene+" << 4;
        QTest::newRow("back to this scene's start") << 4 << "scene-" << 3;
        QTest::newRow("from a scene's start to the previous") << 3 << "scene-" << 0;
        QTest::newRow("no scene before the first") << 0 << "scene-" << 0;
    }
    void steps()
    {
        QFETCH(int, from);
        QFETCH(QString, step);
        QFETCH(int, to);
        const AnimaticTimeline timeline(m_plan, 24);
        FakePlaybackClock clock;
        AnimaticPlayer player(timeline, clock);
        player.seekBoard(from);
        player.play();
        const int direction = step.endsWith(u'+') ? 1 : -1;
        if (step.startsWith(QLatin1String("board"))) {
            player.stepBoard(direction);
            QVERIFY(!player.playing()); // stepping a frame holds it
        } else {
            player.stepScene(direction);
            QVERIFY(player.playing()); // changing scene plays on
        }
        QCOMPARE(player.current().board, to);
        QCOMPARE(player.current().videoFrame, timeline.board(to).firstVideoFrame);
    }

    void boardsComposedAheadAsTheSequenceDoes()
    {
        const AnimaticTimeline timeline(m_plan, 24);
        OutputStyle style;
        style.baseFont = QGuiApplication::font();
        std::atomic<int> ready{0};
        BoardImages images(m_plan, timeline, style, m_project.path(), [&ready] { ++ready; });
        FramePictures pictures(m_project.path());
        FrameComposer composer(style, pictures);
        for (int board : {2, 3}) {
            const QImage got = images.waitFor(board);
            QImage expected(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
            const AnimaticBoard &b = timeline.board(board);
            composer.compose(expected, m_plan.scenes[b.scene].frames[b.frame]);
            QCOMPARE(got, expected);
        }
        QVERIFY(ready.load() >= 2);
        // Boards far behind the one wanted are let go.
        images.waitFor(5);
        QVERIFY(images.image(2).isNull());
    }
};

QTEST_MAIN(TestAnimaticPlayer)
#include "tst_animaticplayer.moc"
