#pragma once

#include <QCoreApplication>
#include <QString>

class SceneGrid;

// Dragging a frame onto another cell of the grid exchanges the two frames.
// The caller asks swapQuestion() (warning icon, "Вопрос", "Да"/"Нет") and
// goes on unless the answer is "Нет"; after a swap the caller records the grid
// edit (the working copy is written at once). Guard prefix: "Grid1DragDrop error: ".
namespace FrameSwap {

inline QString swapQuestion()
{
    return QCoreApplication::translate("FrameSwap", "Переместить кадр в другую ячейку? \r");
}
inline QString failurePrefix() { return QStringLiteral("Grid1DragDrop error: "); }

// Whether dropping frame `from` on frame `to` is a move to ask about: two
// different frames of the grid. A drop on the frame's own cell does nothing.
bool isSwap(const SceneGrid &grid, int from, int to);

// Exchanges frames `from` and `to` in one step (an empty frame included), so
// the view repaints once. Returns whether it did (see isSwap).
bool swapFrames(SceneGrid &grid, int from, int to);

} // namespace FrameSwap
