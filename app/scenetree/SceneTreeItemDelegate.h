#pragma once

#include <QStyledItemDelegate>

// Draws the scene tree's items: a selected item in bold on the highlight
// colour, also while the tree has no focus, so the node the tool buttons
// act on stays plain to see.
class SceneTreeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
