#pragma once

#include "render/GridPageRenderer.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class Dialogs;
class SceneGrid;
class ThumbnailCache;

// `StringGrid1`: the storyboard grid. A view over the core
// `SceneGrid`: it draws one page (three rows of three frames) from the model,
// follows the model's signals and keeps no copy of the frames. The top row and
// the current cell live in the model's `GridPosition`, so the scene file
// stores the page that was on top. A frame is dragged by pressing on it and
// moving; what a drop does is decided by whoever filters the drop events
// (`GridDragSwap`).
//
// While the grid holds no scene (a scene that failed to load, a deleted one)
// the view shows a notice over the empty grid and takes no edits: no cell is
// selected, no menu opens, no frame is dragged.
class StoryboardGridView : public QWidget
{
    Q_OBJECT
public:
    StoryboardGridView(SceneGrid &grid, ThumbnailCache &cache, QWidget *parent = nullptr);

    SceneGrid &grid() const { return m_grid; }
    GridPageRenderer &renderer() { return m_renderer; }

    // The folder of the open project file (thumbnails are under "images/tub/").
    void setProjectFolder(const QString &folder);

    // The grid's default row height, set by the window geometry.
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);

    // The grid's top visible row; clamped to the rows there are.
    int topRow() const;
    void setTopRow(int row);

    // `CurrentCell` (column, row) and `CurrentCellRect` (grid coordinates).
    QPoint currentCell() const;
    QRect currentCellRect() const { return m_currentCellRect; }
    // Moves the current cell as the grid's select-cell event does; `byMouse`
    // stands for the mouse-selection flag.
    void selectCell(int col, int row);
    // Moves `CurrentCell` to a frame without a selection event, as the range
    // operations do; an index past the grid's end stops at its last row.
    void moveCurrentCell(int frameIndex);

    // `DrawingSuspended`: while set, no cell is drawn.
    void setDrawingSuspended(bool suspended);
    bool drawingSuspended() const { return m_drawingSuspended; }

    // Where drawing and wheel failures are told; without it they are not
    // shown (the drawing still stops short of crashing).
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }

    // Why the grid holds no scene; empty when it holds one. Line breaks are
    // carriage returns.
    void setNotice(const QString &notice);
    const QString &notice() const { return m_notice; }

    GridMetrics metrics() const;
    // The cell (column, row of the grid) under a point of the widget; (-1, -1) when none.
    QPoint cellAt(const QPoint &pos) const;

Q_SIGNALS:
    // The select-cell event: `byMouse` is the mouse-selection flag's value.
    void cellSelected(int col, int row, bool byMouse);
    // Any mouse press on the grid, before the selection it may cause.
    void pressed(const QPoint &pos, Qt::MouseButton button);
    // A right-click made (col, row) the current cell.
    void contextRequested(int col, int row, const QPoint &pos);
    // The wheel asked for the next (+1) or previous (−1) page.
    void wheelPaged(int step);
    // Keyboard navigation moved the current cell onto another page.
    void pageWanted(int page);
    // Click and double click belong to the frame editor panel. The release
    // that ends a double click is not a click: it would commit the panel
    // the double click has just opened.
    void clicked();
    void doubleClicked();
    // A double click on the notice (the one way to start a missing scene anew).
    void noticeActivated();
    // The grid's own pop-up menu (`PopupMenuGrid`): a right click below the
    // last row, or the keyboard's menu key on the current cell.
    void gridPopupRequested(const QPoint &pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void onContentReset();
    void onCellChanged(int index);
    QRect widgetRectOf(int col, int row) const;
    void drawPage(QPainter &painter);
    void drawNotice(QPainter &painter);
    void reportDrawingFailure(const QString &text);

    SceneGrid &m_grid;
    ThumbnailCache &m_cache;
    GridPageRenderer m_renderer;
    int m_rowHeight = 102;
    bool m_drawingSuspended = false;
    bool m_mouseSelection = false;
    bool m_releaseEndsDoubleClick = false;
    Dialogs *m_dialogs = nullptr;
    QString m_notice;
    QString m_drawingFailure; // the failure last told, not repeated on every repaint
    int m_wheelRemainder = 0;
    QRect m_currentCellRect;
    QPoint m_dragStart{-1, -1}; // where a left press on a cell may start a frame drag
};
