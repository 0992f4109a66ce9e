#include "scenetree/TFormScenes.h"

#include "scenetree/ProjectTreeModel.h"
#include "scenetree/SceneToolBar.h"
#include "scenetree/SceneTreeView.h"
#include "document/DocumentLife.h"
#include "document/ProjectSession.h"
#include "document/FileMessages.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "edits/TreeDelete.h"
#include "edits/TreeMove.h"
#include "edits/TreeRenumber.h"
#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "document/RunState.h"

#include <QUndoStack>

#include <QFileInfo>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TreeNode *partOf(TreeNode *node)
{
    while (node && node->parent() && node->level() != TreeNode::Part)
        node = node->parent();
    return node;
}

} // namespace

// A tool window of its owner stays above the main window; a stay-on-top
// hint would also put it above the questions it asks.
TFormScenes::TFormScenes(SceneEditorContext context, QWidget *owner) : QWidget(owner, Qt::Tool), m_c(std::move(context))
{
    setObjectName(QStringLiteral("FormScenes"));
    setWindowTitle(tr("Редактор эпизодов и сцен"));
    resize(360, 520);
    if (!m_c.clock)
        m_c.clock = [] { return QDateTime::currentDateTime(); };

    m_bar = new SceneToolBar(this);
    m_bar->ToolButtonSave->setEnabled(false);
    m_model = new ProjectTreeModel(m_c.session.tree(), this);
    m_view = new SceneTreeView(*m_model, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_view);

    connect(m_bar->ToolButtonSave, &QToolButton::clicked, this, &TFormScenes::saveProject);
    connect(m_bar->ToolButtonAddScene, &QToolButton::clicked, this, &TFormScenes::addScene);
    connect(m_bar->ToolButtonDeleteNode, &QToolButton::clicked, this, &TFormScenes::deleteSelectedNode);
    connect(m_bar->ToolButtonRename, &QToolButton::clicked, this, &TFormScenes::renameSelectedNode);
    connect(m_bar->ToolButtonExplodeCollaps, &QToolButton::clicked, this,
            &TFormScenes::toggleExpandAll);
    connect(m_bar->ToolButtonOpen, &QToolButton::clicked, this, &TFormScenes::openProjectFromTree);

    // The model is reset by every structural change; the view then loses
    // its expansion, so it is laid out again as the mode wants.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        syncSelectionFromTree();
        showTreeAsModeWants();
    });
    connect(&m_c.session.tree(), &ProjectTree::selectionChanged, this, &TFormScenes::syncSelectionFromTree);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { m_c.session.tree().setSelected(m_model->nodeOf(current)); });
    connect(m_view, &QTreeView::clicked, this, &TFormScenes::openSelectedNode);
    connect(m_view, &SceneTreeView::mouseReleased, this, &TFormScenes::showOnlySelectedPartBranch);
    connect(m_view, &SceneTreeView::editingStarted, this, [this] { m_c.session.life().beginTreeEdit(); });
    connect(m_view, &SceneTreeView::editingEnded, this, &TFormScenes::finishRename);
    connect(m_view, &SceneTreeView::nodeDropped, this, &TFormScenes::moveSelectedNodeOnto);
    connect(&m_c.session.life(), &DocumentLife::sceneWindowCaptionChanged, this, &QWidget::setWindowTitle);

    syncSelectionFromTree();
    m_view->expandAll();
    // Ctrl+Z and Ctrl+Shift+Z here are the main window's (a tool window
    // shares its owner's shortcuts); what they change is saved from here too.
    connect(&m_c.session.undoStack(), &QUndoStack::indexChanged, this,
            [this] { m_bar->ToolButtonSave->setEnabled(true); });
}

ProjectTree &TFormScenes::tree() const
{
    return m_c.session.tree();
}

QTreeView *TFormScenes::treeView() const
{
    return m_view;
}

void TFormScenes::openSelectedNode()
{
    m_c.session.life().openSelectedNode();
}

void TFormScenes::showFromMenu(const std::function<void()> &closePanels, const std::function<void()> &openProject)
{
    closePanels();
    if (m_c.session.tree().nodeCount() < 3)
        openProject();
    if (m_c.session.tree().nodeCount() >= 3)
        showOverOwner();
}

void TFormScenes::showOverOwner()
{
    if (QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    // Edits made elsewhere (a recovered working copy) can be saved from here too.
    if (m_c.session.life().hasUnsavedChanges())
        m_bar->ToolButtonSave->setEnabled(true);
    show();
    raise();
    activateWindow();
}

// ---- Tool buttons ----

void TFormScenes::saveProject()
{
    m_c.session.life().handleSceneRequest(SceneRequest::Save);
    m_bar->ToolButtonSave->setEnabled(false);
}

void TFormScenes::addScene()
{
    runCommand(QStringLiteral("ToolButtonAddSceneClick error: "), tr("добавление сцены"), [this] {
        return TreeAdd(m_c.session.tree(), m_c.session.state().namePrefixes(), m_c.session.state().framesFolder(),
                       m_c.clock);
    });
}

void TFormScenes::deleteSelectedNode()
{
    if (!m_c.session.tree().selected())
        return;
    m_deleting = true;
    runCommand(tr("Сбой при удалении нода: \r"), tr("удаление"),
               [this] { return TreeDelete(m_c.session.tree(), m_c.session.state().framesFolder(), m_c.dialogs); });
}

void TFormScenes::renameSelectedNode()
{
    runCommand(QStringLiteral("ToolButtonRenameClick error: "), tr("перенумерацию"),
               [this] { return TreeRenumber(m_c.session.tree(), m_c.session.state().namePrefixes(), m_c.dialogs); });
}

void TFormScenes::toggleExpandAll()
{
    m_expandMode = !m_expandMode;
    if (m_expandMode)
        m_view->expandAll();
    else
        m_view->collapseAll();
}

void TFormScenes::openProjectFromTree()
{
    runGuarded(m_c.dialogs, tr("Сбой при открытии файла: \r"), [this] { openProjectFile(); });
}

// Opening from here is the main window's opening of the chosen file, with
// the save question, the type check and the recovery question first: a tree
// loaded on its own would be saved into the project that was open before,
// with its scenes in another project's frames folder.
void TFormScenes::openProjectFile()
{
    RunState &state = m_c.session.state();
    if (!m_c.session.life().leaveProject())
        return;
    const QString chosen =
        m_c.files.chooseOpenFile(tr("Открыть"), QStringLiteral("*.rka (*.rka);;*.* (*)"), state.fileToOpen());
    if (chosen.isEmpty())
        return;
    // Refusals name the file; a folder, a damaged file or one that is not a
    // project is refused by the opening itself, which leaves the open
    // project as it was.
    if (!QFileInfo::exists(chosen))
        throw Failure(FileMessages::missing(chosen));
    state.openingStarted();
    state.fileToOpenChosen(chosen);
    m_c.session.life().openProject(true);
}

// ---- Tree events ----

void TFormScenes::moveSelectedNodeOnto(const QModelIndex &target)
{
    runCommand(QStringLiteral("TreeView1DragDrop error: "), tr("перемещение"), [&] {
        return TreeMove(m_c.session.tree(), m_c.dialogs, m_c.session.tree().selected(), m_model->nodeOf(target));
    });
}

void TFormScenes::showOnlySelectedPartBranch()
{
    TreeNode *selected = m_c.session.tree().selected();
    if (!m_expandMode && selected && selected->level() == TreeNode::Part)
        m_view->showOnlyBranch(m_model->indexOf(selected));
}

void TFormScenes::finishRename()
{
    const TreeNode *node = m_c.session.tree().selected();
    if (!node || node->name == m_view->editStartText()) {
        m_c.session.life().cancelTreeEdit();
        return;
    }
    m_bar->ToolButtonSave->setEnabled(true);
    markTreeEdited(tr("переименование"));
}

// ---- Helpers ----

void TFormScenes::runCommand(const QString &prefix, const QString &edit,
                             const std::function<TreeCommandOutcome()> &command)
{
    const bool mayDeleteScenes = m_deleting;
    m_deleting = false;
    if (m_c.session.life().runTreeCommand(prefix, edit, mayDeleteScenes, command))
        m_bar->ToolButtonSave->setEnabled(true);
}

void TFormScenes::markTreeEdited(const QString &edit)
{
    m_c.session.life().noteTreeEdited(edit);
}

void TFormScenes::showTreeAsModeWants()
{
    if (m_expandMode)
        m_view->expandAll();
    else
        m_view->showOnlyBranch(m_model->indexOf(partOf(m_c.session.tree().selected())));
}

void TFormScenes::syncSelectionFromTree()
{
    const QModelIndex index = m_model->indexOf(m_c.session.tree().selected());
    if (index != m_view->currentIndex())
        m_view->setCurrentIndex(index);
}

// ---- Window events ----

bool TFormScenes::event(QEvent *event)
{
    // The owner's Esc shortcut (stop a long operation) reaches a tool window
    // too and would eat the key; here Esc belongs to this window.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TFormScenes::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormScenes::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A window dragged up past the screen's top edge has no title bar left
    // to grab; it comes back down when activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && frameGeometry().top() < 0)
        move(x(), 0);
}
