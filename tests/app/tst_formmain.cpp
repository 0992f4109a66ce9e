// Smoke test of the main window, offscreen with a temporary settings folder:
// the menu's captions, shortcuts and disabled items, the recent-files menu,
// settings at first show and close, Esc, the geometry, the command line and
// the close query.
#include "FreshSettings.h"
#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "ProjectCopy.h"
#include "document/DocumentLife.h"
#include "model/SceneGrid.h"
#include "storyboard/StoryboardGridView.h"
#include "base/FileDialogs.h"
#include "model/ProjectTree.h"
#include "scenetree/ProjectTreeModel.h"
#include "scenetree/TFormScenes.h"
#include "shell/EditorStart.h"
#include "settings/ProgramLanguage.h"
#include "settings/InterfaceLanguage.h"
#include "shell/RecentFilesMenu.h"
#include "shell/SettingsBinding.h"
#include "settings/SettingsLocation.h"
#include "shell/TFormMain.h"
#include "shell/WindowGeometry.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>


// Each test builds its own window through makeWindow on a settings location of its own, so no test
// sees settings written by another. The dialog recorder is reset before every test and row, and
// windows are held by unique_ptr, so each is destroyed when its test function returns.
class TestFormMain : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Handed by pointer to every window this class makes. It records messages and questions and
    // hands out the answers queued in answers, so tests check it after the window has acted.
    ScriptedDialogs m_dialogs;
    // Passed to every window as its file dialogs; no test in this class queues answers on it.
    ScriptedFileDialogs m_files;
    // Counter that makes each settings folder name unique within m_dir.
    int m_run = 0;

    // A fresh LOCALAPPDATA for each window: the settings folder is missing (first run).
    SettingsLocation freshLocation()
    {
        // ++m_run runs before the name is built, so the first window gets "local1" and the next
        // "local2". Nothing is created on disk here: settingsFirstRunAndClose checks that the
        // folder does not exist yet.
        return freshSettingsLocation(m_dir.filePath(QStringLiteral("local%1").arg(++m_run)), m_dir.path());
    }

    // arguments plays the part of the command line and is moved into the options. Both dialog
    // objects are members of the test, so they outlive every window made here.
    std::unique_ptr<TFormMain> makeWindow(const SettingsLocation &location, QStringList arguments = {})
    {
        FormMainOptions options;
        options.arguments = std::move(arguments);
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        // The window is only constructed. Tests that depend on first-show behaviour call show()
        // themselves.
        return std::make_unique<TFormMain>(location, options);
    }

private Q_SLOTS:
    // QtTest calls init before every test function and before every data row, so counts such as
    // messages.size() == 1 refer to the current test alone.
    void init()
    {
        m_dialogs = ScriptedDialogs();
    }

    // Installing the Russian interface must succeed and must also load Qt's own translations.
    // Otherwise standard buttons in file and message dialogs, looked up under the QPlatformTheme
    // and QFileDialog contexts, would stay untranslated.
    void qtDialogsSpeakRussian()
    {
        QVERIFY(ProgramLanguage::install(InterfaceLanguage::Russian));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Открыть"));
    }

    // One row per action, keyed by object name. The row name equals the object name, so a failure
    // names the action. Captions are compared exactly, including '&' mnemonic markers and the
    // leading space on the graphics editor item.
    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        // Names and key texts are Latin-1 and captions are UTF-8 because they are Cyrillic. An
        // empty key text gives an empty QKeySequence, which is what an action without a shortcut
        // returns.
        const auto row = [](const char *name, const char *caption, const char *keys, bool enabled) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << QString::fromLatin1(keys)
                                << enabled;
        };
        row("actNewGrid", "Новая раскадровка", "Ctrl+N", true);
        row("actFileOpen", "О&ткрыть", "Ctrl+O", true);
        row("actSave", "Сохранить", "Ctrl+S", true);
        row("actSaveAsXML", "Сохранить как", "Ctrl+Shift+S", true);
        row("actSaveAsCSV", "Экспортировать в CSV", "Ctrl+Alt+S", true);
        row("MenuItemPrintPageSetup", "Отступы при печати", "", true);
        row("actPrintPages", "Печатать раскадровку", "", true);
        row("MenuItemPdfExport", "Экспорт в PDF…", "Ctrl+Shift+P", true);
        row("MenuItemPageExport", "Экспорт в секвенцию страниц", "", true);
        row("MenuItem26", "Экспорт в секвенцию кадров", "", true);
        row("MenuItemTimelineExport", "Экспорт монтажного листа…", "", true);
        row("MenuItemVideoExport", "Экспорт аниматика в видео…", "", true);
        row("FileExit1", "В&ыход", "Ctrl+Q", true);
        row("MenuItemScenesAndKadr", "Редактор эпизодов и сцен", "Ctrl+E", true);
        row("MenuItemGrafRedaktor", " Графический редактор кадров", "Ctrl+P", true);
        row("MenuItemTimeAndText", "Редактор времени и шпаргалок", "", true);
        row("MenuItemInfo", "Информация о произведении", "", true);
        row("MenuItemGetTime", "Посчитать время фильма/сцены", "", true);
        row("MenuItemAnimatic", "Просмотр аниматика", "", true);
        row("MenuSettings", "Установки", "", true);
        row("MenuItemAbout", "О программе", "", true);
        row("MenuItemCreateLink", "Создать ярлык на рабочем столе", "", true);
        row("MenuItemRegisterEXT", "Привязать расширение *.rka к Storyfold", "", true);
    }
    // A new window is made for every row. If the object name is not found, findChild returns null,
    // QVERIFY fails and the row stops before the pointer is used.
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, enabled);
        auto w = makeWindow(freshLocation());
        auto *action = w->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        // QKeySequence parses the portable text form, so "Ctrl+Shift+S" compares equal to the
        // action's sequence on any platform.
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(action->isEnabled(), enabled);
    }

    // Checks the window's object name and that the page tabs sit on the left with the storyboard
    // first. After show it checks the File menu's exact order.
    void fileMenuOrderWithRecentFiles()
    {
        auto w = makeWindow(freshLocation());
        QCOMPARE(w->objectName(), QStringLiteral("FormMain"));
        QCOMPARE(w->pageControl().tabPosition(), QTabWidget::West);
        QCOMPARE(w->pageControl().tabText(0), QStringLiteral("Раскадровка"));
        QCOMPARE(w->pageControl().tabText(1), QStringLiteral("Сценарий"));
        w->show();
        QStringList shown;
        for (QAction *a : w->mainMenu().menuFile->actions())
            shown << (a->isVisible() ? a->text() : QStringLiteral("(hidden) ") + a->text());
        // "Сохранить как" and "Экспортировать в CSV" are hidden here, although menuItems finds
        // them enabled: an action can be enabled and still invisible.
        QCOMPARE(shown, (QStringList{
                            QStringLiteral("Новая раскадровка"), QStringLiteral("О&ткрыть"),
                            QStringLiteral("Последние файлы"), QStringLiteral("Сохранить"),
                            QStringLiteral("(hidden) Сохранить как"), QStringLiteral("(hidden) Экспортировать в CSV"),
                            QStringLiteral("Новый проект из сценария…"), QStringLiteral("Импорт текстов из CSV…"),
                            QStringLiteral("Импорт монтажного листа…"),
                            QStringLiteral("Отступы при печати"), QStringLiteral("Печатать раскадровку"),
                            QStringLiteral("Экспорт в PDF…"),
                            QStringLiteral("Экспорт в секвенцию страниц"), QStringLiteral("Экспорт в секвенцию кадров"),
                            QStringLiteral("Экспорт монтажного листа…"), QStringLiteral("Экспорт аниматика в видео…"),
                            QStringLiteral("В&ыход")}));
        // A fresh run remembers no files, yet the submenu holds 12 actions, so it counts fixed
        // slots, not remembered files.
        QCOMPARE(w->recentFiles().menu()->actions().size(), 12);
        // An empty slot does nothing.
        QSignalSpy open(&w->recentFiles(), &RecentFilesMenu::openRequested);
        // Slot 5 is empty on a fresh run. Triggering it must neither emit openRequested nor raise
        // a message.
        w->recentFiles().item(5)->trigger();
        QCOMPARE(open.size(), 0);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    // Two windows are made in turn on one location. The inner block ends the first window's life
    // before the file is read and before the second window loads it.
    void settingsFirstRunAndClose()
    {
        const SettingsLocation location = freshLocation();
        QVERIFY(!location.folderExists());
        {
            auto w = makeWindow(location);
            // Constructing the window creates nothing on disk; the folder appears only at show.
            QVERIFY(!w->settings().SettingsFolderPresent());
            w->show();
            QVERIFY(location.folderExists()); // made at first show, so that close writes
            QVERIFY(w->settings().settings().autoUpdate); // the first-run default
            // The path goes to the top of the recent list, so close writes it under lastItem0.
            w->UpdateRecentFiles(QStringLiteral("/films/a.rka"));
            // No document was changed, so close asks nothing and returns true.
            QVERIFY(w->close());
        }
        QFile ini(location.filePath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // Besides the recent file, the file holds PrefixChast, a default this run never touched.
        // Close therefore writes the full settings, not only changed keys.
        QVERIFY(text.startsWith("[storyfold]"));
        QVERIFY(text.contains("lastItem0=/films/a.rka"));
        QVERIFY(text.contains("PrefixChast=Часть"));

        // The second run reads the file back into the recent-files menu.
        auto again = makeWindow(location);
        QVERIFY(again->settings().SettingsFolderPresent());
        again->show();
        // Only filled slots are visible: slot 0 shows the remembered path, and slot 1 stays
        // hidden.
        QCOMPARE(again->recentFiles().item(0)->text(), QStringLiteral("/films/a.rka"));
        QVERIFY(again->recentFiles().item(0)->isVisible());
        QVERIFY(!again->recentFiles().item(1)->isVisible());
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    // A fresh account without its configuration folder (no ~/.config): the
    // whole path is made at first show and the settings are there after close.
    void settingsWrittenWithoutAConfigFolder()
    {
        // An empty environment with only LOCALAPPDATA set, pointing several folder levels below
        // anything that exists. First show must create every missing parent.
        QProcessEnvironment env;
        env.insert(QStringLiteral("LOCALAPPDATA"), m_dir.filePath(QStringLiteral("fresh%1/home/.config").arg(++m_run)));
        const SettingsLocation location = SettingsLocation::forUser(env, m_dir.path());
        {
            auto w = makeWindow(location);
            w->show();
            w->UpdateRecentFiles(QStringLiteral("/films/b.rka"));
            QVERIFY(w->close());
        }
        QFile ini(location.filePath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("lastItem0=/films/b.rka"));
        // On failure, QVERIFY2 prints all recorded messages joined by newlines, so the report
        // shows what the window complained about.
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    }

    // A settings file that could not be read is not replaced by defaults.
    void unreadableSettingsFileIsKeptAtClose()
    {
        const SettingsLocation location = freshLocation();
        // The location's folder does not exist yet, and QFile does not create parent folders, so
        // writing would fail without this.
        QVERIFY(location.createFolder());
        QFile big(location.filePath());
        QVERIFY(big.open(QIODevice::WriteOnly));
        // A valid header and key followed by 5 * 1024 * 1024 = 5,242,880 semicolons. The test
        // expects the window to report this file as unreadable. The exact bytes are kept to
        // compare after close.
        const QByteArray content = "[storyfold]\r\nName=Иван\r\n" + QByteArray(5 * 1024 * 1024, ';');
        big.write(content);
        big.close();
        {
            auto w = makeWindow(location);
            w->show();
            // Exactly one message at show: the read-failure text, then '\r', then details.
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY(m_dialogs.messages.constFirst().startsWith(QStringLiteral("Не могу прочитать установки программы: \r")));
            // With this flag set, close leaves the file as it found it instead of writing defaults
            // over it.
            QVERIFY(w->settings().keepsUnreadableFile());
            QVERIFY(w->close());
        }
        QVERIFY(big.open(QIODevice::ReadOnly));
        QCOMPARE(big.readAll(), content);
        // Still one message: close raises nothing more.
        QCOMPARE(m_dialogs.messages.size(), 1);
    }

    // Esc pressed in the storyboard grid sets the run state's stop request.
    void escapeSetsCancelRequested()
    {
        auto w = makeWindow(freshLocation());
        w->show();
        w->activateWindow();
        // Waits until the window is active, so setFocus on the grid view takes effect before the
        // key arrives.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->gridView().setFocus();
        QVERIFY(!w->runState().stopRequested());
        QTest::keyClick(&w->gridView(), Qt::Key_Escape);
        QVERIFY(w->runState().stopRequested());
    }

    // The main window's Esc (stop a long operation) must not take the key
    // from the scene tree window, where Esc hides the window.
    void escapeInTheSceneTreeWindowHidesIt()
    {
        auto w = makeWindow(freshLocation());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The scene tree window belongs to the main window and is reached through it.
        TFormScenes &scenes = w->formScenes();
        scenes.showOverOwner();
        // Esc is sent only after the scene window is active, so it goes to that window and not to
        // the main one.
        QVERIFY(QTest::qWaitForWindowActive(&scenes));
        scenes.treeView()->setFocus();
        QTest::keyClick(scenes.treeView(), Qt::Key_Escape);
        QVERIFY(!scenes.isVisible());
        // Esc hid the scene window without also setting the main window's stop request, and the
        // main window stayed open.
        QVERIFY(!w->runState().stopRequested());
        QVERIFY(w->isVisible());
    }

    // 400x300 is below the minimum size. The resize takes effect through events, so QTRY_COMPARE
    // waits until the width settles at WindowGeometry::MinimumWidth.
    void geometryKeepsOnePageOfASeriesCells()
    {
        auto w = makeWindow(freshLocation());
        w->show();
        w->resize(400, 300);
        QTRY_COMPARE(w->width(), WindowGeometry::MinimumWidth);
        const StoryboardGridView &grid = w->gridView();
        QCOMPARE(grid.rowHeight(), WindowGeometry::rowHeightForGridWidth(grid.width()));
        // The row height follows the grid width, and at least three rows, one page, fit in the
        // height; the command-line test also takes a page as three rows (topRow = 3 * scroll
        // value).
        QVERIFY(grid.height() >= 3 * grid.rowHeight());
    }

    // The command line names a missing file, then the copied demo project. Only the last existing
    // file opens, exactly once, and the missing one raises no message.
    void commandLineOpensTheLastExistingFileOnce()
    {
        // copyExampleProject returns an empty string when copying fails.
        const QString project = copyExampleProject(m_dir.filePath(QStringLiteral("cmd")));
        QVERIFY(!project.isEmpty());
        auto w = makeWindow(freshLocation(), {QStringLiteral("/no/such/file.rka"), project});
        // The spy is connected after construction. opened.size() == 1 therefore shows that the
        // opening happens at show, not in the constructor.
        QSignalSpy opened(&w->life(), &DocumentLife::projectOpened);
        w->show();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(w->runState().projectFile(), project);
        QVERIFY(w->grid().rowCount() >= 3);
        QVERIFY(w->windowTitle().contains(QStringLiteral(" [ ")));
        // The file opened from the command line becomes the first recent entry.
        QCOMPARE(w->recentFiles().item(0)->text(), project);
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));

        // "Редактор эпизодов и сцен" shows the loaded tree in the scene tree window.
        w->mainMenu().MenuItemScenesAndKadr->trigger();
        QVERIFY(w->formScenes().isVisible());
        // The model's top-level rows match the tree's parts.
        QCOMPARE(w->formScenes().model()->rowCount(), w->tree().partCount());
        QVERIFY(w->formScenes().treeView()->currentIndex().isValid()); // the stored node

        // Tab change: the scene is re-opened through the tree click (from its
        // file), and back on "Раскадровка" the page of the chosen frame is shown.
        QSignalSpy reopened(&w->life(), &DocumentLife::gridOpened);
        // Page 1 is the script page, where the graphics editor item is disabled.
        w->pageControl().setCurrentIndex(1);
        QVERIFY(!w->mainMenu().MenuItemGrafRedaktor->isEnabled());
        w->runState().frameChosen(9); // frame 10: page 2
        w->pageControl().setCurrentIndex(0);
        // The two tab changes together emit gridOpened twice.
        QCOMPARE(reopened.size(), 2);
        // Expects page index 1, the second page, capped by the scroll bar's maximum when the grid
        // has fewer pages.
        QCOMPARE(w->scrollBar().value(), std::min(1, w->scrollBar().maximum()));
        // Three rows per page, so page index 1 puts row 3 at the top.
        QCOMPARE(w->gridView().topRow(), 3 * w->scrollBar().value());
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));

        // An edit marks the caption; close asks when something changed;
        // "Отмена" keeps the window open and drawing.
        const QString saved = w->windowTitle();
        QVERIFY(!saved.startsWith(QStringLiteral("* ")));
        // Editing the cell alone does not mark the document; noteGridEdited records the change and
        // returns true.
        w->grid().setCell(0, QStringLiteral("правка"));
        QVERIFY(w->life().noteGridEdited());
        QCOMPARE(w->windowTitle(), QStringLiteral("* ") + saved);
        // The first question gets Cancel; No stays queued for the second close.
        m_dialogs.answers = {Answer::Cancel, Answer::No};
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(!w->DrawingSuspended());
        // Exactly one question, titled "Вопрос", offered with a Cancel button.
        QCOMPARE(m_dialogs.questions.size(), 1);
        QCOMPARE(m_dialogs.questions[0].title, QStringLiteral("Вопрос"));
        QVERIFY(m_dialogs.questions[0].withCancel);
        QCOMPARE(w->windowTitle(), QStringLiteral("* ") + saved);
        // "Нет" lets it close; drawing stops.
        QVERIFY(w->close());
        // Drawing is suspended only after a close that goes through. The cancelled close above
        // left it running.
        QVERIFY(w->DrawingSuspended());
    }
};

QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
