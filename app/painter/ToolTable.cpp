#include "painter/ToolTable.h"

namespace ToolTable {

const std::vector<Entry> &entries()
{
    static const std::vector<Entry> table = {
        {ToolId::Pencil, Group::Pencils, "MenuItem16", QStringLiteral("Карандаш"), QStringLiteral("карандаш")},
        {ToolId::Eraser, Group::Pencils, "MenuItem18", QStringLiteral("Ластик"), QStringLiteral("ластик")},
        {ToolId::Arrows, Group::Pencils, "MenuItem20", QStringLiteral("Стрелки"), QStringLiteral("стрелки")},
        {ToolId::Pen, Group::Pencils, "MenuItemPero", QStringLiteral("Перо"), QStringLiteral("перо")},
        {ToolId::RulingPen, Group::Pencils, "MenuItemResfeder", QStringLiteral("Рейсфедер"),
         QStringLiteral("ресфедер")},
        {ToolId::Contour, Group::Fills, "MenuItem13", QStringLiteral("Контур"), QStringLiteral("контур")},
        {ToolId::Fill, Group::Fills, "MenuItem12", QStringLiteral("Заливка"), QStringLiteral("заливка")},
        {ToolId::ColourReplace, Group::Fills, "MenuItem19", QStringLiteral("Замена цвета"),
         QStringLiteral("замена цвета")},
        {ToolId::BoxSelect, Group::Selections, "MenuItem7", QStringLiteral("рамка ( + Ctrl = квадрат )"),
         QStringLiteral("выделение box")},
        {ToolId::OvalSelect, Group::Selections, "MenuItem10", QStringLiteral("овал ( + Ctrl = круг )"),
         QStringLiteral("выделение круг")},
        {ToolId::ColorPicker, Group::Picker, "", QString(), QString()},
        {ToolId::Hand, Group::Hand, "", QString(), QString()},
    };
    return table;
}

const Entry *find(ToolId tool)
{
    for (const Entry &e : entries())
        if (e.tool == tool)
            return &e;
    return nullptr;
}

QString windowTitle() { return QStringLiteral("Рисунок"); }

QString captionFor(ToolId tool)
{
    const Entry *e = find(tool);
    if (!e)
        return QStringLiteral("выбрано неизвестно что, это возможно сбой");
    return e->captionText.isEmpty() ? windowTitle() : e->captionText;
}

} // namespace ToolTable
