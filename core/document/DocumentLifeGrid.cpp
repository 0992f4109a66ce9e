// The open scene's grid: loading it from its file, starting a new one.

#include "document/DocumentLife.h"

#include "base/ProjectLayout.h"
#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "model/SceneTitle.h"
#include "base/Dialogs.h"
#include "base/Guard.h"
#include "document/RunState.h"

#include <QFileInfo>

namespace {
// Marks the grid changes made here as loading, not editing.
class ChangingGrid
{
public:
    explicit ChangingGrid(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ChangingGrid() { m_flag = false; }
    ChangingGrid(const ChangingGrid &) = delete;
    ChangingGrid &operator=(const ChangingGrid &) = delete;

private:
    bool &m_flag;
};
} // namespace

void DocumentLife::loadGrid()
{
    runGuarded(m_dialogs, QStringLiteral("LoadGrid error: "), [&] {
        // Edits of the grid shown so far go to its working copy before the
        // grid is replaced.
        flushUnwrittenGrid();

        m_state.FramesFolderPath = framesFolderOf(m_state.ProjectFilePath);
        const QString frames = m_state.FramesFolderPath;
        const QString name = m_state.SceneFileName;
        const QString real = ProjectLayout::pathIn(frames, name);
        if (real.isEmpty()) {
            // A name from the project file that is not a bare file name is
            // never turned into a path; the scene counts as missing.
            m_dialogs.showMessage(QStringLiteral("нет файла: \r") + frames + name
                                  + QStringLiteral("\rнедопустимое имя файла сцены"));
            return;
        }
        QString path = m_state.WorkingCopyMode ? ProjectLayout::workingCopyOf(real) : real;
        if (!QFileInfo::exists(path))
            path = real;
        if (!QFileInfo::exists(path)) {
            m_dialogs.showMessage(QStringLiteral("нет файла: \r") + frames + name);
            return;
        }

        ProjectLayout::requireInside(QFileInfo(m_state.ProjectFilePath).path(), path);
        const XmlConfig config = XmlConfig::load(path);
        if (ProjectFile::isProjectFile(config)) {
            setCaption(QStringLiteral("неправильный файл"));
        } else {
            QStringList problems;
            {
                ChangingGrid loading(m_changingGrid);
                problems = SceneGridFile::load(config, m_grid);
            }
            m_gridPath = real;
            m_gridUnwritten = false;
            setCaption(SceneCaption(m_state.SceneTitle, path));
            if (!problems.isEmpty())
                m_dialogs.showMessage(QStringLiteral("В файле сцены %1 пропущены ячейки:\r").arg(path)
                                      + problems.join(QLatin1Char('\r')));
        }
        Q_EMIT gridOpened();
    });
}

void DocumentLife::clearGridForNewScene()
{
    runGuarded(m_dialogs, QStringLiteral("GridClearForNew error: "), [&] {
        {
            ChangingGrid clearing(m_changingGrid);
            m_grid.clear(SceneGrid::RowsPerPage);
        }
        // The grid holds no scene until it is written as one.
        m_gridPath.clear();
        m_gridUnwritten = false;
        Q_EMIT gridCleared();
    });
}

void DocumentLife::newGrid()
{
    runGuarded(m_dialogs, QStringLiteral("NewGrid error: "), [&] {
        flushUnwrittenGrid();
        clearGridForNewScene();
        m_gridPath = ProjectLayout::pathIn(m_state.FramesFolderPath, m_state.SceneFileName);
        m_gridUnwritten = !m_gridPath.isEmpty();
        saveGrid();
        setCaption(SceneCaption(m_state.SceneTitle, m_state.SceneFileName));
    });
}
