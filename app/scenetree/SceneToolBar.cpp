/*
 * Builds the scene tree window's fixed tool bar. Each button comes from button(), which names it,
 * sets its tooltip and a standard icon of the current style, and appends it to the bar in creation
 * order. Only the open button gets a drop-down menu.
 */
#include "scenetree/SceneToolBar.h"

#include <QMenu>
#include <QStyle>
#include <QToolButton>

SceneToolBar::SceneToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolBar1"));
    setMovable(false);
    ToolButtonSave = button("ToolButtonSave", tr("Сохранить раскадровку"), QStyle::SP_DialogSaveButton);
    ToolButtonAddScene =
        button("ToolButtonAddScene", tr("Добавить часть, сцену, эпизод"), QStyle::SP_FileDialogNewFolder);
    ToolButtonDeleteNode = button("ToolButtonDeleteNode", tr("Удалить часть, сцену, эпизод"), QStyle::SP_TrashIcon);
    ToolButtonRename =
        button("ToolButtonRename", tr("Переименовать сцены и эпизоды - по порядку"), QStyle::SP_BrowserReload);
    ToolButtonExplodeCollaps =
        button("ToolButtonExplodeCollaps", tr("Свернуть / развернуть"), QStyle::SP_ToolBarVerticalExtensionButton);
    // The open button has an empty tooltip.
    ToolButtonOpen = button("ToolButtonOpen", QString(), QStyle::SP_DialogOpenButton);

    // The drop-down of the open button holds no recent projects yet.
    auto *menu = new QMenu(ToolButtonOpen);
    menu->setObjectName(QStringLiteral("PopupMenuOpen"));
    menu->addAction(tr("пусто"));
    ToolButtonOpen->setMenu(menu);
    // In this popup mode a click on the button itself emits clicked; only its arrow opens the
    // menu.
    ToolButtonOpen->setPopupMode(QToolButton::MenuButtonPopup);
}

QToolButton *SceneToolBar::button(const char *name, const QString &hint, int icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // icon holds a QStyle::StandardPixmap value passed as an int and is cast back here.
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    b->setAutoRaise(true);
    addWidget(b);
    return b;
}
