/*
 * Maps a key press to a painter command. The keypad modifier is ignored, so numpad digits and
 * Enter act like the main keys. Shift with 1 or 2 (or the symbol Shift makes of them) picks the
 * two pens. Plain digits index DigitTools, Return and Enter commit a paste, and Escape closes. Any
 * other combination gives the None command.
 */
#include "painter/PainterKeys.h"

#include <QKeyEvent>

namespace PainterKeys {

namespace {

// The digit of a key, also when Shift turned it into its symbol ("!" is
// Shift+1; "@" or "\"" is Shift+2 depending on the keyboard layout).
int digitOf(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    switch (key) {
    case Qt::Key_Exclam:
        return 1;
    case Qt::Key_At:
    case Qt::Key_QuoteDbl:
        return 2;
    default:
        return -1;
    }
}

// Indexed by digit: 0 selects Hand, 4 selects BoxSelect, 9 selects ColorPicker.
constexpr ToolId DigitTools[10] = {ToolId::Hand,       ToolId::Pencil,    ToolId::Eraser,        ToolId::Arrows,
                                   ToolId::BoxSelect,  ToolId::OvalSelect, ToolId::Fill,         ToolId::Contour,
                                   ToolId::ColourReplace, ToolId::ColorPicker};

Key tool(ToolId id) { return Key{Command::SelectTool, id}; }

} // namespace

Key interpret(const QKeyEvent &event)
{
    // Removing the keypad flag lets numpad keys match the plain NoModifier case below.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    const int digit = digitOf(key);
    if (mods == Qt::ShiftModifier) {
        if (digit == 1)
            return tool(ToolId::Pen);
        if (digit == 2)
            return tool(ToolId::RulingPen);
        // Shift with any other key is not a painter key.
        return {};
    }
    if (mods != Qt::NoModifier)
        return {};
    // Only real digit keys reach this test, so `digit` lies in 0..9 and indexes DigitTools safely.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return tool(DigitTools[digit]);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key{Command::CommitPaste, ToolId::Pencil};
    case Qt::Key_Escape:
        return Key{Command::Close, ToolId::Pencil};
    default:
        return {};
    }
}

} // namespace PainterKeys
