#include "shell/RecentFilesMenu.h"

#include "settings/RecentFiles.h"

#include <QAction>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(RecentFiles &slots, QObject *parent) : QObject(parent), m_slots(slots)
{
}

QMenu *RecentFilesMenu::insertInto(QMenu *fileMenu, QAction *before)
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(tr("Последние файлы"), fileMenu);
    m_menu->setObjectName(QStringLiteral("MenuItemRecentFiles"));
    for (int i = 0; i < RecentFiles::SlotCount; ++i) {
        auto *action = m_menu->addAction(QString());
        action->setObjectName(QStringLiteral("MenuItemRecent%1").arg(i));
        action->setData(i); // the slot's tag
        connect(action, &QAction::triggered, this, [this, i] { onTriggered(i); });
        m_items.append(action);
    }
    fileMenu->insertMenu(before, m_menu);
    refresh();
    return m_menu;
}

void RecentFilesMenu::UpdateRecentFiles(const QString &path)
{
    m_slots.UpdateRecentFiles(path);
    refresh();
}

void RecentFilesMenu::refresh()
{
    for (int i = 0; i < m_items.size(); ++i) {
        QString caption = m_slots.slot(i);
        // A path is shown as it is: "&" would otherwise mark a mnemonic.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        m_items[i]->setText(caption);
        // Empty slots stay in the menu (their tags keep their places) but are
        // not shown, so the menu has no blank rows.
        m_items[i]->setVisible(!m_slots.slot(i).isEmpty());
    }
}

void RecentFilesMenu::onTriggered(int slot)
{
    const QString path = m_slots.slot(slot);
    if (!path.isEmpty())
        Q_EMIT openRequested(path);
}
