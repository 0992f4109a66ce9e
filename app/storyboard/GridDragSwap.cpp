/*
 * Lets a frame be swapped with another by dragging it within the storyboard grid. The event filter
 * on the view accepts only drags whose source is a grid view, and turns a drop into a swap of the
 * current cell with the cell under the pointer. Each step runs inside runGuarded, so a failure
 * reaches the dialogs under its own prefix. The swap asks the user first, then calls FrameSwap and
 * reports the edit to the document life.
 */
#include "storyboard/GridDragSwap.h"

#include "storyboard/StoryboardGridView.h"
#include "document/DocumentLife.h"
#include "edits/FrameSwap.h"
#include "model/SceneGrid.h"
#include "base/Dialogs.h"
#include "base/Guard.h"

#include <QDropEvent>

GridDragSwap::GridDragSwap(StoryboardGridView &view, DocumentLife &life, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_view(view), m_life(life), m_dialogs(dialogs)
{
    // Installing the filter on the view sends its drag and drop events through eventFilter below,
    // ahead of the view's own handlers.
    m_view.installEventFilter(this);
}

bool GridDragSwap::acceptsDragFrom(const QObject *source)
{
    bool accept = false;
    // The source check runs guarded, so a failure is shown through the dialogs and accept stays
    // false, which ignores the drag.
    runGuarded(m_dialogs, QStringLiteral("Grid1DragOver error: "),
               [&] { accept = qobject_cast<const StoryboardGridView *>(source) != nullptr; });
    return accept;
}

void GridDragSwap::swapCurrentFrameWithCellAt(const QPoint &pos)
{
    runGuarded(m_dialogs, FrameSwap::failurePrefix(), [&] {
        const QPoint target = m_view.cellAt(pos);
        // A drop outside every cell (negative x) and a grid not open for editing both end here,
        // before any question.
        if (target.x() < 0 || !m_life.gridEditable())
            return;
        const QPoint source = m_view.currentCell();
        // Cells map to frame indices row by row: if Columns were 4, cell (x 1, y 2) would be frame
        // 2*4+1 = 9.
        const int from = source.y() * SceneGrid::Columns + source.x();
        const int to = target.y() * SceneGrid::Columns + target.x();
        SceneGrid &grid = m_view.grid();
        // Drops that FrameSwap does not count as a swap end here, so the user is not asked about
        // them.
        if (!FrameSwap::isSwap(grid, from, to))
            return;
        if (m_dialogs.ask(tr("Вопрос"), FrameSwap::swapQuestion(), false, QuestionKind::Warning) == Answer::No)
            return;
        // The edit is noted only when swapFrames reports a change, so a swap that did nothing
        // leaves no "перестановку кадров" entry.
        if (FrameSwap::swapFrames(grid, from, to))
            m_life.noteGridEdited(tr("перестановку кадров"));
    });
}

bool GridDragSwap::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects pass on untouched.
    if (watched != &m_view)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (acceptsDragFrom(drag->source()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the view from handling the drag itself as well.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // A drop from anywhere but a grid is ignored, and still consumed.
        if (!acceptsDragFrom(drop->source())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        swapCurrentFrameWithCellAt(drop->position().toPoint());
        return true;
    }
    default:
        return false;
    }
}
