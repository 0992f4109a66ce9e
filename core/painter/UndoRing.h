#pragma once

#include <QImage>
#include <QString>
#include <array>

class PainterLayer;

// Whole-layer snapshots of the active layer in a ring of 12. The slot at
// UndoIndex holds the state after the latest action; undo steps back one
// slot (two right after a redo), redo steps forward without limit, and an
// undo needs UndoCount >= 2. Snapshots are block copies into slots that are
// allocated once.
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

    void PushUndo(const PainterLayer &active);
    // Both return false when they do nothing.
    bool undo(PainterLayer &active);
    bool redo(PainterLayer &active);
    // Every slot becomes `active`; UndoCount becomes 1.
    void ResetUndoRing(const PainterLayer &active);
    // Every slot becomes `picture`, the counters stay (the ring refill when
    // the painter is shown).
    void fillFrom(const PainterLayer &picture);

    const QImage &slot(int i) const { return m_slots[size_t(i)]; }

private:
    static int wrap(int i) { return (i + Slots) % Slots; }

    std::array<QImage, Slots> m_slots;
};
