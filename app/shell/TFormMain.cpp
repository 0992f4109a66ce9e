/*
 * The program's main window. The constructor makes the menu, the two tabs with the status bar and
 * the floating panels, then the command objects, each handed references to the one
 * `ProjectSession`, the dialogs and the settings, and wires their signals to the window. Many of
 * them request `ClosePanels` through `panelsMustClose`, so a frame editor's edit is committed
 * before other work touches the grid. The first show reads and applies the settings and opens a
 * command-line project; closing stops running work, lets the document life decide, and writes the
 * settings.
 */
#include "shell/TFormMain.h"

#include "animatic/AnimaticPlayback.h"
#include "output/AnimaticVideoExport.h"
#include "shell/MessageBoxDialogs.h"
#include "shell/RecentFilesMenu.h"
#include "shell/SettingsBinding.h"
#include "shell/WindowGeometry.h"
#include "document/DocumentLife.h"
#include "document/ProjectSession.h"
#include "shell/UndoActions.h"
#include "model/FrameBuffer.h"
#include "model/FrameCell.h"
#include "storyboard/FrameEditor.h"
#include "storyboard/FrameEditorPanel.h"
#include "storyboard/GridDragSwap.h"
#include "storyboard/GridMenuPanel.h"
#include "storyboard/GridPopupMenu.h"
#include "model/GridPaging.h"
#include "storyboard/GridRangeCommands.h"
#include "widgets/MessagePanel.h"
#include "storyboard/FramePictureImport.h"
#include "import/ImportCommands.h"
#include "output/OutputCommands.h"
#include "output/TimelineExportMenu.h"
#include "painter/PainterLauncher.h"
#include "storyboard/PageScroll.h"
#include "model/SceneGrid.h"
#include "storyboard/StoryboardGridView.h"
#include "render/ThumbnailCache.h"
#include "model/ProjectTree.h"
#include "scenetree/TFormScenes.h"
#include "report/TFormReportTime.h"
#include "script/ScriptNavigator.h"
#include "script/ScriptView.h"
#include "workinfo/TFormUserArt.h"
#include "base/Guard.h"
#include "integration/IntegrationMenu.h"
#include "integration/UpdateCheck.h"
#include "video/PlaybackClock.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {
// The widest the page-status panel may get; resizeEvent gives it half of what the window leaves,
// capped at this value.
constexpr int PageStatusWidth = 500;
// The narrowest the picture-name panel may get; resizeEvent also keeps this width out of the page
// panel's share.
constexpr int PictureStatusWidth = 112;
} // namespace

// The message boxes are used unless the options bring other dialogs. The hooks given to the
// session reach back into the window: they update the recent files with a path, commit the frame
// editor and close the panels. They use `m_frameEditor`, which exists only once buildPanels has
// run below.
TFormMain::TFormMain(const SettingsLocation &settingsLocation, FormMainOptions options, QWidget *parent)
    : QMainWindow(parent), m_thumbnails(std::make_unique<ThumbnailCache>()),
      m_messageBoxes(std::make_unique<MessageBoxDialogs>(this)),
      m_dialogs(options.dialogs ? options.dialogs : m_messageBoxes.get()),
      m_files(options.fileDialogs ? options.fileDialogs : m_messageBoxes.get()),
      m_settings(std::make_unique<SettingsBinding>(settingsLocation)),
      m_session(
          std::make_unique<ProjectSession>(*m_dialogs, *m_files,
                                           DocumentLifeHooks{[this](const QString &path) { UpdateRecentFiles(path); },
                                                             [this] { m_frameEditor->commitFrameEditor(); },
                                                             [this] { ClosePanels(); },
                                                             {}})),
      m_state(m_session->state()), m_grid(&m_session->grid()), m_tree(&m_session->tree()),
      m_frameBuffer(&m_session->frameBuffer()), m_life(&m_session->life()), m_arguments(std::move(options.arguments))
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Storyfold"));

    // The order below matters. buildLayout makes the grid view, the page scroll and the progress
    // bar that buildPanels and the command objects take. m_output must exist before the timeline
    // export and the animatic use it.
    m_menu = MainMenu::build(*this);
    buildLayout();
    buildPanels();

    // The scene tree window is created by the main window, owned by it.
    m_formScenes = new TFormScenes({*m_session, *m_dialogs, *m_files}, this);
    // Made after the scene tree window, which it takes, and after buildLayout, which made the
    // script view.
    m_script = new ScriptNavigator({*m_session, *m_dialogs, *this, *m_formScenes}, *m_scriptView, this);
    m_formUserArt = new TFormUserArt(this);
    m_formReportTime = new TFormReportTime(this);
    m_output = new OutputCommands(*m_session, *m_dialogs, m_settings->settings(), *this,
                                  {*m_view, *m_progress, *m_panelMessage,
                                   {m_menu.menuFile, m_menu.menuAbout, m_menu.MenuItemEditframs}},
                                  this);
    connect(m_output, &OutputCommands::panelsMustClose, this, &TFormMain::ClosePanels);
    // When a work message closes, the tree's selected node is opened and the window refits to its
    // size.
    connect(m_output, &OutputCommands::workMessageClosed, this, [this] {
        m_formScenes->openSelectedNode();
        fitToWindowSize();
    });
    m_timelineExport = new TimelineExportMenu(
        {*m_output, *this, *m_session, *m_dialogs, *m_files, m_settings->settings(), *m_progress}, this);
    connect(m_timelineExport, &TimelineExportMenu::panelsMustClose, this, &TFormMain::ClosePanels);
    m_import = new ImportCommands({*m_session, *m_dialogs, *m_files, *this, m_settings->settings()}, this);
    connect(m_import, &ImportCommands::panelsMustClose, this, &TFormMain::ClosePanels);

    // Bound to the settings' list of recent files; its sub-menu is added only at the first show,
    // after the settings are read.
    m_recent = new RecentFilesMenu(m_settings->settings().recentFiles, this);
    connect(m_recent, &RecentFilesMenu::openRequested, this, &TFormMain::openRecent);

    // `Timer1` runs with the autosave interval; every edit is already on disk
    // in its working copy, so no work is attached to its tick.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // This interval holds only until applySettingsToRun sets it from the settings; the timer is
    // not started here.
    m_timer1->setInterval(5000);

    // Esc in the window or the grid asks a running long operation to stop.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With WindowShortcut, Esc works whichever widget of this window has focus, the grid included.
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { m_state.requestStop(); });

    connectDocumentLife();
    connectMenu();
    connectUndo();
    connectIntegration(options.integration);
    buildAnimatic(options.playbackClock);
    // fitToWindowSize does nothing until the window is visible, so this size stands until the
    // first show refits it.
    resize(1100, 820);
}

void TFormMain::connectIntegration(const IntegrationOptions &options)
{
    // The settings, about, update-check, desktop-link and file-extension items are driven by the
    // integration menu, not by connectMenu.
    m_integration = new IntegrationMenu({m_menu.MenuSettings, m_menu.MenuItemAbout, m_menu.MenuItemCheckUpdate,
                                         m_menu.MenuItemCreateLink, m_menu.MenuItemRegisterEXT},
                                        *this, m_settings->settings(), *m_dialogs, options, this);
    m_updateCheck = new UpdateCheck(m_settings->settings(), *m_dialogs, *m_progress, options, this);
    connect(m_integration, &IntegrationMenu::panelsMustClose, this, &TFormMain::ClosePanels);
    connect(m_integration, &IntegrationMenu::preferencesChanged, this, &TFormMain::applySettingsToRun);
    connect(m_integration, &IntegrationMenu::updateCheckRequested, m_updateCheck, &UpdateCheck::checkNow);
    connect(m_updateCheck, &UpdateCheck::statusNote, this,
            [this](const QString &text) { statusBar()->showMessage(text, UpdateCheck::StatusNoteMs); });
    // The installer replaces the program: close, without writing the settings.
    connect(m_updateCheck, &UpdateCheck::installerStarted, this, [this] {
        // Marks the run so that storeStateAtClose passes the flag on and writeAtClose leaves the
        // settings file alone; close() still goes through closeEvent and askToClose.
        m_updatePending = true;
        close();
    });
}

TFormMain::~TFormMain() = default;

void TFormMain::buildLayout()
{
    m_pageControl = new QTabWidget(this);
    m_pageControl->setObjectName(QStringLiteral("PageControl"));
    // Tab labels sit on the left side; tab 0 is the storyboard and tab 1 the script, the index
    // switchTab tests.
    m_pageControl->setTabPosition(QTabWidget::West);
    m_pageControl->setDocumentMode(true);

    auto *raskadrovka = new QWidget(m_pageControl);
    raskadrovka->setObjectName(QStringLiteral("TabSheetRaskadrovka"));
    auto *row = new QHBoxLayout(raskadrovka);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_view = new StoryboardGridView(*m_grid, *m_thumbnails, raskadrovka);
    m_view->setDialogs(m_dialogs);
    m_scrollBar = new QScrollBar(Qt::Vertical, raskadrovka);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar1"));
    // The grid takes all spare width; the scroll bar beside it keeps its own width.
    row->addWidget(m_view, 1);
    row->addWidget(m_scrollBar);
    m_pageControl->addTab(raskadrovka, tr("Раскадровка"));

    auto *scenariy = new QWidget(m_pageControl);
    scenariy->setObjectName(QStringLiteral("TabSheetScenariy"));
    auto *script = new QHBoxLayout(scenariy);
    script->setContentsMargins(0, 0, 0, 0);
    m_scriptView = new ScriptView(scenariy);
    script->addWidget(m_scriptView);
    m_pageControl->addTab(scenariy, tr("Сценарий"));
    setCentralWidget(m_pageControl);

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Panel 0 shows the page text from PageScroll and never widens past PageStatusWidth. Panel 1
    // shows the current cell's picture name, takes the stretch and keeps at least
    // PictureStatusWidth.
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMaximumWidth(i == 0 ? PageStatusWidth : QWIDGETSIZE_MAX);
        m_panels[i]->setMinimumWidth(i == 0 ? 0 : PictureStatusWidth);
        bar->addWidget(m_panels[i], i == 0 ? 0 : 1);
    }
    m_panels[0]->setFixedWidth(PageStatusWidth / 2); // shrinks with narrow windows; see resizeEvent
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0..1 at value 0 shows an empty bar; gridCleared puts it back to this state.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    bar->addPermanentWidget(m_progress, 1);

    // PageScroll ties the vertical scroll bar to the grid's pages and reports the page text, which
    // lands in panel 0.
    m_pageScroll = new PageScroll(*m_scrollBar, *m_view, this);
    m_pageScroll->setDialogs(m_dialogs);
    connect(m_pageScroll, &PageScroll::pageTextChanged, m_panels[0], &QLabel::setText);
    connect(m_pageControl, &QTabWidget::currentChanged, this, &TFormMain::switchTab);

    connect(m_view, &StoryboardGridView::cellSelected, this, &TFormMain::onCellSelected);
    connect(m_view, &StoryboardGridView::pressed, this, &TFormMain::leaveEditingOnGridPress);
    // The picture name follows the current cell's content too: frames
    // deleted, pasted or undone under it, another scene opened.
    connect(m_grid, &SceneGrid::contentReset, this, &TFormMain::showCurrentPictureName);
    connect(m_grid, &SceneGrid::cellChanged, this, &TFormMain::showCurrentPictureName);
}

void TFormMain::showCurrentPictureName()
{
    // currentCell may be negative or below the last row; the name is then left empty rather than
    // read from a cell that does not exist.
    const QPoint cell = m_view->currentCell();
    const bool inside = cell.x() >= 0 && cell.x() < SceneGrid::Columns && cell.y() >= 0 && cell.y() < m_grid->rowCount();
    m_panels[1]->setText(inside ? FrameCell::parse(m_grid->cell(cell.x(), cell.y())).picture : QString());
}

void TFormMain::buildPanels()
{
    // The panels float over the window, above the grid.
    m_panelMemo = new FrameEditorPanel(*m_dialogs, this);
    m_frameEditor = new FrameEditor(
        FrameEditorContext{*m_session, *m_view, *m_thumbnails, *m_dialogs, *m_files, m_settings->settings(), {}},
        *m_panelMemo, this);
    // A double click opens the frame editor; a single click commits any open edit and sets the
    // window title to "готово".
    connect(m_view, &StoryboardGridView::doubleClicked, m_frameEditor, &FrameEditor::openFrameEditor);
    connect(m_view, &StoryboardGridView::clicked, this, [this] {
        m_frameEditor->commitFrameEditor();
        setWindowTitle(tr("готово"));
    });

    m_panelGridMenu = new GridMenuPanel(this);
    // The range commands call back to recompute the paging limits after frames change and to jump
    // to a page.
    GridRangeCommands::Context commands{*m_session, *m_view, *m_dialogs, [this] { UpdatePagingLimits(); },
                                        [this](int page) { m_pageScroll->goToPage(page); }};
    m_gridCommands = new GridRangeCommands(std::move(commands), *m_panelGridMenu, this);
    m_popupMenuGrid = new GridPopupMenu(*m_panelGridMenu, *m_view, this);
    // The grid menu's go-to-page box drives the page scroll.
    m_pageScroll->setGoToPageBox(&m_panelGridMenu->SpinEditGoToPage());
    connect(m_view, &StoryboardGridView::contextRequested, this, &TFormMain::openGridMenu);
    // The window title shows where the grid menu panel was moved to, as screen x and y.
    connect(m_panelGridMenu, &GridMenuPanel::movedTo, this, [this](const QPoint &screen) {
        setWindowTitle(QString::number(screen.x()) + QLatin1Char(' ') + QString::number(screen.y()));
    });

    m_painter = new PainterLauncher(
        {*m_session, *m_view, *m_thumbnails, *m_dialogs, m_settings->settings(), *this, [this] { ClosePanels(); }, {}},
        this);

    m_dragSwap = new GridDragSwap(*m_view, *m_life, *m_dialogs, this);
    // Made after the frame swap so that its filter sees files dropped from outside first.
    m_pictureImport = new FramePictureImport(
        {*m_session, *m_view, *m_thumbnails, *m_dialogs, *m_files, m_settings->settings()}, this);
    connect(m_pictureImport, &FramePictureImport::panelsMustClose, this, &TFormMain::ClosePanels);
    m_panelMessage = new MessagePanel(m_state, this);
}

// With unsaved changes, a caption "Film" is shown as "* Film"; the plain caption returns on the
// next captionChanged or unsavedChanged.
void TFormMain::showProjectCaption(const QString &caption)
{
    // An unsaved project is marked in front of its caption, as editors do.
    setWindowTitle(m_life->hasUnsavedChanges() ? QStringLiteral("* ") + caption : caption);
}

void TFormMain::connectDocumentLife()
{
    connect(m_life, &DocumentLife::captionChanged, this, &TFormMain::showProjectCaption);
    // When the project becomes unsaved or saved again (an undo back to the
    // save) its caption comes back with the mark, in place of a work message.
    connect(m_life, &DocumentLife::unsavedChanged, this, [this] {
        // No caption yet means no project is shown; the title then keeps whatever it says.
        if (!m_life->caption().isEmpty())
            showProjectCaption(m_life->caption());
    });
    // On a newly opened grid, the view learns the project folder, the scroll bar is set from the
    // grid, and the window refits its rows.
    connect(m_life, &DocumentLife::gridOpened, this, [this] {
        projectFolderChanged();
        SetScrollFromTable();
        fitToWindowSize();
    });
    // An open frame editor belongs to the grid it was opened on; once another
    // grid is loaded or the grid is emptied its frame is gone.
    connect(m_life, &DocumentLife::gridOpened, m_frameEditor, &FrameEditor::discard);
    connect(m_life, &DocumentLife::gridCleared, m_frameEditor, &FrameEditor::discard);
    // The progress bar goes back to empty along with the grid.
    connect(m_life, &DocumentLife::gridCleared, this, [this] {
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
    });
    // A newly opened project also recomputes the paging limits.
    connect(m_life, &DocumentLife::projectOpened, this, [this] {
        projectFolderChanged();
        UpdatePagingLimits();
        fitToWindowSize();
    });
    // A save can change the project's file (as "Сохранить как" does), so the folder is read again
    // from the state.
    connect(m_life, &DocumentLife::projectSaved, this, &TFormMain::projectFolderChanged);
    // A grid without a scene says why over itself and takes no edits.
    connect(m_life, &DocumentLife::gridNoticeChanged, m_view, &StoryboardGridView::setNotice);
    // Activating the grid's notice offers a new scene file.
    connect(m_view, &StoryboardGridView::noticeActivated, m_life, &DocumentLife::offerNewSceneFile);
}

void TFormMain::connectMenu()
{
    // Wraps a command so that runGuarded reports its failure under `prefix`. The prefixes given
    // below are string literals, so the pointers kept in the lambdas stay valid.
    const auto guarded = [this](const char *prefix, std::function<void()> work) {
        return [this, prefix, work] { runGuarded(*m_dialogs, QString::fromUtf8(prefix), work); };
    };
    connect(m_menu.actNewGrid, &QAction::triggered, m_life, &DocumentLife::newProject);
    connect(m_menu.actFileOpen, &QAction::triggered, m_life, &DocumentLife::openChosenProject);
    connect(m_menu.actSave, &QAction::triggered, m_life, &DocumentLife::save);
    connect(m_menu.actSaveAsXML, &QAction::triggered, this, [this] { m_life->saveAs(false); });
    connect(m_menu.actSaveAsCSV, &QAction::triggered, m_life, &DocumentLife::exportCsv);
    connect(m_menu.actNewFromScreenplay, &QAction::triggered, m_import, &ImportCommands::newProjectFromScreenplay);
    connect(m_menu.actImportCSV, &QAction::triggered, m_import, &ImportCommands::importCsvTexts);
    connect(m_menu.actImportTimeline, &QAction::triggered, m_import, &ImportCommands::importCut);
    connect(m_menu.actPasteImage, &QAction::triggered, m_pictureImport, &FramePictureImport::pasteClipboardImage);
    connect(m_menu.actFramesFromPictures, &QAction::triggered, m_pictureImport, &FramePictureImport::framesFromFolder);
    // Exit goes through close(), so closeEvent still decides whether the window may close.
    connect(m_menu.FileExit1, &QAction::triggered, this, &QWidget::close);
    connect(m_menu.MenuItemScenesAndKadr, &QAction::triggered, this,
            guarded("MenuItemScenesAndKadrClick error: ", [this] { showSceneEditor(); }));
    connect(m_menu.MenuItemTimeAndText, &QAction::triggered, this, &TFormMain::showRunningTimes);
    connect(m_menu.MenuItemGrafRedaktor, &QAction::triggered, m_painter, &PainterLauncher::openPainter);
    connect(m_menu.MenuItemInfo, &QAction::triggered, this, guarded("MenuItemInfoClick error: ", [this] {
                ClosePanels();
                m_formUserArt->editWorkInfo(*m_tree, *m_life);
            }));
    connect(m_menu.MenuItemGetTime, &QAction::triggered, this, guarded("MenuItemGetTimeClick error: ", [this] {
                ClosePanels();
                m_formReportTime->showReport(m_state.projectFile(), m_state.framesFolder(),
                                             m_settings->settings().framesPerSecond, *m_dialogs);
            }));
    connect(m_menu.MenuItemPrintPageSetup, &QAction::triggered, m_output, &OutputCommands::editPrintMargins);
    connect(m_menu.actPrintPages, &QAction::triggered, m_output, &OutputCommands::actPrintPagesExecute);
    connect(m_menu.MenuItemPageExport, &QAction::triggered, m_output, &OutputCommands::exportPageSequence);
    connect(m_menu.MenuItemFrameExport, &QAction::triggered, m_output, &OutputCommands::exportFrameSequence);
    connect(m_menu.MenuItemPdfExport, &QAction::triggered, m_output,
            [this] { m_output->exportPdfFile(*m_files); });
    connect(m_menu.MenuItemTimelineExport, &QAction::triggered, m_timelineExport,
            &TimelineExportMenu::exportEditList);

    // The grid menu's speed buttons run the same commands as the menu.
    const auto speed = [](QToolButton *button, QAction *action) {
        QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
        button->setEnabled(action->isEnabled());
        QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    };
    speed(m_panelGridMenu->SpeedButtonSettings, m_menu.MenuSettings);
    speed(m_panelGridMenu->SpeedButtonScenes, m_menu.MenuItemScenesAndKadr);
    speed(m_panelGridMenu->SpeedButtonTimeAndText, m_menu.MenuItemTimeAndText);
    speed(m_panelGridMenu->SpeedButtonDraw, m_menu.MenuItemGrafRedaktor);
}

// ---------------------------------------------------------------- routines

void TFormMain::ClosePanels()
{
    // The edit is committed before the grid menu closes, so whatever follows sees the frame as
    // typed.
    m_frameEditor->commitFrameEditor();
    m_panelGridMenu->close();
}

void TFormMain::showRunningTimes()
{
    m_panelGridMenu->close();
    // "Редактор времени и шпаргалок" closes the grid menu and opens the frame editor.
    m_frameEditor->openFrameEditor();
}

void TFormMain::leaveEditingOnGridPress(const QPoint &)
{
    runGuarded(*m_dialogs, QStringLiteral("Grid Mouse Down error: "), [this] {
        m_panelGridMenu->close();
        // Any press leaves the frame editor: its edit goes into the frame it
        // was opened on before a right click moves the current cell or the
        // grid menu rearranges the frames.
        m_frameEditor->commitFrameEditor();
        // A press on the grid also hides the progress bar.
        m_progress->hide();
    });
}

void TFormMain::openGridMenu(int col, int row, const QPoint &pos)
{
    runGuarded(*m_dialogs, QStringLiteral("Grid Mouse Down error: "), [&] {
        // The cell becomes a frame index, row * Columns + col, the same numbering onCellSelected
        // uses. The press point is mapped from the grid into window coordinates, and the window
        // size is passed along.
        m_panelGridMenu->openAt(row * SceneGrid::Columns + col, m_view->mapTo(this, pos), size());
    });
}

void TFormMain::fitToWindowSize()
{
    // m_inResize stops the recursion: resize() below raises resizeEvent, which calls back in. A
    // hidden window has no size worth fitting.
    if (m_inResize || !isVisible())
        return;
    m_inResize = true;
    // Open panels are closed before the grid's rows and the window change under them.
    ClosePanels();
    WindowGeometry::Input in;
    in.windowWidth = width();
    in.windowHeight = height();
    in.gridWidth = m_view->width();
    in.gridHeight = m_view->height();
    in.statusBarHeight = statusBar()->height();
    // A hidden menu bar takes no height.
    in.menuBarHeight = menuBar()->isVisible() ? menuBar()->height() : 0;
    if (QScreen *s = screen()) {
        // The frame is the window's outer size minus its inner one. With an outer 1116×859 and an
        // inner 1100×820, the work area shrinks by 16 and 39, so the computed inner size still
        // fits the screen with its frame.
        const QSize frame = frameGeometry().size() - size();
        in.workAreaWidth = s->availableGeometry().width() - frame.width();
        in.workAreaHeight = s->availableGeometry().height() - frame.height();
    }
    const WindowGeometry::Output out = WindowGeometry::compute(in);
    m_view->setRowHeight(out.rowHeight);
    if (out.windowWidth != width() || out.windowHeight != height()) {
        resize(out.windowWidth, out.windowHeight);
        // The window's own resize changed the grid's width once more (a work
        // area too low for the height narrows it); the rows follow the grid
        // it has now, or the bottom row would be cut off until the next resize.
        m_view->setRowHeight(WindowGeometry::rowHeightForGridWidth(m_view->width()));
    }
    // Cleared only here, so any resizeEvent raised inside the block above returns at once.
    m_inResize = false;
}

void TFormMain::SetScrollFromTable()
{
    runGuarded(*m_dialogs, QStringLiteral("SetScrollFromTable error: "), [this] { m_pageScroll->SetScrollFromTable(); });
}

void TFormMain::UpdatePagingLimits()
{
    runGuarded(*m_dialogs, QStringLiteral("FileOpenExecute error: "), [this] { m_pageScroll->UpdatePagingLimits(); });
}

int TFormMain::EmptyLastCell() const
{
    int count = 0;
    // The count stays 0 when the guarded work fails.
    runGuarded(*m_dialogs, QStringLiteral("EmptyLastCell error: "),
               [&] { count = GridPaging::EmptyLastCell(*m_grid, m_view->currentCell().y()); });
    return count;
}

void TFormMain::UpdateRecentFiles(const QString &path)
{
    // In MessageBoxDialogs the "\r" of the prefix shows as a line break.
    runGuarded(*m_dialogs, tr("Обновление последних файлов сбой: \r"), [&] { m_recent->UpdateRecentFiles(path); });
}

// ---------------------------------------------------------------- events

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The settings are read and the command-line project opened on the first show only; every show
    // refits the window.
    if (!m_shown) {
        m_shown = true;
        hideProgressOnShow();
    }
    fitToWindowSize();
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The width is half of what the window leaves after the picture panel and a 40-pixel margin,
    // capped at PageStatusWidth and never negative. A width of 1100 gives (1100 − 112 − 40) / 2 =
    // 474, a width of 1400 gives 624, capped to 500, and a width of 120 gives 0.
    m_panels[0]->setFixedWidth(std::min(PageStatusWidth, std::max(0, width() - PictureStatusWidth - 40) / 2));
    fitToWindowSize();
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // On activation, a window whose left edge is off the screen comes back to 0.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && x() < 0)
        move(0, y());
}

void TFormMain::hideProgressOnShow()
{
    m_progress->hide();
    // loadSettings shows its own failures under the same prefix.
    runGuarded(*m_dialogs, tr("Не могу прочитать установки программы: \r"), [this] {
        // m_updatePending is passed along, so no file is read and no folder made while an update
        // waits.
        m_settings->readAtFirstShow(*m_dialogs, m_updatePending);
        // Applied right after the read; the recent-files sub-menu is inserted next, and its
        // refresh takes the captions from the slots just read.
        applySettingsToRun();
        m_recent->insertInto(m_menu.menuFile, m_menu.recentFilesAnchor());
    });
    // The command-line project is opened once (the document life guards it).
    m_life->openCommandLineProject(m_arguments);
}

// Also run again when the integration menu reports changed preferences.
void TFormMain::applySettingsToRun()
{
    const Settings &s = m_settings->settings();
    // The part, episode and scene prefixes go to the shared state.
    m_state.namePrefixesChosen({s.partPrefix, s.episodePrefix, s.scenePrefix});
    // 0 minutes switches autosave off rather than firing without pause.
    m_timer1->setInterval(s.autoSaveMinutes > 0 ? Settings::autoSaveIntervalMs(s.autoSaveMinutes) : 0);
    // A positive value starts the timer with the interval from Settings::autoSaveIntervalMs;
    // anything else stops it.
    if (s.autoSaveMinutes > 0)
        m_timer1->start();
    else
        m_timer1->stop();
    // The grid draws at half the print font size (24 gives 12).
    GridStyle style = m_view->renderer().style();
    // std::max keeps the point size at 1 or more; a print size of 0 or 1 would otherwise halve to
    // 0.
    style.font.setPointSize(std::max(1, s.printFontSize / 2));
    m_view->renderer().setStyle(style);
    m_view->update();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // Once closing was agreed, a later close event is accepted without asking again.
    if (m_closed) {
        event->accept();
        return;
    }
    // On a refusal the event is ignored, and the window stays open with its project.
    if (!askToClose()) {
        event->ignore();
        return;
    }
    m_closed = true;
    storeStateAtClose();
    event->accept();
}

bool TFormMain::askToClose()
{
    bool canClose = true;
    runGuarded(*m_dialogs, tr("Сбой при закрытии программы: \r"), [&] {
        // Running work is told to stop before the project is left.
        m_state.requestStop();
        m_output->stopWork();
        m_pictureImport->stopWork();
        m_import->stopWork();
        m_formScenes->close();
        // Ctrl+Q with the frame editor open: what was typed counts as a change.
        ClosePanels();
        // The document life's answer on leaving the project decides whether closing goes on.
        canClose = m_life->leaveProject();
    });
    m_drawingSuspended = canClose;
    // Drawing is suspended only when the window will really close.
    m_view->setDrawingSuspended(canClose);
    return canClose;
}

void TFormMain::storeStateAtClose()
{
    // The page shown is stored into the settings before they are written.
    m_settings->settings().pageNumber = m_pageScroll->position();
    m_settings->writeAtClose(*m_dialogs, m_updatePending);
    m_formScenes->close();
}

void TFormMain::switchTab(int index)
{
    runGuarded(*m_dialogs, QStringLiteral("PageControlChange error: "), [&] {
        // Looking at the other tab is no reason to ask about saving, and
        // "Нет" there would throw the user's work away: what the user typed
        // and every grid edit go into the working copies instead.
        ClosePanels();
        m_life->settleEdits();
        m_formScenes->openSelectedNode();
        if (index == 1) {
            // On the script tab the painter and the time editor are disabled, and their speed
            // buttons follow.
            setFrameEditorItemsEnabled(false);
            m_script->showSelectedFrame();
        } else {
            setFrameEditorItemsEnabled(true);
            // The grid comes back on the page of the selected frame, which may have been chosen in
            // the script.
            m_pageScroll->showPage(GridPaging::pageOfFrame(m_state.selectedFrame()));
            // A frame chosen in the script is the grid's current frame too,
            // or the highlight would stay on a cell the user left behind.
            if (m_state.selectedFrame() >= 0)
                m_view->selectCell(m_state.selectedFrame() % SceneGrid::Columns,
                                   m_state.selectedFrame() / SceneGrid::Columns);
        }
        ClosePanels();
    });
}

void TFormMain::connectUndo()
{
    // Undo and redo run through the document life, not the stack directly; UndoActions::follow
    // links the two actions to the session's undo stack.
    UndoActions::follow(*m_menu.actUndo, *m_menu.actRedo, m_session->undoStack());
    connect(m_menu.actUndo, &QAction::triggered, m_life, &DocumentLife::undo);
    connect(m_menu.actRedo, &QAction::triggered, m_life, &DocumentLife::redo);
    // The same two actions appear in the grid's pop-up menu, so their state and captions are
    // shared.
    m_popupMenuGrid->addSeparator();
    m_popupMenuGrid->addAction(m_menu.actUndo);
    m_popupMenuGrid->addAction(m_menu.actRedo);
    // What an undo changed in the grid shows at once, its pages included.
    connect(m_life, &DocumentLife::gridRestored, this, [this] {
        // After an undo the frame editor's frame may be gone, so the editor is discarded rather
        // than committed.
        m_frameEditor->discard();
        UpdatePagingLimits();
        m_view->update();
    });
    connect(m_life, &DocumentLife::filesRestored, this, [this] {
        // Restored files make the cached thumbnails stale, so the cache is cleared and the grid
        // repainted.
        m_thumbnails->invalidate();
        m_view->update();
    });
}

void TFormMain::setFrameEditorItemsEnabled(bool enabled)
{
    m_menu.MenuItemGrafRedaktor->setEnabled(enabled);
    m_menu.MenuItemTimeAndText->setEnabled(enabled);
}

void TFormMain::showSceneEditor()
{
    // The scene editor gets two callbacks: one closes the panels, the other opens a project
    // through "О&ткрыть".
    m_formScenes->showFromMenu([this] { ClosePanels(); }, [this] { m_menu.actFileOpen->trigger(); });
}

void TFormMain::openRecent(const QString &path)
{
    runGuarded(*m_dialogs, QStringLiteral("FileOpenExecute error: "), [&] { m_life->openRecentFile(path); });
}

void TFormMain::onCellSelected(int col, int row, bool byMouse)
{
    runGuarded(*m_dialogs, QStringLiteral("Grid SelectCell error: "), [&] {
        m_frameEditor->commitFrameEditor();
        // Only a selection made with the mouse records the frame as chosen in the shared state.
        if (byMouse)
            m_state.frameChosen(row * SceneGrid::Columns + col);
        m_panels[1]->setText(FrameCell::parse(m_grid->cell(col, row)).picture);
    });
}

void TFormMain::projectFolderChanged()
{
    const QString project = m_state.projectFile();
    // The folder ends with '/': "/work/film.rka" gives "/work/", and no project gives an empty
    // folder.
    m_view->setProjectFolder(project.isEmpty() ? QString() : QFileInfo(project).absolutePath() + QLatin1Char('/'));
}

void TFormMain::buildAnimatic(PlaybackClock *clock)
{
    // Without a given clock, the window makes its own ElapsedTimerClock and keeps it in m_ownClock
    // for as long as the window lives.
    if (!clock) {
        m_ownClock = std::make_unique<ElapsedTimerClock>();
        clock = m_ownClock.get();
    }
    // Played frames come back through selectPlayedFrame, which moves the grid to them.
    m_animatic = new AnimaticPlayback({*this, *m_session, *m_dialogs, m_settings->settings(), m_output->FormExportPages(),
                                       [this](const QString &scenePath, int frame) { selectPlayedFrame(scenePath, frame); }},
                                      *clock, this);
    connect(m_animatic, &AnimaticPlayback::panelsMustClose, this, &TFormMain::ClosePanels);
    connect(m_menu.MenuItemAnimatic, &QAction::triggered, m_animatic, &AnimaticPlayback::playAnimatic);
    // Space plays the open scene only while the grid has the keyboard: in
    // the frame editor and the script it stays a space.
    m_videoExport = new AnimaticVideoExport(
        {*this, *m_session, *m_dialogs, *m_files, m_settings->settings(), *m_output, *m_progress}, this);
    connect(m_videoExport, &AnimaticVideoExport::panelsMustClose, this, &TFormMain::ClosePanels);
    connect(m_menu.MenuItemVideoExport, &QAction::triggered, m_videoExport,
            &AnimaticVideoExport::exportAnimaticVideo);
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), m_view, nullptr, nullptr, Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, m_animatic, &AnimaticPlayback::playOpenScene);
}

void TFormMain::selectPlayedFrame(const QString &scenePath, int frame)
{
    runGuarded(*m_dialogs, QStringLiteral("Grid SelectCell error: "), [&] {
        // Paths are compared in absolute form, so relative and absolute spellings of one scene
        // match.
        const QString wanted = QFileInfo(scenePath).absoluteFilePath();
        // Checked again after a tree node is opened, since opening it changes the state's scene.
        const auto isOpen = [&] {
            return !m_state.sceneFileName().isEmpty()
                   && QFileInfo(m_state.framesFolder() + m_state.sceneFileName()).absoluteFilePath() == wanted;
        };
        // The first scene node whose file resolves to the played path is selected and opened;
        // without such a node nothing changes here.
        if (!isOpen()) {
            // Another scene of the scope: open it as a click in the tree would.
            for (TreeNode *node : m_tree->nodesInOrder())
                if (node->level() == TreeNode::Scene && !node->file.isEmpty()
                    && QFileInfo(m_state.framesFolder() + node->file).absoluteFilePath() == wanted) {
                    m_tree->setSelected(node);
                    m_formScenes->openSelectedNode();
                    break;
                }
        }
        // A frame past the grid's last cell (rowCount × Columns), or a scene that could not be
        // opened, leaves the grid as it is.
        if (!isOpen() || frame >= m_grid->rowCount() * SceneGrid::Columns)
            return;
        // The page is shown before the cell is selected, and then the frame is recorded as chosen,
        // as a mouse selection would do.
        m_pageScroll->showPage(GridPaging::pageOfFrame(frame));
        m_view->selectCell(frame % SceneGrid::Columns, frame / SceneGrid::Columns);
        m_state.frameChosen(frame);
    });
}
