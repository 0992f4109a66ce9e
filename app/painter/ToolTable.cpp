/*
 * Keeps the tool list in one static table built on first use and finds entries in it by linear
 * search. Names are stored as untranslated source text marked with QT_TRANSLATE_NOOP, so Qt's
 * translation tools collect them. They are translated in the "ToolTable" context only when a
 * caption is asked for. captionFor combines the lookup with fallbacks for tools that have no name
 * or no entry.
 */
#include "painter/ToolTable.h"

#include <QCoreApplication>

namespace ToolTable {

const std::vector<Entry> &entries()
{
    // A function-local static is initialised once, on the first call, so the returned reference
    // stays valid for the rest of the program. The picker and the hand have an empty item name and
    // null names, which makes them plain buttons with no menu item.
    static const std::vector<Entry> table = {
        {ToolId::Pencil, Group::Pencils, "MenuItem16", QT_TRANSLATE_NOOP("ToolTable", "Карандаш"),
         QT_TRANSLATE_NOOP("ToolTable", "карандаш")},
        {ToolId::Eraser, Group::Pencils, "MenuItem18", QT_TRANSLATE_NOOP("ToolTable", "Ластик"),
         QT_TRANSLATE_NOOP("ToolTable", "ластик")},
        {ToolId::Arrows, Group::Pencils, "MenuItem20", QT_TRANSLATE_NOOP("ToolTable", "Стрелки"),
         QT_TRANSLATE_NOOP("ToolTable", "стрелки")},
        {ToolId::Pen, Group::Pencils, "MenuItemPero", QT_TRANSLATE_NOOP("ToolTable", "Перо"),
         QT_TRANSLATE_NOOP("ToolTable", "перо")},
        {ToolId::RulingPen, Group::Pencils, "MenuItemResfeder", QT_TRANSLATE_NOOP("ToolTable", "Рейсфедер"),
         QT_TRANSLATE_NOOP("ToolTable", "ресфедер")},
        {ToolId::Contour, Group::Fills, "MenuItem13", QT_TRANSLATE_NOOP("ToolTable", "Контур"),
         QT_TRANSLATE_NOOP("ToolTable", "контур")},
        {ToolId::Fill, Group::Fills, "MenuItem12", QT_TRANSLATE_NOOP("ToolTable", "Заливка"),
         QT_TRANSLATE_NOOP("ToolTable", "заливка")},
        {ToolId::ColourReplace, Group::Fills, "MenuItem19", QT_TRANSLATE_NOOP("ToolTable", "Замена цвета"),
         QT_TRANSLATE_NOOP("ToolTable", "замена цвета")},
        {ToolId::BoxSelect, Group::Selections, "MenuItem7",
         QT_TRANSLATE_NOOP("ToolTable", "рамка ( + Ctrl = квадрат )"), QT_TRANSLATE_NOOP("ToolTable", "выделение box")},
        {ToolId::OvalSelect, Group::Selections, "MenuItem10", QT_TRANSLATE_NOOP("ToolTable", "овал ( + Ctrl = круг )"),
         QT_TRANSLATE_NOOP("ToolTable", "выделение круг")},
        {ToolId::ColorPicker, Group::Picker, "", nullptr, nullptr},
        {ToolId::Hand, Group::Hand, "", nullptr, nullptr},
    };
    return table;
}

namespace {
QString translated(const char *source)
{
    // A null source gives an empty string instead of passing null to translate.
    return source ? QCoreApplication::translate("ToolTable", source) : QString();
}
} // namespace

QString Entry::itemCaption() const
{
    return translated(itemCaptionSource);
}

QString Entry::captionText() const
{
    return translated(captionTextSource);
}

const Entry *find(ToolId tool)
{
    // The first match wins, so if a tool id appeared twice, any later entry for it would never be
    // returned.
    for (const Entry &e : entries())
        if (e.tool == tool)
            return &e;
    return nullptr;
}

QString windowTitle()
{
    return QCoreApplication::translate("ToolTable", "Рисунок");
}

QString captionFor(ToolId tool)
{
    const Entry *e = find(tool);
    if (!e)
        return QCoreApplication::translate("ToolTable", "выбрано неизвестно что, это возможно сбой");
    // A tool without caption text, such as the hand, shows the translated window title "Рисунок"
    // instead of an empty caption.
    return e->captionTextSource ? e->captionText() : windowTitle();
}

} // namespace ToolTable
