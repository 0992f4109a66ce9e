/*
 * Opens the animatic player, either for a scope chosen in the shared scope window or for the open
 * scene. Both entry points first emit panelsMustClose, do nothing when the tree has fewer than
 * three nodes, and run their work through runGuarded so that a failure is reported by the dialogs
 * under one message prefix. play() closes any earlier player, collects the scope's scenes, picks
 * the start scene and frame, builds the output style from the settings, and opens a TFormAnimatic
 * whose closedOnFrame is passed on to selectFrame.
 */
#include "animatic/AnimaticPlayback.h"

#include "document/ProjectSession.h"

#include "animatic/TFormAnimatic.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/RunState.h"
#include "model/ProjectTree.h"
#include "output/ExportScope.h"
#include "output/OutputStyle.h"
#include "output/ScenePlan.h"
#include "widgets/TFormExportPages.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QFileInfo>

AnimaticPlayback::AnimaticPlayback(Context context, PlaybackClock &clock, QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_clock(clock)
{
    // The dialog's result is not checked: play runs afterwards with whatever scopeIndex the window
    // holds, however it was closed.
    showScope = [](TFormExportPages &dialog) { dialog.exec(); };
}

void AnimaticPlayback::playAnimatic()
{
    Q_EMIT panelsMustClose();
    if (m_context.session.tree().nodeCount() < 3)
        return;
    runGuarded(m_context.dialogs, tr("Сбой при просмотре аниматика: \r"), [&] {
        m_context.scope.setWindowTitle(tr("Установки для просмотра аниматика"));
        showScope(m_context.scope);
        // Frame 0 is asked for, but play still starts on the open scene when the chosen scope
        // contains it.
        play(m_context.scope.scopeIndex(), 0);
    });
}

void AnimaticPlayback::playOpenScene()
{
    Q_EMIT panelsMustClose();
    if (m_context.session.tree().nodeCount() < 3 || m_context.session.state().sceneFileName().isEmpty())
        return;
    // A negative selected frame, such as -1 when no frame is selected, is raised to 0.
    runGuarded(m_context.dialogs, tr("Сбой при просмотре аниматика: \r"),
               [&] { play(int(ExportScope::ActiveScene), std::max(0, m_context.session.state().selectedFrame())); });
}

void AnimaticPlayback::play(int scopeIndex, int startFrame)
{
    // m_player is a QPointer, so it is null once the earlier window has deleted itself on close;
    // closing it here also makes it emit closedOnFrame.
    if (m_player)
        m_player->close();
    const QVector<ExportScene> scenes =
        collectExportScenes(m_context.session.tree(), ExportScope(scopeIndex),
                            ProjectLayout::framesFolder(m_context.session.state().projectFolder()), m_context.dialogs);
    ScenePlan plan = ScenePlan::read(scenes);
    if (plan.scenes.isEmpty())
        return;
    // Start on the open scene's frame when the scope holds it.
    int startScene = 0;
    const QString open = QFileInfo(m_context.session.state().framesFolder() + m_context.session.state().sceneFileName()).absoluteFilePath();
    // The last matching scene wins. When none matches, startScene stays 0 and the check below
    // resets startFrame, so the selected frame of a scene outside the scope is not applied to the
    // first scene.
    for (int s = 0; s < plan.scenes.size(); ++s)
        if (QFileInfo(plan.scenes.at(s).scene.path).absoluteFilePath() == open)
            startScene = s;
    if (QFileInfo(plan.scenes.at(startScene).scene.path).absoluteFilePath() != open)
        startFrame = 0;

    const Settings &s = m_context.settings;
    OutputStyle style;
    style.baseFont = QApplication::font();
    // A font size outside the OutputStyle range is clamped, and a frame rate of 0 or less in the
    // settings becomes 1.
    style.fontSize = std::clamp(s.printFontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize);
    style.framesPerSecond = std::max(1, s.framesPerSecond);
    m_player = new TFormAnimatic(std::move(plan), style, m_context.session.state().projectFolder(), m_clock, startScene,
                                 startFrame, &m_context.window);
    connect(m_player, &TFormAnimatic::closedOnFrame, this,
            [this](const QString &scenePath, int frame) { m_context.selectFrame(scenePath, frame); });
    // The window is raised and activated so that it gets the playback keys before play starts.
    m_player->show();
    m_player->raise();
    m_player->activateWindow();
    m_player->play();
}
