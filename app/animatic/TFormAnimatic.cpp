/*
 * Plays a ScenePlan in its own window. The constructor builds a timeline from the plan at the
 * style's frame rate, and a player over that timeline and the shared clock. Every button, key and
 * timer event changes the player and then calls tick, which shows the frame the player reports and
 * re-arms a single-shot timer for the next frame. BoardImages composes the boards, and its
 * callback queues showFrame back onto the window thread. Closing the window pauses playback and
 * reports the current board's scene path and frame.
 */
#include "animatic/TFormAnimatic.h"

#include "animatic/AnimaticView.h"
#include "model/FrameCell.h"
#include "video/BoardImages.h"
#include "video/PlaybackClock.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFormAnimatic::TFormAnimatic(ScenePlan plan, const OutputStyle &style, const QString &projectFolder,
                             PlaybackClock &clock, int startScene, int startFrame, QWidget *parent)
    : QWidget(parent, Qt::Window), m_plan(std::move(plan)), m_timeline(m_plan, style.framesPerSecond),
      m_player(m_timeline, clock)
{
    setObjectName(QStringLiteral("FormAnimatic"));
    setWindowTitle(tr("Просмотр аниматика"));
    // The window deletes itself when closed, which clears the QPointer that AnimaticPlayback
    // keeps.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 720);

    m_view = new AnimaticView(this);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("LabelTime"));
    m_frame = new QLabel(this);
    m_frame->setObjectName(QStringLiteral("LabelFrame"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("LabelText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines of frame text, so the layout does not jump when the text changes.
    m_text->setMinimumHeight(m_text->fontMetrics().lineSpacing() * 3);

    auto *bar = new QHBoxLayout;
    QToolButton *previousScene = button("ToolButtonPreviousScene", QStringLiteral("⏮"), tr("Предыдущая сцена (PgUp)"));
    QToolButton *previousFrame = button("ToolButtonPreviousFrame", QStringLiteral("◀"), tr("Предыдущий кадр (←)"));
    m_play = button("ToolButtonPlay", QStringLiteral("▶"), tr("Пуск и пауза (пробел)"));
    QToolButton *nextFrame = button("ToolButtonNextFrame", QStringLiteral("▶|"), tr("Следующий кадр (→)"));
    QToolButton *nextScene = button("ToolButtonNextScene", QStringLiteral("⏭"), tr("Следующая сцена (PgDn)"));
    m_loop = button("ToolButtonLoop", tr("Повтор"), tr("Повторять по кругу (L)"));
    m_loop->setCheckable(true);
    for (QToolButton *b : {previousScene, previousFrame, m_play, nextFrame, nextScene, m_loop})
        bar->addWidget(b);
    bar->addSpacing(12);
    bar->addWidget(m_time);
    bar->addSpacing(12);
    bar->addWidget(m_frame, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(bar);
    layout->addWidget(m_text);

    connect(previousScene, &QToolButton::clicked, this, [this] { stepScene(-1); });
    connect(previousFrame, &QToolButton::clicked, this, [this] { stepFrame(-1); });
    connect(m_play, &QToolButton::clicked, this, &TFormAnimatic::togglePlay);
    connect(nextFrame, &QToolButton::clicked, this, [this] { stepFrame(1); });
    connect(nextScene, &QToolButton::clicked, this, [this] { stepScene(1); });
    // Clicking the button and setLoop (the L key) both toggle it, so this one connection carries
    // every loop change to the player.
    connect(m_loop, &QToolButton::toggled, this, [this](bool on) { m_player.setLoop(on); });

    m_timer = new QTimer(this);
    // A single-shot timer, re-armed by schedule after each tick, lets every wait follow the clock
    // instead of a fixed period.
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TFormAnimatic::tick);

    // A board composed on the worker is shown when the window thread gets
    // to it; a closed window drops the call.
    m_images = std::make_unique<BoardImages>(m_plan, m_timeline, style, projectFolder, [this] {
        QMetaObject::invokeMethod(this, [this] { showFrame(m_player.current()); }, Qt::QueuedConnection);
    });
    // A scene and frame that are not in the timeline give a negative board, and playback starts at
    // board 0.
    const int start = m_timeline.boardOf(startScene, startFrame);
    m_player.seekBoard(start >= 0 ? start : 0);
    // The start frame is shown before any play call, so a paused window is not empty.
    showFrame(m_player.current());
}

TFormAnimatic::~TFormAnimatic() = default;

QToolButton *TFormAnimatic::button(const char *name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    // The keys belong to the window: Space must not press a focused button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TFormAnimatic::play()
{
    m_player.play();
    // Ticking at once shows the first frame and arms the timer without waiting for a timeout.
    tick();
}

void TFormAnimatic::togglePlay()
{
    if (m_player.playing())
        m_player.pause();
    else
        m_player.play();
    // tick refreshes the button symbol and the picture, then re-arms or stops the timer according
    // to what the player now reports.
    tick();
}

void TFormAnimatic::stepFrame(int direction)
{
    m_player.stepBoard(direction);
    tick();
}

void TFormAnimatic::stepScene(int direction)
{
    m_player.stepScene(direction);
    tick();
}

void TFormAnimatic::setLoop(bool loop)
{
    m_loop->setChecked(loop);
}

void TFormAnimatic::tick()
{
    showFrame(m_player.update());
    schedule();
}

void TFormAnimatic::schedule()
{
    const qint64 wait = m_player.nanosecondsToNextFrame();
    if (wait < 0) {
        m_timer->stop();
        return;
    }
    // Nanoseconds are rounded up to milliseconds so the timer never fires before the frame is due:
    // at 24 fps, 41,666,667 ns becomes 42 ms. A negative wait stops the timer instead.
    m_timer->start(int((wait + 999999) / 1000000));
}

void TFormAnimatic::showFrame(const AnimaticPlayer::Frame &frame)
{
    m_play->setText(m_player.playing() ? QStringLiteral("⏸") : QStringLiteral("▶"));
    const int fps = m_timeline.framesPerSecond();
    m_time->setText(AnimaticTimeline::runningTime(frame.videoFrame, fps) + QStringLiteral(" / ")
                    + AnimaticTimeline::runningTime(m_timeline.videoFrameCount(), fps));
    // When there is no board, the labels say so and the text is cleared, but the last image stays
    // in the view.
    if (frame.board < 0) {
        m_frame->setText(tr("Нет кадров"));
        m_text->clear();
        return;
    }
    // want asks for the board to be composed; until that is done, image() returns a null image.
    m_images->want(frame.board);
    // Until the board is composed the previous one stays up: a late picture
    // is better than a black flash.
    const QImage image = m_images->image(frame.board);
    if (!image.isNull())
        m_view->setImage(image);
    // The scene and text labels change only when the board changes, so ticks within one board
    // update only the time and the picture.
    if (frame.board == m_shownBoard)
        return;
    m_shownBoard = frame.board;
    const AnimaticBoard &b = m_timeline.board(frame.board);
    const PlannedScene &scene = m_plan.scenes.at(b.scene);
    m_frame->setText(tr("%1, кадр %2").arg(scene.scene.title, QString::number(b.frame + 1)));
    m_text->setText(FrameCell::parse(scene.frames.at(b.frame)).text);
}

bool TFormAnimatic::event(QEvent *event)
{
    // The player's keys are its own, also where the main window, its
    // parent, has a shortcut for one (Esc stops long work there).
    if (event->type() == QEvent::ShortcutOverride) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Space:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_L:
        case Qt::Key_Escape:
            // Accepting the override stops the parent window's shortcut from taking the key, so it
            // arrives in keyPressEvent.
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void TFormAnimatic::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space: togglePlay(); break;
    case Qt::Key_Left: stepFrame(-1); break;
    case Qt::Key_Right: stepFrame(1); break;
    case Qt::Key_PageUp: stepScene(-1); break;
    case Qt::Key_PageDown: stepScene(1); break;
    // Setting the button's checked state fires its toggled signal, which updates the player's
    // loop.
    case Qt::Key_L: setLoop(!m_player.loop()); break;
    case Qt::Key_Escape: close(); break;
    // Other keys go to QWidget, for example to reach the parent window.
    default: QWidget::keyPressEvent(event); return;
    }
}

void TFormAnimatic::closeEvent(QCloseEvent *event)
{
    // Playback is frozen before the current frame is read, so the reported frame is the one on
    // screen.
    m_player.pause();
    m_timer->stop();
    const AnimaticPlayer::Frame frame = m_player.current();
    // With no board, closedOnFrame is not emitted at all.
    if (frame.board >= 0) {
        const AnimaticBoard &b = m_timeline.board(frame.board);
        // b.frame counts from 0, while the frame label showed b.frame + 1.
        Q_EMIT closedOnFrame(m_plan.scenes.at(b.scene).scene.path, b.frame);
    }
    QWidget::closeEvent(event);
}
