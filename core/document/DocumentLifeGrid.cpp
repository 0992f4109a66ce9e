// The open scene's grid: loading it from its file, starting a new one, and
// the grid that holds no scene.

#include "document/DocumentLife.h"

#include "base/ProjectLayout.h"
#include "document/FileMessages.h"
#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "model/SceneTitle.h"
#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "document/RunState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Reads a scene grid file into `grid`; the readers' refusal comes back as
// its text (empty when the scene loaded). A refused file leaves the grid as
// it was.
QString readScene(const QString &path, SceneGrid &grid, bool &isProject, QStringList &droppedCells)
{
    try {
        const XmlConfig config = XmlConfig::load(path);
        isProject = ProjectFile::isProjectFile(config);
        if (!isProject)
            droppedCells = SceneGridFile::load(config, grid);
        return QString();
    } catch (const Failure &failure) {
        return failure.text().isEmpty() ? QStringLiteral("?") : failure.text();
    }
}

QString notLoaded(const QString &title, const QString &why, const QString &path)
{
    return QCoreApplication::translate("DocumentLife", "Сцена «%1» не загружена: %2\r%3")
        .arg(title.trimmed(), why, QDir::toNativeSeparators(path));
}

QString noSceneNotice()
{
    return QCoreApplication::translate("DocumentLife",
                                       "Сцена не выбрана.\rВыберите сцену в редакторе эпизодов и сцен (Ctrl+E).");
}
} // namespace

void DocumentLife::loadGrid()
{
    runGuarded(m_dialogs, QStringLiteral("LoadGrid error: "), [&] {
        // Changes of the grid shown so far go to its working copy before the
        // grid is replaced (the tree click has committed the frame editor).
        recordUnnotedGridEdit();

        m_state.scenesBeside(m_state.projectFile());
        const QString frames = m_state.framesFolder();
        const QString name = m_state.sceneFileName();
        const QString title = m_state.sceneTitle();
        const QString real = ProjectLayout::pathIn(frames, name);
        if (real.isEmpty()) {
            // A name from the project file that is not a bare file name is
            // never turned into a path; the scene counts as missing.
            refuseScene(frames + name,
                        tr("нет файла: \r%1\rнедопустимое имя файла сцены").arg(frames + name),
                        notLoaded(title, tr("недопустимое имя файла сцены"), frames + name));
            return;
        }
        // Every edit since the last save is in the working copy; the save
        // (or "Нет" to saving or to recovering) leaves none behind.
        QString path = ProjectLayout::workingCopyOf(real);
        if (!QFileInfo::exists(path))
            path = real;
        const QFileInfo info(path);
        if (!info.exists()) {
            refuseScene(path, tr("нет файла: \r%1").arg(frames + name),
                        notLoaded(title, tr("нет файла"), real)
                            + tr("\rДвойной щелчок здесь — начать сцену заново с пустой раскадровки."));
            m_missingScene = real; // the one refusal a user may turn into a new scene
            return;
        }
        if (!info.isFile()) {
            refuseScene(path, FileMessages::notAFile(info), notLoaded(title, tr("это не файл"), path));
            return;
        }

        try {
            ProjectLayout::requireInside(QFileInfo(m_state.projectFile()).path(), path);
        } catch (const Failure &failure) {
            refuseScene(path, failure.text(), notLoaded(title, tr("ссылка за пределы папки проекта"), path));
            return;
        }
        bool isProject = false;
        QString problem;
        QStringList droppedCells;
        problem = readScene(path, m_grid, isProject, droppedCells);
        if (!problem.isEmpty()) {
            refuseScene(path, QStringLiteral("LoadGrid error: ") + FileMessages::damaged(path, problem),
                        notLoaded(title, tr("файл повреждён"), path));
            return;
        }
        if (isProject) {
            refuseScene(path, FileMessages::projectNotScene(path),
                        notLoaded(title, tr("это файл проекта, а не сцены"), path));
            setCaption(tr("неправильный файл"));
            return;
        }
        if (m_grid.rowCount() == 0) {
            // A scene keeps at least one row, or no cell could be clicked to
            // add a frame to it.
            m_grid.setRowCount(1);
        }
        m_gridPath = real;
        keepGridAsCommitted();
        m_missingScene.clear();
        m_lastRefusal.clear();
        setNotice(QString());
        setSceneCaption(path);
        if (!droppedCells.isEmpty())
            m_dialogs.showMessage(tr("В файле сцены %1 пропущены ячейки:\r").arg(path)
                                  + droppedCells.join(QLatin1Char('\r')));
        Q_EMIT gridOpened();
    });
}

void DocumentLife::refuseScene(const QString &path, const QString &message, const QString &notice)
{
    // The grid never goes on showing the scene before under the refused
    // scene's name: edits would land in the wrong scene.
    showNoScene(notice);
    setSceneCaption(path);
    // Coming back to the same refused scene (a tab change, a click) says it
    // once; the notice over the grid keeps saying it.
    const QString refusal = path + QLatin1Char('\n') + message;
    if (refusal != m_lastRefusal)
        m_dialogs.showMessage(message);
    m_lastRefusal = refusal;
}

void DocumentLife::showNoScene(const QString &notice)
{
    recordUnnotedGridEdit();
    m_grid.clear(SceneGrid::RowsPerPage);
    m_gridPath.clear();
    keepGridAsCommitted();
    m_missingScene.clear();
    setNotice(notice.isEmpty() ? noSceneNotice() : notice);
    Q_EMIT gridCleared();
    Q_EMIT gridOpened();
}

void DocumentLife::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    Q_EMIT gridNoticeChanged(notice);
}

void DocumentLife::clearGridForNewScene()
{
    runGuarded(m_dialogs, QStringLiteral("GridClearForNew error: "), [&] {
        m_grid.clear(SceneGrid::RowsPerPage);
        // The grid holds no scene until it is written as one.
        m_gridPath.clear();
        keepGridAsCommitted();
        Q_EMIT gridCleared();
    });
}

void DocumentLife::newGrid()
{
    runGuarded(m_dialogs, QStringLiteral("NewGrid error: "), [&] {
        commitPanel();
        recordUnnotedGridEdit();
        clearGridForNewScene();
        m_gridPath = ProjectLayout::pathIn(m_state.framesFolder(), m_state.sceneFileName());
        keepGridAsCommitted();
        m_missingScene.clear();
        m_lastRefusal.clear();
        if (!m_gridPath.isEmpty())
            setNotice(QString());
        writeGridCopy();
        setCaption(SceneCaption(m_state.sceneTitle(), m_state.sceneFileName()));
    });
}

void DocumentLife::settleEdits()
{
    runGuarded(m_dialogs, tr("Сбой при сохранении кадра: \r"), [&] {
        commitPanel();
        recordUnnotedGridEdit();
    });
}

bool DocumentLife::offerNewSceneFile()
{
    const QString real = m_missingScene;
    if (real.isEmpty() || !m_gridPath.isEmpty() || QFileInfo::exists(real))
        return false;
    const Answer answer =
        m_dialogs.ask(tr("Вопрос"),
                      tr("Файла сцены нет:\r%1\rНачать сцену «%2» заново с пустой раскадровки?\rФайл будет записан при сохранении.")
                          .arg(QDir::toNativeSeparators(real), m_state.sceneTitle().trimmed()),
                      false);
    if (answer != Answer::Yes)
        return false;
    bool made = false;
    runGuarded(m_dialogs, QStringLiteral("NewGrid error: "), [&] {
        m_grid.clear(SceneGrid::RowsPerPage);
        m_gridPath = real;
        keepGridAsCommitted();
        m_missingScene.clear();
        m_lastRefusal.clear();
        setNotice(QString());
        setSceneCaption(real);
        Q_EMIT gridOpened();
        made = noteGridEdited();
    });
    return made;
}
