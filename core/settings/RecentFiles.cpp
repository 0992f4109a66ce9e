#include "settings/RecentFiles.h"

RecentFiles::RecentFiles() : m_slots(SlotCount) {}

void RecentFiles::UpdateRecentFiles(const QString &path)
{
    QStringList list{path};
    for (const QString &slot : std::as_const(m_slots))
        if (!slot.isEmpty() && slot != path)
            list << slot;
    // Slots left over when the list is short would otherwise keep stale
    // duplicates of paths that just moved up.
    for (int i = 0; i < UpdatedSlots; ++i)
        m_slots[i] = i < list.size() ? list.at(i) : QString();
}
