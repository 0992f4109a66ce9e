// The "Время" report window and the "Информация о произведении" dialog,
// driven from the main window's menu on a project on disk.
#include "FreshSettings.h"
#include "ScriptedDialogs.h"
#include "SmallProject.h"
#include "base/FileDialogs.h"
#include "document/DocumentLife.h"
#include "formats/XmlConfig.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "report/TFormReportTime.h"
#include "script/ScriptNavigator.h"
#include "settings/Settings.h"
#include "settings/SettingsLocation.h"
#include "shell/SettingsBinding.h"
#include "shell/TFormMain.h"
#include "workinfo/TFormUserArt.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <QUndoStack>
#include <functional>

namespace {
// File dialogs that always answer as if the user cancelled, so no test can block on a file
// chooser.
struct NoFiles : FileDialogs
{
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};
} // namespace

class TestProjectWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Scripted answers for message boxes; its messages list collects whatever the window tried to
    // show, and tests require it to stay empty.
    ScriptedDialogs m_dialogs;
    NoFiles m_files;
    // Counts opened windows so each one gets its own fresh settings folder, local1, local2 and so
    // on, inside the temporary directory.
    int m_run = 0;

    // Builds a main window on fresh settings with the test dialogs, shows it, and returns null if
    // it never gets exposed; callers turn that into a QVERIFY failure.
    std::unique_ptr<TFormMain> openWindow(const QStringList &arguments)
    {
        const SettingsLocation location =
            freshSettingsLocation(m_dir.filePath(QStringLiteral("local%1").arg(++m_run)), m_dir.path());
        FormMainOptions options;
        options.arguments = arguments;
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        auto w = std::make_unique<TFormMain>(location, options);
        w->show();
        return QTest::qWaitForWindowExposed(w.get()) ? std::move(w) : nullptr;
    }

    // Часть1 / Эпизод1 / Сцена1 (2 s 32 frames), Сцена2 (4 s).
    QString makeProject(const QString &name, const WorkInfo *info = nullptr)
    {
        // Frame times are written as seconds,frames: 2,12 plus 0,20 is 2 s 32 frames, which
        // reports carry into whole seconds at the frame rate in use.
        SmallProject p(m_dir.filePath(name));
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
        TreeNode *first = p.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("a.rka"),
                                  {SmallProject::frame(QStringLiteral("2,12"), QStringLiteral("т")),
                                   SmallProject::frame(QStringLiteral("0,20"), QStringLiteral("т"))});
        p.scene(episode, QStringLiteral("Сцена2"), QStringLiteral("b.rka"),
                {SmallProject::frame(QStringLiteral("4,00"), QStringLiteral("т"))});
        p.tree.setSelected(first);
        if (info)
            p.tree.setWorkInfo(*info);
        // save returns the project file path, which is then handed to the window as its
        // command-line argument.
        return p.save();
    }

    // Runs `inspect` on the modal window once it is up; the window is closed
    // afterwards in any case, so a failed check cannot leave it waiting.
    static void whenModal(const std::function<void(QWidget *)> &inspect)
    {
        // A repeating timer is needed because trigger() on the menu action does not return until
        // the modal window closes. The check therefore has to run from the event loop that the
        // modal window spins.
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Ticks every 10 ms, doing nothing until a dialog is the active modal widget.
            if (!modal)
                return;
            // The timer is stopped and its deletion scheduled before inspect runs. A failing
            // QVERIFY, which only returns from inspect, can then neither make it fire again nor
            // skip the close below.
            poll->stop();
            poll->deleteLater();
            inspect(modal);
            // If inspect already closed the window with its own button, nothing more happens;
            // otherwise reject() lets the menu trigger return.
            if (modal->isVisible())
                modal->reject();
        });
        poll->start(10);
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts with fresh scripted dialogs, so messages from one test cannot appear in
        // the next.
        m_dialogs = ScriptedDialogs();
    }

    void reportFromTheSavedFiles()
    {
        auto w = openWindow({makeProject(QStringLiteral("report"))});
        QVERIFY(w);
        // An edit not saved yet does not count.
        w->grid().setCell(0, SmallProject::frame(QStringLiteral("9,00"), QStringLiteral("т")));
        w->life().noteGridEdited();
        // Frames carry into seconds at the program's setting.
        w->settings().settings().framesPerSecond = 25;
        QString shown;
        bool modal = false;
        bool onTop = false;
        whenModal([&](QWidget *window) {
            auto *report = qobject_cast<TFormReportTime *>(window);
            QVERIFY(report);
            QCOMPARE(report->windowTitle(), QStringLiteral("Время"));
            modal = report->isModal();
            onTop = report->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            shown = report->MemoTime().toPlainText();
            report->ButtonClose().click();
        });
        w->mainMenu().MenuItemGetTime->trigger();
        QVERIFY(modal);
        QVERIFY(onTop);
        // The expected text is written with commas, which are swapped for the current locale's
        // decimal separator used by the window's report.
        const QChar separator = QLocale().decimalPoint().at(0);
        const QString expected = QStringLiteral("Часть1\n   Эпизод1\n      3,07 = Сцена1\n      4,00 = Сцена2\n"
                                                "      всего в эпизоде: 7,07\n   всего в части: 7,07\n \n итого в фильме: 7,07")
                                     .replace(u',', separator);
        QCOMPARE(shown, expected);
        // After Close the report window must be hidden again.
        QVERIFY(!w->FormReportTime().isVisible());
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    }

    void neverSavedProjectShowsAnEmptyReport()
    {
        // No project argument, so the project was never saved and there are no scene files to
        // read.
        auto w = openWindow({});
        QVERIFY(w);
        // Text left in the memo from before checks that the report clears it instead of showing a
        // stale result.
        w->FormReportTime().MemoTime().setPlainText(QStringLiteral("от прошлого раза"));
        bool shownEmpty = false;
        whenModal([&](QWidget *window) {
            auto *report = qobject_cast<TFormReportTime *>(window);
            QVERIFY(report);
            shownEmpty = report->MemoTime().toPlainText().isEmpty();
            report->ButtonClose().click();
        });
        w->mainMenu().MenuItemGetTime->trigger();
        QVERIFY(shownEmpty);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void cancelChangesNothing()
    {
        WorkInfo stored;
        stored.title = QStringLiteral("Фильм");
        stored.authors = QStringLiteral("Иванов И. И.");
        stored.info = QStringLiteral("короткометражный");
        stored.copyright = QStringLiteral("© студия");
        stored.date = QDate(2025, 12, 14);
        auto w = openWindow({makeProject(QStringLiteral("cancel"), &stored)});
        QVERIFY(w);
        // Both the unsaved flag and the undo count are captured first, so the checks are relative
        // to whatever opening the project left.
        const bool unsavedBefore = w->life().hasUnsavedChanges();
        const int editsBefore = w->life().undoStack().count();
        WorkInfo shown;
        whenModal([&](QWidget *window) {
            auto *dialog = qobject_cast<TFormUserArt *>(window);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Информация о произведении"));
            shown = dialog->workInfo();
            dialog->EditTitle->setText(QStringLiteral("Другое название"));
            dialog->Calendar1->setSelectedDate(QDate(2000, 1, 1));
            // The title and date edits made before Cancel must not reach the project tree.
            dialog->ButtonCancel->click();
        });
        w->mainMenu().MenuItemInfo->trigger();
        QCOMPARE(shown, stored);
        QCOMPARE(w->tree().workInfo(), stored);
        QCOMPARE(w->life().hasUnsavedChanges(), unsavedBefore);
        QCOMPARE(w->life().undoStack().count(), editsBefore);
        // No ~cancel.rka file may appear in the project folder, so cancelling writes nothing to
        // disk.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("cancel/~cancel.rka"))));
    }

    void saveWritesTheWorkInformation()
    {
        const QString project = makeProject(QStringLiteral("save"));
        auto w = openWindow({project});
        QVERIFY(w);
        QDate shownDate;
        whenModal([&](QWidget *window) {
            auto *dialog = qobject_cast<TFormUserArt *>(window);
            QVERIFY(dialog);
            shownDate = dialog->Calendar1->selectedDate();
            // The ampersand and quotes check that the value survives escaping when written to the
            // project file and read back.
            dialog->EditFamily->setText(QStringLiteral("Петров & \"Сидоров\""));
            dialog->EditTitle->setText(QStringLiteral("Название"));
            dialog->EditAnons->setText(QStringLiteral("информация"));
            dialog->EditCopyRight->setText(QStringLiteral("копирайт"));
            dialog->Calendar1->setSelectedDate(QDate(2025, 12, 14));
            dialog->ButtonSave->click();
        });
        w->mainMenu().MenuItemInfo->trigger();
        // With no date in the file the dialog starts at 1 January 2017.
        QCOMPARE(shownDate, QDate(2017, 1, 1)); // the file had no date
        QVERIFY(w->life().hasUnsavedChanges()); // the project counts as changed
        QCOMPARE(w->tree().workInfo().title, QStringLiteral("Название"));

        // Saving must clear the changed state that Save in the dialog set.
        QVERIFY(w->life().save());
        const XmlConfig saved = XmlConfig::load(project);
        QCOMPARE(saved.value(u"tree/ai/autors"), QStringLiteral("Петров & \"Сидоров\""));
        QCOMPARE(saved.value(u"tree/ai/title"), QStringLiteral("Название"));
        QCOMPARE(saved.value(u"tree/ai/info"), QStringLiteral("информация"));
        QCOMPARE(saved.value(u"tree/ai/copyright"), QStringLiteral("копирайт"));
        // The stored date is kept as this number, not as date text, and the test pins the exact
        // value written for 14 December 2025.
        QCOMPARE(saved.value(u"tree/ai/date"), QStringLiteral("46005"));
        QVERIFY(!w->life().hasUnsavedChanges());
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestProjectWindows)
#include "tst_projectwindows.moc"
