/*
 * Tests IniSection's handling of one named section of an INI file. Writing must give an exact
 * layout with a CRLF after every line. Reading must tolerate any line ending, a byte-order mark,
 * comments, other sections and repeated keys. Values must survive a write and read back unchanged,
 * and any value with a line break must be refused or folded onto one line first. Each `_data`
 * function fills rows that the test slot of the same name picks up through QFETCH.
 */
#include "formats/IniSection.h"
#include "base/Failure.h"

#include <QtTest>

using Entries = QList<QPair<QString, QString>>;

class TestSettingsIni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesExactLayout()
    {
        IniSection ini;
        ini.setValue(QStringLiteral("Version"), QStringLiteral("2"));
        ini.setValue(QStringLiteral("PrefixChast"), QStringLiteral("Часть"));
        ini.setValue(QStringLiteral("ColorPen0"), QStringLiteral("ColorA=FF0000"));
        ini.setValue(QStringLiteral("Name"), QString());
        // Keys compare without regard to case, so this replaces "Version" in its first place and
        // keeps the first spelling of the key, as the expected bytes show.
        ini.setValue(QStringLiteral("version"), QStringLiteral("3")); // replaces in place
        // The expected layout has no blanks around '=' and writes a value's own '=' as it is. An
        // empty value gives a bare "Name=" line, and the last line ends in CRLF too.
        QCOMPARE(ini.toBytes(QStringLiteral("storyfold")),
                 QStringLiteral("[storyfold]\r\nVersion=3\r\nPrefixChast=Часть\r\nColorPen0=ColorA=FF0000\r\nName=\r\n")
                     .toUtf8());
    }

    void readsTolerantly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Entries>("entries");
        // Most rows expect this: B's value is everything after the first '=' on its line.
        const Entries ab{{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("x=y")}};
        QTest::newRow("crlf") << QByteArray("[storyfold]\r\nA=1\r\nB=x=y\r\n") << ab;
        QTest::newRow("lf only, no final break") << QByteArray("[storyfold]\nA=1\nB=x=y") << ab;
        QTest::newRow("cr only") << QByteArray("[storyfold]\rA=1\rB=x=y\r") << ab;
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF[storyfold]\r\nA=1\r\nB=x=y\r\n") << ab;
        QTest::newRow("blank lines and comments")
            << QByteArray("\r\n; note\r\n[storyfold]\r\n\r\n# c\r\nA=1\r\n   \r\nB=x=y\r\n") << ab;
        // The section header matches without regard to case, and keys under any other section,
        // before or after it, are dropped.
        QTest::newRow("other sections ignored")
            << QByteArray("[other]\r\nA=9\r\n[STORYFOLD]\r\nA=1\r\nB=x=y\r\n[more]\r\nB=8\r\n") << ab;
        // "a" repeats "A" in another case, so it is skipped and the first value stays.
        QTest::newRow("first occurrence wins") << QByteArray("[storyfold]\nA=1\nB=x=y\na=2\n") << ab;
        // Blanks are trimmed inside the brackets and around the key, so "  A " is read as "A".
        QTest::newRow("blanks around key") << QByteArray("[ storyfold ]\n  A =1\nB=x=y\n")
                                           << Entries{{QStringLiteral("A"), QStringLiteral("1")},
                                                      {QStringLiteral("B"), QStringLiteral("x=y")}};
        // A line with no '=' and a line with an empty key are both skipped.
        QTest::newRow("lines without key") << QByteArray("[storyfold]\nnoise\n=5\nA=1\nB=x=y\n") << ab;
        QTest::newRow("keys before any section") << QByteArray("A=7\n[storyfold]\nA=1\nB=x=y\n") << ab;
        // A section with no keys and an empty file both give an empty list rather than a failure.
        QTest::newRow("section only") << QByteArray("[storyfold]\r\n") << Entries{};
        QTest::newRow("empty file") << QByteArray() << Entries{};
        QTest::newRow("utf8 value") << QByteArray("[storyfold]\nP=Сцена 🎬\n")
                                    << Entries{{QStringLiteral("P"), QStringLiteral("Сцена 🎬")}};
    }
    void readsTolerantly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Entries, entries);
        QCOMPARE(IniSection::fromBytes(bytes, QStringLiteral("storyfold")).entries(), entries);
    }

    void roundTripsValues()
    {
        IniSection ini;
        // Blanks at both ends and an '=' inside the value must come back intact, so values are not
        // trimmed on reading.
        ini.setValue(QStringLiteral("lastItem0"), QStringLiteral(" /home/u/мой фильм/x=y.rka "));
        ini.setValue(QStringLiteral("Name"), QString());
        const IniSection back = IniSection::fromBytes(ini.toBytes(QStringLiteral("storyfold")),
                                                      QStringLiteral("storyfold"));
        QCOMPARE(back.entries(), ini.entries());
    }

    // A line break in a value would cut it and start a key (or a section)
    // of its own; the writer refuses to produce such a file.
    void lineBreaksAreNeverWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("crlf and a key") << QStringLiteral("x\r\nColorPen=clRed");
        QTest::newRow("lf and a section") << QStringLiteral("x\n[other]");
        QTest::newRow("cr alone") << QStringLiteral("x\ry");
    }
    void lineBreaksAreNeverWritten()
    {
        QFETCH(QString, value);
        // canHold is false for a value holding CR, LF or both.
        QVERIFY(!IniSection::canHold(value));
        IniSection ini;
        ini.setValue(QStringLiteral("Name"), value);
        ini.setValue(QStringLiteral("ColorPen"), QStringLiteral("clBlack"));
        // The whole write fails with Failure even though the other key on its own would be fine.
        QVERIFY_THROWS_EXCEPTION(Failure, ini.toBytes(QStringLiteral("storyfold")));

        // On one line it reads back as one value, and the keys after it survive.
        IniSection safe;
        // oneLine turns the breaks into spaces, so the value stays on the line of its key.
        safe.setValue(QStringLiteral("Name"), IniSection::oneLine(value));
        safe.setValue(QStringLiteral("ColorPen"), QStringLiteral("clBlack"));
        const IniSection back =
            IniSection::fromBytes(safe.toBytes(QStringLiteral("storyfold")), QStringLiteral("storyfold"));
        QCOMPARE(back.entries(), safe.entries());
        QVERIFY(IniSection::canHold(*back.value(QStringLiteral("Name"))));
        // ColorPen reads back as its own key and is not swallowed into Name.
        QCOMPARE(back.value(QStringLiteral("ColorPen")), QStringLiteral("clBlack"));
    }

    void oneLine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringLiteral("a b");
        // A run of breaks in any mix, here "\n\n\r", becomes a single space.
        QTest::newRow("several") << QStringLiteral("a\n\n\rb\nc") << QStringLiteral("a b c");
        // A value without breaks is returned unchanged, blanks and backslashes included.
        QTest::newRow("untouched") << QStringLiteral(" C:\\film\\x=y.rka ") << QStringLiteral(" C:\\film\\x=y.rka ");
    }
    void oneLine()
    {
        QFETCH(QString, value);
        QFETCH(QString, line);
        QCOMPARE(IniSection::oneLine(value), line);
    }
};

// Runs the tests with a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestSettingsIni)
#include "tst_settingsini.moc"
