// `storyfold --version` and `storyfold --help` from the real program binary,
// with no display at all.
#include <QProcess>
#include <QtTest>

class TestProgramHelp : public QObject
{
    Q_OBJECT

    static QPair<int, QString> run(const QString &argument)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"), {argument});
        if (!p.waitForFinished(30000))
            return {-1, {}};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    }

private Q_SLOTS:
    void version()
    {
        const auto [code, out] = run(QStringLiteral("--version"));
        QCOMPARE(code, 0);
        QCOMPARE(out, QStringLiteral("Версия программы 2.0 ( сборка 0001 )\n"));
    }

    void help()
    {
        const auto [code, out] = run(QStringLiteral("--help"));
        QCOMPARE(code, 0);
        QVERIFY(out.contains(QStringLiteral("storyfold [PROJECT.rka]")));
        QVERIFY(out.contains(QStringLiteral("storyfold info [--json] PROJECT.rka")));
        QVERIFY(out.contains(QStringLiteral("storyfold --version")));
    }
};

QTEST_GUILESS_MAIN(TestProgramHelp)
#include "tst_programhelp.moc"
