#pragma once

#include "edits/TreeCommandOutcome.h"
#include "model/NamePrefixes.h"

#include <QString>

class Dialogs;
class ProjectTree;

// The new text of a node numbered `number` under `prefix`: every run of
// spaces in `text` becomes one space; the first number in it (a run of
// Unicode number characters: decimal digits, letter numbers, other numbers)
// and everything before it is replaced by prefix + number. Text without a
// number is kept after one space. "Сцена 7 погоня" → "Сцена2 погоня",
// "Погоня" → "Сцена3 Погоня", "12" → "Сцена1".
QString RenumberedName(const QString &prefix, int number, const QString &text);

// The renumber button. Asks first; every answer but "Нет" goes on. Renames
// every part, episode and scene by its level's prefix and its position among
// its siblings, from 1. The outcome reports unsaved edits and a changed tree.
TreeCommandOutcome TreeRenumber(ProjectTree &tree, const NamePrefixes &prefixes, Dialogs &dialogs);
