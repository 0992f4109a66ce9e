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
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// Test double for UpdateProgress that keeps only the latest state. Tests read `shown` to check
// that progress is hidden again at the end, and read `timesShown` to check that it was shown once
// or never.
struct RecordedProgress : UpdateProgress
{
    bool shown = false;
    int timesShown = 0;
    qint64 received = 0;
    // Starts at -1 and stays -1 when the download reports no total length.
    // withoutContentLengthTheDownloadStillCompletes relies on this.
    qint64 expected = -1;
    void showProgress() override
    {
        shown = true;
        ++timesShown;
    }
    void hideProgress() override { shown = false; }
    // Keeps only the last counts and ignores the label. After a successful download, received
    // equals the installer size, and expected equals it too when the length was announced.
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
        // When `refuse` is set, the `&&` short-circuits and no process is launched. The call then
        // returns false, so the procedure sees a failed start.
        return !refuse && DetachedInstallerStarter().start(path);
    }
};

// Thirty seconds is an upper bound for every wait in this file. Normal runs end long before it.
constexpr int WaitMs = 30000;
} // namespace

class TestUpdateProcedure : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<UpdateProcedure> m_procedure;
    // Generated once for the whole test object, not in init(). All test functions therefore share
    // one trusted key, and each procedure is given its public key file.
    MinisignTestKey m_key = MinisignTestKey::generate();
    ScriptedDialogs m_dialogs;
    RecordedProgress m_progress;
    // init() resets the dialogs, progress and starter by assignment before each test.
    // makeProcedure() passes them to the procedure, so no recorded state leaks from one test to
    // the next.
    RecordedStarter m_starter;

    QString cache() const { return m_dir->filePath(QStringLiteral("cache/storyfold")); }
    QString marker() const { return m_dir->filePath(QStringLiteral("started.txt")); }
    QString installerPath() const { return cache() + QStringLiteral("/storyfold+.exe"); }

    // Building the procedure again replaces the old one. Tests that need tighter UpdateLimits call
    // this after init(). m_procedure is declared after the objects it refers to, so it is
    // destroyed before them.
    void makeProcedure(const UpdateLimits &limits = {})
    {
        m_procedure = std::make_unique<UpdateProcedure>(UpdateProcedure::Context{
            *m_network, m_dialogs, m_progress, m_starter, cache(), m_key.publicKeyFile(), limits});
    }

    // Runs the procedure to its end; returns whether the installer was started.
    bool run(const QString &server = QString(), UpdateProcedure::Trigger trigger = UpdateProcedure::Trigger::User)
    {
        // Both spies are attached before start() so that a signal emitted during start() itself is
        // also recorded.
        QSignalSpy started(m_procedure.get(), &UpdateProcedure::installerStarted);
        QSignalSpy ended(m_procedure.get(), &UpdateProcedure::ended);
        // A null string means the loopback server's own address. Tests that pass an address of
        // their own, even after the server is gone, use it as given.
        m_procedure->start(server.isNull() ? m_server->address() : server, trigger);
        // Waits until the procedure either reports a started installer or ends. After a timeout
        // both spies are empty, and the function returns false.
        const bool finished = QTest::qWaitFor([&] { return started.size() + ended.size() > 0; }, WaitMs);
        if (!finished)
            qWarning("the update did not end");
        // Success needs exactly one start and no `ended` signal. A run that both started and ended
        // counts as a failure.
        return started.size() == 1 && ended.isEmpty();
    }

    // The started installer has run: it wrote its marker.
    bool installerRan() const
    {
        // The installer runs detached, so its marker may appear only after run() returns. The
        // marker file is polled until it holds exactly "started\n".
        return QTest::qWaitFor([this] { return readAll(marker()) == "started\n"; }, WaitMs);
    }

    // The request targets in the order the server received them. Tests compare this list to see
    // which files were fetched, in what order, and that nothing was requested twice.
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
        // Hidden and system entries are listed too, so a leftover partial or temporary download
        // would fail the comparison.
        return QDir(cache()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void init()
    {
        // QtTest calls init() before every test function, and data row. Each run therefore gets a
        // fresh temporary folder, server, network manager and procedure.
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<LoopbackHttpServer>();
        QVERIFY(m_server->isListening());
        m_network = std::make_unique<QNetworkAccessManager>();
        m_dialogs = ScriptedDialogs();
        m_progress = RecordedProgress();
        m_starter = RecordedStarter();
        makeProcedure();
        // The default version reply is "3", which makes the procedure ask whether to download.
        // Tests that need another answer override this route.
        m_server->route("/?storyfold=1", {200, "3", "text/plain", true, {}});
    }

    void versionReply_data()
    {
        // `asks` says whether the download question must appear. An empty `message` means no
        // message may be shown; otherwise the one message must start with it.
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
        // The status code is not what decides: a 500 whose body is "3" still leads to the
        // question.
        QTest::newRow("3 with error status") << 500 << QByteArray("3") << true << QString();
        // A trailing CR LF is tolerated around the number.
        QTest::newRow("3 and a line end") << 200 << QByteArray("3\r\n") << true << QString();
        // A sign before the digit makes the reply invalid, and it is reported, not taken as
        // version 3.
        QTest::newRow("plus 3") << 200 << QByteArray("+3") << false << QStringLiteral("SendTest error: ");
        // The explicit length of 10 keeps the zero byte and the text after it in the body. A plain
        // C string would stop at the zero byte.
        QTest::newRow("3, zero byte, garbage") << 200 << QByteArray("3\0garbage", 10) << false
                                               << QStringLiteral("SendTest error: ");
    }
    void versionReply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, asks);
        QFETCH(QString, message);
        // Every row is served with content type text/html. Only the status and the body vary.
        m_server->route("/?storyfold=1", {status, body, "text/html", true, {}});
        // Answering "no" keeps the rows that do ask from going on to a download.
        m_dialogs.answers = {Answer::No};
        QVERIFY(!run());

        // Exactly one request, so the procedure neither retries nor follows anything for these
        // replies.
        QCOMPARE(m_server->requests.size(), 1);
        const LoopbackHttpServer::Request &request = m_server->requests.first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, QByteArray("/?storyfold=1"));
        // The header values are compared byte for byte, so the request must send exactly these
        // strings.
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
            // The prefix alone is not enough; the message must go on with a reason.
            QVERIFY(m_dialogs.messages[0].size() > message.size()); // with the reason
        }
        // "Нет", or no question at all: nothing is downloaded.
        QCOMPARE(m_progress.timesShown, 0);
        // The cache folder is not even created when nothing is downloaded.
        QVERIFY(!QFileInfo::exists(cache()));
    }

    void noServerIsASendTestError()
    {
        const QString address = m_server->address();
        // Destroying the server closes its port, so the saved address now refuses connections.
        m_server.reset(); // nobody listens there any more
        QVERIFY(!run(address));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("SendTest error: ")));
        // A failed version request never reaches the question.
        QVERIFY(m_dialogs.questions.isEmpty());
    }

    void refusedAddressIsNeverAsked()
    {
        // An address given by host name is rejected before anything is sent. Only literal loopback
        // addresses are accepted with plain http.
        QVERIFY(!run(QStringLiteral("http://localhost:1")));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("SendTest error: адрес сервера обновлений")));
    }

    void signedInstallerIsPlacedAndStarted()
    {
        // One million bytes makes the download long enough to produce real progress reports.
        const QByteArray installer = harmlessInstaller(marker(), 1000000);
        publish(*m_server, installer, signRelease(m_key, installer));
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(run());

        // The installer is fetched before its signature, and each file only once.
        QCOMPARE(targets(), (QStringList{"/?storyfold=1", "/storyfold.exe", "/storyfold.exe.minisig"}));
        QCOMPARE(m_progress.timesShown, 1);
        // Both counts equal the full size: the announced Content-Length became the expected total.
        QCOMPARE(m_progress.expected, 1000000);
        QCOMPARE(m_progress.received, 1000000);
        QCOMPARE(m_dialogs.messages, QStringList());
        QCOMPARE(m_starter.started, QStringList{installerPath()});
        QCOMPARE(readAll(installerPath()), installer);
        // The placed file must carry the executable permission so that the detached start can
        // launch it.
        QVERIFY(QFileInfo(installerPath()).isExecutable());
        // Only the final installer name is left; whatever was used while downloading is gone.
        QCOMPARE(cacheEntries(), QStringList{"storyfold+.exe"});
        QVERIFY(installerRan());
    }

    void withoutContentLengthTheDownloadStillCompletes()
    {
        const QByteArray installer = harmlessInstaller(marker(), 300000);
        // The last argument publishes the installer without an announced length (see the test
        // name). The progress total therefore stays unknown.
        publish(*m_server, installer, signRelease(m_key, installer), false);
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(run());
        QCOMPARE(m_progress.expected, -1); // nothing to show progress against
        QCOMPARE(m_progress.received, 300000);
        QCOMPARE(readAll(installerPath()), installer);
        QVERIFY(installerRan());
    }

    // Each fault names a way the installer or its signature fails. `requested` lists the targets
    // expected, so the two download faults must stop before the signature is fetched.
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
        QByteArray signature = signRelease(m_key, installer);
        if (fault == "tampered")
            served.replace("started", "STARTED");
        if (fault == "unsigned")
            signature.clear();
        if (fault == "another key")
            signature = signRelease(MinisignTestKey::generate(), installer);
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
        // Every one of these faults gives the same single message, with no details.
        QCOMPARE(m_dialogs.messages, QStringList{"Не получилось загрузить обновление."});
        QVERIFY(m_starter.started.isEmpty());
        QVERIFY(!m_progress.shown);
        QCOMPARE(readAll(installerPath()), QByteArray("earlier"));
        QCOMPARE(cacheEntries(), QStringList{"storyfold+.exe"});
        // No marker file, so no installer process ran at all, not even a refused one.
        QVERIFY(!QFileInfo::exists(marker()));
    }

    void redirectToALoopbackAddressIsFollowed()
    {
        const QByteArray installer = harmlessInstaller(marker(), 100000);
        publish(*m_server, installer, signRelease(m_key, installer));
        m_server->route("/storyfold.exe",
                        {302, "", "text/plain", true, {{"Location", (m_server->address() + "/x.exe").toUtf8()}}});
        m_server->route("/x.exe", {200, installer, "application/octet-stream", true, {}});
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(run());
        QCOMPARE(readAll(installerPath()), installer);
        QVERIFY(installerRan());
    }

    // Same setup as the leftover in the failure test, but here verification succeeds. The old file
    // is overwritten, and no second entry remains.
    void leftoverIsReplacedByTheCheckedInstaller()
    {
        const QByteArray installer = harmlessInstaller(marker(), 100000);
        publish(*m_server, installer, signRelease(m_key, installer));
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
        publish(*m_server, installer, signRelease(m_key, installer));
        // The file is downloaded and verified, but the starter reports failure.
        m_starter.refuse = true;
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(!run());
        QCOMPARE(m_dialogs.messages.size(), 1);
        const QString message = m_dialogs.messages[0];
        // The message parts are separated by carriage returns. It names the cache folder and the
        // installer file so that the user can start it by hand.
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
        publish(*m_server, installer, signRelease(m_key, installer));
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(!run());
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages[0].startsWith(QStringLiteral("При запуске произошёл сбой.")));
        QVERIFY(m_starter.started.isEmpty());
        // Only the version request was made. The folder is created before downloading, so its
        // failure stops the procedure before any file is fetched.
        QCOMPARE(targets(), QStringList{"/?storyfold=1"});
    }

    // A genuine signature proves only who signed; the trusted comment says
    // what: this installer, at the version on offer.
    void signatureMustVouchForTheOfferedRelease_data()
    {
        // `offered` is the version served by the server. `comment` is the trusted comment signed
        // together with the installer, and `starts` says whether it vouches for that offer.
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<bool>("starts");
        // Accepted only when the comment names storyfold.exe and the same version that was
        // offered.
        QTest::newRow("the release") << QByteArray("3") << QByteArray("file:storyfold.exe version:3") << true;
        QTest::newRow("older release") << QByteArray("3") << QByteArray("file:storyfold.exe version:2") << false;
        QTest::newRow("another version") << QByteArray("4") << QByteArray("file:storyfold.exe version:3") << false;
        QTest::newRow("release notes") << QByteArray("3") << QByteArray("file:release-notes.txt version:3") << false;
        // A comment in a different layout, even one mentioning the right file, is not accepted.
        QTest::newRow("minisign's own comment")
            << QByteArray("3") << QByteArray("timestamp:1767225600\tfile:storyfold.exe\thashed") << false;
    }
    void signatureMustVouchForTheOfferedRelease()
    {
        QFETCH(QByteArray, offered);
        QFETCH(QByteArray, comment);
        QFETCH(bool, starts);
        const QByteArray installer = harmlessInstaller(marker(), 50000);
        m_server->route("/?storyfold=1", {200, offered, "text/plain", true, {}});
        // Signed with the trusted key, so a correct signature alone does not decide the outcome;
        // the comment does.
        publish(*m_server, installer, m_key.sign(installer, comment));
        m_dialogs.answers = {Answer::Yes};
        QCOMPARE(run(), starts);
        if (starts) {
            QVERIFY(installerRan());
            return;
        }
        QCOMPARE(m_dialogs.messages, QStringList{"Не получилось загрузить обновление."});
        QVERIFY(m_starter.started.isEmpty());
        // Without an earlier leftover, a rejected download leaves the cache folder empty.
        QCOMPARE(cacheEntries(), QStringList());
        QVERIFY(!QFileInfo::exists(marker()));
    }

    // A check the program makes on its own keeps quiet when the server cannot
    // be reached; one the user asked for says why. An answer that is not a
    // number is reported either way.
    void failuresOfTheVersionRequest_data()
    {
        // `automatic` picks the trigger.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("reason"); // in the message, or of `unreachable` when automatic
        // Every fault is run once as a user-asked check and once as an automatic check, giving
        // sixteen rows. The html row is added once, for the automatic case only.
        for (const bool automatic : {false, true}) {
            const char *how = automatic ? "automatic: " : "asked: ";
            const auto row = [&](const char *fault, const char *reason) {
                QTest::newRow(QByteArray(how + QByteArray(fault)).constData())
                    << QString::fromLatin1(fault) << automatic << QString::fromUtf8(reason);
            };
            // An empty reason is contained in any string. For this row the checks only require
            // that something non-empty was said.
            row("no server", "");
            row("redirect loop", "перенаправлял запрос больше 5 раз");
            row("redirect to ftp", "недопустимый адрес ftp:");
            row("redirect to a file", "недопустимый адрес file:");
            row("redirect by name", "недопустимый адрес http://localhost");
            row("redirect without location", "перенаправлением 302 без адреса");
            row("endless reply", "ответ сервера длиннее 4096 байт");
            // The half second here matches versionDeadlineMs set in the test below.
            row("dripping reply", "сервер не ответил полностью за 0.5 с");
        }
        QTest::newRow("automatic: html page") << "html page" << true << QStringLiteral("не является числом");
    }
    void failuresOfTheVersionRequest()
    {
        QFETCH(QString, fault);
        QFETCH(bool, automatic);
        QFETCH(QString, reason);
        UpdateLimits limits;
        // 500 ms lets the dripping row fail quickly instead of waiting out a longer default.
        limits.versionDeadlineMs = 500;
        makeProcedure(limits);
        // The port and the address are read first, because the "no server" row destroys m_server
        // before run(). The address then still points to the closed port.
        const QByteArray port = m_server->address().section(':', -1).toUtf8();
        QString server = m_server->address();
        if (fault == "no server")
            m_server.reset();
        if (fault == "redirect loop") {
            // Two routes redirecting to each other form a loop, which must end once the redirect
            // limit is exceeded.
            m_server->redirect("/?storyfold=1", "/a");
            m_server->redirect("/a", "/?storyfold=1");
        }
        if (fault == "redirect to ftp")
            m_server->redirect("/?storyfold=1", "ftp://127.0.0.1:" + port + "/version");
        if (fault == "redirect to a file")
            m_server->redirect("/?storyfold=1", "file:///etc/hostname");
        if (fault == "redirect by name")
            m_server->redirect("/?storyfold=1", "http://localhost:" + port + "/version");
        if (fault == "redirect without location")
            m_server->route("/?storyfold=1", {302, "", "text/plain", true, {}});
        if (fault == "endless reply")
            m_server->route("/?storyfold=1", {200, "3", "text/plain", false, {}, LoopbackHttpServer::Pace::Endless});
        if (fault == "dripping reply")
            m_server->route("/?storyfold=1",
                            {200, QByteArray(1000, '3'), "text/plain", false, {}, LoopbackHttpServer::Pace::Drip, 50});
        if (fault == "html page")
            m_server->route("/?storyfold=1", {200, "<html><body>Вход</body></html>", "text/html", true, {}});

        QSignalSpy unreachable(m_procedure.get(), &UpdateProcedure::unreachable);
        QVERIFY(!run(server, automatic ? UpdateProcedure::Trigger::Automatic : UpdateProcedure::Trigger::User));
        QVERIFY(m_dialogs.questions.isEmpty());
        // Only the automatic trigger stays quiet, and only when the server could not be used. A
        // reply that is not a number is always shown to the user.
        const bool quiet = automatic && fault != "html page";
        if (quiet) {
            QCOMPARE(m_dialogs.messages, QStringList());
            QCOMPARE(unreachable.size(), 1);
            // The signal's first argument carries the reason as text.
            const QString said = unreachable[0][0].toString();
            QVERIFY2(!said.isEmpty() && said.contains(reason), qPrintable(said));
        } else {
            QCOMPARE(unreachable.size(), 0);
            QCOMPARE(m_dialogs.messages.size(), 1);
            const QString said = m_dialogs.messages[0];
            // "SendTest error: " is 16 characters long, so size() > 16 requires text after the
            // prefix.
            QVERIFY2(said.startsWith(QStringLiteral("SendTest error: ")) && said.size() > 16 && said.contains(reason),
                     qPrintable(said));
        }
    }

    // Each address of the chain is asked once (Qt's own following could send
    // one request over several connections at once), and what a redirect
    // says besides its address is not taken for the version.
    void followedRedirectStillReachesTheVersion()
    {
        // A 301 with a relative Location and a body of its own. The body must not be read as the
        // version.
        m_server->route("/?storyfold=1", {301, "<html>Moved</html>", "text/html", true, {{"Location", "/a"}}});
        // A second hop with status 307, this time to an absolute loopback address.
        m_server->redirect("/a", (m_server->address() + "/b").toUtf8(), 307);
        m_server->route("/b", {200, "3", "text/plain", true, {}});
        // Answering "no" ends the run after the question, so run() returns false even though the
        // version was reached.
        m_dialogs.answers = {Answer::No};
        QVERIFY(!run());
        // What the procedure said instead, should it not ask.
        QVERIFY2(m_dialogs.questions.size() == 1,
                 qPrintable(m_dialogs.messages.join(u'|') + u'|' + targets().join(u' ')));
        QCOMPARE(m_dialogs.messages, QStringList());
        // Each address of the chain appears exactly once in the request log.
        QCOMPARE(targets(), (QStringList{"/?storyfold=1", "/a", "/b"}));
    }

    // Servers that send without end, or a byte now and then, end the step
    // they are in; nothing downloaded stays behind.
    void endlessOrDrippingDownloadsEnd_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("pace");
        // The announced length: -1 for none, or 100000 to match the dripping body, so that a
        // known-length download can be timed against its size.
        QTest::addColumn<qint64>("announced");
        const int endless = int(LoopbackHttpServer::Pace::Endless);
        const int drip = int(LoopbackHttpServer::Pace::Drip);
        QTest::newRow("endless installer") << QByteArray("/storyfold.exe") << endless << qint64(-1);
        QTest::newRow("endless signature") << QByteArray("/storyfold.exe.minisig") << endless << qint64(-1);
        QTest::newRow("dripping installer") << QByteArray("/storyfold.exe") << drip << qint64(100000);
        QTest::newRow("dripping installer, length unknown") << QByteArray("/storyfold.exe") << drip << qint64(-1);
        QTest::newRow("dripping signature") << QByteArray("/storyfold.exe.minisig") << drip << qint64(-1);
    }
    void endlessOrDrippingDownloadsEnd()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, pace);
        QFETCH(qint64, announced);
        UpdateLimits limits;
        // 2 << 20 is 2097152 bytes. An endless installer must overrun this cap.
        limits.installerBytes = 2 << 20;
        // A signature that dribbles in or never ends is cut off after half a second.
        limits.signatureDeadlineMs = 500;
        limits.installerDeadlineFloorMs = 500;
        limits.installerSlowestBytesPerSecond = 1 << 20; // 100000 bytes owe another 95 ms
        makeProcedure(limits);
        const QByteArray installer = harmlessInstaller(marker(), 50000);
        publish(*m_server, installer, signRelease(m_key, installer));
        // This response takes over only the one target; the other files stay as published and are
        // valid.
        LoopbackHttpServer::Response slow{200, QByteArray(100000, '#'), "application/octet-stream", false, {},
                                          LoopbackHttpServer::Pace(pace), 50, announced};
        m_server->route(target, slow);
        m_dialogs.answers = {Answer::Yes};
        QVERIFY(!run());
        QCOMPARE(m_dialogs.messages, QStringList{"Не получилось загрузить обновление."});
        QVERIFY(m_starter.started.isEmpty());
        QVERIFY(!m_progress.shown);
        // No partial download is left in the cache.
        QCOMPARE(cacheEntries(), QStringList());
    }

    // While the window thread is busy, Qt's network thread takes no more of
    // a reply than its bounded buffer: a server pouring out data cannot fill
    // the memory. The server runs in a thread of its own so that it keeps
    // sending meanwhile. The download is then cancelled by the user.
    void busyWindowThreadHoldsTheTransferBack_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("version reply") << QByteArray("/?storyfold=1");
        QTest::newRow("installer") << QByteArray("/storyfold.exe");
    }
    void busyWindowThreadHoldsTheTransferBack()
    {
        QFETCH(QByteArray, target);
        // 64 << 20 is 67108864 bytes. The server may have sent less than this while the main
        // thread sleeps.
        constexpr qint64 Bound = 64 << 20;
        QThread thread;
        // Created on the heap because it moves to another thread. The deleteLater connection frees
        // it once that thread finishes.
        auto *server = new LoopbackHttpServer;
        QVERIFY(server->isListening());
        server->route("/?storyfold=1", {200, "3", "text/plain", true, {}});
        server->route(target, {200, "33", "application/octet-stream", false, {}, LoopbackHttpServer::Pace::Endless});
        server->moveToThread(&thread);
        connect(&thread, &QThread::finished, server, &QObject::deleteLater);
        thread.start();
        // The guard stops and joins the thread on every way out, including a failed QVERIFY that
        // returns early. This keeps the QThread from being destroyed while it runs.
        const auto stopServer = qScopeGuard([&thread] {
            thread.quit();
            thread.wait();
        });
        const QString address = server->address();

        m_dialogs.answers = {Answer::Yes};
        QSignalSpy ended(m_procedure.get(), &UpdateProcedure::ended);
        // Started by hand, not through run(), because this test must block the main thread while
        // the transfer is in progress.
        m_procedure->start(address);
        // The transfer must already be underway before the main thread is blocked.
        QVERIFY(QTest::qWaitFor([&] { return server->bodyBytesSent > 1000; }, WaitMs));
        // Sleeping blocks this thread's event loop, so the procedure reads no reply data during
        // these three seconds.
        QThread::msleep(3000); // the window thread is busy elsewhere
        // What the server got rid of: held by Qt, or in the kernel's buffers.
        const qint64 sent = server->bodyBytesSent;
        QVERIFY2(sent < Bound, qPrintable(QStringLiteral("%1 bytes taken while busy").arg(sent)));

        if (target == "/storyfold.exe") {
            // The event loop runs again; wait until the installer download has reported bytes, so
            // the cancel below interrupts a running transfer.
            QVERIFY(QTest::qWaitFor([&] { return m_progress.received > 0; }, WaitMs));
            m_procedure->cancel();
            // Checked at once, with no waiting, so cancel() emits `ended` before it returns.
            QCOMPARE(ended.size(), 1);
            QCOMPARE(m_dialogs.messages, QStringList());
            QCOMPARE(cacheEntries(), QStringList());
        } else {
            // For the version reply, the endless "33" body exceeds the 4096-byte limit, and the
            // procedure ends with a message about it.
            QVERIFY(ended.wait(WaitMs));
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY(m_dialogs.messages[0].contains(QStringLiteral("длиннее 4096 байт")));
        }
        QVERIFY(!m_progress.shown);
        QVERIFY(m_starter.started.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUpdateProcedure)
#include "tst_updateprocedure.moc"
