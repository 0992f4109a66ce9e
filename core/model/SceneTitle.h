#pragma once

#include <QString>

class TreeNode;

// The title the main window shows for a node: grandparent, parent and own
// text, each of the last two after one space. A part or an episode therefore
// starts with a space (" Часть1", " Часть1 Эпизод1"), a scene does not
// ("Часть1 Эпизод1 Сцена1"). Users know their titles by that shape, so it is
// kept as it is.
QString SceneTitle(const TreeNode *node);

// The window caption for an opened or new scene: title, then the file name
// in brackets.
QString SceneCaption(const QString &title, const QString &fileName);
