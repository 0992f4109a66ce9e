/*
 * Keeps twelve snapshots of the active layer in a ring, plus a stale rectangle per slot that grows
 * with each reported change and is cleared whenever that slot matches the layer again. push moves
 * the index forward and stores the layer. Undo and redo move the index and restore a slot, and
 * they report that slot's stale rectangle as the changed area.
 */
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
    // Every slot grows, including the current one, since the layer now differs from all of them
    // there.
    for (QRect &s : m_stale)
        s |= rect;
}

void UndoRing::push(const PainterLayer &active)
{
    // After slot 11 the next push goes to slot 0 and replaces the oldest snapshot.
    m_index = wrap(m_index + 1);
    m_slots[size_t(m_index)] = active;
    // The new slot equals the layer, so it has no stale area yet.
    m_stale[size_t(m_index)] = QRect();
    ++m_count;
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
    // With a count below 2 there is no earlier snapshot to go back to. Each successful undo lowers
    // the count by one.
    if (m_count < 2)
        return false;
    m_index = wrap(m_index - 1);
    if (m_lastAction == Action::Redo)
        m_index = wrap(m_index - 1);
    const QRect r = restore(active, m_index);
    if (changed)
        *changed = r;
    m_lastAction = Action::Undo;
    --m_count;
    return true;
}

bool UndoRing::redo(PainterLayer &active, QRect *changed)
{
    // Redo is refused only right after a press. It does not check the count, so repeated redos go
    // round the ring.
    if (m_lastAction == Action::Point)
        return false;
    m_index = wrap(m_index + 1);
    const QRect r = restore(active, m_index);
    if (changed)
        *changed = r;
    m_lastAction = Action::Redo;
    return true;
}

void UndoRing::restart(const PainterLayer &active)
{
    // With the count at 1, undo is refused until the next push.
    m_count = 1;
    fillFrom(active);
}

void UndoRing::fillFrom(const PainterLayer &picture)
{
    for (PainterLayer &s : m_slots)
        s = picture;
    m_stale.fill(QRect());
}
