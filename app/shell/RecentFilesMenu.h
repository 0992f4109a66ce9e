#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class RecentFiles;

// The sub-menu "Последние файлы": twelve items, item i with tag i
// and caption `RecentFiles[i]`. The slots themselves are the settings' list;
// this only shows them and reports a click on a filled slot.
class RecentFilesMenu : public QObject
{
    Q_OBJECT
public:
    RecentFilesMenu(RecentFiles &slots, QObject *parent = nullptr);

    // Builds the sub-menu and inserts it into `fileMenu` before `before`
    // (position 2 of "Файл"). Built once, at the first show.
    QMenu *insertInto(QMenu *fileMenu, QAction *before);
    QMenu *menu() const { return m_menu; }
    QAction *item(int i) const { return m_items.value(i); }

    // `UpdateRecentFiles(path)`: `path` first, then the other filled slots in
    // order; slots and captions 0..10 are rewritten, slot 11 is left alone.
    void UpdateRecentFiles(const QString &path);
    // Captions from the slots (after the settings were read).
    void refresh();

Q_SIGNALS:
    // A filled slot was chosen; an empty slot does nothing.
    void openRequested(const QString &path);

private:
    void onTriggered(int slot);

    RecentFiles &m_slots;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_items;
};
