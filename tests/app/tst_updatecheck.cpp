// The update check in the running main window: `IdleTimer1`, one check per
// run, and a whole update against a real server on 127.0.0.1 that ends with
// the installer started, the window closed and the settings file untouched.
#include "ScriptedDialogs.h"
#include "UpdateFixture.h"
#include "base/FileDialogs.h"
#include "integration/UpdateCheck.h"
#include "settings/SettingsLocation.h"
#include "shell/SettingsBinding.h"
#include "shell/TFormMain.h"
#include "update/UpdateProcedure.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// File dialogs that answer every open and save choice with an empty string, so no test ever waits
// on a file picker.
struct NoFiles : FileDialogs
{
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};
// The bound, in milliseconds, for each wait below: the procedure's end, the window hiding and the
// installer's marker file.
constexpr int WaitMs = 30000;
} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Made fresh in init for each test; its requests list counts the version queries it received,
    // and one test resets it so that nothing listens at its address.
    std::unique_ptr<LoopbackHttpServer> m_server;
    // The public key file goes into the window's options, and signRelease signs the published
    // installer with the same key, so the window can verify the signature.
    MinisignTestKey m_key = MinisignTestKey::generate();
    // Reassigned in init so that answers, questions and messages start empty in each test.
    ScriptedDialogs m_dialogs;
    NoFiles m_files;

    // A settings file that turns checking on or off and names the test server.
    SettingsLocation location(bool autoUpdate, const QString &server = QString())
    {
        // The settings go under a "local" folder in the temporary dir, which is set as
        // LOCALAPPDATA in the environment handed to SettingsLocation::forUser.
        const QString local = m_dir->filePath(QStringLiteral("local"));
        QDir().mkpath(local + QStringLiteral("/storyfold"));
        QFile ini(local + QStringLiteral("/storyfold/storyfold.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("cannot write the settings file");
        // Written with CRLF line ends; a null server (the default) names the running test server,
        // while the unreachable-server test passes an address whose server it has already reset.
        ini.write("[storyfold]\r\nAutoUpdate=" + QByteArray(autoUpdate ? "1" : "0") + "\r\nUpdateServer="
                  + (server.isNull() ? m_server->address() : server).toUtf8() + "\r\n");
        QProcessEnvironment env;
        env.insert(QStringLiteral("LOCALAPPDATA"), local);
        return SettingsLocation::forUser(env, m_dir->path());
    }

    // The window gets the scripted dialogs, the empty file dialogs, the update check switched on,
    // a cache folder inside the temporary dir and the test key; it is shown before it is returned.
    std::unique_ptr<TFormMain> makeWindow(const SettingsLocation &where)
    {
        FormMainOptions options;
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        options.integration.updateCheck = true;
        options.integration.cacheFolder = m_dir->filePath(QStringLiteral("cache"));
        options.integration.updateKey = m_key.publicKeyFile();
        auto w = std::make_unique<TFormMain>(where, options);
        w->show();
        return w;
    }

    // The file the harmless installer writes "started\n" into; reading it proves the installer
    // process really ran.
    QString marker() const { return m_dir->filePath(QStringLiteral("started.txt")); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<LoopbackHttpServer>();
        QVERIFY(m_server->isListening());
        m_dialogs = ScriptedDialogs();
        // The default reply to the version query is "2", for which the run in
        // checkWaitsUntilSwitchedOnAndRunsOnce asks no question; the tests that go on to a
        // download route "3" instead.
        m_server->route("/?storyfold=1", {200, "2", "text/plain", true, {}});
    }

    void idleTimerTicksEveryTenSeconds()
    {
        auto w = makeWindow(location(true));
        QTimer *timer = w->findChild<QTimer *>(QStringLiteral("IdleTimer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 10000);
        QVERIFY(timer->isActive());
        // Right after opening, a check is still pending and no download has shown the progress
        // bar.
        QVERIFY(w->updateCheck().checkPending());
        QVERIFY(!w->progressBar().isVisible());
    }

    void checkWaitsUntilSwitchedOnAndRunsOnce()
    {
        auto w = makeWindow(location(false));
        // With AutoUpdate off, a tick leaves the check pending and starts no procedure.
        w->updateCheck().IdleTimer1Timer();
        QVERIFY(w->updateCheck().checkPending());
        QVERIFY(!w->updateCheck().procedure().isRunning());

        w->settings().settings().autoUpdate = true; // as the preferences' check box does
        QSignalSpy ended(&w->updateCheck().procedure(), &UpdateProcedure::ended);
        // Now the tick takes the pending check and starts the run; ended fires when the run is
        // over.
        w->updateCheck().IdleTimer1Timer();
        QVERIFY(!w->updateCheck().checkPending());
        QVERIFY(ended.wait(WaitMs));
        QCOMPARE(m_server->requests.size(), 1);
        // After its one check the idle timer is stopped.
        QVERIFY(!w->findChild<QTimer *>(QStringLiteral("IdleTimer1"))->isActive());

        // A later tick starts nothing: the server still has only one request and no question or
        // message was shown.
        w->updateCheck().IdleTimer1Timer();
        QVERIFY(!w->updateCheck().procedure().isRunning()); // a run starts its request at once
        QCOMPARE(m_server->requests.size(), 1);
        QVERIFY(m_dialogs.questions.isEmpty());
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void updateStartsTheInstallerAndClosesWithoutWritingSettings()
    {
        // An installer of 1,000,000 bytes, so the progress bar's maximum and final value can both
        // be checked against that size.
        const QByteArray installer = harmlessInstaller(marker(), 1000000);
        m_server->route("/?storyfold=1", {200, "3", "text/plain", true, {}});
        publish(*m_server, installer, signRelease(m_key, installer));
        const SettingsLocation where = location(true);
        const QByteArray settingsBefore = readAll(where.filePath());

        auto w = makeWindow(where);
        w->UpdateRecentFiles(QStringLiteral("/films/new.rka")); // would be written at a normal close
        m_dialogs.answers = {Answer::Yes};
        w->updateCheck().IdleTimer1Timer();
        // The window hides itself once the installer has been started; this waits for that.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), WaitMs);

        QVERIFY(w->UpdatePending());
        QCOMPARE(m_dialogs.questions.size(), 1);
        QCOMPARE(m_dialogs.questions[0].title, QStringLiteral("Появилась новая версия программы."));
        QCOMPARE(m_dialogs.messages, QStringList());
        QCOMPARE(w->progressBar().maximum(), 1000000);
        QCOMPARE(w->progressBar().value(), 1000000);
        // Byte for byte as before, even though a recent file was added that a normal close would
        // write.
        QCOMPARE(readAll(where.filePath()), settingsBefore);
        // The installer runs in its own process, so its marker may appear only after the window
        // has gone; it is retried for up to WaitMs.
        QTRY_COMPARE_WITH_TIMEOUT(readAll(marker()), QByteArray("started\n"), WaitMs);
    }

    void failedDownloadKeepsTheProgramGoing()
    {
        m_server->route("/?storyfold=1", {200, "3", "text/plain", true, {}});
        // The version query offers an update, but the installer download itself fails with a 404.
        m_server->route("/storyfold.exe", {404, "<html>Not Found</html>", "text/html", true, {}});
        auto w = makeWindow(location(true));
        m_dialogs.answers = {Answer::Yes};
        QSignalSpy ended(&w->updateCheck().procedure(), &UpdateProcedure::ended);
        w->updateCheck().IdleTimer1Timer();
        QVERIFY(ended.wait(WaitMs));
        QCOMPARE(m_dialogs.messages, QStringList{"Не получилось загрузить обновление."});
        QVERIFY(w->isVisible());
        QVERIFY(!w->UpdatePending());
        QVERIFY(!w->progressBar().isVisible());
        // No partial download is left in the cache.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("cache/storyfold+.exe"))));
    }

    void inputRestartsTheIdleTime()
    {
        auto w = makeWindow(location(true));
        QTimer *timer = w->findChild<QTimer *>(QStringLiteral("IdleTimer1"));
        QVERIFY(timer && timer->isActive());
        // After 300 ms the remaining time is below the full interval, so a restart caused by the
        // key press shows up as more time left.
        QTest::qWait(300);
        const int beforeInput = timer->remainingTime();
        QVERIFY(beforeInput >= 0 && beforeInput < 10000);
        QTest::keyClick(&w->pageControl(), Qt::Key_Shift);
        QVERIFY2(timer->remainingTime() > beforeInput,
                 qPrintable(QStringLiteral("%1 ms left, %2 before the key").arg(timer->remainingTime()).arg(beforeInput)));
    }

    // The automatic check says nothing when the server cannot be reached
    // (a line in the status bar); the same failure, asked for through
    // "Проверить обновления", is shown.
    void unreachableServerIsReportedOnlyWhenAskedFor_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("automatic") << false;
        QTest::newRow("asked for") << true;
    }
    void unreachableServerIsReportedOnlyWhenAskedFor()
    {
        QFETCH(bool, asked);
        const QString address = m_server->address();
        m_server.reset(); // nobody listens there any more
        auto w = makeWindow(location(true, address));
        QSignalSpy ended(&w->updateCheck().procedure(), &UpdateProcedure::ended);
        if (asked) {
            QAction *item = w->findChild<QAction *>(QStringLiteral("MenuItemCheckUpdate"));
            QVERIFY(item);
            QCOMPARE(item->text(), QStringLiteral("Проверить обновления"));
            QVERIFY(w->findChild<QMenu *>(QStringLiteral("menuAbout"))->actions().contains(item));
            item->trigger();
        } else {
            w->updateCheck().IdleTimer1Timer();
        }
        // Both ways end the procedure and leave no check pending.
        QVERIFY(ended.wait(WaitMs));
        QVERIFY(!w->updateCheck().checkPending());
        if (asked) {
            QCOMPARE(m_dialogs.messages.size(), 1);
            // Asked for, the failure is shown in a message that starts with this prefix.
            QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("SendTest error: ")));
        } else {
            QCOMPARE(m_dialogs.messages, QStringList());
            // Automatic, it shows no message and goes only to the status bar.
            QVERIFY(w->statusBar()->currentMessage().startsWith(QStringLiteral("Сервер обновлений недоступен: ")));
        }
    }

    void clickOnTheProgressBarCancelsTheDownload()
    {
        m_server->route("/?storyfold=1", {200, "3", "text/plain", true, {}});
        // A 100,000-byte body sent at the Pace::Drip pace, so the download is still running when
        // the progress bar is clicked.
        m_server->route("/storyfold.exe", {200, QByteArray(100000, '#'), "application/octet-stream", false, {},
                                           LoopbackHttpServer::Pace::Drip, 20, 100000});
        auto w = makeWindow(location(true));
        m_dialogs.answers = {Answer::Yes};
        QSignalSpy ended(&w->updateCheck().procedure(), &UpdateProcedure::ended);
        // checkNow starts the check without waiting for an idle tick.
        w->updateCheck().checkNow();
        QTRY_VERIFY_WITH_TIMEOUT(w->progressBar().value() > 0, WaitMs);
        QTest::mouseClick(&w->progressBar(), Qt::LeftButton);
        // Counted right after the click with no wait: cancelling ends the procedure before
        // mouseClick returns.
        QCOMPARE(ended.size(), 1);
        QVERIFY(!w->progressBar().isVisible());
        QCOMPARE(m_dialogs.messages, QStringList());
        QVERIFY(w->isVisible());
        // The cache holds no files, hidden ones included, so the cancelled download left nothing
        // behind.
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("cache"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
