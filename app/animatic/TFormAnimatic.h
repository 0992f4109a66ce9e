#pragma once

#include "output/OutputStyle.h"
#include "output/ScenePlan.h"
#include "video/AnimaticPlayer.h"
#include "video/AnimaticTimeline.h"

#include <QWidget>

#include <memory>

class AnimaticView;
class BoardImages;
class PlaybackClock;
class QLabel;
class QTimer;
class QToolButton;

// `FormAnimatic`: the animatic played in a window of its own. Each
// storyboard frame is held for its duration at the film's frame rate; the
// window shows the frame as the frame sequence composes it, the running
// time, and the frame's scene, number and text.
//
// Keys: Space plays and pauses, Left and Right step a storyboard frame,
// Page Up and Page Down go to the previous and next scene, L switches the
// loop, Esc closes. On closing the window tells which frame was showing.
class TFormAnimatic : public QWidget
{
    Q_OBJECT
public:
    // Plays `plan` from storyboard frame `startFrame` of scene `startScene`.
    // `clock` outlives the window.
    TFormAnimatic(ScenePlan plan, const OutputStyle &style, const QString &projectFolder, PlaybackClock &clock,
                  int startScene, int startFrame, QWidget *parent = nullptr);
    ~TFormAnimatic() override;

    AnimaticPlayer &player() { return m_player; }
    const AnimaticTimeline &timeline() const { return m_timeline; }
    AnimaticView &PaintBoxAnimatic() const { return *m_view; }
    QLabel &LabelTime() const { return *m_time; }
    QLabel &LabelFrame() const { return *m_frame; }
    QLabel &LabelText() const { return *m_text; }
    QToolButton &ToolButtonPlay() const { return *m_play; }
    QToolButton &ToolButtonLoop() const { return *m_loop; }

    void play();
    void togglePlay();
    void stepFrame(int direction);
    void stepScene(int direction);
    void setLoop(bool loop);

    // Follows the clock: shows the frame due now and sets the timer for the
    // next one. The timer calls it; tests call it after moving their clock.
    void tick();

Q_SIGNALS:
    // The window is closing on frame `frame` (from 0) of the scene stored in
    // `scenePath`.
    void closedOnFrame(const QString &scenePath, int frame);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QToolButton *button(const char *name, const QString &text, const QString &tip);
    void showFrame(const AnimaticPlayer::Frame &frame);
    void schedule();

    ScenePlan m_plan;
    AnimaticTimeline m_timeline;
    AnimaticPlayer m_player;
    AnimaticView *m_view = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_frame = nullptr;
    QLabel *m_text = nullptr;
    QToolButton *m_play = nullptr;
    QToolButton *m_loop = nullptr;
    QTimer *m_timer = nullptr;
    int m_shownBoard = -1;
    // Last member: its thread stops before anything it calls back into goes.
    std::unique_ptr<BoardImages> m_images;
};
