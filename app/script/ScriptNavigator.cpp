#include "script/ScriptNavigator.h"

#include "base/Dialogs.h"
#include "document/DocumentLife.h"
#include "document/ProjectSession.h"
#include "document/RunState.h"
#include "model/ProjectTree.h"
#include "model/SceneTitle.h"
#include "script/ScriptBuilder.h"
#include "script/ScriptId.h"
#include "script/ScriptView.h"

#include <QWidget>

ScriptNavigator::ScriptNavigator(ScriptNavigatorContext context, ScriptView &view, QObject *parent)
    : QObject(parent), m_c(context), m_view(view), m_builder(new ScriptBuilder(this))
{
    connect(&m_c.session.life(), &DocumentLife::projectOpened, this,
            [this] { rebuild(tr("Открытие файла, сбой: \r")); });
    connect(&m_c.session.life(), &DocumentLife::projectSaved, this,
            [this] { rebuild(QStringLiteral("SaveExecute error: ")); });
    connect(&m_c.session.life(), &DocumentLife::scriptAnchorRequested, this, &ScriptNavigator::goToAnchor);
    connect(m_builder, &ScriptBuilder::finished, this, &ScriptNavigator::buildFinished);
    connect(&m_view, &ScriptView::clicked, this, &ScriptNavigator::followClickedFrame);
    connect(&m_view, &ScriptView::anchorFollowed, this, &ScriptNavigator::followAnchorLink);
    connect(m_builder, &ScriptBuilder::partReady, this, &ScriptNavigator::partReady);
    // Started once the switch is done, when the frame to show is known.
    connect(&m_view, &ScriptView::shown, this, [this] {
        if (m_stale)
            QMetaObject::invokeMethod(this, &ScriptNavigator::startBuild, Qt::QueuedConnection);
    });
}

ScriptNavigator::~ScriptNavigator() = default;

void ScriptNavigator::rebuild(const QString &failurePrefix)
{
    m_failurePrefix = failurePrefix;
    m_anchorDuringBuild.clear();
    // Nobody reads a hidden script: it is built when its tab is shown.
    m_stale = true;
    if (m_view.isVisible())
        startBuild();
}

void ScriptNavigator::startBuild()
{
    if (!m_stale)
        return;
    m_stale = false;
    const std::optional<ScriptId> wanted =
        ScriptId::parse(m_anchorDuringBuild.isEmpty() ? m_view.place().anchor : m_anchorDuringBuild);
    // The window shows what the user sees: a scene's working copy, where
    // there is one, holds its edits since the last save.
    m_builder->start({ScriptDocument::nodesOf(m_c.session.tree()), m_c.session.state().framesFolder(), true,
                      wanted ? wanted->node : -1});
}

void ScriptNavigator::partReady()
{
    // The place the reader wants, shown before the rest is read; the whole
    // script follows and keeps it.
    std::shared_ptr<const ScriptPieces> part = m_builder->takePart();
    if (!part || part->count() == 0)
        return;
    if (!m_anchorDuringBuild.isEmpty()) {
        m_view.showPieces(std::move(part));
        m_view.goToAnchor(m_anchorDuringBuild);
    } else {
        m_view.showPieces(std::move(part), m_view.place());
    }
}

bool ScriptNavigator::isBuilding() const
{
    return m_builder->isRunning();
}

void ScriptNavigator::buildFinished()
{
    ScriptBuilder::Output out = m_builder->takeResult();
    if (!out.failure.isEmpty() || !out.pieces) {
        m_c.dialogs.showMessage(m_failurePrefix + out.failure);
    } else {
        for (const QString &path : out.pieces->missingPaths)
            m_c.dialogs.showMessage(ScriptDocument::missingFileMessage(path));
        if (!m_anchorDuringBuild.isEmpty()) {
            m_view.showPieces(std::move(out.pieces));
            m_view.goToAnchor(m_anchorDuringBuild);
        } else {
            // Rebuilt after a save, the script shows the same place.
            m_view.showPieces(std::move(out.pieces), m_view.place());
        }
    }
    m_anchorDuringBuild.clear();
    Q_EMIT rebuilt();
}

void ScriptNavigator::goToAnchor(const QString &anchor)
{
    if (m_stale || isBuilding())
        m_anchorDuringBuild = anchor;
    m_view.goToAnchor(anchor);
}

void ScriptNavigator::followClickedFrame(const QString &id)
{
    m_c.session.state().frameChoiceCleared();
    const std::optional<ScriptId> target = ScriptId::parse(id);
    if (!target)
        return;
    if (target->frame >= 0)
        m_c.session.state().frameChosen(target->frame);
    TreeNode *node = m_c.session.tree().nodeAt(target->node);
    if (!node)
        return;
    // The node is only selected; its scene opens at the next tab switch.
    m_c.session.tree().setSelected(node);
    m_c.session.state().nodeTitled(SceneTitle(node));
    const QString caption = m_c.session.state().sceneTitle() + target->captionSuffix();
    m_c.sceneWindow.setWindowTitle(caption);
    m_c.mainWindow.setWindowTitle(caption);
}

void ScriptNavigator::followAnchorLink()
{
    m_c.mainWindow.setWindowTitle(QString());
}

void ScriptNavigator::showSelectedFrame()
{
    const TreeNode *node = m_c.session.tree().selected();
    if (m_c.session.state().selectedFrame() <= 0 || !node)
        return;
    goToAnchor(QString::number(m_c.session.tree().absoluteIndex(node)) + QLatin1Char('_')
               + QString::number(m_c.session.state().selectedFrame()));
}
