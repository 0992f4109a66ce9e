// Which update server addresses the program talks to, and how it reads the
// server's version reply.
#include "base/Failure.h"
#include "update/UpdateServer.h"
#include "update/VersionReply.h"

#include <QtTest>

class TestUpdateServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addresses_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("versionUrl"); // empty: refused
        QTest::newRow("empty: the program's own") << "" << "https://storyfold.org/?storyfold=1";
        QTest::newRow("https") << "https://updates.example.org" << "https://updates.example.org/?storyfold=1";
        QTest::newRow("https, port, slash") << "https://example.org:8443/" << "https://example.org:8443/?storyfold=1";
        QTest::newRow("http on loopback") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/?storyfold=1";
        QTest::newRow("http on loopback range") << "http://127.5.6.7" << "http://127.5.6.7/?storyfold=1";
        QTest::newRow("http on IPv6 loopback") << "http://[::1]:9000" << "http://[::1]:9000/?storyfold=1";
        QTest::newRow("http elsewhere") << "http://example.org" << "";
        QTest::newRow("http on a private address") << "http://10.0.0.1" << "";
        QTest::newRow("http by name") << "http://localhost:8080" << "";
        QTest::newRow("other scheme") << "ftp://example.org" << "";
        QTest::newRow("file") << "file:///tmp/x" << "";
        QTest::newRow("user info") << "https://user:secret@example.org" << "";
        QTest::newRow("path") << "https://example.org/other" << "";
        QTest::newRow("query") << "https://example.org/?x=1" << "";
        QTest::newRow("not an address") << "обновления" << "";
    }
    void addresses()
    {
        QFETCH(QString, setting);
        QFETCH(QString, versionUrl);
        if (versionUrl.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Failure, UpdateServer::fromSetting(setting));
            return;
        }
        const UpdateServer server = UpdateServer::fromSetting(setting);
        QCOMPARE(server.versionUrl().toString(), versionUrl);
        const QString base = versionUrl.chopped(QStringLiteral("/?storyfold=1").size());
        QCOMPARE(server.installerUrl().toString(), base + "/storyfold.exe");
        QCOMPARE(server.signatureUrl().toString(), base + "/storyfold.exe.minisig");
    }

    void versionReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("expected"); // 1 newer, 0 not, -1 failure
        QTest::newRow("3") << QByteArray("3") << 1;
        QTest::newRow("2") << QByteArray("2") << 0;
        QTest::newRow("1") << QByteArray("1") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("line end") << QByteArray("3\n") << 1;
        QTest::newRow("CR LF") << QByteArray("3\r\n") << 1;
        QTest::newRow("leading zero") << QByteArray("03") << 1;
        QTest::newRow("nine digits") << QByteArray("123456789") << 1;
        QTest::newRow("two line ends") << QByteArray("3\n\n") << -1;
        QTest::newRow("lone CR") << QByteArray("3\r") << -1;
        QTest::newRow("line end only") << QByteArray("\n") << -1;
        QTest::newRow("line end first") << QByteArray("\n3") << -1;
        QTest::newRow("blanks") << QByteArray(" 10 ") << -1;
        QTest::newRow("tab") << QByteArray("3\t") << -1;
        QTest::newRow("plus") << QByteArray("+3") << -1;
        QTest::newRow("negative") << QByteArray("-7") << -1;
        QTest::newRow("zero byte then text") << QByteArray("3\0garbage", 10) << -1;
        QTest::newRow("zero byte") << QByteArray("3\0", 2) << -1;
        QTest::newRow("hex") << QByteArray("0x3") << -1;
        QTest::newRow("other digits") << QByteArray("\xd9\xa3") << -1; // ARABIC-INDIC DIGIT THREE
        QTest::newRow("html") << QByteArray("<!DOCTYPE html><html><body>Вход в сеть</body></html>") << -1;
        QTest::newRow("number and text") << QByteArray("3 beta") << -1;
        QTest::newRow("fraction") << QByteArray("3.1") << -1;
        QTest::newRow("ten digits") << QByteArray("1000000000") << -1;
        QTest::newRow("overflow") << QByteArray("99999999999") << -1;
        QTest::newRow("binary") << QByteArray("\x00\x01\x02", 3) << -1;
    }
    void versionReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, expected);
        if (expected < 0) {
            try {
                (void)VersionReply::offeredVersion(body);
                QFAIL("a reply that is not a number was taken");
            } catch (const Failure &f) {
                QVERIFY(f.text().contains(QStringLiteral("не является числом")));
                QVERIFY(f.text().size() < 200); // an excerpt, not the whole page
            }
            return;
        }
        QCOMPARE(VersionReply::offersNewerVersion(body), expected == 1);
    }
};

QTEST_GUILESS_MAIN(TestUpdateServer)
#include "tst_updateserver.moc"
