#pragma once

#include <QObject>
#include <QPoint>

class Dialogs;
class DocumentLife;
class StoryboardGridView;

// Swapping two frames by dragging one onto the other. It watches the grid's
// drag and drop events: only a frame dragged from a storyboard grid is
// accepted, and dropping it on another cell asks "Переместить кадр в другую
// ячейку?" before the core swap, which goes to the working copy at once.
class GridDragSwap : public QObject
{
    Q_OBJECT
public:
    GridDragSwap(StoryboardGridView &view, DocumentLife &life, Dialogs &dialogs, QObject *parent = nullptr);

    // Whether a drag coming from `source` may be dropped on the grid.
    bool acceptsDragFrom(const QObject *source);
    // A drop at `pos` (grid coordinates) of the frame in `CurrentCell`.
    void swapCurrentFrameWithCellAt(const QPoint &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StoryboardGridView &m_view;
    DocumentLife &m_life;
    Dialogs &m_dialogs;
};
