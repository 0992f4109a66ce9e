#pragma once

#include <QToolBar>

class QToolButton;

// The tool bar of the scene tree window: its buttons with their names, hints
// and icons from the current style. The window connects them.
class SceneToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit SceneToolBar(QWidget *parent = nullptr);

    QToolButton *ToolButtonSave = nullptr;
    QToolButton *ToolButtonAddScene = nullptr;
    QToolButton *ToolButtonDeleteNode = nullptr;
    QToolButton *ToolButtonRename = nullptr;
    QToolButton *ToolButtonExplodeCollaps = nullptr;
    QToolButton *ToolButtonOpen = nullptr;

private:
    QToolButton *button(const char *name, const QString &hint, int icon);
};
