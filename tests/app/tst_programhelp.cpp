// `storyfold --version` and `storyfold --help` from the real program binary,
// with no display at all.
#include <QProcess>
#include <QtTest>

class TestProgramHelp : public QObject
{
    Q_OBJECT

    static QPair<int, QString> run(const QString &argument, const QString &languages = QStringLiteral("ru"))
    {
        // Runs the built program with one argument and the given LANGUAGE list. It returns the
        // exit code and standard output decoded as UTF-8, or -1 with empty output if the program
        // has not finished after 30 seconds.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With every display variable removed and no platform forced, the command runs as it would
        // on a machine with no screen at all.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // LANGUAGE is a colon-separated preference list; the "fr:en" row expects the English text,
        // so a language without a translation falls through to the next one.
        env.insert(QStringLiteral("LANGUAGE"), languages);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"), {argument});
        if (!p.waitForFinished(30000))
            return {-1, {}};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    }

private Q_SLOTS:
    // The headless commands speak the user's language like the window.
    void version_data()
    {
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QString>("expected");
        // The Russian text differs from the English in wording and also in the spaces inside the
        // parentheses, so each row compares the whole line, trailing newline included.
        QTest::newRow("russian") << QStringLiteral("ru") << QStringLiteral("Версия программы 2.0 ( сборка 0001 )\n");
        QTest::newRow("english") << QStringLiteral("en") << QStringLiteral("Program version 2.0 (build 0001)\n");
        QTest::newRow("french, then english") << QStringLiteral("fr:en") << QStringLiteral("Program version 2.0 (build 0001)\n");
    }

    void version()
    {
        QFETCH(QString, languages);
        QFETCH(QString, expected);
        const auto [code, out] = run(QStringLiteral("--version"), languages);
        QCOMPARE(code, 0);
        QCOMPARE(out, expected);
    }

    void help()
    {
        const auto [code, out] = run(QStringLiteral("--help"));
        QCOMPARE(code, 0);
        // Only the usage lines are checked. They are the same Latin command syntax even under the
        // default "ru" language, so the rest of the help text can change freely.
        QVERIFY(out.contains(QStringLiteral("storyfold [PROJECT.rka]")));
        QVERIFY(out.contains(QStringLiteral("storyfold info [--json] PROJECT.rka")));
        QVERIFY(out.contains(QStringLiteral("storyfold --version")));
    }
};

QTEST_GUILESS_MAIN(TestProgramHelp)
#include "tst_programhelp.moc"
