#pragma once

#include "document/WorkingCopies.h"
#include "edits/TreeCommandOutcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class Dialogs;
class FileDialogs;
class QUndoStack;
class ProjectLock;
class ProjectTree;
class SceneGrid;
class TreeNode;
class XmlConfig;
class RunState;

// What the document life needs from the window that hosts it. Every member
// may be left empty.
struct DocumentLifeHooks
{
    // Called after every opening and every project save with the project file.
    std::function<void(const QString &path)> updateRecentFiles;
    // Request 5: commit the frame editor panel's pending edit into the grid.
    std::function<void()> commitPanel;
    // Hides the frame editor and grid menu panels before open, new and save.
    std::function<void()> closePanels;
    // The local time that names new scene grid files (the system clock when empty).
    // The new project's first scene is made by TreeAdd on the emptied tree.
    std::function<QDateTime()> now;
};

// The life of one open project: opening, the new-project command, saving
// with and without a new name, the save question, working copies and the
// recovery question, loading the open scene's grid, the scene tree click and
// the CSV export. It drives the run state, the open `SceneGrid` and the
// `ProjectTree`, asks and tells the user only through `Dialogs` and
// `FileDialogs`, and signals what the windows must show.
//
// Saving policy: every edit is written at once into a working copy ("~" +
// file name); an explicit save stores what is in memory as the real files,
// keeping each replaced file's previous content as ".old"; working copies
// left by a crash are offered back at the next opening. An open project is
// marked with a lock file, so a second copy of the program on it is told so
// instead of being offered the first one's working copies.
//
// The grid always shows the scene it stores, or none: a scene whose file is
// missing or refused, a deleted scene and a project opened on a part leave
// the grid empty and not editable, with a notice saying why.
//
// The window calls `noteGridEdited()` after every edit of the open grid and
// `noteTreeEdited()` after every edit of the tree or the work information.
class DocumentLife : public QObject
{
    Q_OBJECT
public:
    DocumentLife(RunState &state, SceneGrid &grid, ProjectTree &tree, Dialogs &dialogs, FileDialogs &files,
                 DocumentLifeHooks hooks = {}, QObject *parent = nullptr);
    ~DocumentLife() override;

    // ---- Commands (each runs inside its own failure guard) ----

    // "О&ткрыть": the save question if needed, the file choice, the opening.
    void openChosenProject();
    // A "Последние файлы" item; an empty slot does nothing.
    void openRecentFile(const QString &path);
    // At first show: the last argument naming an existing file is opened, once.
    void openCommandLineProject(const QStringList &arguments);
    // "Новая раскадровка": the save question if needed, then saveAs(true).
    void newProject();
    // "Сохранить": stores the open grid, every scene's working copy and the
    // tree. False when a step failed (and was reported).
    bool save();
    // "Сохранить как" (newProject false) and the new project (true).
    void saveAs(bool newProject);
    // "Экспортировать в CSV": the open grid to a chosen file.
    void exportCsv();

    // ---- Routines with the names the other windows know ----

    // Opens the file named by RunState::fileToOpen. keepName is false
    // only when a working copy is loaded in place of the project file.
    void openProject(bool keepName);
    // "Сохранить изменения в проекте …?": false tells the caller to stop.
    bool askSaveChanges();
    // Before the open project is left (another opening, a new project, the
    // end of the run): the save question when it is unsaved. Working copies
    // of a project that is not (edits undone back to the saved state) hold
    // nothing to recover and go without a word. False tells the caller to stop.
    bool leaveProject();
    // Deletes the working copies of the open project (`subFolder` is "frames").
    bool deleteWorkingCopies(const QString &subFolder);
    // Whether working copies are left in the folder of the file being opened.
    bool hasWorkingCopies();
    // The recovery question; finishes the opening. False: the opening was
    // abandoned (question closed) or the deletion failed.
    bool askRecovery();
    // Shows the grid of RunState::sceneFileName (its working copy when there is one).
    void loadGrid();
    // Empties the grid and writes it as the new scene's file.
    void newGrid();
    // Empties every cell and leaves one page of three rows.
    void clearGridForNewScene();
    // Commits the frame editor and records grid changes not yet on the stack
    // (writing the open scene's working copy); asks nothing (looking at the
    // other tab).
    void settleEdits();
    // A scene whose grid file is missing starts again from an empty grid,
    // only when the user says so; the file is written like any new scene.
    // False when there is no such scene or the user declined.
    bool offerNewSceneFile();
    // A request from the scene tree window.
    void handleSceneRequest(SceneRequest request);
    // The scene tree click on the tree's current selection.
    void openSelectedNode();

    // ---- Edits made by the windows ----

    // After every edit of the open grid: puts the change on the undo stack
    // under `what` and writes the scene's working copy.
    bool noteGridEdited(const QString &what = QString());
    // Before an edit of the tree or the work information: keeps the project
    // as it is, to go back to. A command that may delete scenes
    // (`mayDeleteScenes`) also keeps the selected node's scene files with
    // their working copies, so that undoing it can write them back.
    void beginTreeEdit(bool mayDeleteScenes = false);
    // The tree command changed nothing: the kept files are dropped.
    void cancelTreeEdit();
    // After every edit of the tree or of the work information: writes the
    // tree's working copy and puts the change on the undo stack under `what`.
    bool noteTreeEdited(const QString &what = QString());
    // One scene's cells before and after an edit made away from the grid.
    struct SceneCells
    {
        QString scenePath; // the scene's own file, not its working copy
        QVector<QString> before;
        QVector<QString> after;
    };
    // An edit of several scenes at once (an editor's cut taken back): each
    // scene is shown and set in turn with its working copy written, the whole
    // goes on the stack as one edit named `what`, and the scene shown before
    // is shown again. False when a scene could not be set (reported): the
    // scenes set by then are put back and nothing goes on the stack.
    bool editScenes(const QString &what, const QVector<SceneCells> &changes);
    // A tree command (TreeAdd, TreeDelete, TreeMove, TreeRenumber) as one
    // edit named `what`, carried through completely: the project as it is
    // is kept to go back to (with the selected node's scene files when the
    // command `mayDeleteScenes`), the command runs under `failurePrefix`,
    // what it reports reaches the run state, the
    // scene window's caption changes when it says so, the tree's working
    // copy is written and the edit goes on the stack (a command that
    // changed nothing leaves nothing), then its request to the main window
    // is carried out and the selection opens like a click when it asks.
    // A failure leaves the tree as far as the command got; that much counts
    // as the edit. Returns whether saving is to be offered: the command
    // says so (a deletion does even when declined) or it changed the tree.
    bool runTreeCommand(const QString &failurePrefix, const QString &what, bool mayDeleteScenes,
                        const std::function<TreeCommandOutcome()> &command);
    // Before a picture is stored: the project lies in a folder of its own
    // name with its sub-folders (the run state follows a move). Returns
    // whether they are in place; the user has been told when not.
    bool placeProject();

    // ---- Undo ----

    // The edits of the open project, newest last. Cleared when a project is
    // opened or made, marked clean when it is saved. The project is unsaved
    // exactly when the stack is not clean: a recovered working copy and a
    // scene switch (the project file stores the selection) leave the clean
    // state without an edit to take back.
    QUndoStack &undoStack() const { return *m_undo; }
    // "Отменить" and "Повторить": the frame editor's pending edit first
    // becomes an edit of its own, then the newest edit is taken back (or
    // made again) on screen and in the working copies.
    void undo();
    void redo();

    // A scene file and its bytes, kept by an edit that deletes or creates it.
    struct KeptFile
    {
        QString path;
        QByteArray bytes;
        bool present = true; // false: there was no such file
    };
    // The file at `path` as it is now (absent files included).
    static KeptFile keepFile(const QString &path);
    // Files written outside the grid and the tree (a painter save writes the
    // picture and its thumbnail) with the grid edit that goes with them, as
    // one edit on the stack. Returns what `gridEdit` returns.
    bool noteFilesEdited(const QString &what, const QList<KeptFile> &before, const QList<KeptFile> &after,
                         const std::function<bool()> &gridEdit);
    // Used by the edits on the stack: each file gets the bytes kept, or is
    // removed when it was absent.
    void restoreFiles(const QList<KeptFile> &files);
    // Used by the edits on the stack: the grid of the scene `scenePath`
    // becomes `cells` (that scene is opened first when another one is shown).
    void restoreGrid(const QString &scenePath, const QVector<QString> &cells);
    // The tree becomes `projectBytes` with node `selection` selected; the
    // files in `removePaths` are deleted (kept into `removed` first) and
    // `files` are written back.
    void restoreTree(const QByteArray &projectBytes, int selection, const QList<KeptFile> &files,
                     const QStringList &removePaths, QList<KeptFile> *removed);

    // ---- Helpers ----

    // The last argument naming an existing file, or empty.
    static QString commandLineProject(const QStringList &arguments);
    // The path of the scene grid file the grid holds; empty when none.
    const QString &gridFilePath() const { return m_gridPath; }
    // Whether what the user sees differs from the saved project: the undo
    // stack is not clean.
    bool hasUnsavedChanges() const;
    // Whether a project file was accepted and is open.
    bool projectOpen() const { return m_projectOpen; }
    // Whether edits of the grid can be stored: it holds a scene of the open
    // project (without a project the grid is a scratch pad, as always).
    bool gridEditable() const;
    // Why the grid holds no scene ("" when it holds one); shown over the grid.
    const QString &gridNotice() const { return m_notice; }
    // The main window's caption as last set.
    const QString &caption() const { return m_caption; }
    // The file moves, exposed so tests can watch every step.
    WorkingCopies &workingCopies() { return m_copies; }

Q_SIGNALS:
    // The main window's caption.
    void captionChanged(const QString &caption);
    // The project became unsaved or saved (the caption's mark follows it).
    void unsavedChanged(bool unsaved);
    // The scene tree window's caption.
    void sceneWindowCaptionChanged(const QString &caption);
    // loadGrid ran to its end (a grid loaded or a file refused): bring the
    // page scroll bar in line with the grid and run the window geometry.
    void gridOpened();
    // clearGridForNewScene ran: reset the progress bar.
    void gridCleared();
    // The grid's notice changed: "" when it holds a scene, otherwise why not.
    void gridNoticeChanged(const QString &notice);
    // A project was opened: paging limits, window geometry, script document.
    void projectOpened(const QString &projectFilePath);
    // A save or save-as finished: rebuild the script document.
    void projectSaved(const QString &projectFilePath);
    // Bring the script view's anchor (a node's absolute index) into view.
    void scriptAnchorRequested(const QString &anchor);
    // An undo or redo changed the grid's frames: paging and the view follow.
    void gridRestored();
    // An undo or redo wrote picture files back: thumbnails are read again.
    void filesRestored();

private:
    enum class Recovery { Recovered, Discarded, Abandoned, DeleteFailed };

    void openProjectWork(bool keepName);
    bool loadTree(const XmlConfig &config, const QString &path);
    bool holdsLockFor(const QString &projectFile) const;
    std::unique_ptr<ProjectLock> lockFor(const QString &projectFile);
    void showNoScene(const QString &notice);
    void refuseScene(const QString &path, const QString &message, const QString &notice);
    void setNotice(const QString &notice);
    void setSceneCaption(const QString &path);
    void commitPanel();
    Recovery askRecoveryWork();
    void saveAsWork(bool newProject);
    // The save itself: every scene and the tree become the real files.
    bool storeProject();
    void storeScenes();
    void storeTree();
    // The writes of an edit: the open scene's and the tree's working copies.
    bool writeGridCopy();
    bool writeTreeCopy();
    // The grid differs from what the stack last saw of it: a change nobody
    // announced, recorded and written like an edit before the grid moves on.
    void recordUnnotedGridEdit();
    // A scene click after the first stores another selection in the project.
    void sceneSwitched();
    // Shows the scene whose file is `scenePath` (selecting it in the tree)
    // and sets its cells as an edit already recorded; throws when it does
    // not open.
    void setSceneCells(const QString &scenePath, const QVector<QString> &cells);
    void showScene(const QString &scenePath);
    bool sameContentOnDisk(const QString &path) const;
    QString heldScenePath() const;
    void recentFile(const QString &path);
    void closePanels();
    bool deleteWorkingCopiesIn(const QString &projectFolder, const QString &subFolder);
    void setCaption(const QString &caption);
    QDateTime now() const;
    void keepGridAsCommitted();
    QByteArray treeBytes() const;
    int selectedIndex() const;
    void recordGridEdit(const QString &what);
    void recordTreeEdit(const QString &what);
    // What a tree command reports it changed: the flags, the scene to show.
    void takeTreeOutcome(const TreeCommandOutcome &outcome);

    RunState &m_state;
    SceneGrid &m_grid;
    ProjectTree &m_tree;
    Dialogs &m_dialogs;
    FileDialogs &m_files;
    DocumentLifeHooks m_hooks;
    WorkingCopies m_copies;

    QString m_gridPath;          // real path of the scene whose content the grid holds
    QString m_missingScene;      // real path of the scene shown as missing, for offerNewSceneFile
    QString m_lastRefusal;       // the last scene refusal shown, not repeated on every revisit
    QString m_notice;            // why the grid holds no scene
    QString m_captionFile;       // the file the caption names, when it names one
    std::unique_ptr<ProjectLock> m_lock;        // the open project's mark
    std::unique_ptr<ProjectLock> m_openingLock; // the mark of the project being opened
    bool m_sceneOpenedOnce = false;
    bool m_loadingTree = false; // the scene a project opens on is no switch
    bool m_projectOpen = false;
    QString m_caption;

    // What the undo stack last saw of the grid (an edit is the difference
    // from it) and the tree as a running edit found it.
    QUndoStack *m_undo = nullptr;
    QString m_committedScene;
    QVector<QString> m_committedCells;
    QByteArray m_treeBefore;
    int m_selectionBefore = -1;
    bool m_treeEditOpen = false;   // between beginTreeEdit and noteTreeEdited
    QList<KeptFile> m_treeEditFiles; // the files a running tree command may delete
    QStringList m_treeEditScenes;    // every scene file name before it
    bool m_replaying = false;        // an undo or redo is writing, not the user

};
