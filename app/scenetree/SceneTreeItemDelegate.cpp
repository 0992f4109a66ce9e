/*
 * Adjusts the style option only for selected items, after the base class has filled it: a bold
 * font, and the Active Highlight and HighlightedText colours copied into the Inactive group.
 */
#include "scenetree/SceneTreeItemDelegate.h"

void SceneTreeItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    option->font.setBold(true);
    QPalette &palette = option->palette;
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
}
