// Reading the settings file: numbers brought into the ranges the program can
// use, text kept to the last character, and files of any length.
#include "formats/IniSection.h"
#include "settings/Settings.h"

#include <QtTest>

#include <limits>

namespace {
// A fixed date passed to Settings::fromIni as the current day, so every run reads the same
// settings.
const QString Today = QStringLiteral("16.12.2026");
const QString Section = QStringLiteral("storyfold");

// The problems that fromIni reports are dropped, because these tests check only the values it
// settles on.
Settings readFrom(const QByteArray &bytes)
{
    QStringList problems;
    return Settings::fromIni(IniSection::fromBytes(bytes, Section), Today, problems);
}
} // namespace

class TestSettingsReading : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersComeIntoRange_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("opacity");
        QTest::newRow("in range") << QByteArray("12") << 12 << 12 << 12;
        // Margins may be 0, while tool sizes and opacities go no lower than 1.
        QTest::newRow("zero") << QByteArray("0") << 0 << 1 << 1;
        QTest::newRow("negative") << QByteArray("-40") << 0 << 1 << 1;
        // Too large a number is clamped: margins to MaxPrintMargin, Size3 to 24 and Opasity24 to
        // 255.
        QTest::newRow("large") << QByteArray("2000000000") << Settings::MaxPrintMargin << 24 << 255;
        // Text that is not a number leaves each key at its default: 200 for the margins, 5 for
        // Size3 and 255 for Opasity24.
        QTest::newRow("not a number keeps the default") << QByteArray("x") << 200 << 5 << 255;
    }
    void numbersComeIntoRange()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, margin);
        QFETCH(int, size);
        QFETCH(int, opacity);
        // The same value goes into all six keys, so each row checks the four margins, a tool size
        // and a tool opacity, with the keys spelled as the settings file spells them.
        const Settings s = readFrom("[storyfold]\nPrintTop=" + value + "\nPrintLeft=" + value + "\nPrintRight=" + value
                                    + "\nPrintBottom=" + value + "\nSize3=" + value + "\nOpasity24=" + value + "\n");
        QCOMPARE(s.printTop, margin);
        QCOMPARE(s.printLeft, margin);
        QCOMPARE(s.printRight, margin);
        QCOMPARE(s.printBottom, margin);
        QCOMPARE(s.toolSize[3], size);
        QCOMPARE(s.toolOpacity[24], opacity);
    }

    void autosaveIntervalNeverOverflows_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("default") << 24 << 24 * 60000;
        // Any interval below one minute is raised to one minute, 60000 ms.
        QTest::newRow("zero is a minute") << 0 << 60000;
        QTest::newRow("negative is a minute") << -5 << 60000;
        // 35791 × 60000 = 2147460000, which still fits under INT_MAX (2147483647).
        QTest::newRow("last that fits") << 35791 << 35791 * 60000;
        // 35792 × 60000 = 2147520000 would exceed INT_MAX, so the result is clamped to INT_MAX.
        QTest::newRow("first that overflowed") << 35792 << std::numeric_limits<int>::max();
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
    }
    void autosaveIntervalNeverOverflows()
    {
        QFETCH(int, minutes);
        QFETCH(int, milliseconds);
        QCOMPARE(Settings::autoSaveIntervalMs(minutes), milliseconds);
    }

    void leadingFeffInAValueSurvives()
    {
        // The file's own byte-order mark goes; the one typed into a name stays.
        const QString name = QString(QChar(0xFEFF)) + QStringLiteral("Иван");
        IniSection ini;
        ini.setValue(QStringLiteral("Name"), name);
        // Only a byte-order mark at the very start of the file is removed. The U+FEFF that opens
        // the value after "Name=" is kept.
        const QByteArray bytes = "\xEF\xBB\xBF" + ini.toBytes(Section);
        QCOMPARE(IniSection::fromBytes(bytes, Section).value(QStringLiteral("Name")), std::optional<QString>(name));
        // Without a file mark, the value's leading U+FEFF must still not be taken for one.
        QCOMPARE(IniSection::fromBytes(ini.toBytes(Section), Section).value(QStringLiteral("Name")),
                 std::optional<QString>(name));
    }

    void manyKeysReadWithTheFirstWinning()
    {
        // A file of many keys, each twice in another letter case: the first
        // of each is kept and every one is found.
        QByteArray bytes = "[storyfold]\n";
        // 20000 keys and 20000 case-varied duplicates make a file of 40000 lines, which checks
        // that reading copes with files of this length.
        const int keys = 20000;
        for (int i = 0; i < keys; ++i)
            bytes += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        for (int i = 0; i < keys; ++i)
            bytes += "KEY" + QByteArray::number(i) + "=late\n";
        const IniSection ini = IniSection::fromBytes(bytes, Section);
        // Each duplicate is dropped, so the count equals the number of distinct keys.
        QCOMPARE(ini.entries().size(), keys);
        QCOMPARE(ini.value(QStringLiteral("key0")), std::optional<QString>(QStringLiteral("0")));
        // The lookup ignores case, and "KEY19999" finds the earlier "Key19999" with its value.
        QCOMPARE(ini.value(QStringLiteral("KEY19999")), std::optional<QString>(QStringLiteral("19999")));
        // A key that is absent gives an empty optional, not an empty string.
        QCOMPARE(ini.value(QStringLiteral("Key20000")), std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TestSettingsReading)
#include "tst_settingsreading.moc"
