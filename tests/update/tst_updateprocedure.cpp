// The update from the version request to the started installer, against a
// real HTTP server on 127.0.0.1, with real signatures and a real detached
// process standing in for the installer.
#include "ScriptedDialogs.h"
#include "UpdateFixture.h"
#include "update/InstallerStarter.h"
#include "update/UpdateProcedure.h"
#include "update/UpdateProgress.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct RecordedProgress : UpdateProgress
{
    bool shown = false;
    int timesShown = 0;
    qint64 received = 0;
    qint64 expected = -1;
    void showProgress() override
    {
        shown = true;
        ++timesShown;
    }
    void hideProgress() override { shown = false; }
    void reportProgress(const QString &, qint64 r, qint64 e) override
    {
        received = r;
        expected = e;
    }
};

// Starts for real, and remembers what it started.
struct RecordedStarter : InstallerStarter
{
    QStringList started;
    bool refuse = false;
    bool start(const QString &path) override
    {
        started << path;
        return !refuse && DetachedInstallerStarter().start(path);
    }
};

constexpr int WaitMs = 30000;
} // namespace

class TestUpdateProcedure : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<UpdateProcedure> m_procedure;
    MinisignTestKey m_key = MinisignTestKey::generate();
    ScriptedDialogs m_dialogs;
    RecordedProgress m_progress;
    RecordedStarter m_starter;

    QString cache() const { return m_dir->filePath(QStringLiteral("cache/storyfold")); }
    QString marker() const { return m_dir->filePath(QStringLiteral("started.txt")); }
    QString installerPath() const { return cache() + QStringLiteral("/storyfold+.exe"); }

    // Runs the procedure to its end; returns whether the installer was started.
    bool run(const QString &server = QString())
    {
        QSignalSpy started(m_procedure.get(), &UpdateProcedure::installerStarted);
        QSignalSpy ended(m_procedure.get(), &UpdateProcedure::ended);
        m_procedure->start(server.isNull() ? m_server->address() : server);
        const bool finished = QTest::qWaitFor([&] { return started.size() + ended.size() > 0; }, WaitMs);
        if (!finished)
            qWarning("the update did not end");
        return started.size() == 1 && ended.isEmpty();
    }

    // The started installer has run: it wrote its marker.
    bool installerRan() const
    {
        return QTest::qWaitFor([this] { return readAll(marker()) == "started\n"; }, WaitMs);
    }

    QStringList targets() const
    {
        QStringList list;
        for (const auto &r : m_server->requests)
            list << QString::fromUtf8(r.target);
        return list;
    }

    // Nothing but the leftover (if any) in the cache folder: no temporary files.
    QStringList cacheEntries() const
    {
        return QDir(cache()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<LoopbackHttpServer>();
        QVERIFY(m_server->isListening());
        m_network = std::make_unique<QNetworkAccessManager>();
        m_dialogs = ScriptedDialogs();
        m_progress = RecordedProgress();
        m_starter = RecordedStarter();
        m_procedure = std::make_unique<UpdateProcedure>(UpdateProcedure::Context{
            *m_network, m_dialogs, m_progress, m_starter, cache(), m_key.publicKeyFile()});
        m_server->route("/?storyfold=1", {200, "3", "text/plain", true, {}});
    }

    void versionReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("message");
        QTest::newRow("3") << 200 << QByteArray("3") << true << QString();
        QTest::newRow("2") << 200 << QByteArray("2") << false << QString();
        QTest::newRow("1") << 200 << QByteArray("1") << false << QString();
        QTest::newRow("empty") << 200 << QByteArray() << false << QString();
        QTest::newRow("html page") << 200 << QByteArray("<html><head><title>Вход</title></head></html>") << false
                                   << QStringLiteral("SendTest error: ");
        QTest::newRow("404 page") << 404 << QByteArray("<html><body>Not Found</body></html>") << false
                                  << QStringLiteral("SendTest error: ");
        QTest::newRow("3 with error status") << 500 << QByteArray("3") << true << QString();
    }
    void versionReply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, asks);
        QFETCH(QString, message);
        m_server->route("/?storyfold=1", {status, body, "text/html", true, {}});
        m_dialogs.answers = {Answer::No};
        QVERIFY(!run());

        QCOMPARE(m_server->requests.size(), 1);
        const LoopbackHttpServer::Request &request = m_server->requests.first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, QByteArray("/?storyfold=1"));
        QCOMPARE(request.headers.value("user-agent"),
                 QByteArray("Mozilla/5.0 (X11; Linux i686; rv:5.0) Gecko/20170412 Firefox/5.0"));
        QCOMPARE(request.headers.value("accept"), QByteArray("text/html"));

        QCOMPARE(m_dialogs.questions.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(m_dialogs.questions[0].title, QStringLiteral("Появилась новая версия программы."));
            QCOMPARE(m_dialogs.questions[0].text, QStringLiteral("Загрузить последнюю версию программы?"));
            QVERIFY(!m_dialogs.questions[0].withCancel);
        }
        if (message.isEmpty()) {
            QCOMPARE(m_dialogs.messages, QStringList());
        } else {
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY(m_dialogs.messages[0].startsWith(message));
            QVERIFY(m_dialogs.messages[0].size() > message.size()); // with the reason
        }
        // "Нет", or no question at all: nothing is downloaded.
        QCOMPARE(m_progress.timesShown, 0);
        QVERIFY(!QFileInfo::exists(cache()));
    }

    void noServerIsASendTestError()
    {
        const QString address = m_server->address();
        m_server.reset(); // nobody listens there any more
        QVERIFY(!run(address));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("SendTest error: ")));
        QVERIFY(m_dialogs.questions.isEmpty());
    }

    void refusedAddressIsNeverAsked()
    {
        QVERIFY(!run(QStringLiteral("http://localhost:1")));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("SendTest error: адрес сервера обновлений")));
    }

    void signedInstallerIsPlacedAndStarted()
    {
        const QByteArray installer = harmlessInstaller(marker(), 1000000);
        publish(*m_server, installer, m_key.sign(installer));
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(run());

        QCOMPARE(targets(), (QStringList{"/?storyfold=1", "/storyfold.exe", "/storyfold.exe.minisig"}));
        QCOMPARE(m_progress.timesShown, 1);
        QCOMPARE(m_progress.expected, 1000000);
        QCOMPARE(m_progress.received, 1000000);
        QCOMPARE(m_dialogs.messages, QStringList());
        QCOMPARE(m_starter.started, QStringList{installerPath()});
        QCOMPARE(readAll(installerPath()), installer);
        QVERIFY(QFileInfo(installerPath()).isExecutable());
        QCOMPARE(cacheEntries(), QStringList{"storyfold+.exe"});
        QVERIFY(installerRan());
    }

    void withoutContentLengthTheDownloadStillCompletes()
    {
        const QByteArray installer = harmlessInstaller(marker(), 300000);
        publish(*m_server, installer, m_key.sign(installer), false);
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(run());
        QCOMPARE(m_progress.expected, -1); // nothing to show progress against
        QCOMPARE(m_progress.received, 300000);
        QCOMPARE(readAll(installerPath()), installer);
        QVERIFY(installerRan());
    }

    void uncheckedInstallerIsDroppedAndNeverStarted_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("requested");
        const QStringList all{"/?storyfold=1", "/storyfold.exe", "/storyfold.exe.minisig"};
        QTest::newRow("tampered") << "tampered" << all;
        QTest::newRow("unsigned") << "unsigned" << all;
        QTest::newRow("another key") << "another key" << all;
        QTest::newRow("unhashed signature") << "unhashed" << all;
        QTest::newRow("installer 404") << "404" << QStringList{"/?storyfold=1", "/storyfold.exe"};
        QTest::newRow("redirect by name") << "redirect by name" << QStringList{"/?storyfold=1", "/storyfold.exe"};
    }
    void uncheckedInstallerIsDroppedAndNeverStarted()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, requested);
        const QByteArray installer = harmlessInstaller(marker(), 200000);
        QByteArray served = installer;
        QByteArray signature = m_key.sign(installer);
        if (fault == "tampered")
            served.replace("started", "STARTED");
        if (fault == "unsigned")
            signature.clear();
        if (fault == "another key")
            signature = MinisignTestKey::generate().sign(installer);
        if (fault == "unhashed")
            signature = m_key.signUnhashed(installer);
        publish(*m_server, served, signature);
        if (fault == "404")
            m_server->route("/storyfold.exe", {404, "<html>Not Found</html>", "text/html", true, {}});
        if (fault == "redirect by name") {
            // Only literal loopback addresses are trusted with plain http.
            const QByteArray elsewhere = "http://localhost:" + m_server->address().section(':', -1).toUtf8() + "/x.exe";
            m_server->route("/storyfold.exe", {302, "", "text/plain", true, {{"Location", elsewhere}}});
            m_server->route("/x.exe", {200, installer, "application/octet-stream", true, {}});
        }
        // A verified installer from an earlier run stays as it was.
        QVERIFY(QDir().mkpath(cache()));
        QFile leftover(installerPath());
        QVERIFY(leftover.open(QIODevice::WriteOnly) && leftover.write("earlier") == 7);
        leftover.close();

        m_dialogs.answers = {Answer::Yes};
        QVERIFY(!run());
        QCOMPARE(targets(), requested);
        QCOMPARE(m_dialogs.messages, QStringList{"Не получилось загрузить обновление."});
        QVERIFY(m_starter.started.isEmpty());
        QVERIFY(!m_progress.shown);
        QCOMPARE(readAll(installerPath()), QByteArray("earlier"));
        QCOMPARE(cacheEntries(), QStringList{"storyfold+.exe"});
        QVERIFY(!QFileInfo::exists(marker()));
    }

    void redirectToALoopbackAddressIsFollowed()
    {
        const QByteArray installer = harmlessInstaller(marker(), 100000);
        publish(*m_server, installer, m_key.sign(installer));
        m_server->route("/storyfold.exe",
                        {302, "", "text/plain", true, {{"Location", (m_server->address() + "/x.exe").toUtf8()}}});
        m_server->route("/x.exe", {200, installer, "application/octet-stream", true, {}});
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(run());
        QCOMPARE(readAll(installerPath()), installer);
        QVERIFY(installerRan());
    }

    void leftoverIsReplacedByTheCheckedInstaller()
    {
        const QByteArray installer = harmlessInstaller(marker(), 100000);
        publish(*m_server, installer, m_key.sign(installer));
        QVERIFY(QDir().mkpath(cache()));
        QFile leftover(installerPath());
        QVERIFY(leftover.open(QIODevice::WriteOnly) && leftover.write("earlier") == 7);
        leftover.close();
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(run());
        QCOMPARE(readAll(installerPath()), installer);
        QCOMPARE(cacheEntries(), QStringList{"storyfold+.exe"});
        QVERIFY(installerRan());
    }

    void installerThatCannotStartIsReported()
    {
        const QByteArray installer = harmlessInstaller(marker(), 1000);
        publish(*m_server, installer, m_key.sign(installer));
        m_starter.refuse = true;
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(!run());
        QCOMPARE(m_dialogs.messages.size(), 1);
        const QString message = m_dialogs.messages[0];
        QVERIFY(message.startsWith(QStringLiteral("При запуске произошёл сбой. \rВозможно, файл повредился при "
                                                  "скачивании. \rПопробуйте ещё раз, либо, в директории ")));
        QVERIFY(message.contains(cache() + QStringLiteral(", откройте файл: storyfold+.exe\r")));
        QVERIFY(!m_progress.shown);
    }

    void cacheFolderThatCannotBeMadeIsReported()
    {
        // A file where the cache folder's parent should be.
        QFile blocker(m_dir->filePath(QStringLiteral("cache")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray installer = harmlessInstaller(marker(), 1000);
        publish(*m_server, installer, m_key.sign(installer));
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(!run());
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("При запуске произошёл сбой.")));
        QVERIFY(m_starter.started.isEmpty());
        QCOMPARE(targets(), QStringList{"/?storyfold=1"});
    }
};

QTEST_GUILESS_MAIN(TestUpdateProcedure)
#include "tst_updateprocedure.moc"
