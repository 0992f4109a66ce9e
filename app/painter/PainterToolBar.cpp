/*
 * Builds the painter's tool row from left to right in construction order: checkable tool buttons,
 * three of them with drop-down menus of sub-tools, command buttons whose actions the window sets
 * later, two track bars and the tracing menu's button. Each tool button carries its tool number in
 * a dynamic "Tag" property. `toolOf` reads that property and `showTool` rewrites it, so a group
 * button's click emits whatever sub-tool it shows. Menu items are kept in a map by tool so
 * `showTool` and `checkMenuItem` can find them. The window answers the emitted signals and calls
 * `showTool` back with the engine's state.
 */
#include "painter/PainterToolBar.h"

#include "painter/ToolIcons.h"
#include "painter/TracingMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

namespace {
constexpr int ButtonSize = 32;
constexpr int TrackBarWidth = 100;
// Name of the dynamic property that holds a button's tool number; set in `toolButton` and
// `showTool`, read by `toolOf`.
const char *const TagProperty = "Tag";
} // namespace

PainterToolBar::PainterToolBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedHeight(PanelHeight);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(4);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    m_row = new QHBoxLayout(bar);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(1);
    outer->addWidget(bar);
    outer->addStretch(1);

    // The tag given here must be one of the group's tools, since `groupMenu` takes the button's
    // first icon from that tool's menu item.
    ToolButtonPensils = toolButton("ToolButtonPensils", QString(), ToolId::Pencil);
    groupMenu(ToolButtonPensils, "listPensilsMenu", ToolTable::Group::Pencils);
    ToolButtonFills = toolButton("ToolButtonFills", QString(), ToolId::Fill);
    groupMenu(ToolButtonFills, "listFillMenu", ToolTable::Group::Fills);
    ToolButtonSelect = toolButton("ToolButtonSelect", QString(), ToolId::BoxSelect);
    groupMenu(ToolButtonSelect, "listSelectMenu", ToolTable::Group::Selections);
    ToolButtonColorPicker =
        toolButton("ToolButtonColorPicker", tr("Берёт цвет (клавиша 9) (левая кнопка мыши контур, правая заливка)"),
                   ToolId::ColorPicker);
    ToolButtonHand = toolButton("ToolButtonHand", tr("Перемещать (клавиша 0) "), ToolId::Hand);
    // The lambda reads the tag at click time, so a group button emits the sub-tool that `showTool`
    // last put on it.
    for (QToolButton *b : {ToolButtonPensils, ToolButtonFills, ToolButtonSelect, ToolButtonColorPicker, ToolButtonHand})
        connect(b, &QToolButton::clicked, this, [this, b] { Q_EMIT buttonClicked(toolOf(b)); });

    // The command buttons get their actions from the window.
    const auto command = [this](const char *name, ToolIcons::Glyph glyph) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(ToolIcons::icon(glyph));
        b->setIconSize(QSize(ButtonSize - 8, ButtonSize - 8));
        b->setFixedSize(ButtonSize, ButtonSize);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        m_row->addWidget(b);
        return b;
    };
    ToolButtonClear = command("ToolButtonClear", ToolIcons::Glyph::Clear);
    ToolButtonUndo = command("ToolButtonUndo", ToolIcons::Glyph::Undo);
    // Size runs from 1 to 24 starting at 5, opacity from 1 to 255 starting at 255.
    TrackBarSize = trackBar("ToolButtonSize", "TrackBarSize", tr("Размер контура"), 24, 5);
    TrackBarOpasity = trackBar("ToolButtonOpasity", "TrackBarOpasity", tr("Прозрачность"), 255, 255);
    tracing = new TracingMenu(this);
    m_row->addWidget(tracing->button());
    tracing->button()->setFixedSize(ButtonSize + 8, ButtonSize);
    ToolButtonSave = command("ToolButtonSave", ToolIcons::Glyph::Save);
    ToolButtonRedu = command("ToolButtonRedu", ToolIcons::Glyph::Redo);
    // Connected only after the bars hold their starting values, so those values emit no
    // `sizeMoved` or `opacityMoved`.
    connect(TrackBarSize, &QSlider::valueChanged, this, &PainterToolBar::sizeMoved);
    connect(TrackBarOpasity, &QSlider::valueChanged, this, &PainterToolBar::opacityMoved);
    // Starts with the pencil group down and every other tool button up.
    showTool(ToolId::Pencil, false);
}

QToolButton *PainterToolBar::toolButton(const char *name, const QString &hint, ToolId tag)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(ButtonSize - 8, ButtonSize - 8));
    b->setFixedSize(ButtonSize, ButtonSize);
    b->setProperty(TagProperty, toolNumber(tag));
    b->setIcon(ToolIcons::forTool(tag));
    m_row->addWidget(b);
    return b;
}

QMenu *PainterToolBar::groupMenu(QToolButton *button, const char *name, ToolTable::Group group)
{
    auto *menu = new QMenu(button);
    menu->setObjectName(QLatin1String(name));
    // The action group makes a menu's items exclusive: checking one unchecks the rest.
    auto *exclusive = new QActionGroup(menu);
    for (const ToolTable::Entry &e : ToolTable::entries()) {
        if (e.group != group)
            continue;
        QAction *item = menu->addAction(ToolIcons::forTool(e.tool), e.itemCaption());
        item->setObjectName(QLatin1String(e.itemName));
        item->setCheckable(true);
        item->setIconVisibleInMenu(true);
        exclusive->addAction(item);
        const ToolId tool = e.tool;
        connect(item, &QAction::triggered, this, [this, tool] { Q_EMIT menuToolChosen(tool); });
        // A tool listed twice would leave only its last item in the map.
        m_items[tool] = item;
    }
    button->setMenu(menu);
    // A click on the button takes the sub-tool it shows; its arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setFixedSize(ButtonSize + 12, ButtonSize);
    // The group starts showing the tool its tag names, with that item's image.
    button->setIcon(m_items[toolOf(button)]->icon());
    return menu;
}

QSlider *PainterToolBar::trackBar(const char *holderName, const char *name, const QString &hint, int maximum,
                                  int value)
{
    // The divider button the track bar lies over keeps its place in the bar.
    auto *holder = new QWidget(this);
    holder->setObjectName(QLatin1String(holderName));
    holder->setFixedSize(TrackBarWidth, ButtonSize);
    // The slider is a child of the fixed-size holder, not of the row layout, and `setGeometry`
    // places it inside the holder.
    auto *slider = new QSlider(Qt::Horizontal, holder);
    slider->setObjectName(QLatin1String(name));
    slider->setToolTip(hint);
    slider->setRange(1, maximum);
    slider->setValue(value);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setGeometry(0, 0, TrackBarWidth, ButtonSize - 2);
    m_row->addWidget(holder);
    return slider;
}

// A button without the property reads as tool 0.
ToolId PainterToolBar::toolOf(const QToolButton *button) { return ToolId(button->property(TagProperty).toInt()); }

QToolButton *PainterToolBar::groupButton(ToolTable::Group group) const
{
    switch (group) {
    case ToolTable::Group::Pencils:
        return ToolButtonPensils;
    case ToolTable::Group::Fills:
        return ToolButtonFills;
    case ToolTable::Group::Selections:
        return ToolButtonSelect;
    case ToolTable::Group::Picker:
        return ToolButtonColorPicker;
    case ToolTable::Group::Hand:
        return ToolButtonHand;
    }
    // Reached only for a group value outside the five cases.
    return nullptr;
}

QAction *PainterToolBar::menuItem(ToolId tool) const
{
    const auto it = m_items.find(tool);
    return it == m_items.end() ? nullptr : it->second;
}

void PainterToolBar::showTool(ToolId current, bool pickerArmed)
{
    // All five tool buttons go up first, so at most one is down afterwards.
    for (QToolButton *b : {ToolButtonPensils, ToolButtonFills, ToolButtonSelect, ToolButtonColorPicker, ToolButtonHand})
        b->setChecked(false);
    if (pickerArmed) {
        ToolButtonColorPicker->setChecked(true);
        return;
    }
    const ToolTable::Entry *entry = ToolTable::find(current);
    if (!entry) // a number no tool answers to: no button stands for it
        return;
    QToolButton *button = groupButton(entry->group);
    // Only sub-tools with a menu item change their group button's tag and icon; the picker and the
    // hand keep theirs.
    if (QAction *item = menuItem(current)) {
        button->setProperty(TagProperty, toolNumber(current));
        button->setIcon(item->icon());
    }
    button->setChecked(true);
}

void PainterToolBar::checkMenuItem(ToolId tool)
{
    if (QAction *item = menuItem(tool))
        item->setChecked(true);
}

void PainterToolBar::showSizeAndOpacity(int size, int opacity)
{
    // `setValue` clamps to the bar's range (size 30 shows as 24) and, when the value changes,
    // emits through `sizeMoved` and `opacityMoved` to the window.
    TrackBarOpasity->setValue(opacity);
    TrackBarSize->setValue(size);
}

// Adds to the outer layout after its stretch, so the widget sits at the panel's right edge.
void PainterToolBar::addTrailing(QWidget *widget) { layout()->addWidget(widget); }
