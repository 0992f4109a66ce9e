#pragma once

#include <QStringList>

// The frames copied or cut from a scene, waiting to be pasted: whole frame
// cell strings, empty frames included, in frame order. The main window owns
// one for the whole run, so frames can be carried from one scene (or project)
// to another. Copy and cut replace the whole content; paste and replace only
// read it. Pictures are referenced by path, never copied.
class FrameBuffer
{
public:
    FrameBuffer() = default;
    explicit FrameBuffer(QStringList entries) : m_entries(std::move(entries)) {}

    const QStringList &entries() const { return m_entries; }
    const QString &entry(int k) const { return m_entries.at(k); }
    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    void assign(QStringList entries) { m_entries = std::move(entries); }
    void clear() { m_entries.clear(); }

private:
    QStringList m_entries;
};
