#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

class Dialogs;
class FileDialogs;
class FrameEditorPanel;
class ProjectSession;
class StoryboardGridView;
class ThumbnailCache;
struct Settings;

// What the frame editor works with: the open project and the main window's
// services.
struct FrameEditorContext
{
    ProjectSession &session;
    StoryboardGridView &view;
    ThumbnailCache &thumbnails;
    Dialogs &dialogs;
    FileDialogs &files;
    const Settings &settings;
    // The clock that names attached pictures (the system clock when empty).
    std::function<QDateTime()> now;
};

// The frame editor's commands: opening the panel over `CurrentCell`,
// committing it into the grid, and attaching a picture file. The panel holds
// only what is being typed; the open scene stays in the core `SceneGrid`, and
// every committed change goes to its working copy at once.
class FrameEditor : public QObject
{
    Q_OBJECT
public:
    FrameEditor(FrameEditorContext context, FrameEditorPanel &panel, QObject *parent = nullptr);

    FrameEditorPanel &panel() const { return m_panel; }
    bool isOpen() const;
    // The frame the open panel edits.
    int frameIndex() const { return m_frameIndex; }

    // Double click on a cell: the panel over `CurrentCell`.
    void openFrameEditor();
    // A press on the grid, a cell selection, the scene tree's request 5 and
    // every command that closes the panels: the open panel's content goes
    // into its frame and to disk, when the user changed something.
    void commitFrameEditor();
    // "Вставить картинку": a picture file becomes a new frame picture; its
    // path waits in the panel until the commit.
    void actInsertPictureExecute();
    // `ClosePanels`: hides the panel without committing.
    void discard();

private:
    void attachPicture();

    FrameEditorContext m_ctx;
    FrameEditorPanel &m_panel;
    // The frame the panel was opened on. The commit writes there, so a
    // current cell moved meanwhile (a right click) never receives the edit.
    int m_frameIndex = -1;
};
