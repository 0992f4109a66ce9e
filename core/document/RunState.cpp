/*
 * Updates RunState's paths when a project is named, placed, recovered or given a scene by a tree
 * command. Each method sets only the fields its event concerns and leaves the rest as they were.
 */
#include "document/RunState.h"

#include "base/ProjectLayout.h"
#include "document/ProjectFolders.h"

#include <QFileInfo>

void RunState::commandLineProjectNamed(const QString &file)
{
    m_fileToOpen = file;
    m_projectFile = file;
    // For a bare name such as "p.rka", path() is ".", so the folder becomes "./".
    m_projectFolder = QFileInfo(file).path() + QLatin1Char('/');
}

void RunState::commandLineProjectRefused()
{
    // m_fileToOpen is kept, so the open dialog still proposes the refused file.
    m_projectFile.clear();
    m_projectFolder.clear();
}

void RunState::projectPlacedAt(const ProjectPaths &paths)
{
    m_projectFile = paths.projectFile;
    m_projectFolder = paths.projectFolder;
    m_projectName = paths.projectName;
}

void RunState::scenesBeside(const QString &file)
{
    // The frames folder comes from the folder of `file`, not from m_projectFolder.
    m_framesFolder = ProjectLayout::framesFolder(QFileInfo(file).path());
}

void RunState::recoveringFromWorkingCopyOf(const QString &projectFile)
{
    m_projectFile = projectFile;
    // The project keeps the real file name while its tree is read from the "~" copy.
    m_fileToOpen = ProjectLayout::workingCopyOf(projectFile);
}

void RunState::treeCommandDone(const TreeCommandOutcome &outcome)
{
    // An empty field in the outcome keeps the value that was there before.
    if (!outcome.sceneFileName.isEmpty())
        m_sceneFileName = outcome.sceneFileName;
    if (!outcome.sceneTitle.isEmpty())
        m_sceneTitle = outcome.sceneTitle;
}
