// Signatures in minisign's format, both ways: what the tests sign with
// libsodium is accepted by our check and by the minisign tool, and what the
// minisign tool signs is accepted by our check. Every kind of fault is refused.
#include "MinisignTestKey.h"
#include "base/Failure.h"
#include "update/Blake2bHash.h"
#include "update/Minisign.h"
#include "update/ReleaseComment.h"
#include "update/ReleaseKey.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// 26 bytes of shell script, then 5000 '#' and a newline: 5027 bytes, long enough to span several
// 777-byte hashing pieces.
const QByteArray Installer = "#!/bin/sh\necho installing\n" + QByteArray(5000, '#') + "\n";

// Our check; returns the failure's text, empty when it passes.
QString check(const QByteArray &publicKey, const QByteArray &signature, const QByteArray &file)
{
    try {
        // Parses the key and the signature, hashes the file with BLAKE2b and checks the signature
        // against that hash; a Failure from any of the three steps is caught the same way.
        verifyMinisign(MinisignKey::parse(publicKey), MinisignSignature::parse(signature), Blake2bHash::of(file));
        return {};
    } catch (const Failure &f) {
        // A Failure with empty text would otherwise read as a pass, so it is given visible text.
        return f.text().isEmpty() ? QStringLiteral("(empty failure)") : f.text();
    }
}

// True only when the file opens and every byte is written.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Result of one run of the minisign tool; exitCode stays -1 after a timeout or a crash.
struct Tool
{
    int exitCode = -1;
    QByteArray output;
};
// Runs minisign inside folder, so relative paths in the arguments resolve there; stdout and stderr
// are merged so failure messages come out together.
Tool minisign(const QStringList &arguments, const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("minisign"), arguments);
    // Closing stdin gives any prompt end of input instead of a wait until the 60-second limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return {};
    // A crash reports -1 rather than whatever exit code QProcess holds.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}
} // namespace

class TestMinisign : public QObject
{
    Q_OBJECT
    MinisignTestKey m_key = MinisignTestKey::generate();

private Q_SLOTS:
    void signedFilePasses()
    {
        // A fresh signature of Installer passes with the public key file as written.
        QCOMPARE(check(m_key.publicKeyFile(), m_key.sign(Installer), Installer), QString());
        // The bare base64 line of a key and CRLF line ends are read too.
        const QByteArray bareKey = m_key.publicKeyFile().split('\n').at(1);
        QByteArray crlf = m_key.sign(Installer);
        crlf.replace("\n", "\r\n");
        // Line ends in the signature become CRLF and the key is given as its bare second line;
        // both must still pass.
        QCOMPARE(check(bareKey, crlf, Installer), QString());
    }

    void faultsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        // A second key pair with its own id.
        const MinisignTestKey other = MinisignTestKey::generate();
        QByteArray tampered = Installer;
        // Changes one byte of the script text.
        tampered[20] = 'X';
        QByteArray comment = m_key.sign(Installer);
        // Alters the trusted comment after signing, so only the global signature over it fails.
        comment.replace("file:storyfold.exe", "file:storyfold.old");
        // A copy of the other key that claims this key's id: the id check passes and the refusal
        // comes from the signature itself, with the same text as for a changed file.
        MinisignTestKey sameIdOtherKey = other;
        sameIdOtherKey.keyId = m_key.keyId;

        QTest::newRow("file changed") << m_key.sign(Installer) << tampered << "подпись не подходит к файлу";
        // Only the first 100 bytes of the file.
        QTest::newRow("file cut short") << m_key.sign(Installer) << Installer.left(100) << "подпись не подходит к файлу";
        QTest::newRow("another key") << other.sign(Installer) << Installer << "подпись сделана другим ключом";
        QTest::newRow("another key, our id") << sameIdOtherKey.sign(Installer) << Installer
                                             << "подпись не подходит к файлу";
        QTest::newRow("trusted comment changed") << comment << Installer
                                                 << "подпись доверенного комментария не подходит";
        // A signature made in the unhashed mode is refused.
        QTest::newRow("unhashed") << m_key.signUnhashed(Installer) << Installer << "без хеширования";
        QTest::newRow("empty") << QByteArray() << Installer << "не в формате minisign";
        QTest::newRow("html page") << QByteArray("<html><body>Not Found</body></html>\n") << Installer
                                   << "не в формате minisign";
        QByteArray noComment = m_key.sign(Installer);
        // Renaming the trusted comment line leaves the signature without one.
        noComment.replace("trusted comment: ", "comment: ");
        QTest::newRow("no trusted comment") << noComment << Installer << "не в формате minisign";
        QByteArray shortSig = m_key.sign(Installer);
        const QList<QByteArray> lines = shortSig.split('\n');
        // Rebuilds the four lines, untrusted comment, signature, trusted comment and global
        // signature, with the signature line cut to 40 characters.
        shortSig = lines[0] + "\n" + lines[1].left(40) + "\n" + lines[2] + "\n" + lines[3] + "\n";
        QTest::newRow("signature line short") << shortSig << Installer << "строка не в формате minisign";
        // One byte over the size limit.
        QTest::newRow("huge") << QByteArray(MinisignSignature::MaxBytes + 1, 'a') << Installer << "слишком велик";
    }
    void faultsAreRefused()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        // Every row is checked against this test's own public key.
        const QString failure = check(m_key.publicKeyFile(), signature, file);
        QVERIFY2(failure.contains(reason), qPrintable(failure));
    }

    void badKeysAreRefused_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not base64") << QByteArray("untrusted comment: x\n!!!!\n");
        // A base64 line too short to hold a key.
        QTest::newRow("short") << QByteArray("RWQr/K+yrkHIDCXGT1PmMSvqFfCg\n");
        QTest::newRow("three lines") << (m_key.publicKeyFile() + "extra\n");
        // A minisign public key is the two-byte algorithm Ed, an 8-byte id and a 32-byte key;
        // putting Xx in the algorithm's place keeps the length but must be refused.
        QTest::newRow("not Ed") << ("untrusted comment: x\n" + QByteArray("Xx" + m_key.keyId + m_key.publicKey).toBase64());
    }
    void badKeysAreRefused()
    {
        QFETCH(QByteArray, key);
        // Each bad key must throw a Failure already at parse time.
        QVERIFY_THROWS_EXCEPTION(Failure, MinisignKey::parse(key));
    }

    void hashTakenPieceByPieceIsTheWholeFilesHash()
    {
        Blake2bHash pieces;
        // 5027 bytes in 777-byte pieces make six full pieces and a last one of 365; the joined
        // hash must equal the one-shot hash.
        for (qsizetype at = 0; at < Installer.size(); at += 777)
            pieces.add(Installer.mid(at, 777));
        QCOMPARE(pieces.result(), Blake2bHash::of(Installer));
        // 64 bytes is BLAKE2b-512's digest length.
        QCOMPARE(Blake2bHash::of(Installer).size(), 64);
    }

    void releaseKeyIsAKey()
    {
        const MinisignKey key = MinisignKey::parse(releasePublicKey());
        // The built-in release key must parse into a 32-byte Ed25519 public key.
        QCOMPARE(key.publicKey.size(), 32);
        // The comment's id is the key id as a little-endian number.
        QByteArray id = key.keyId;
        // Reversing the id bytes and printing them as upper-case hex gives the id as it appears in
        // the key's comment.
        std::reverse(id.begin(), id.end());
        QCOMPARE(id.toHex().toUpper(), QByteArray("FC3550C579B385F0"));
    }

    // Running version 2; the server offered `offered`.
    void releaseComments_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<int>("offered");
        QTest::addColumn<QString>("reason"); // empty: accepted
        const QString notThisFile = QStringLiteral("подпись дана не файлу storyfold.exe");
        const QString noVersion = QStringLiteral("в подписи нет номера версии");
        // Accepted comments are exactly "file:NAME version:N" with one space; N must equal the
        // offered version and be above the running 2.
        QTest::newRow("the release") << QByteArray("file:storyfold.exe version:3") << 3 << QString();
        QTest::newRow("a later release") << QByteArray("file:storyfold.exe version:12") << 12 << QString();
        // Version 1 is both older than the running one and unlike the offer; the
        // older-than-running refusal is the one reported.
        QTest::newRow("older release offered again") << QByteArray("file:storyfold.exe version:1") << 3
                                                     << QStringLiteral("подписана версия 1, не новее работающей 2");
        QTest::newRow("running release") << QByteArray("file:storyfold.exe version:2") << 3
                                         << QStringLiteral("подписана версия 2, не новее работающей 2");
        // Version 4 is newer than 2 but differs from the offered 3.
        QTest::newRow("another version than offered") << QByteArray("file:storyfold.exe version:4") << 3
                                                       << QStringLiteral("подписана версия 4, а сервер предложил 3");
        QTest::newRow("release notes") << QByteArray("file:notes.txt version:3") << 3 << notThisFile;
        // The file name must end where its field ends.
        QTest::newRow("name that starts alike") << QByteArray("file:storyfold.exe.old version:3") << 3 << notThisFile;
        // minisign's default trusted comment, with a timestamp and tab separators, is refused.
        QTest::newRow("minisign's own comment")
            << QByteArray("timestamp:1767225600\tfile:storyfold.exe\thashed") << 3 << notThisFile;
        QTest::newRow("tab between fields") << QByteArray("file:storyfold.exe\tversion:3") << 3 << notThisFile;
        QTest::newRow("fields swapped") << QByteArray("version:3 file:storyfold.exe") << 3 << notThisFile;
        // An empty number, trailing text, a sign and zero each count as no version.
        QTest::newRow("no version") << QByteArray("file:storyfold.exe version:") << 3 << noVersion;
        QTest::newRow("more after the version") << QByteArray("file:storyfold.exe version:3 beta") << 3 << noVersion;
        QTest::newRow("signed version") << QByteArray("file:storyfold.exe version:+3") << 3 << noVersion;
        QTest::newRow("version zero") << QByteArray("file:storyfold.exe version:0") << 3 << noVersion;
        // An empty comment fails on the file field first.
        QTest::newRow("empty") << QByteArray() << 3 << notThisFile;
    }
    void releaseComments()
    {
        QFETCH(QByteArray, comment);
        QFETCH(int, offered);
        QFETCH(QString, reason);
        QString failure;
        try {
            // Arguments: the comment, the expected file name, the offered version and the running
            // version 2.
            ReleaseComment::check(comment, QStringLiteral("storyfold.exe"), offered, 2);
        } catch (const Failure &f) {
            failure = f.text();
        }
        // Exact text comparison, so the wording of each message is checked too.
        QCOMPARE(failure, reason);
        if (reason.isEmpty())
            QCOMPARE(ReleaseComment::make(QStringLiteral("storyfold.exe"), offered), comment);
    }

    // The release script signs in the form the program checks, with a key
    // that it refuses to take from inside the repository.
    void releaseScriptSignsWhatTheProgramAccepts_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("keyInRepository");
        QTest::addColumn<QByteArray>("comment"); // empty: the script refuses
        QTest::newRow("release") << "storyfold.exe" << "3" << false << QByteArray("file:storyfold.exe version:3");
        // The script writes "07" as version 7.
        QTest::newRow("leading zero") << "storyfold.exe" << "07" << false << QByteArray("file:storyfold.exe version:7");
        QTest::newRow("other file name") << "notes.txt" << "3" << false << QByteArray();
        QTest::newRow("version with sign") << "storyfold.exe" << "+3" << false << QByteArray();
        QTest::newRow("version zero") << "storyfold.exe" << "0" << false << QByteArray();
        // Same inputs, but the secret key sits inside the source tree, which the script must
        // refuse.
        QTest::newRow("key in the repository") << "storyfold.exe" << "3" << true << QByteArray();
    }
    void releaseScriptSignsWhatTheProgramAccepts()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, version);
        QFETCH(bool, keyInRepository);
        QFETCH(QByteArray, comment);
        if (QStandardPaths::findExecutable(QStringLiteral("minisign")).isEmpty())
            QSKIP("minisign is not installed");
        QTemporaryDir dir;
        std::unique_ptr<QTemporaryDir> inRepository;
        QString keyFolder = dir.path();
        if (keyInRepository) {
            // The XXXXXX tail is QTemporaryDir's pattern for a unique name; the folder lies in the
            // source tree and is removed when inRepository goes out of scope.
            inRepository = std::make_unique<QTemporaryDir>(QStringLiteral(STORYFOLD_SOURCE_DIR "/.sign-release-key-XXXXXX"));
            QVERIFY(inRepository->isValid());
            keyFolder = inRepository->path();
        }
        // -G makes a key pair and -W leaves it without a password, so signing needs no prompt.
        const Tool made = minisign({"-G", "-W", "-p", dir.filePath("release.pub"), "-s", keyFolder + "/release.key"},
                                   dir.path());
        QVERIFY2(made.exitCode == 0, made.output.constData());
        QVERIFY(write(dir.filePath(fileName), Installer));

        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The script finds the secret key through this variable.
        env.insert(QStringLiteral("STORYFOLD_SIGNING_KEY"), keyFolder + "/release.key");
        script.setProcessEnvironment(env);
        script.start(QStringLiteral(STORYFOLD_SOURCE_DIR "/scripts/sign-release"), {dir.filePath(fileName), version});
        QVERIFY(script.waitForFinished(60000));
        const QByteArray output = script.readAll();
        const QString signaturePath = dir.filePath(fileName + ".minisig");
        // On refusal the script must exit non-zero and leave no signature file behind.
        if (comment.isEmpty()) {
            QVERIFY2(script.exitCode() != 0, output.constData());
            QVERIFY(!QFileInfo::exists(signaturePath));
            return;
        }
        QVERIFY2(script.exitCode() == 0, output.constData());
        QFile pub(dir.filePath("release.pub"));
        QFile sig(signaturePath);
        QVERIFY(pub.open(QIODevice::ReadOnly) && sig.open(QIODevice::ReadOnly));
        const QByteArray signature = sig.readAll();
        // The script's signature must pass our check with the generated public key.
        QCOMPARE(check(pub.readAll(), signature, Installer), QString());
        const MinisignSignature parsed = MinisignSignature::parse(signature);
        // The signature must carry exactly the expected trusted comment.
        QCOMPARE(parsed.trustedComment, comment);
    }

    void minisignToolVerifiesWhatTheTestsSign()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("minisign")).isEmpty())
            QSKIP("minisign is not installed");
        QTemporaryDir dir;
        // Files are written under the names minisign looks for: the signature beside the file,
        // with .minisig added.
        QVERIFY(write(dir.filePath("key.pub"), m_key.publicKeyFile()));
        QVERIFY(write(dir.filePath("storyfold.exe"), Installer));
        QVERIFY(write(dir.filePath("storyfold.exe.minisig"), m_key.sign(Installer)));
        // Relative names resolve in dir, the tool's working folder.
        const Tool good = minisign({"-V", "-p", "key.pub", "-m", "storyfold.exe"}, dir.path());
        QVERIFY2(good.exitCode == 0, good.output.constData());
        // On success the tool prints the trusted comment, which must name the file.
        QVERIFY(good.output.contains("file:storyfold.exe"));

        QByteArray tampered = Installer;
        tampered[20] = 'X';
        QVERIFY(write(dir.filePath("storyfold.exe"), tampered));
        const Tool bad = minisign({"-V", "-p", "key.pub", "-m", "storyfold.exe"}, dir.path());
        // The same signature over the changed file must be refused.
        QVERIFY(bad.exitCode != 0);
    }

    void ourCheckAcceptsWhatMinisignSigns()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("minisign")).isEmpty())
            QSKIP("minisign is not installed");
        QTemporaryDir dir;
        const Tool made = minisign({"-G", "-W", "-p", "release.pub", "-s", "release.key"}, dir.path());
        QVERIFY2(made.exitCode == 0, made.output.constData());
        QVERIFY(write(dir.filePath("storyfold.exe"), Installer));
        // -t sets the trusted comment; our check does not read the comment, so this free text
        // passes.
        const Tool signedIt = minisign({"-S", "-s", "release.key", "-m", "storyfold.exe", "-t", "Storyfold 2.0"},
                                       dir.path());
        QVERIFY2(signedIt.exitCode == 0, signedIt.output.constData());

        QFile pub(dir.filePath("release.pub"));
        QFile sig(dir.filePath("storyfold.exe.minisig"));
        QVERIFY(pub.open(QIODevice::ReadOnly) && sig.open(QIODevice::ReadOnly));
        const QByteArray key = pub.readAll();
        const QByteArray signature = sig.readAll();
        QCOMPARE(check(key, signature, Installer), QString());
        QByteArray tampered = Installer;
        tampered[20] = 'X';
        QVERIFY(!check(key, signature, tampered).isEmpty());
        // The tool's signature checked against this test's own key is refused.
        QVERIFY(!check(m_key.publicKeyFile(), signature, Installer).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMinisign)
#include "tst_minisign.moc"
