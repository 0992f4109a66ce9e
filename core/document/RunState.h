#pragma once

#include "edits/TreeCommandOutcome.h"
#include "model/NamePrefixes.h"

#include <QString>

struct ProjectPaths;

// The state of one run of the editor: which project is open, which scene is
// shown and whether edits wait in working copies. One object, owned by the
// session. It changes only through what happened (a project was opened at a
// path, a scene is shown, a stop was requested); everybody else reads it.
class RunState
{
public:
    // ---- The project ----

    // The open project file; empty when none.
    const QString &projectFile() const { return m_projectFile; }
    // Its folder, ending in "/".
    const QString &projectFolder() const { return m_projectFolder; }
    // The project file's name without extension.
    const QString &projectName() const { return m_projectName; }
    // The frames folder, ending in "/".
    const QString &framesFolder() const { return m_framesFolder; }
    // The file the open dialog proposes: the project last chosen, opened or saved.
    const QString &fileToOpen() const { return m_fileToOpen; }
    // The recovery question was put for this opening.
    bool recoveryAsked() const { return m_recoveryAsked; }
    // The project file itself has a working copy beside it.
    bool projectWorkingCopyFound() const { return m_projectWorkingCopyFound; }

    // A new opening begins: its recovery question is still to be put.
    void openingStarted() { m_recoveryAsked = false; }
    // The user chose `file` (to open it, or to save under its name).
    void fileToOpenChosen(const QString &file) { m_fileToOpen = file; }
    // The file chosen to open is not there: the dialog starts afresh.
    void fileToOpenMissing() { m_fileToOpen.clear(); }
    // `file` is being opened and stands as the project while it loads; a
    // working copy loaded in place of the project file hands the name back
    // to the project the same way.
    void projectFileOpening(const QString &file) { m_projectFile = file; }
    // An opening was abandoned: the project before is the project again.
    void openingAbandoned(const QString &previousFile)
    {
        m_projectFile = previousFile;
        m_fileToOpen = previousFile;
    }
    // The project was opened or saved: the open dialog proposes it next.
    void projectSettled() { m_fileToOpen = m_projectFile; }
    // The command line names `file`, to be opened once at the start.
    void commandLineProjectNamed(const QString &file);
    // The command line's file was refused: the run has no project.
    void commandLineProjectRefused();
    // The project is (or will be saved) at `paths`.
    void projectPlacedAt(const ProjectPaths &paths);
    // The project's scenes are read from the frames folder beside `file`.
    void scenesBeside(const QString &file);
    // The recovery question is put for this opening.
    void recoveryQuestionAsked() { m_recoveryAsked = true; }
    // Whether the project file opened has a working copy of its own.
    void projectWorkingCopyChecked(bool found) { m_projectWorkingCopyFound = found; }
    // The recovered tree is read from the working copy of `projectFile`,
    // which keeps its name.
    void recoveringFromWorkingCopyOf(const QString &projectFile);

    // ---- The scene shown ----

    // Bare file name of the scene grid shown.
    const QString &sceneFileName() const { return m_sceneFileName; }
    // Title of the scene (or part, or episode) chosen.
    const QString &sceneTitle() const { return m_sceneTitle; }

    // The scene stored in `fileName` is to be shown.
    void sceneChosen(const QString &fileName) { m_sceneFileName = fileName; }
    // A node titled `title` was chosen in the tree or the script.
    void nodeTitled(const QString &title) { m_sceneTitle = title; }
    // No scene is shown (a project was opened, the scene was deleted).
    void sceneClosed() { m_sceneFileName.clear(); }

    // ---- Edits ----

    // The scene a tree command made or chose.
    void treeCommandDone(const TreeCommandOutcome &outcome);

    // ---- The user ----

    // Words for new parts, episodes and scenes (from the settings).
    const NamePrefixes &namePrefixes() const { return m_namePrefixes; }
    // Long operations stop when they see it.
    bool stopRequested() const { return m_stopRequested; }
    // Frame last chosen in the grid or the script (-1: none).
    int selectedFrame() const { return m_selectedFrame; }

    void namePrefixesChosen(const NamePrefixes &prefixes) { m_namePrefixes = prefixes; }
    // Esc or a click on the work message.
    void requestStop() { m_stopRequested = true; }
    // A long operation begins; a stop asked before it is not for it.
    void stoppableWorkStarted() { m_stopRequested = false; }
    void frameChosen(int index) { m_selectedFrame = index; }
    void frameChoiceCleared() { m_selectedFrame = -1; }

private:
    QString m_projectFile;
    QString m_projectFolder;
    QString m_projectName;
    QString m_framesFolder;
    QString m_fileToOpen;
    QString m_sceneFileName;
    QString m_sceneTitle;
    NamePrefixes m_namePrefixes;
    bool m_recoveryAsked = false;
    bool m_stopRequested = false;
    bool m_projectWorkingCopyFound = false;
    int m_selectedFrame = -1;
};
