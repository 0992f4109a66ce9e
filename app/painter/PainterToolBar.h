#pragma once

#include "painter/ToolId.h"
#include "painter/ToolTable.h"

#include <QFrame>
#include <map>

class QHBoxLayout;
class QMenu;
class QSlider;
class QToolButton;
class TracingMenu;

// `Panel1` with the tool bar `ToolBar1`: the three drop-down tool groups
// (pencils, fills, selections) that show the sub-tool chosen last, the
// colour picker and the hand, the clear, undo, save and redo buttons, the
// size and opacity track bars, and the tracing menu's button. The colour
// palette is added at the right by the window.
class PainterToolBar : public QFrame
{
    Q_OBJECT
public:
    static constexpr int PanelHeight = 38;

    explicit PainterToolBar(QWidget *parent = nullptr);

    QToolButton *ToolButtonPensils = nullptr;
    QToolButton *ToolButtonFills = nullptr;
    QToolButton *ToolButtonSelect = nullptr;
    QToolButton *ToolButtonColorPicker = nullptr;
    QToolButton *ToolButtonHand = nullptr;
    QToolButton *ToolButtonClear = nullptr;
    QToolButton *ToolButtonUndo = nullptr;
    QToolButton *ToolButtonSave = nullptr;
    QToolButton *ToolButtonRedu = nullptr;
    QSlider *TrackBarSize = nullptr;
    QSlider *TrackBarOpasity = nullptr;
    TracingMenu *tracing = nullptr;

    // The tool a button stands for now (a group button: the sub-tool it shows).
    static ToolId toolOf(const QToolButton *button);
    QToolButton *groupButton(ToolTable::Group group) const;
    // The menu item of a sub-tool; null for the picker and the hand.
    QAction *menuItem(ToolId tool) const;

    // Shows `current` as the tool in use: its group button takes the tool's
    // number and image and goes down, every other tool button goes up; an
    // armed picker is down alone.
    void showTool(ToolId current, bool pickerArmed);
    // The check mark of a group's menu moves to the item of `tool`.
    void checkMenuItem(ToolId tool);
    // The track bars show a tool's own size and opacity.
    void showSizeAndOpacity(int size, int opacity);

    // The room left of the palette, for laying it out.
    void addTrailing(QWidget *widget);

Q_SIGNALS:
    // A tool button was clicked (the picker's stands for the picker).
    void buttonClicked(ToolId tool);
    // An item of one of the three tool menus was chosen.
    void menuToolChosen(ToolId tool);
    void sizeMoved(int size);
    void opacityMoved(int opacity);

private:
    QToolButton *toolButton(const char *name, const QString &hint, ToolId tag);
    QMenu *groupMenu(QToolButton *button, const char *name, ToolTable::Group group);
    QSlider *trackBar(const char *holderName, const char *name, const QString &hint, int maximum, int value);

    QHBoxLayout *m_row = nullptr;
    std::map<ToolId, QAction *> m_items;
};
