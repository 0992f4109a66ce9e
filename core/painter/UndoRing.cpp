#include "painter/UndoRing.h"

#include "painter/CanvasGeometry.h"
#include "painter/PainterLayer.h"
#include "painter/PixelOps.h"

UndoRing::UndoRing()
{
    for (QImage &s : m_slots) {
        s = QImage(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
        s.fill(PixelOps::OpaqueWhite);
    }
}

QString UndoRing::actionName(Action a)
{
    switch (a) {
    case Action::Undo: return QStringLiteral("Undo");
    case Action::Redo: return QStringLiteral("Redo");
    case Action::Point: return QStringLiteral("point");
    }
    return QString();
}

void UndoRing::PushUndo(const PainterLayer &active)
{
    UndoIndex = wrap(UndoIndex + 1);
    active.copyTo(m_slots[size_t(UndoIndex)]);
    ++UndoCount;
}

bool UndoRing::undo(PainterLayer &active)
{
    if (UndoCount < 2)
        return false;
    UndoIndex = wrap(UndoIndex - 1);
    if (LastAction == Action::Redo)
        UndoIndex = wrap(UndoIndex - 1);
    active.copyFrom(m_slots[size_t(UndoIndex)]);
    LastAction = Action::Undo;
    --UndoCount;
    return true;
}

bool UndoRing::redo(PainterLayer &active)
{
    if (LastAction == Action::Point)
        return false;
    UndoIndex = wrap(UndoIndex + 1);
    active.copyFrom(m_slots[size_t(UndoIndex)]);
    LastAction = Action::Redo;
    return true;
}

void UndoRing::ResetUndoRing(const PainterLayer &active)
{
    UndoCount = 1;
    fillFrom(active);
}

void UndoRing::fillFrom(const PainterLayer &picture)
{
    for (QImage &s : m_slots)
        picture.copyTo(s);
}
