#include "painter/TFormPaint.h"

#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "painter/CanvasGeometry.h"
#include "painter/PaintBox.h"
#include "painter/PainterClipboard.h"
#include "painter/PainterEngine.h"
#include "painter/PainterKeys.h"
#include "painter/PainterSettings.h"
#include "painter/PainterStatusBar.h"
#include "painter/PainterToolBar.h"
#include "painter/PenGestures.h"
#include "painter/TFormSavePicDialog.h"
#include "painter/ToolIcons.h"
#include "painter/ToolTable.h"
#include "painter/TracingMenu.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString buttonsFailure()
{
    return QCoreApplication::translate("TFormPaint", "Что-то не так при клике на кнопки: \r");
}
QString menuFailure()
{
    return QCoreApplication::translate("TFormPaint", "Что-то не так при переключении кнопки: \r");
}
QString sizeFailure()
{
    return QCoreApplication::translate("TFormPaint", "Сбой при назначении размера и прозрачности: \r");
}
QString tracingFailure()
{
    return QCoreApplication::translate("TFormPaint", "Сбой при выборе кальки");
}
QString mergeFailure()
{
    return QCoreApplication::translate("TFormPaint", "Что-то не так при объединении кальки: \r");
}
QString closeFailure()
{
    return QCoreApplication::translate("TFormPaint", "Что-то не так при закрытии редактора: \r");
}
QString saveButtonFailure()
{
    return QCoreApplication::translate("TFormPaint", "Что-то не так при нажатии на кнопку сохранения: \r");
}
QString showFailure()
{
    return QCoreApplication::translate("TFormPaint", "Что-то не так, при открытии редактора: ");
}
QString keyFailure()
{
    return QCoreApplication::translate("TFormPaint", "Сбой при нажатии клавиши: \r");
}
QString clipboardFailure()
{
    return QCoreApplication::translate("TFormPaint", "Сбой при работе с буфером обмена: \r");
}
QString editFailure()
{
    return QCoreApplication::translate("TFormPaint", "Сбой при отмене или очистке: \r");
}

constexpr QSize DefaultClientSize(1014, 576);
} // namespace

TFormPaint::TFormPaint(Dialogs &dialogs, Settings &settings, QWidget *parent, ColorPalette::ColorChooser chooser)
    : QWidget(parent, Qt::Window), m_dialogs(dialogs), m_settings(settings),
      m_engine(std::make_unique<PainterEngine>()),
      m_clipboard(std::make_unique<PainterClipboard>(*QGuiApplication::clipboard()))
{
    setObjectName(QStringLiteral("FormPaint"));
    setWindowTitle(ToolTable::windowTitle());
    setWindowModality(Qt::ApplicationModal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolBar = new PainterToolBar(this);
    m_palette = new ColorPalette(m_engine->toolSettings(), m_dialogs, std::move(chooser), m_toolBar);
    m_toolBar->addTrailing(m_palette);
    m_paintBox = new PaintBox(*m_engine, m_dialogs, this);
    m_status = new PainterStatusBar(this);
    column->addWidget(m_toolBar);
    column->addWidget(m_paintBox, 1);
    column->addWidget(m_status);

    buildActions();
    connectParts();
    resize(DefaultClientSize);
}

// The parts hold references into the engine: they go before it does.
TFormPaint::~TFormPaint()
{
    releaseMotion();
    delete m_paintBox;
    delete m_toolBar;
}

QAction *TFormPaint::action(const char *name, const QString &caption, const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
}

void TFormPaint::buildActions()
{
    undoAction = action("UndoPaiter", tr("Отменить"), QKeySequence(QStringLiteral("Ctrl+Z")));
    undoAction->setToolTip(QStringLiteral("Ctrl+Z"));
    RedoPainter = action("RedoPainter", tr("Вернуть"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    RedoPainter->setToolTip(QStringLiteral("Ctrl+Shift+Z"));
    actClearPictureOrRect = action("actClearPictureOrRect", tr("Очистить"), QKeySequence(Qt::Key_Delete));
    actClearPictureOrRect->setToolTip(tr("Очистить"));
    CopyPicture = action("CopyPicture", tr("Копировать"), QKeySequence(QStringLiteral("Ctrl+C")));
    CutPicture = action("CutPicture", tr("Вырезать"), QKeySequence(QStringLiteral("Ctrl+X")));
    PastePicture = action("PastePicture", tr("Вставить"), QKeySequence(QStringLiteral("Ctrl+V")));

    undoAction->setIcon(ToolIcons::icon(ToolIcons::Glyph::Undo));
    RedoPainter->setIcon(ToolIcons::icon(ToolIcons::Glyph::Redo));
    actClearPictureOrRect->setIcon(ToolIcons::icon(ToolIcons::Glyph::Clear));
    m_toolBar->ToolButtonUndo->setDefaultAction(undoAction);
    m_toolBar->ToolButtonRedu->setDefaultAction(RedoPainter);
    m_toolBar->ToolButtonClear->setDefaultAction(actClearPictureOrRect);
    m_toolBar->ToolButtonSave->setToolTip(tr("Сохранить"));

    m_rightMenu = new QMenu(this);
    m_rightMenu->setObjectName(QStringLiteral("PopupMenuRightPict"));
    m_rightMenu->addAction(CopyPicture);
    m_rightMenu->addAction(CutPicture);
    m_rightMenu->addAction(PastePicture);
    m_rightMenu->addSeparator();
    QAction *save = m_rightMenu->addAction(tr("Сохранить"));
    save->setObjectName(QStringLiteral("MenuItemSavePicture"));
    connect(save, &QAction::triggered, this, &TFormPaint::askToSaveFromButton);
}

void TFormPaint::connectParts()
{
    connect(m_toolBar, &PainterToolBar::buttonClicked, this, &TFormPaint::chooseToolByButton);
    connect(m_toolBar, &PainterToolBar::menuToolChosen, this, &TFormPaint::allButtonDownClick);
    connect(m_toolBar, &PainterToolBar::sizeMoved, this, [this](int size) {
        runGuarded(m_dialogs, sizeFailure(), [&] {
            m_engine->toolSettings().setSize(size);
            m_status->showSize(size);
        });
    });
    connect(m_toolBar, &PainterToolBar::opacityMoved, this, [this](int opacity) {
        runGuarded(m_dialogs, sizeFailure(), [&] {
            m_engine->toolSettings().setOpacity(opacity);
            m_status->showOpacity(opacity);
        });
    });
    connect(m_toolBar->tracing, &TracingMenu::tagChosen, this, &TFormPaint::chooseTracing);
    connect(m_toolBar->ToolButtonSave, &QToolButton::clicked, this, &TFormPaint::askToSaveFromButton);

    connect(undoAction, &QAction::triggered, this, [this] {
        runGuarded(m_dialogs, editFailure(), [&] { m_engine->undo(); });
        refresh();
    });
    connect(RedoPainter, &QAction::triggered, this, [this] {
        runGuarded(m_dialogs, editFailure(), [&] { m_engine->redo(); });
        refresh();
    });
    connect(actClearPictureOrRect, &QAction::triggered, this, &TFormPaint::clearOrDrop);
    connect(CopyPicture, &QAction::triggered, this, [this] { copy(false); });
    connect(CutPicture, &QAction::triggered, this, [this] { copy(true); });
    connect(PastePicture, &QAction::triggered, this, &TFormPaint::paste);

    connect(m_paintBox, &PaintBox::pressed, this, &TFormPaint::afterPointer);
    connect(m_paintBox, &PaintBox::released, this, &TFormPaint::afterPointer);
    connect(m_paintBox, &PaintBox::menuRequested, this, [this](const QPoint &at) { m_rightMenu->popup(at); });
    connect(m_palette, &ColorPalette::coloursChanged, this, [this] { m_palette->setPickers(); });
}

TFormSavePicDialog *TFormPaint::saveDialog() const { return m_saveDialog; }

// ---------------------------------------------------------------- opening

void TFormPaint::openOn(const QImage &picture, const QString &pictureFileName, const QString &projectFolderPath)
{
    m_pictureFileName = pictureFileName;
    m_projectFolderPath = projectFolderPath;
    m_closeApproved = false;
    m_notice.clear();
    runGuarded(m_dialogs, showFailure(), [&] {
        PainterSettings::load(m_settings, m_engine->toolSettings());
        m_engine->openPicture(picture);
        m_paintBox->reset();
        m_palette->setEntries(m_settings.customColors);
        m_palette->setDialogColour(m_settings.dialogColor);
        m_palette->rebuild();
        m_status->showText(QDir::toNativeSeparators(pictureFileName));
        showTool(false);
        m_toolBar->tracing->markMode(m_engine->tracingMode());
    });
    refresh();
    if (QWidget *owner = parentWidget()) {
        const QRect area = owner->window()->geometry();
        move(area.center() - rect().center());
    }
    keepWithinScreen();
    show();
    raise();
    activateWindow();
    m_paintBox->setFocus();
}

void TFormPaint::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every sample the device gives is a segment of the stroke: while the
    // painter is shown, Qt must not merge queued pointer moves.
    // A window shown again without closing (restored from the task bar)
    // must not take its own setting for the program's.
    if (!m_motionHeld) {
        m_compressedMotion = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
        m_motionHeld = true;
    }
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    PenGestures::suppress(*this);
    if (y() < 0 || x() < 0)
        move(std::max(x(), 0), std::max(y(), 0));
}

// On activation, a window whose top went off the screen comes back. The
// frame is known only once the window is shown, so the window is kept on
// the screen again here.
void TFormPaint::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        keepWithinScreen();
}

QPoint TFormPaint::placedWithin(const QRect &frame, const QRect &area)
{
    // The bottom and right edges first, then the top and left: a window
    // larger than the area keeps its title bar in sight.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

// Centred on a main window that stands low on the screen, the painter's
// status bar would open below the screen's edge.
void TFormPaint::keepWithinScreen()
{
    const QRect frame = frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    const QPoint topLeft = placedWithin(frame, screen->availableGeometry());
    if (topLeft != frame.topLeft())
        move(topLeft);
}

// ---------------------------------------------------------------- size

QSize TFormPaint::fittedSize(QSize window, int toolBarHeight, int statusBarHeight)
{
    const int width = std::max(window.width(), MinWidth);
    // The paint box spans the whole width; its height follows the canvas.
    return QSize(width, roundHalfEven(width / CanvasProportion + toolBarHeight + statusBarHeight));
}

void TFormPaint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fitting)
        return;
    const QSize fitted = fittedSize(size(), m_toolBar->height(), m_status->sizeHint().height());
    if (fitted == size())
        return;
    m_fitting = true;
    resize(fitted);
    m_fitting = false;
}

// ---------------------------------------------------------------- tools

void TFormPaint::chooseToolByButton(ToolId tool)
{
    runGuarded(m_dialogs, buttonsFailure(), [&] {
        m_engine->selectTool(tool);
        showTool(false);
    });
}

void TFormPaint::allButtonDownClick(ToolId tool)
{
    runGuarded(m_dialogs, menuFailure(), [&] {
        m_engine->selectTool(tool);
        showTool(true);
    });
}

void TFormPaint::selectTool(ToolId tool)
{
    m_engine->selectTool(tool);
    showTool(false);
}

// The buttons and the track bars follow the tool in use, however it was
// chosen; the caption names the tool only when it was chosen from a menu
// (a key, a button or a paste leaves it, a notice included).
void TFormPaint::showTool(bool fromMenu)
{
    const ToolSettings &tools = m_engine->toolSettings();
    m_toolBar->showTool(tools.currentTool(), tools.pickerArmed());
    if (fromMenu)
        m_toolBar->checkMenuItem(tools.currentTool());
    runGuarded(m_dialogs, sizeFailure(), [&] { m_toolBar->showSizeAndOpacity(tools.size(), tools.opacity()); });
    m_status->showSize(tools.size());
    m_status->showOpacity(tools.opacity());
    if (!fromMenu)
        return;
    m_notice.clear();
    if (!tools.pickerArmed())
        setWindowTitle(ToolTable::captionFor(tools.currentTool()));
}

// After a press or a release: the picker may have taken a colour and given
// the tool back, a long operation may have left a notice, and the picture
// now counts as modified.
void TFormPaint::afterPointer()
{
    const ToolSettings &tools = m_engine->toolSettings();
    m_toolBar->showTool(tools.currentTool(), tools.pickerArmed());
    m_palette->setPickers();
    if (!m_engine->notice().isEmpty()) {
        m_notice = m_engine->notice();
        m_engine->clearNotice();
        setWindowTitle(m_notice);
    }
    m_toolBar->ToolButtonSave->setEnabled(m_engine->pictureModified());
}

void TFormPaint::refresh()
{
    m_paintBox->showChanges();
    m_toolBar->ToolButtonSave->setEnabled(m_engine->pictureModified());
}

// ---------------------------------------------------------------- layers

void TFormPaint::chooseTracing(int tag)
{
    runGuarded(m_dialogs, tag == TracingMenu::MergeTag ? mergeFailure() : tracingFailure(), [&] {
        m_engine->applyTracingTag(tag);
        m_toolBar->tracing->markMode(m_engine->tracingMode());
    });
    refresh();
}

// ---------------------------------------------------------------- commands

// Delete while a pasted picture is being placed drops it; otherwise it
// clears the selection or the whole layer.
void TFormPaint::clearOrDrop()
{
    runGuarded(m_dialogs, editFailure(), [&] {
        if (m_engine->selection().pasting())
            m_engine->dropPaste();
        else
            m_engine->clearPictureOrSelection();
    });
    refresh();
}

// Without a selection there is nothing to copy, and a cut takes nothing
// away either.
void TFormPaint::copy(bool cut)
{
    runGuarded(m_dialogs, clipboardFailure(), [&] {
        const QImage picture = m_engine->copySelection();
        if (picture.isNull())
            return;
        m_clipboard->put(picture);
        if (cut)
            m_engine->clearPictureOrSelection();
    });
    refresh();
}

void TFormPaint::paste()
{
    runGuarded(m_dialogs, clipboardFailure(), [&] {
        const QImage picture = m_clipboard->take();
        if (picture.isNull())
            return;
        m_engine->paste(picture);
        showTool(false);
    });
    refresh();
}

// ---------------------------------------------------------------- keys

void TFormPaint::keyPressEvent(QKeyEvent *event)
{
    const PainterKeys::Key key = PainterKeys::interpret(*event);
    if (key.command == PainterKeys::Command::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    switch (key.command) {
    case PainterKeys::Command::SelectTool:
        runGuarded(m_dialogs, keyFailure(), [&] { selectTool(key.tool); });
        break;
    case PainterKeys::Command::CommitPaste:
        runGuarded(m_dialogs, keyFailure(), [&] { m_engine->commitPaste(); });
        refresh();
        break;
    case PainterKeys::Command::Close:
        close();
        break;
    case PainterKeys::Command::None:
        break;
    }
}

// ---------------------------------------------------------------- saving and closing

void TFormPaint::askToSaveFromButton()
{
    runGuarded(m_dialogs, saveButtonFailure(), [&] { askToSave(false); });
}

// The save question, asked without blocking: its answer continues the save
// and, for a closing, the close.
void TFormPaint::askToSave(bool thenClose)
{
    if (m_saveDialog)
        return;
    auto *dialog = new TFormSavePicDialog(m_engine->tracingMode(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_saveDialog = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog, thenClose](int result) {
        const TracingMode mode = dialog->chosenMode();
        m_saveDialog = nullptr;
        bool closeNow = false;
        runGuarded(m_dialogs, thenClose ? closeFailure() : saveButtonFailure(), [&] {
            if (result == QDialog::Accepted)
                closeNow = savePicture(mode) && thenClose; // a failed save keeps the drawing open
            else if (result == TFormSavePicDialog::NotSaved)
                closeNow = thenClose;
        });
        if (closeNow) {
            m_closeApproved = true;
            close();
        }
    });
    dialog->open();
}

bool TFormPaint::savePicture(TracingMode flattenAs)
{
    // The thumbnail goes beside the pictures; a project whose "tub" folder
    // went missing gets it back rather than a half-made save.
    const QString images = ProjectLayout::imagesFolder(m_projectFolderPath);
    if (!m_projectFolderPath.isEmpty() && QFileInfo(images).isDir())
        QDir().mkpath(ProjectLayout::thumbnailsFolder(m_projectFolderPath));
    const bool saved = m_engine->savePicture(m_dialogs, flattenAs, m_pictureFileName, m_projectFolderPath);
    m_toolBar->tracing->markMode(m_engine->tracingMode());
    refresh();
    if (saved)
        Q_EMIT pictureSaved(m_pictureFileName);
    return saved;
}

void TFormPaint::closeEvent(QCloseEvent *event)
{
    // Every way of closing lets go of the selection: the next opening starts
    // without one, and the save question shows the picture without its frame.
    runGuarded(m_dialogs, closeFailure(), [&] { m_engine->clearSelection(); });
    refresh();
    if (m_closeApproved) {
        finishClose();
        event->accept();
        return;
    }
    bool canClose = false;
    runGuarded(m_dialogs, closeFailure(), [&] {
        if (!m_engine->pictureModified())
            canClose = true;
        else
            askToSave(true);
    });
    if (!canClose) {
        event->ignore();
        return;
    }
    finishClose();
    event->accept();
}

void TFormPaint::releaseMotion()
{
    if (!m_motionHeld)
        return;
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, m_compressedMotion);
    m_motionHeld = false;
}

void TFormPaint::finishClose()
{
    m_closeApproved = false;
    PainterSettings::store(m_engine->toolSettings(), m_toolBar->TrackBarSize->value(),
                           m_toolBar->TrackBarOpasity->value(), m_settings);
    m_settings.customColors = m_palette->entries();
    m_settings.dialogColor = m_palette->dialogColour();
    releaseMotion();
    Q_EMIT closed();
}
