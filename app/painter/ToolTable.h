#pragma once

#include "painter/ToolId.h"

#include <QString>
#include <vector>

// The tools the user can choose, with the names the window shows for them:
// the item in a tool bar menu, the caption text after the choice, and the
// tool bar group that shows the tool.
namespace ToolTable {

enum class Group { Pencils, Fills, Selections, Picker, Hand };

struct Entry
{
    ToolId tool;
    Group group;
    const char *itemName; // object name of the menu item; empty for a plain button
    // The names in the program's own language; the functions below give them
    // in the language the program runs in. Null where the tool has none.
    const char *itemCaptionSource;
    const char *captionTextSource;

    QString itemCaption() const; // the menu item's text
    QString captionText() const; // the window caption once the tool is chosen
};

// In menu order, group by group.
const std::vector<Entry> &entries();
const Entry *find(ToolId tool);

// What the window caption says for `tool`. The hand has no name of its own
// and shows the window's title; a number no tool answers to says so.
QString captionFor(ToolId tool);

QString windowTitle();

} // namespace ToolTable
