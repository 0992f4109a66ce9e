#pragma once

#include <QString>
#include <QStringList>

// The twelve recent-project slots of the "Последние файлы" menu. Opening or
// saving a project rewrites slots 0 to 10 only; slot 11 is filled from the
// settings file alone and keeps that value for the whole run.
class RecentFiles
{
public:
    static constexpr int SlotCount = 12;
    static constexpr int UpdatedSlots = 11;

    RecentFiles();

    const QString &slot(int i) const { return m_slots.at(i); }
    void setSlot(int i, const QString &path) { m_slots[i] = path; }
    const QStringList &slots() const { return m_slots; }

    // `path` first, then every non-empty slot 0..11 that differs from it, in
    // slot order; the first eleven of that list go into slots 0..10 and the
    // slots beyond its end are emptied.
    void UpdateRecentFiles(const QString &path);

    bool operator==(const RecentFiles &o) const { return m_slots == o.m_slots; }

private:
    QStringList m_slots;
};
