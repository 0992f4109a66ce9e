#include "document/DocumentLife.h"

#include "formats/CsvWriter.h"
#include "document/ProjectFolders.h"
#include "base/ProjectLayout.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "model/SceneTitle.h"
#include "edits/TreeAdd.h"
#include "base/Dialogs.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "document/RunState.h"

#include <QFileInfo>

DocumentLife::DocumentLife(RunState &state, SceneGrid &grid, ProjectTree &tree, Dialogs &dialogs, FileDialogs &files,
                           DocumentLifeHooks hooks, QObject *parent)
    : QObject(parent), m_state(state), m_grid(grid), m_tree(tree), m_dialogs(dialogs), m_files(files),
      m_hooks(std::move(hooks))
{
    // Any change of the grid that did not come from loading or clearing it
    // here is an edit that must reach disk, even if the editing code forgot
    // to say so.
    const auto edited = [this] {
        if (!m_changingGrid)
            m_gridUnwritten = true;
    };
    connect(&m_grid, &SceneGrid::cellChanged, this, edited);
    connect(&m_grid, &SceneGrid::contentReset, this, edited);
}

DocumentLife::~DocumentLife() = default;

QDateTime DocumentLife::now() const
{
    return m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime();
}

void DocumentLife::setCaption(const QString &caption)
{
    m_caption = caption;
    Q_EMIT captionChanged(caption);
}

QString DocumentLife::framesFolderOf(const QString &projectFile) const
{
    return ProjectLayout::framesFolder(QFileInfo(projectFile).path());
}

bool DocumentLife::placeProject()
{
    ProjectPaths paths{m_state.ProjectFilePath, m_state.ProjectFolderPath, m_state.ProjectName};
    const bool placed = CreateProjectFolders(paths, m_dialogs);
    m_state.ProjectFilePath = paths.ProjectFilePath;
    m_state.ProjectFolderPath = paths.ProjectFolderPath;
    m_state.ProjectName = paths.ProjectName;
    return placed;
}

void DocumentLife::recentFile(const QString &path)
{
    if (m_hooks.updateRecentFiles)
        runGuarded(m_dialogs, QStringLiteral("Обновление последних файлов сбой: \r"),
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
    runGuarded(m_dialogs, QStringLiteral("Открытие файла, сбой: \r"), [&] { openProjectWork(keepName); });
}

void DocumentLife::openProjectWork(bool keepName)
{
    const bool wasOpen = m_projectOpen;
    const QString old = m_state.ProjectFilePath;
    m_projectOpen = false;
    const QString path = m_state.OpenDialogFileName;

    // A refused file does not become the project: a later save would write
    // the tree over it (or under a name nobody chose).
    if (!QFileInfo(path).isFile()) {
        m_state.OpenDialogFileName.clear();
        return;
    }
    const XmlConfig config = XmlConfig::load(path);
    if (!ProjectFile::isProjectFile(config))
        return;

    m_state.ProjectFilePath = path;
    m_projectOpen = true;
    if (!m_state.RecoveryAsked && hasWorkingCopies()) {
        // The recovery question finishes the opening itself.
        if (askRecoveryWork() == Recovery::Abandoned) {
            m_state.ProjectFilePath = old;
            m_state.OpenDialogFileName = old;
            m_projectOpen = wasOpen;
            return;
        }
    } else {
        loadTree(config, m_state.ProjectFilePath);
    }
    if (!keepName)
        m_state.ProjectFilePath = old;

    placeProject();
    recentFile(m_state.ProjectFilePath);
    m_state.OpenDialogFileName = m_state.ProjectFilePath;
    Q_EMIT projectOpened(m_state.ProjectFilePath);
}

void DocumentLife::loadTree(const XmlConfig &config, const QString &path)
{
    const ProjectFile::LoadResult result = ProjectFile::load(config, m_tree);
    // The frames folder is always the one beside the project file: the path
    // stored in the file names wherever the project was last saved, which
    // may be another copy of it or another machine.
    m_state.FramesFolderPath = framesFolderOf(path);
    if (!result.typeOk) {
        m_dialogs.showMessage(ProjectFile::wrongTypeMessage());
        m_tree.setModified(false);
        return;
    }
    openSelectedNode();
    m_tree.setModified(false);
}

void DocumentLife::openChosenProject()
{
    runGuarded(m_dialogs, QStringLiteral("FileOpenExecute error: "), [&] {
        closePanels();
        m_state.RecoveryAsked = false;
        if (hasUnsavedChanges() && !askSaveChanges())
            return;
        const QString chosen = m_files.chooseOpenFile(QStringLiteral("Открыть"), QStringLiteral("*.rka (*.rka);;*.* (*)"),
                                                      m_state.OpenDialogFileName);
        if (!chosen.isEmpty()) {
            m_state.OpenDialogFileName = chosen;
            openProject(true);
        }
        m_state.SelectedFrameIndex = m_grid.position().topLeftRow * SceneGrid::Columns;
    });
}

void DocumentLife::openRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    runGuarded(m_dialogs, QStringLiteral("FileOpenExecute error: "), [&] {
        if (hasUnsavedChanges() && !askSaveChanges())
            return;
        m_state.RecoveryAsked = false;
        m_state.OpenDialogFileName = path;
        openProject(true);
        m_state.SelectedFrameIndex = m_grid.position().topLeftRow * SceneGrid::Columns;
    });
}

void DocumentLife::openCommandLineProject(const QStringList &arguments)
{
    const QString path = commandLineProject(arguments);
    if (path.isEmpty())
        return;
    // Opened once: a second opening would load the tree from the real file
    // again and drop a tree just recovered from its working copy.
    m_state.OpenDialogFileName = path;
    m_state.ProjectFilePath = path;
    m_state.ProjectFolderPath = QFileInfo(path).path() + QLatin1Char('/');
    openProject(true);
}

// ---- The save question, new project, save as ----

bool DocumentLife::askSaveChanges()
{
    if (m_state.ProjectFilePath.isEmpty())
        return true;
    const Answer answer = m_dialogs.ask(
        QStringLiteral("Вопрос"),
        QStringLiteral("Сохранить изменения в проекте ") + m_state.ProjectFilePath + QStringLiteral("?") + u'\r', true,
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
    m_grid.setModified(!result);
    m_tree.setModified(!result);
    return result;
}

void DocumentLife::newProject()
{
    runGuarded(m_dialogs, QStringLiteral("NewGridExecute error: "), [&] {
        closePanels();
        if (hasUnsavedChanges() && !askSaveChanges())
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
    const QString chosen = m_files.chooseSaveFile(QStringLiteral("Введите название проекта"),
                                                  QStringLiteral("*.rka (*.rka)"), QStringLiteral("rka"),
                                                  QStringLiteral("новая раскадровка"));
    if (chosen.isEmpty())
        return;

    // Everything that can refuse comes before anything changes, so "Нет" to
    // the overwrite question or a folder that cannot be made leaves the open
    // project as it was (a later save must not overwrite the refused file).
    if (QFileInfo::exists(chosen)) {
        const Answer answer = m_dialogs.ask(QStringLiteral("Вопрос"),
                                            QStringLiteral("Файл: ") + chosen + QStringLiteral("уже существует.") + u'\r'
                                                + QStringLiteral("Перезаписать этот файл ?"),
                                            false);
        if (answer == Answer::No)
            return;
    }
    ProjectPaths paths{chosen, {}, {}};
    if (!CreateProjectFolders(paths, m_dialogs))
        return;

    m_state.OpenDialogFileName = chosen;
    const bool gridGoesAlong = newProject || !heldScenePath().isEmpty();
    if (newProject) {
        clearGridForNewScene();
        m_tree.clear();
        // On an empty tree the add command makes one part, episode and scene
        // and asks nothing of this window.
        takeTreeOutcome(TreeAdd(m_tree, m_state.prefixes, m_state.FramesFolderPath, [this] { return now(); }));
        m_state.SceneTitle = SceneTitle(m_tree.selected());
    }
    m_state.ProjectFilePath = paths.ProjectFilePath;
    m_state.ProjectFolderPath = paths.ProjectFolderPath;
    m_state.ProjectName = paths.ProjectName;
    m_state.FramesFolderPath = framesFolderOf(m_state.ProjectFilePath);

    // The open grid now belongs to the project under its new name.
    m_gridPath = gridGoesAlong ? ProjectLayout::pathIn(m_state.FramesFolderPath, m_state.SceneFileName) : QString();
    m_gridUnwritten = !m_gridPath.isEmpty();

    m_grid.setModified(true);
    m_tree.setModified(true);
    m_state.WorkingCopyMode = false;
    // The grid first, then the tree that names it.
    saveGrid();

    m_state.OpenDialogFileName = m_state.ProjectFilePath;
    setCaption(SceneCaption(m_state.SceneTitle, m_state.ProjectFilePath));
    Q_EMIT projectSaved(m_state.ProjectFilePath);
}

// ---- CSV ----

void DocumentLife::exportCsv()
{
    runGuarded(m_dialogs, QStringLiteral("SaveAsCSVExecute error: "), [&] {
        const QString proposed = QFileInfo(m_state.ProjectFilePath).completeBaseName() + QStringLiteral(".csv");
        const QString chosen = m_files.chooseSaveFile(QStringLiteral("Экспорт в CSV"), QStringLiteral("*.csv (*.csv)"),
                                                      QStringLiteral("csv"), proposed);
        if (!chosen.isEmpty())
            writeSceneGridCsv(m_grid, chosen);
    });
}
