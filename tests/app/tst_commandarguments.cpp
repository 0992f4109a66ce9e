// The one parser of every headless command's arguments: what it accepts and
// the reason it gives for what it refuses.
#include "commands/CommandArguments.h"

#include <QtTest>

// Each parse names its flags (no value), its value options and how many plain arguments it
// expects, the first of which is the project.
class TestCommandArguments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsPlainArgumentsFlagsAndValues()
    {
        // Parsed in order: "--json" a flag, "a.rka" plain 0 (the project), "--out" taking the next
        // word, "--json", as its value, and "in.txt" plain 1; flags may stand before the plain
        // arguments.
        const CommandArguments parsed({QStringLiteral("--json"), QStringLiteral("a.rka"), QStringLiteral("--out"),
                                       QStringLiteral("--json"), QStringLiteral("in.txt")},
                                      {QStringLiteral("--json")}, {QStringLiteral("--out")}, 2);
        QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
        QCOMPARE(parsed.project(), QStringLiteral("a.rka"));
        QCOMPARE(parsed.plain(1), QStringLiteral("in.txt"));
        QVERIFY(parsed.has(QStringLiteral("--json")));
        // A value is taken as it stands, even when it looks like a flag.
        QCOMPARE(parsed.value(QStringLiteral("--out")), QStringLiteral("--json"));
        // An option not given, and not declared, reads as having no value rather than failing.
        QVERIFY(!parsed.hasValue(QStringLiteral("--scope")));
    }

    // Every row is parsed with "--json" as the one flag and "--out" as the one value option; only
    // the arguments and the plain count change.
    void refusesWithAReason_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("plainCount");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList{} << 1 << QStringLiteral("the project file is missing");
        QTest::newRow("second plain missing")
            << QStringList{QStringLiteral("a.rka")} << 2 << QStringLiteral("an argument is missing after \"a.rka\"");
        QTest::newRow("one too many") << QStringList{QStringLiteral("a.rka"), QStringLiteral("b.rka")} << 1
                                      << QStringLiteral("one argument too many: \"b.rka\"");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("a.rka"), QStringLiteral("--csv")} << 1
                                        << QStringLiteral("unknown option --csv");
        QTest::newRow("value missing") << QStringList{QStringLiteral("a.rka"), QStringLiteral("--out")} << 1
                                       << QStringLiteral("--out needs a value");
        // A value option seen a second time is refused even though each has a value.
        QTest::newRow("value twice") << QStringList{QStringLiteral("--out"), QStringLiteral("x"), QStringLiteral("a.rka"),
                                                    QStringLiteral("--out"), QStringLiteral("y")}
                                     << 1 << QStringLiteral("--out given twice");
        QTest::newRow("flag twice") << QStringList{QStringLiteral("--json"), QStringLiteral("a.rka"),
                                                   QStringLiteral("--json")}
                                    << 1 << QStringLiteral("--json given twice");
        // The first fault is the one named.
        QTest::newRow("first fault") << QStringList{QStringLiteral("--bad"), QStringLiteral("--out")} << 1
                                     << QStringLiteral("unknown option --bad");
    }
    void refusesWithAReason()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, plainCount);
        QFETCH(QString, error);
        // The error is compared word for word, so any change in wording must be made here too.
        const CommandArguments parsed(arguments, {QStringLiteral("--json")}, {QStringLiteral("--out")}, plainCount);
        QVERIFY(!parsed.ok());
        QCOMPARE(parsed.error(), error);
    }
};

QTEST_MAIN(TestCommandArguments)
#include "tst_commandarguments.moc"
