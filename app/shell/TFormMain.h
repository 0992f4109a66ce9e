#pragma once

#include "shell/MainMenu.h"
#include "document/RunState.h"
#include "integration/IntegrationOptions.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class AnimaticPlayback;
class AnimaticVideoExport;
class Dialogs;
class DocumentLife;
class FileDialogs;
class FrameBuffer;
class FrameEditor;
class FrameEditorPanel;
class GridDragSwap;
class GridMenuPanel;
class GridPopupMenu;
class GridRangeCommands;
class FramePictureImport;
class ImportCommands;
class IntegrationMenu;
class MessageBoxDialogs;
class MessagePanel;
class OutputCommands;
class TimelineExportMenu;
class PageScroll;
class PainterLauncher;
class PlaybackClock;
class ProjectSession;
class ProjectTree;
class QLabel;
class QProgressBar;
class QScrollBar;
class QTabWidget;
class QTimer;
class RecentFilesMenu;
class SceneGrid;
class ScriptNavigator;
class ScriptView;
class SettingsBinding;
class SettingsLocation;
class StoryboardGridView;
class TFormReportTime;
class TFormScenes;
class TFormUserArt;
class ThumbnailCache;
class UpdateCheck;

// `FormMain`: the main window. It stays thin: it lays out the two
// tabs, the grid view, the page scroll bar and the status bar, and hands the
// work to collaborators: the menu (`MainMenu`), the window geometry
// (`WindowGeometry`), the recent-files menu, the settings binding, the page
// scroll bar (`PageScroll`), the frame editor (`FrameEditor` over the panel
// `PanelMemo`), the grid menu (`GridRangeCommands` over `PanelGridMenu`), the
// frame swap by drag and drop (`GridDragSwap`), the script view
// (`ScriptView` with its `ScriptNavigator`), the time report and work
// information windows, and the core `DocumentLife`, which owns opening,
// saving, the save question and recovery.
// What the window is started with. Tests hand in scripted dialogs; the
// program leaves them empty and gets Qt's message boxes and file dialogs.
struct FormMainOptions
{
    QStringList arguments; // the command line without the program name
    Dialogs *dialogs = nullptr;
    FileDialogs *fileDialogs = nullptr;
    IntegrationOptions integration; // desktop and update server
    PlaybackClock *playbackClock = nullptr; // the animatic's clock; empty: the real one
};

class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    TFormMain(const SettingsLocation &settingsLocation, FormMainOptions options = {}, QWidget *parent = nullptr);
    ~TFormMain() override;

    ProjectSession &session() const { return *m_session; }
    RunState &runState() { return m_state; }
    SceneGrid &grid() const { return *m_grid; }
    ProjectTree &tree() const { return *m_tree; }
    DocumentLife &life() const { return *m_life; }
    StoryboardGridView &gridView() const { return *m_view; }
    PageScroll &pageScroll() const { return *m_pageScroll; }
    QScrollBar &scrollBar() const { return *m_scrollBar; }
    TFormScenes &formScenes() const { return *m_formScenes; }
    SettingsBinding &settings() const { return *m_settings; }
    RecentFilesMenu &recentFiles() const { return *m_recent; }
    const MainMenu &mainMenu() const { return m_menu; }
    QTabWidget &pageControl() const { return *m_pageControl; }
    QLabel &statusPanel(int i) const { return *m_panels[i]; }
    QProgressBar &progressBar() const { return *m_progress; }
    FrameEditor &frameEditor() const { return *m_frameEditor; }
    FrameEditorPanel &PanelMemo() const { return *m_panelMemo; }
    GridMenuPanel &PanelGridMenu() const { return *m_panelGridMenu; }
    GridRangeCommands &gridCommands() const { return *m_gridCommands; }
    GridPopupMenu &PopupMenuGrid() const { return *m_popupMenuGrid; }
    GridDragSwap &dragSwap() const { return *m_dragSwap; }
    MessagePanel &PanelMessage() const { return *m_panelMessage; }
    ScriptView &IpHtmlPanel() const { return *m_scriptView; }
    ScriptNavigator &scriptNavigator() const { return *m_script; }
    TFormReportTime &FormReportTime() const { return *m_formReportTime; }
    TFormUserArt &FormUserArt() const { return *m_formUserArt; }
    OutputCommands &outputCommands() const { return *m_output; }
    AnimaticPlayback &animatic() const { return *m_animatic; }
    AnimaticVideoExport &videoExport() const { return *m_videoExport; }
    ImportCommands &importCommands() const { return *m_import; }
    FramePictureImport &pictureImport() const { return *m_pictureImport; }
    FrameBuffer &frameBuffer() const { return *m_frameBuffer; }
    ThumbnailCache &thumbnails() const { return *m_thumbnails; }
    PainterLauncher &painter() const { return *m_painter; }
    bool DrawingSuspended() const { return m_drawingSuspended; }
    IntegrationMenu &integration() const { return *m_integration; }
    UpdateCheck &updateCheck() const { return *m_updateCheck; }
    bool UpdatePending() const { return m_updatePending; }

    // ---- Routines the other windows call ----
    // Hides the frame editor and the grid menu. What the user typed into the
    // frame editor is committed first: every command that closes the panels
    // (save, open, new, resize, tab change, close) keeps what the user sees.
    void ClosePanels();
    void fitToWindowSize();
    void SetScrollFromTable();
    void UpdatePagingLimits();
    int EmptyLastCell() const;
    void UpdateRecentFiles(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void connectDocumentLife();
    // The project's caption, marked while the project is unsaved.
    void showProjectCaption(const QString &caption);
    void connectMenu();
    void buildPanels();
    void showRunningTimes();
    void leaveEditingOnGridPress(const QPoint &pos);
    void openGridMenu(int col, int row, const QPoint &pos);
    void hideProgressOnShow();
    bool askToClose();
    void storeStateAtClose();
    void switchTab(int index);
    void showSceneEditor();
    void openRecent(const QString &path);
    void onCellSelected(int col, int row, bool byMouse);
    void showCurrentPictureName();
    void applySettingsToRun();
    void connectIntegration(const IntegrationOptions &options);
    void projectFolderChanged();
    void setFrameEditorItemsEnabled(bool enabled);
    void buildAnimatic(PlaybackClock *clock);
    void selectPlayedFrame(const QString &scenePath, int frame);
    void connectUndo();

    std::unique_ptr<ThumbnailCache> m_thumbnails;
    std::unique_ptr<MessageBoxDialogs> m_messageBoxes;
    Dialogs *m_dialogs = nullptr;
    FileDialogs *m_files = nullptr;
    std::unique_ptr<SettingsBinding> m_settings;
    // The open project; the members below are views into it.
    std::unique_ptr<ProjectSession> m_session;
    RunState &m_state;
    SceneGrid *m_grid = nullptr;
    ProjectTree *m_tree = nullptr;
    FrameBuffer *m_frameBuffer = nullptr;
    DocumentLife *m_life = nullptr;
    QStringList m_arguments;

    MainMenu m_menu;
    QTabWidget *m_pageControl = nullptr;
    StoryboardGridView *m_view = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    PageScroll *m_pageScroll = nullptr;
    QLabel *m_panels[2] = {nullptr, nullptr};
    QProgressBar *m_progress = nullptr;
    QTimer *m_timer1 = nullptr;
    RecentFilesMenu *m_recent = nullptr;
    TFormScenes *m_formScenes = nullptr;
    FrameEditorPanel *m_panelMemo = nullptr;
    FrameEditor *m_frameEditor = nullptr;
    GridMenuPanel *m_panelGridMenu = nullptr;
    GridRangeCommands *m_gridCommands = nullptr;
    GridPopupMenu *m_popupMenuGrid = nullptr;
    GridDragSwap *m_dragSwap = nullptr;
    MessagePanel *m_panelMessage = nullptr;
    IntegrationMenu *m_integration = nullptr;
    UpdateCheck *m_updateCheck = nullptr;
    ScriptView *m_scriptView = nullptr;
    ScriptNavigator *m_script = nullptr;
    TFormReportTime *m_formReportTime = nullptr;
    TFormUserArt *m_formUserArt = nullptr;
    OutputCommands *m_output = nullptr;
    TimelineExportMenu *m_timelineExport = nullptr;
    std::unique_ptr<PlaybackClock> m_ownClock;
    AnimaticPlayback *m_animatic = nullptr;
    AnimaticVideoExport *m_videoExport = nullptr;
    ImportCommands *m_import = nullptr;
    FramePictureImport *m_pictureImport = nullptr;
    PainterLauncher *m_painter = nullptr;

    bool m_drawingSuspended = false;
    bool m_updatePending = false; // an update is being installed
    bool m_shown = false;
    bool m_closed = false;
    bool m_inResize = false;
};
