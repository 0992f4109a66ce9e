#pragma once

#include "animatic/TFormAnimatic.h"

#include <QObject>
#include <QPointer>

#include <functional>

class ProjectSession;
class Dialogs;
class PlaybackClock;
class QWidget;
class TFormExportPages;
struct Settings;

// "Просмотр аниматика" of the "Раскадровка" menu and Space in the grid: the
// scenes of a scope read from their files and played in `FormAnimatic` at
// the film's frame rate. When the player closes, the frame it showed is
// handed to `selectFrame`.
class AnimaticPlayback : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        QWidget &window;
        ProjectSession &session;
        Dialogs &dialogs;
        Settings &settings;
        TFormExportPages &scope; // the scope window the exports share
        // Selects frame `frame` of the scene stored in `scenePath`.
        std::function<void(const QString &scenePath, int frame)> selectFrame;
    };

    AnimaticPlayback(Context context, PlaybackClock &clock, QObject *parent = nullptr);

    // The scope window step, replaceable by tests.
    std::function<void(TFormExportPages &)> showScope;

    // The menu item: asks the scope, plays from its first frame.
    void playAnimatic();
    // Space in the grid: the open scene from the selected frame.
    void playOpenScene();

    // The player while it is open.
    TFormAnimatic *player() const { return m_player; }

Q_SIGNALS:
    // Before the work: the frame editor and the grid menu close.
    void panelsMustClose();

private:
    void play(int scopeIndex, int startFrame);

    Context m_context;
    PlaybackClock &m_clock;
    QPointer<TFormAnimatic> m_player;
};
