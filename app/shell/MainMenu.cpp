#include "shell/MainMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
// Creates an action with the window as its parent, so the window owns and deletes it; `built`
// false leaves it disabled. The action always goes on the window, and into `menu` only when one is
// given, which is how an action can exist without any menu row.
QAction *item(QMainWindow &window, QMenu *menu, const char *name, const QString &caption,
              const QKeySequence &shortcut = {}, bool built = true)
{
    auto *action = new QAction(caption, &window);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setEnabled(built);
    window.addAction(action);
    if (menu)
        menu->addAction(action);
    return action;
}

// A hidden menu entry standing for an action whose shortcut must keep
// working: Qt turns off the shortcut of an invisible action.
void hiddenEntry(QMainWindow &window, QMenu *menu, const char *name, QAction *target)
{
    auto *entry = new QAction(target->text(), &window);
    entry->setObjectName(QLatin1String(name));
    entry->setVisible(false);
    QObject::connect(entry, &QAction::triggered, target, &QAction::trigger);
    menu->addAction(entry);
}
} // namespace

MainMenu MainMenu::build(QMainWindow &window)
{
    MainMenu m;
    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m.menuFile = bar->addMenu(tr("Файл"));
    m.menuFile->setObjectName(QStringLiteral("menuFile"));
    m.actNewGrid =
        item(window, m.menuFile, "actNewGrid", tr("Новая раскадровка"), QKeySequence(QStringLiteral("Ctrl+N")));
    m.actFileOpen = item(window, m.menuFile, "actFileOpen", tr("О&ткрыть"), QKeySequence(QStringLiteral("Ctrl+O")));
    m.actSave = item(window, m.menuFile, "actSave", tr("Сохранить"), QKeySequence(QStringLiteral("Ctrl+S")));
    // Given no menu, this action lives on the window only; the hidden entry after it is its place
    // in "Файл".
    m.actSaveAsXML =
        item(window, nullptr, "actSaveAsXML", tr("Сохранить как"), QKeySequence(QStringLiteral("Shift+Ctrl+S")));
    hiddenEntry(window, m.menuFile, "MenuItem1", m.actSaveAsXML);
    m.actSaveAsCSV =
        item(window, nullptr, "actSaveAsCSV", tr("Экспортировать в CSV"), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    hiddenEntry(window, m.menuFile, "MenuItem10", m.actSaveAsCSV);
    // Bringing work in sits after saving, so "Последние файлы" keeps its place.
    m.actNewFromScreenplay = item(window, m.menuFile, "actNewFromScreenplay", tr("Новый проект из сценария…"));
    m.actImportCSV = item(window, m.menuFile, "actImportCSV", tr("Импорт текстов из CSV…"));
    m.actImportTimeline = item(window, m.menuFile, "actImportTimeline", tr("Импорт монтажного листа…"));
    m.MenuItemPrintPageSetup = item(window, m.menuFile, "MenuItemPrintPageSetup", tr("Отступы при печати"));
    m.actPrintPages = item(window, m.menuFile, "actPrintPages", tr("Печатать раскадровку"));
    // The printed sheets as a file, for a machine without a printer.
    m.MenuItemPdfExport = item(window, m.menuFile, "MenuItemPdfExport", tr("Экспорт в PDF…"),
                               QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    m.MenuItemPageExport = item(window, m.menuFile, "MenuItemPageExport", tr("Экспорт в секвенцию страниц"));
    // The object name differs from the member name; anything that looks the action up by object
    // name must use "MenuItem26".
    m.MenuItemFrameExport = item(window, m.menuFile, "MenuItem26", tr("Экспорт в секвенцию кадров"));
    m.MenuItemTimelineExport = item(window, m.menuFile, "MenuItemTimelineExport", tr("Экспорт монтажного листа…"));
    m.MenuItemVideoExport = item(window, m.menuFile, "MenuItemVideoExport", tr("Экспорт аниматика в видео…"));
    m.FileExit1 = item(window, m.menuFile, "FileExit1", tr("В&ыход"), QKeySequence(QStringLiteral("Ctrl+Q")));

    m.MenuItemEditframs = bar->addMenu(tr("Раскадровка"));
    m.MenuItemEditframs->setObjectName(QStringLiteral("MenuItemEditframs"));
    m.MenuItemScenesAndKadr = item(window, m.MenuItemEditframs, "MenuItemScenesAndKadr", tr("Редактор эпизодов и сцен"),
                                   QKeySequence(QStringLiteral("Ctrl+E")));
    m.MenuItemGrafRedaktor = item(window, m.MenuItemEditframs, "MenuItemGrafRedaktor",
                                  tr(" Графический редактор кадров"), QKeySequence(QStringLiteral("Ctrl+P")));
    m.MenuItemTimeAndText =
        item(window, m.MenuItemEditframs, "MenuItemTimeAndText", tr("Редактор времени и шпаргалок"));
    m.MenuItemInfo = item(window, m.MenuItemEditframs, "MenuItemInfo", tr("Информация о произведении"));
    m.MenuItemGetTime = item(window, m.MenuItemEditframs, "MenuItemGetTime", tr("Посчитать время фильма/сцены"));
    m.MenuItemAnimatic = item(window, m.MenuItemEditframs, "MenuItemAnimatic", tr("Просмотр аниматика"));
    m.MenuSettings = item(window, m.MenuItemEditframs, "MenuSettings", tr("Установки"));
    m.actPasteImage = item(window, m.MenuItemEditframs, "actPasteImage", tr("Вставить изображение"),
                           QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    m.actFramesFromPictures = item(window, m.MenuItemEditframs, "actFramesFromPictures", tr("Кадры из изображений…"));
    m.MenuItemEditframs->addSeparator();
    // Built disabled; the shortcut list set next replaces the standard Undo sequence, leaving
    // Ctrl+Z alone.
    m.actUndo = item(window, m.MenuItemEditframs, "actUndo", tr("Отменить"), QKeySequence::Undo, false);
    m.actUndo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Z"))});
    // Qt takes the first shortcut of the list as the primary one, Ctrl+Shift+Z here; Ctrl+Y
    // triggers the action too.
    m.actRedo = item(window, m.MenuItemEditframs, "actRedo", tr("Повторить"), {}, false);
    m.actRedo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});

    m.menuAbout = bar->addMenu(tr("Информация"));
    m.menuAbout->setObjectName(QStringLiteral("menuAbout"));
    m.MenuItemAbout = item(window, m.menuAbout, "MenuItemAbout", tr("О программе"));
    m.MenuItemCheckUpdate = item(window, m.menuAbout, "MenuItemCheckUpdate", tr("Проверить обновления"));
    m.MenuItemCreateLink = item(window, m.menuAbout, "MenuItemCreateLink", tr("Создать ярлык на рабочем столе"));
    m.MenuItemRegisterEXT =
        item(window, m.menuAbout, "MenuItemRegisterEXT", tr("Привязать расширение *.rka к Storyfold"));
    // Returned by value: only the pointers are copied, and the objects stay children of the
    // window.
    return m;
}
