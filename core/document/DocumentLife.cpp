#include "document/DocumentLife.h"

#include "formats/CsvWriter.h"
#include "document/FileMessages.h"
#include "document/ProjectFolders.h"
#include "document/ProjectLock.h"
#include "base/ProjectLayout.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "model/SceneTitle.h"
#include "edits/TreeAdd.h"
#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "document/RunState.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QUndoStack>

namespace {
// Reads a document the user asked to open; a refusal names the file.
XmlConfig readDocument(const QString &path)
{
    try {
        return XmlConfig::load(path);
    } catch (const Failure &failure) {
        throw Failure(FileMessages::damaged(path, failure.text()));
    }
}

ProjectFile::LoadResult readTree(const XmlConfig &config, const QString &path, ProjectTree &tree)
{
    try {
        return ProjectFile::load(config, tree);
    } catch (const Failure &failure) {
        throw Failure(FileMessages::damaged(path, failure.text()));
    }
}

bool isSceneGridFile(const XmlConfig &config)
{
    return config.findElement(u"grid") >= 0;
}
} // namespace

DocumentLife::DocumentLife(RunState &state, SceneGrid &grid, ProjectTree &tree, Dialogs &dialogs, FileDialogs &files,
                           DocumentLifeHooks hooks, QObject *parent)
    : QObject(parent), m_state(state), m_grid(grid), m_tree(tree), m_dialogs(dialogs), m_files(files),
      m_hooks(std::move(hooks)), m_undo(new QUndoStack(this))
{
    connect(m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { Q_EMIT unsavedChanged(!clean); });
}

DocumentLife::~DocumentLife() = default;

QDateTime DocumentLife::now() const
{
    return m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime();
}

void DocumentLife::setCaption(const QString &caption)
{
    m_caption = caption;
    m_captionFile.clear();
    Q_EMIT captionChanged(caption);
}

void DocumentLife::setSceneCaption(const QString &path)
{
    setCaption(SceneCaption(m_state.sceneTitle(), path));
    m_captionFile = path;
}

bool DocumentLife::gridEditable() const
{
    return !m_projectOpen || !m_gridPath.isEmpty();
}

void DocumentLife::commitPanel()
{
    if (m_hooks.commitPanel)
        m_hooks.commitPanel();
}

bool DocumentLife::holdsLockFor(const QString &projectFile) const
{
    return (m_lock && m_lock->isFor(projectFile)) || (m_openingLock && m_openingLock->isFor(projectFile));
}

std::unique_ptr<ProjectLock> DocumentLife::lockFor(const QString &projectFile)
{
    auto lock = std::make_unique<ProjectLock>(projectFile);
    const ProjectLock::Result result = lock->acquire();
    if (lock->unreadableLockKept())
        m_dialogs.showMessage(FileMessages::unreadableLock(lock->lockFile()));
    if (result != ProjectLock::Result::HeldElsewhere)
        return lock; // a folder where no lock can be written is used unmarked
    const ProjectLock::Holder holder = lock->holder();
    const bool otherHost = !holder.host.isEmpty() && holder.host != ProjectLock::thisHost();
    m_dialogs.showMessage(
        FileMessages::projectInUse(projectFile, holder.pid, holder.host, otherHost, lock->lockFile()));
    return nullptr;
}

bool DocumentLife::placeProject()
{
    ProjectPaths paths{m_state.projectFile(), m_state.projectFolder(), m_state.projectName()};
    const bool placed = CreateProjectFolders(paths, m_dialogs);
    m_state.projectPlacedAt(paths);
    return placed;
}

void DocumentLife::recentFile(const QString &path)
{
    if (m_hooks.updateRecentFiles)
        runGuarded(m_dialogs, tr("Обновление последних файлов сбой: \r"),
                   [&] { m_hooks.updateRecentFiles(path); });
}

void DocumentLife::closePanels()
{
    if (m_hooks.closePanels)
        m_hooks.closePanels();
}

QString DocumentLife::commandLineProject(const QStringList &arguments)
{
    QString chosen;
    for (const QString &argument : arguments)
        if (QFileInfo(argument).isFile())
            chosen = argument;
    return chosen;
}

// ---- Opening ----

void DocumentLife::openProject(bool keepName)
{
    runGuarded(m_dialogs, tr("Открытие файла, сбой: \r"), [&] { openProjectWork(keepName); });
}

void DocumentLife::openProjectWork(bool keepName)
{
    const bool wasOpen = m_projectOpen;
    const QString old = m_state.projectFile();
    const QString path = m_state.fileToOpen();

    // A refused file does not become the project: a later save would write
    // the tree over it (or under a name nobody chose). The open project, if
    // any, stays open as it was.
    const QFileInfo info(path);
    if (!info.exists()) {
        m_state.fileToOpenMissing();
        m_dialogs.showMessage(FileMessages::missing(path));
        return;
    }
    if (!info.isFile()) {
        m_dialogs.showMessage(FileMessages::notAFile(info));
        return;
    }
    const XmlConfig config = readDocument(path);
    if (!ProjectFile::isProjectFile(config)) {
        m_dialogs.showMessage(FileMessages::wrongType(path, isSceneGridFile(config)));
        return;
    }

    // The mark comes before the recovery question: another running copy's
    // working copies are live edits, not leftovers of a crash. A working
    // copy loaded in place of the project file (keepName false) is marked
    // through the project file.
    bool ownsOpeningLock = false;
    if (keepName && !holdsLockFor(path)) {
        m_openingLock = lockFor(path);
        if (!m_openingLock)
            return;
        ownsOpeningLock = true;
    }
    const auto abandon = [&] {
        m_state.openingAbandoned(old);
        m_projectOpen = wasOpen;
        if (ownsOpeningLock)
            m_openingLock.reset();
    };

    m_state.projectFileOpening(path);
    m_projectOpen = true;
    if (!m_state.recoveryAsked() && hasWorkingCopies()) {
        // The recovery question finishes the opening itself.
        if (askRecoveryWork() == Recovery::Abandoned) {
            abandon();
            return;
        }
    } else if (!loadTree(config, m_state.projectFile())) {
        abandon();
        return;
    }
    if (!keepName)
        m_state.projectFileOpening(old);

    placeProject();
    recentFile(m_state.projectFile());
    m_state.projectSettled();
    if (ownsOpeningLock)
        m_lock = std::move(m_openingLock); // the previous project's mark goes
    Q_EMIT projectOpened(m_state.projectFile());
}

bool DocumentLife::loadTree(const XmlConfig &config, const QString &path)
{
    ProjectFile::LoadResult result;
    // A refused tree leaves the tree in memory as it was (the reader builds
    // the new one aside), so the opening is abandoned as a whole.
    if (!runGuarded(m_dialogs, tr("Загрузка сцены дала сбой: \r"),
                    [&] { result = readTree(config, path, m_tree); }))
        return false;
    // The frames folder is always the one beside the project file: the path
    // stored in the file names wherever the project was last saved, which
    // may be another copy of it or another machine.
    m_state.scenesBeside(path);
    if (!result.typeOk) {
        m_dialogs.showMessage(ProjectFile::wrongTypeMessage());
        m_undo->clear();
        return true;
    }
    // The grid shows nothing of the project left behind; the stored node
    // opens its scene, if it is one.
    m_state.sceneClosed();
    showNoScene(QString());
    {
        QScopedValueRollback<bool> loading(m_loadingTree, true);
        openSelectedNode();
    }
    // The edits of the project left behind cannot be taken back in this one.
    m_undo->clear();
    return true;
}

void DocumentLife::openChosenProject()
{
    runGuarded(m_dialogs, QStringLiteral("FileOpenExecute error: "), [&] {
        closePanels();
        m_state.openingStarted();
        if (!leaveProject())
            return;
        const QString chosen = m_files.chooseOpenFile(tr("Открыть"), QStringLiteral("*.rka (*.rka);;*.* (*)"),
                                                      m_state.fileToOpen());
        if (!chosen.isEmpty()) {
            m_state.fileToOpenChosen(chosen);
            openProject(true);
        }
        m_state.frameChosen(m_grid.position().topLeftRow * SceneGrid::Columns);
    });
}

void DocumentLife::openRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    runGuarded(m_dialogs, QStringLiteral("FileOpenExecute error: "), [&] {
        if (!leaveProject())
            return;
        m_state.openingStarted();
        m_state.fileToOpenChosen(path);
        openProject(true);
        m_state.frameChosen(m_grid.position().topLeftRow * SceneGrid::Columns);
    });
}

void DocumentLife::openCommandLineProject(const QStringList &arguments)
{
    const QString path = commandLineProject(arguments);
    if (path.isEmpty())
        return;
    // Opened once: a second opening would load the tree from the real file
    // again and drop a tree just recovered from its working copy.
    m_state.commandLineProjectNamed(path);
    openProject(true);
    if (!m_projectOpen) {
        // Refused (open in another copy of the program, not a project): the
        // run has no project, and nothing may later be saved under its name.
        m_state.commandLineProjectRefused();
    }
}

// ---- The save question, new project, save as ----

bool DocumentLife::askSaveChanges()
{
    if (m_state.projectFile().isEmpty())
        return true;
    const Answer answer = m_dialogs.ask(
        tr("Вопрос"), tr("Сохранить изменения в проекте %1?\r").arg(m_state.projectFile()), true,
        QuestionKind::Warning);
    bool result = true;
    switch (answer) {
    case Answer::Yes:
        // A save that failed has been reported; the caller must not go on
        // as if the edits were stored.
        result = save();
        break;
    case Answer::No:
        result = deleteWorkingCopies(QStringLiteral("frames"));
        break;
    case Answer::Cancel:
        result = false;
        break;
    case Answer::Closed:
        break;
    }
    // Whoever goes on has settled the edits one way or the other; whoever
    // stops is still looking at unsaved ones.
    if (result)
        m_undo->setClean();
    else
        m_undo->resetClean();
    return result;
}

bool DocumentLife::leaveProject()
{
    if (hasUnsavedChanges())
        return askSaveChanges();
    // A copy that cannot be removed is only offered back at the next opening.
    deleteWorkingCopies(QStringLiteral("frames"));
    return true;
}

void DocumentLife::newProject()
{
    runGuarded(m_dialogs, QStringLiteral("NewGridExecute error: "), [&] {
        closePanels();
        if (!leaveProject())
            return;
        saveAs(true);
    });
}

void DocumentLife::saveAs(bool newProject)
{
    runGuarded(m_dialogs, QStringLiteral("SaveAsXMLExecute error: "), [&] { saveAsWork(newProject); });
}

void DocumentLife::saveAsWork(bool newProject)
{
    const QString chosen = m_files.chooseSaveFile(tr("Введите название проекта"),
                                                  QStringLiteral("*.rka (*.rka)"), QStringLiteral("rka"),
                                                  tr("новая раскадровка"));
    if (chosen.isEmpty())
        return;

    // Everything that can refuse comes before anything changes, so "Нет" to
    // the overwrite question or a folder that cannot be made leaves the open
    // project as it was (a later save must not overwrite the refused file).
    if (QFileInfo::exists(chosen)) {
        const Answer answer =
            m_dialogs.ask(tr("Вопрос"), tr("Файл: %1уже существует.\rПерезаписать этот файл ?").arg(chosen), false);
        if (answer == Answer::No)
            return;
    }
    ProjectPaths paths{chosen, {}, {}};
    if (!CreateProjectFolders(paths, m_dialogs))
        return;
    std::unique_ptr<ProjectLock> lock;
    if (!holdsLockFor(paths.projectFile)) {
        lock = lockFor(paths.projectFile);
        if (!lock)
            return;
    }

    m_state.fileToOpenChosen(chosen);
    const bool gridGoesAlong = newProject || !heldScenePath().isEmpty();
    if (newProject) {
        clearGridForNewScene();
        m_tree.clear();
        // On an empty tree the add command makes one part, episode and scene
        // and asks nothing of this window.
        takeTreeOutcome(TreeAdd(m_tree, m_state.namePrefixes(), m_state.framesFolder(), [this] { return now(); }));
        // The work's texts carry over from the project open before (a series
        // keeps its authors), but the new work is created today.
        WorkInfo info = m_tree.workInfo();
        info.date = now().date();
        m_tree.setWorkInfo(info);
        m_state.nodeTitled(SceneTitle(m_tree.selected()));
    }
    m_state.projectPlacedAt(paths);
    m_state.scenesBeside(m_state.projectFile());

    // The open grid now belongs to the project under its new name.
    m_gridPath = gridGoesAlong ? ProjectLayout::pathIn(m_state.framesFolder(), m_state.sceneFileName()) : QString();
    keepGridAsCommitted();
    storeProject();

    m_state.projectSettled();
    m_projectOpen = true;
    if (lock)
        m_lock = std::move(lock);
    if (!m_gridPath.isEmpty())
        setNotice(QString());
    setCaption(SceneCaption(m_state.sceneTitle(), m_state.projectFile()));
    // A new project starts a history of its own; a project saved under
    // another name keeps its history, stored up to here.
    if (newProject)
        m_undo->clear();
    m_undo->setClean();
    Q_EMIT projectSaved(m_state.projectFile());
}

// ---- CSV ----

void DocumentLife::exportCsv()
{
    runGuarded(m_dialogs, QStringLiteral("SaveAsCSVExecute error: "), [&] {
        const QString proposed = QFileInfo(m_state.projectFile()).completeBaseName() + QStringLiteral(".csv");
        const QString chosen = m_files.chooseSaveFile(tr("Экспорт в CSV"), QStringLiteral("*.csv (*.csv)"),
                                                      QStringLiteral("csv"), proposed);
        if (!chosen.isEmpty())
            writeSceneGridCsv(m_grid, chosen);
    });
}
