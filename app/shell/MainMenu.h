#pragma once

#include <QCoreApplication>

class QAction;
class QMainWindow;
class QMenu;

// The main menu `MainMenu1` with its captions and shortcuts. Every item
// exists from the start; an item whose feature is not there is disabled.
// Actions carry the program's own action names as object names.
struct MainMenu
{
    Q_DECLARE_TR_FUNCTIONS(MainMenu)

public:
    QMenu *menuFile = nullptr;          // "Файл"
    QMenu *MenuItemEditframs = nullptr; // "Раскадровка"
    QMenu *menuAbout = nullptr;         // "Информация"

    QAction *actNewGrid = nullptr;      // "Новая раскадровка", Ctrl+N
    QAction *actNewFromScreenplay = nullptr; // "Новый проект из сценария…"
    QAction *actFileOpen = nullptr;     // "О&ткрыть", Ctrl+O
    QAction *actSave = nullptr;         // "Сохранить", Ctrl+S
    QAction *actSaveAsXML = nullptr;    // "Сохранить как", Shift+Ctrl+S (menu item hidden)
    QAction *actSaveAsCSV = nullptr;    // "Экспортировать в CSV", Ctrl+Alt+S (menu item hidden)
    QAction *actImportCSV = nullptr;    // "Импорт текстов из CSV…"
    QAction *actImportTimeline = nullptr; // "Импорт монтажного листа…"
    QAction *MenuItemPrintPageSetup = nullptr;
    QAction *actPrintPages = nullptr;
    QAction *MenuItemPdfExport = nullptr; // "Экспорт в PDF…", Ctrl+Shift+P
    QAction *MenuItemPageExport = nullptr;
    QAction *MenuItemFrameExport = nullptr; // object name "MenuItem26"
    QAction *MenuItemTimelineExport = nullptr;
    QAction *MenuItemVideoExport = nullptr; // "Экспорт аниматика в видео…"
    QAction *FileExit1 = nullptr;       // "В&ыход", Ctrl+Q

    QAction *MenuItemScenesAndKadr = nullptr; // Ctrl+E
    QAction *MenuItemGrafRedaktor = nullptr;  // Ctrl+P
    QAction *MenuItemTimeAndText = nullptr;
    QAction *MenuItemInfo = nullptr;
    QAction *MenuItemGetTime = nullptr;
    QAction *MenuItemAnimatic = nullptr; // "Просмотр аниматика"
    QAction *MenuSettings = nullptr;
    QAction *actPasteImage = nullptr;         // "Вставить изображение", Ctrl+Shift+V
    QAction *actFramesFromPictures = nullptr; // "Кадры из изображений…"
    QAction *actUndo = nullptr; // "Отменить …", Ctrl+Z
    QAction *actRedo = nullptr; // "Повторить …", Ctrl+Shift+Z and Ctrl+Y

    QAction *MenuItemAbout = nullptr;
    QAction *MenuItemCheckUpdate = nullptr;
    QAction *MenuItemCreateLink = nullptr;
    QAction *MenuItemRegisterEXT = nullptr;

    // The item before which "Последние файлы" is inserted (position 2).
    QAction *recentFilesAnchor() const { return actSave; }

    // Builds the menu bar of `window`. Actions are added to the window too, so
    // the shortcuts of the hidden items stay active.
    static MainMenu build(QMainWindow &window);
};
