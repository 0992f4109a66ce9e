#pragma once

#include "painter/ToolId.h"

class QKeyEvent;

// The painter's own keys (`FormKeyDown`): digits choose tools, Shift+1 and
// Shift+2 the two pens, Enter places a pasted picture, Esc closes. The
// commands with Ctrl and Delete are the window's action shortcuts.
namespace PainterKeys {

enum class Command { None, SelectTool, CommitPaste, Close };

struct Key
{
    Command command = Command::None;
    ToolId tool = ToolId::Pencil;
};

Key interpret(const QKeyEvent &event);

} // namespace PainterKeys
