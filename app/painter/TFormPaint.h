#pragma once

#include "painter/ColorPalette.h"
#include "painter/ToolId.h"
#include "painter/TracingMode.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class Dialogs;
class PaintBox;
class PainterClipboard;
class PainterEngine;
class PainterStatusBar;
class PainterToolBar;
class QAction;
class QMenu;
class TFormSavePicDialog;
struct Settings;

// `FormPaint` "Рисунок": the painter window over the raster engine. It
// turns Qt events into engine calls and shows the engine's view; it owns no
// pixels. The main window opens it on one frame picture at a time
// (openOn), modal; the picture is written only when the user saves, and the
// window says so (pictureSaved) at once.
//
// Tools, colours, sizes and opacities come from the settings at every
// opening and go back to them when the window closes.
class TFormPaint : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinWidth = 1111;
    // Width over height of the canvas (99/70, an A4 sheet in landscape).
    static constexpr double CanvasProportion = 1.4142857142857143;

    TFormPaint(Dialogs &dialogs, Settings &settings, QWidget *parent = nullptr,
               ColorPalette::ColorChooser chooser = ColorPalette::colorDialog());
    ~TFormPaint() override;

    // One opening: `picture` (null for a white sheet) on the first layer, to
    // be saved as `pictureFileName` with its thumbnail in the project's
    // "images/tub" folder. Shows the window, modal.
    void openOn(const QImage &picture, const QString &pictureFileName, const QString &projectFolderPath);
    const QString &PictureFileName() const { return m_pictureFileName; }

    // The window size that keeps the paint box in the canvas proportion.
    static QSize fittedSize(QSize window, int toolBarHeight, int statusBarHeight);
    // Where a window frame goes to lie within the screen's available area.
    static QPoint placedWithin(const QRect &frame, const QRect &area);

    PainterEngine &engine() const { return *m_engine; }
    PaintBox &PaintBox1() const { return *m_paintBox; }
    PainterToolBar &Panel1() const { return *m_toolBar; }
    ColorPalette &palette() const { return *m_palette; }
    PainterStatusBar &StatusBar1() const { return *m_status; }
    QMenu &PopupMenuRightPict() const { return *m_rightMenu; }
    // The save question while it is asked.
    TFormSavePicDialog *saveDialog() const;

    QAction *undoAction = nullptr;
    QAction *RedoPainter = nullptr;
    QAction *actClearPictureOrRect = nullptr;
    QAction *CopyPicture = nullptr;
    QAction *CutPicture = nullptr;
    QAction *PastePicture = nullptr;

Q_SIGNALS:
    // The picture and its thumbnail were written under PictureFileName().
    void pictureSaved(const QString &pictureFileName);
    // The window closed.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildActions();
    void connectParts();
    QAction *action(const char *name, const QString &caption, const QKeySequence &shortcut);

    void chooseToolByButton(ToolId tool);
    void allButtonDownClick(ToolId tool);
    void selectTool(ToolId tool);
    void showTool(bool fromMenu);
    void afterPointer();
    void chooseTracing(int tag);
    void askToSaveFromButton();
    void askToSave(bool thenClose);
    bool savePicture(TracingMode flattenAs);
    void clearOrDrop();
    void copy(bool cut);
    void paste();
    void finishClose();
    // Qt merges queued pointer moves again as it did before the window showed.
    void releaseMotion();
    void refresh();
    void keepWithinScreen();

    Dialogs &m_dialogs;
    Settings &m_settings;
    std::unique_ptr<PainterEngine> m_engine;
    std::unique_ptr<PainterClipboard> m_clipboard;
    PainterToolBar *m_toolBar = nullptr;
    ColorPalette *m_palette = nullptr;
    PaintBox *m_paintBox = nullptr;
    PainterStatusBar *m_status = nullptr;
    QMenu *m_rightMenu = nullptr;
    QPointer<TFormSavePicDialog> m_saveDialog;

    QString m_pictureFileName;
    QString m_projectFolderPath;
    QString m_notice; // shown in the caption until the next tool choice from a menu
    bool m_closeApproved = false;
    bool m_fitting = false;
    bool m_compressedMotion = true; // Qt's setting before the window was shown
    bool m_motionHeld = false;      // the setting is ours until the window closes
};
