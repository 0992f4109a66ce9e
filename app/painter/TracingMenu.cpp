/*
 * Builds a tool button that pops up a menu of tracing modes plus a merge command. Each item
 * carries its tag as data and in its object name, and triggering an item emits tagChosen with that
 * tag. markMode puts the check glyph on the item whose tag equals the mode's number and clears it
 * from the others. The merge item keeps its own icon.
 */
#include "painter/TracingMenu.h"

#include "painter/ToolIcons.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TracingMenu::TracingMenu(QWidget *parent) : QObject(parent), m_mark(ToolIcons::icon(ToolIcons::Glyph::CurrentMode))
{
    m_button = new QToolButton(parent);
    m_button->setObjectName(QStringLiteral("ToolButton1"));
    m_button->setIcon(ToolIcons::icon(ToolIcons::Glyph::Layers));
    m_button->setToolTip(tr("Калька"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("PopupMenuKalka"));
    const QString captions[] = {tr("только первый слой"), tr("только второй слой"), tr("режим кальки"),
                                tr("прозрачный режим"), tr("объединить видимое в 1 слой")};
    // Tags start at 1 to match the tracing mode numbers, so captions and m_items are indexed at
    // tag - 1.
    for (int tag = 1; tag <= MergeTag; ++tag) {
        QAction *a = m_menu->addAction(captions[tag - 1]);
        a->setObjectName(QStringLiteral("MenuItemKalka%1").arg(tag));
        a->setData(tag);
        a->setIconVisibleInMenu(true);
        connect(a, &QAction::triggered, this, [this, tag] { Q_EMIT tagChosen(tag); });
        m_items[size_t(tag - 1)] = a;
    }
    item(MergeTag)->setIcon(ToolIcons::icon(ToolIcons::Glyph::Merge));
    m_button->setMenu(m_menu);
    // Marks a mode from the start, so the menu shows one before any caller picks a mode.
    markMode(TracingMode::FirstLayerOnly);
}

void TracingMenu::markMode(TracingMode mode)
{
    // Stops before MergeTag, so the merge item's own icon is never replaced.
    for (int tag = 1; tag < MergeTag; ++tag)
        item(tag)->setIcon(tag == int(mode) ? m_mark : QIcon());
}
