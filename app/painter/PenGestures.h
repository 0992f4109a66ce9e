#pragma once

class QWidget;

// Pressing and holding a pen must draw, not become a right click. Windows
// turns a held pen into a right click unless the window asks it not to;
// the other platforms make no such gesture of a pen, so there is nothing to
// switch off there.
namespace PenGestures {

void suppress(QWidget &window);

} // namespace PenGestures
