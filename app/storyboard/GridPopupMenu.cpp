/*
 * Builds the grid's pop-up menu from the grid menu panel's own actions. It opens on the view's
 * gridPopupRequested signal after pointing the panel's range at the current cell, so those actions
 * work on that frame.
 */
#include "storyboard/GridPopupMenu.h"

#include "storyboard/GridMenuPanel.h"
#include "storyboard/StoryboardGridView.h"
#include "model/FrameRange.h"
#include "model/SceneGrid.h"

GridPopupMenu::GridPopupMenu(GridMenuPanel &panel, StoryboardGridView &view, QWidget *parent)
    : QMenu(parent), m_panel(panel), m_view(view)
{
    setObjectName(QStringLiteral("PopupMenuGrid"));
    addAction(panel.insertPageAction);
    addAction(panel.insertCellsAction);
    connect(&view, &StoryboardGridView::gridPopupRequested, this, &GridPopupMenu::popupAt);
}

void GridPopupMenu::popupAt(const QPoint &viewPos)
{
    const QPoint cell = m_view.currentCell();
    m_panel.setRange(FrameRange::single(cell.y() * SceneGrid::Columns + cell.x()));
    // viewPos is in the view's coordinates; popup needs a screen point.
    popup(m_view.mapToGlobal(viewPos));
}
