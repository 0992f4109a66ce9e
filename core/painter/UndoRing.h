#pragma once

#include "painter/PainterLayer.h"

#include <QRect>
#include <QString>
#include <array>
#include <vector>

// Whole-layer snapshots of the active layer in a ring of 12. The slot at
// index() holds the state after the latest action; undo steps back one
// slot (two right after a redo), redo steps forward without limit, and an
// undo needs count() >= 2.
//
// A slot is a copy of the layer that shares its pixel bands, so taking a
// snapshot or restoring one copies no pixels whatever changed before: the
// layer copies a shared band only when it next writes into it. Each slot
// also remembers where the layer may have changed since the slot last
// matched it, which is what a restore reports as changed. Every change to
// the active layer must be reported through layerChanged().
class UndoRing
{
public:
    static constexpr int Slots = 12;

    // What happened last: Point is a press on the paint box, after which
    // there is nothing to redo.
    enum class Action { Undo, Redo, Point };

    UndoRing();

    int index() const { return m_index; }
    quint16 count() const { return m_count; }
    // The engine clears the count where the first step must not be undone.
    void setCount(quint16 count) { m_count = count; }
    Action lastAction() const { return m_lastAction; }
    void setLastAction(Action action) { m_lastAction = action; }

    static QString actionName(Action a);

    void layerChanged(const QRect &rect);

    // A snapshot of `active` in the next slot.
    void push(const PainterLayer &active);
    // Both return false when they do nothing; `changed` receives the pixels
    // of `active` they may have changed.
    bool undo(PainterLayer &active, QRect *changed = nullptr);
    bool redo(PainterLayer &active, QRect *changed = nullptr);
    // Every slot becomes `active`; the count becomes 1.
    void restart(const PainterLayer &active);
    // Every slot becomes `picture`, the counters stay (the ring refill when
    // the painter is shown).
    void fillFrom(const PainterLayer &picture);

    const PainterLayer &slot(int i) const { return m_slots[size_t(i)]; }

private:
    static int wrap(int i) { return (i + Slots) % Slots; }
    QRect restore(PainterLayer &active, int slot);

    int m_index = 0;
    quint16 m_count = 0;
    Action m_lastAction = Action::Undo;
    std::vector<PainterLayer> m_slots;
    // Where each slot may differ from the active layer.
    std::array<QRect, Slots> m_stale;
};
