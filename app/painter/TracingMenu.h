#pragma once

#include "painter/TracingMode.h"

#include <QIcon>
#include <QObject>
#include <array>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

// `PopupMenuKalka` on the tool button `ToolButton1`: the four tracing modes
// and the command that merges what is visible into the first layer. The
// mode in use carries the mark image; the merge item always shows its own.
class TracingMenu : public QObject
{
    Q_OBJECT
public:
    static constexpr int MergeTag = 5;

    explicit TracingMenu(QWidget *parent);

    QToolButton *button() const { return m_button; }
    QMenu *menu() const { return m_menu; }
    // `MenuItemKalka1` … `MenuItemKalka5` by their tags 1..5.
    QAction *item(int tag) const { return m_items[size_t(tag - 1)]; }

    void markMode(TracingMode mode);

Q_SIGNALS:
    // An item was chosen: its tag (1..4 a mode, 5 the merge).
    void tagChosen(int tag);

private:
    QToolButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
    std::array<QAction *, 5> m_items{};
    QIcon m_mark;
};
