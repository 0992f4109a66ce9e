#pragma once

#include "painter/PainterLayer.h"

#include <QRect>
#include <QString>
#include <array>
#include <vector>

// Whole-layer snapshots of the active layer in a ring of 12. The slot at
// UndoIndex holds the state after the latest action; undo steps back one
// slot (two right after a redo), redo steps forward without limit, and an
// undo needs UndoCount >= 2.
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

    enum class Action { Undo, Redo, Point };

    UndoRing();

    int UndoIndex = 0;
    quint16 UndoCount = 0;
    Action LastAction = Action::Undo;

    static QString actionName(Action a);

    void layerChanged(const QRect &rect);

    void PushUndo(const PainterLayer &active);
    // Both return false when they do nothing; `changed` receives the pixels
    // of `active` they may have changed.
    bool undo(PainterLayer &active, QRect *changed = nullptr);
    bool redo(PainterLayer &active, QRect *changed = nullptr);
    // Every slot becomes `active`; UndoCount becomes 1.
    void ResetUndoRing(const PainterLayer &active);
    // Every slot becomes `picture`, the counters stay (the ring refill when
    // the painter is shown).
    void fillFrom(const PainterLayer &picture);

    const PainterLayer &slot(int i) const { return m_slots[size_t(i)]; }

private:
    static int wrap(int i) { return (i + Slots) % Slots; }
    QRect restore(PainterLayer &active, int slot);

    std::vector<PainterLayer> m_slots;
    // Where each slot may differ from the active layer.
    std::array<QRect, Slots> m_stale;
};
