#pragma once

#include <QMenu>

class GridMenuPanel;
class StoryboardGridView;

// `PopupMenuGrid`: the grid's own pop-up menu with the two commands that
// make room, "добавить страницу" and "вставить пустые". It opens where the
// grid panel cannot: on a right click below the last row (a scene of one or
// two rows) and on the keyboard's menu key. It runs the grid menu's own
// actions, with the current frame as the range.
class GridPopupMenu : public QMenu
{
    Q_OBJECT
public:
    GridPopupMenu(GridMenuPanel &panel, StoryboardGridView &view, QWidget *parent = nullptr);

    // Sets "с" and "по" to the current frame and shows the menu at `viewPos`
    // (in the grid's coordinates).
    void popupAt(const QPoint &viewPos);

private:
    GridMenuPanel &m_panel;
    StoryboardGridView &m_view;
};
