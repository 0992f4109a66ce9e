#include "painter/UndoRing.h"

#include "painter/PixelOps.h"

UndoRing::UndoRing()
    : m_slots(Slots, PainterLayer(PixelOps::OpaqueWhite))
{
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

void UndoRing::layerChanged(const QRect &rect)
{
    for (QRect &s : m_stale)
        s |= rect;
}

void UndoRing::PushUndo(const PainterLayer &active)
{
    UndoIndex = wrap(UndoIndex + 1);
    m_slots[size_t(UndoIndex)] = active;
    m_stale[size_t(UndoIndex)] = QRect();
    ++UndoCount;
}

QRect UndoRing::restore(PainterLayer &active, int slot)
{
    // The layer becomes the slot: it now differs from every other slot
    // wherever that slot or this one differed from it before.
    const QRect changed = m_stale[size_t(slot)];
    active = m_slots[size_t(slot)];
    for (QRect &s : m_stale)
        s |= changed;
    m_stale[size_t(slot)] = QRect();
    return changed;
}

bool UndoRing::undo(PainterLayer &active, QRect *changed)
{
    if (UndoCount < 2)
        return false;
    UndoIndex = wrap(UndoIndex - 1);
    if (LastAction == Action::Redo)
        UndoIndex = wrap(UndoIndex - 1);
    const QRect r = restore(active, UndoIndex);
    if (changed)
        *changed = r;
    LastAction = Action::Undo;
    --UndoCount;
    return true;
}

bool UndoRing::redo(PainterLayer &active, QRect *changed)
{
    if (LastAction == Action::Point)
        return false;
    UndoIndex = wrap(UndoIndex + 1);
    const QRect r = restore(active, UndoIndex);
    if (changed)
        *changed = r;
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
    for (PainterLayer &s : m_slots)
        s = picture;
    m_stale.fill(QRect());
}
