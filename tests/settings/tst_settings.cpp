/*
 * Checks the program settings as one INI section. Settings::fromIni builds values from a parsed
 * IniSection, filling defaults, clamping ranges and collecting each unreadable value as a problem
 * line, and toIni writes keys back in a fixed order. SettingsFile reads and writes the file on
 * disk, and loadSettings and saveSettings wrap it and report failures through a dialogs object;
 * here that is ScriptedDialogs, which records the messages. SettingsLocation picks the settings
 * folder from LOCALAPPDATA or a fallback path, and colorToText and colorFromText convert colours
 * to and from INI text.
 */
#include "ScriptedDialogs.h"
#include "settings/ColorText.h"
#include "settings/InterfaceLanguage.h"
#include "formats/IniSection.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
// Every read is given this fixed day string, so date-based defaults such as autoUpdateTime compare
// equal in every run.
const QString Today = QStringLiteral("16.12.2026");
// All reads and writes use this section name, matching the "[storyfold]" header that the raw test
// files start with.
const QString Section = QStringLiteral("storyfold");

// Parses the bytes as the named section and builds Settings from it. When no list is passed,
// problems are collected in a local list and discarded.
Settings readFrom(const QByteArray &bytes, QStringList *problems = nullptr)
{
    QStringList ignored;
    return Settings::fromIni(IniSection::fromBytes(bytes, Section), Today, problems ? *problems : ignored);
}

// QVERIFY returns only from this helper, so when the file cannot be opened the caller goes on with
// the failure already recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns the keys in the order the section holds them, used to check the write order and that no
// key was added or lost.
QStringList keysOf(const IniSection &ini)
{
    QStringList keys;
    for (const auto &entry : ini.entries())
        keys << entry.first;
    return keys;
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void colorText_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("text");
        // Values keep red in the low byte, so 0x0000FF is clRed. When a value has both a name and
        // an alias, the name is written; values without a name are written as '$' and eight hex
        // digits.
        QTest::newRow("black") << 0x000000u << QStringLiteral("clBlack");
        QTest::newRow("silver over its alias") << 0xC0C0C0u << QStringLiteral("clSilver");
        QTest::newRow("gray over its alias") << 0x808080u << QStringLiteral("clGray");
        QTest::newRow("red") << 0x0000FFu << QStringLiteral("clRed");
        QTest::newRow("sky blue") << 0xF0CAA6u << QStringLiteral("clSkyBlue");
        QTest::newRow("light grey") << 0xCCCCCCu << QStringLiteral("$00CCCCCC");
        QTest::newRow("unnamed") << 0x0A0B0Cu << QStringLiteral("$000A0B0C");
    }
    // Checks both directions: value to text, and the text back to the same value.
    void colorText()
    {
        QFETCH(quint32, value);
        QFETCH(QString, text);
        QCOMPARE(colorToText(colorFromValue(value)), text);
        QCOMPARE(colorValue(*colorFromText(text)), value);
    }

    void colorParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("value");
        // '$' hex with one to eight digits is read with zeros added in front, names match in any
        // case, and plain digits are read as decimal.
        QTest::newRow("short hex") << QStringLiteral("$cccccc") << true << 0xCCCCCCu;
        QTest::newRow("one digit") << QStringLiteral("$f") << true << 0x00000Fu;
        QTest::newRow("name any case") << QStringLiteral("CLWHITE") << true << 0xFFFFFFu;
        QTest::newRow("alias") << QStringLiteral("clLtGray") << true << 0xC0C0C0u;
        QTest::newRow("decimal") << QStringLiteral("255") << true << 0x0000FFu;
        QTest::newRow("blue in high byte") << QStringLiteral("$00FF0000") << true << 0xFF0000u;
        // Text is refused when the top byte is non-zero, when it has nine digits, no digits or a
        // sign, when the name is unknown, and when it is empty.
        QTest::newRow("system colour") << QStringLiteral("$20000000") << false << 0u;
        QTest::newRow("too long") << QStringLiteral("$000000000") << false << 0u;
        QTest::newRow("bare dollar") << QStringLiteral("$") << false << 0u;
        QTest::newRow("signed") << QStringLiteral("$-1") << false << 0u;
        QTest::newRow("unknown name") << QStringLiteral("clNoSuch") << false << 0u;
        QTest::newRow("empty") << QString() << false << 0u;
    }
    void colorParsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(quint32, value);
        const std::optional<QColor> color = colorFromText(text);
        QCOMPARE(color.has_value(), ok);
        if (ok)
            QCOMPARE(colorValue(*color), value);
    }

    // A section with no keys gives exactly readDefaults. The lines below pin several defaults, and
    // firstRunDefaults differs from readDefaults at least in autoUpdate.
    void sectionWithoutKeysGivesReadDefaults()
    {
        const Settings read = readFrom("[storyfold]\r\n");
        QCOMPARE(read, Settings::readDefaults(Today));
        QVERIFY(!read.autoUpdate);
        QVERIFY(Settings::firstRunDefaults(Today).autoUpdate);
        QCOMPARE(read.autoUpdateTime, Today);
        QCOMPARE(read.framesPerSecond, 24);
        QCOMPARE(read.sequencePrefix, QStringLiteral("film_"));
        QCOMPARE(colorToText(read.dialogColor), QStringLiteral("$00CCCCCC"));
        QCOMPARE(colorToText(read.penColor), QStringLiteral("clBlack"));
        QCOMPARE(read.printTop, 200);
        QCOMPARE(read.scenePrefix, QStringLiteral("Сцена"));
        QCOMPARE(read.customColors.at(10), QStringLiteral("ColorK=FF"));
        QCOMPARE(read.customColors.size(), Settings::PaletteSize);
        QCOMPARE(read.toolOpacity[24], 255);
        QCOMPARE(read.toolSize[0], 5);
    }

    void numbersAndBooleans_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("autoUpdate");
        QTest::addColumn<int>("fps");
        // AutoUpdate reads an integer, with any non-zero value as true; a word leaves the default
        // false. FramePerSecond ignores blanks around the number and takes 24 when the value is
        // malformed, empty or overflowing. It is clamped to 1..100, so 0 and -25 give 1 and 250
        // gives 100.
        QTest::newRow("seven is true") << QByteArray("AutoUpdate=7") << true << 24;
        QTest::newRow("zero is false") << QByteArray("AutoUpdate=0") << false << 24;
        QTest::newRow("negative is true") << QByteArray("AutoUpdate=-1") << true << 24;
        QTest::newRow("word takes default") << QByteArray("AutoUpdate=yes") << false << 24;
        QTest::newRow("number") << QByteArray("FramePerSecond=30") << false << 30;
        QTest::newRow("blanks around number") << QByteArray("FramePerSecond = 25 ") << false << 25;
        QTest::newRow("malformed number") << QByteArray("FramePerSecond=2x") << false << 24;
        QTest::newRow("empty number") << QByteArray("FramePerSecond=") << false << 24;
        QTest::newRow("overflow") << QByteArray("FramePerSecond=99999999999") << false << 24;
        QTest::newRow("zero fps is one") << QByteArray("FramePerSecond=0") << false << 1;
        QTest::newRow("negative fps is one") << QByteArray("FramePerSecond=-25") << false << 1;
        QTest::newRow("fps above 100 is 100") << QByteArray("FramePerSecond=250") << false << 100;
    }
    void numbersAndBooleans()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, autoUpdate);
        QFETCH(int, fps);
        // The key line is placed in a section with '\n' line ends, so reading does not depend on
        // CR LF.
        const Settings read = readFrom("[storyfold]\n" + line + "\n");
        QCOMPARE(read.autoUpdate, autoUpdate);
        QCOMPARE(read.framesPerSecond, fps);
    }

    void autosaveMinutesAreBroughtIntoRange_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("minutes");
        // AutoSaveTime is clamped to 0..1111: -3 gives 0, 0 stays 0, and 5000 gives 1111.
        QTest::newRow("in range") << QByteArray("AutoSaveTime=5") << 5;
        QTest::newRow("zero") << QByteArray("AutoSaveTime=0") << 0;
        QTest::newRow("negative") << QByteArray("AutoSaveTime=-3") << 0;
        QTest::newRow("above 1111") << QByteArray("AutoSaveTime=5000") << 1111;
    }
    void autosaveMinutesAreBroughtIntoRange()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, minutes);
        QCOMPARE(readFrom("[storyfold]\n" + line + "\n").autoSaveMinutes, minutes);
    }

    // printFontSize is not read back: a written 40 comes back as the default 24. bringIntoRanges
    // clamps it separately with 88 as the top, so 200 becomes 88.
    void printFontSizeIsNotKept()
    {
        Settings s = Settings::readDefaults(Today);
        QCOMPARE(s.printFontSize, 24);
        s.printFontSize = 40;
        QCOMPARE(readFrom(s.toIni().toBytes(Section)).printFontSize, 24);
        s.printFontSize = 200;
        s.bringIntoRanges();
        QCOMPARE(s.printFontSize, 88);
    }

    // Only written when someone set it: everyone else follows the program's default.
    void updateServerIsWrittenOnlyWhenSet()
    {
        Settings s = Settings::readDefaults(Today);
        // value() tests false when toIni did not write the key at all.
        QVERIFY(!s.toIni().value(QStringLiteral("UpdateServer")));
        s.updateServer = QStringLiteral("https://updates.example.org");
        QCOMPARE(s.toIni().value(QStringLiteral("UpdateServer")), s.updateServer);
        QCOMPARE(readFrom(s.toIni().toBytes(Section)).updateServer, s.updateServer);
    }

    // The language and the picture fit came after the file's keys were set:
    // a file of someone who never chose them keeps its bytes; what is chosen
    // comes back; a language the program does not speak follows the system.
    void laterChoicesAreWrittenOnlyWhenMade_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("stretch");
        QTest::newRow("none") << QByteArray() << QString() << false;
        QTest::newRow("english") << QByteArray("Language=en\r\n") << QStringLiteral("en") << false;
        QTest::newRow("russian") << QByteArray("Language=ru\r\n") << QStringLiteral("ru") << false;
        QTest::newRow("stretch") << QByteArray("StretchPictures=1\r\n") << QString() << true;
    }

    void laterChoicesAreWrittenOnlyWhenMade()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, language);
        QFETCH(bool, stretch);
        const Settings defaults = Settings::readDefaults(Today);
        Settings s = defaults;
        s.interfaceLanguage = language;
        s.stretchPictures = stretch;
        // The written bytes must equal the default bytes with only the chosen line appended in CR
        // LF form. With no choice made, the file stays byte for byte the same.
        const QByteArray bytes = s.toIni().toBytes(Section);
        QCOMPARE(bytes, defaults.toIni().toBytes(Section).append(line));
        const Settings back = readFrom(bytes);
        QCOMPARE(back.interfaceLanguage, language);
        QCOMPARE(back.stretchPictures, stretch);
    }

    void unknownLanguageFollowsTheSystem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("spoken");
        // resolve uses the stored choice only when it is exactly "en" or "ru", case included.
        // Otherwise the system locale decides: "ru" for a Russian locale and "en" for any other, C
        // included.
        QTest::newRow("russian system") << QString() << QStringLiteral("ru_RU") << QStringLiteral("ru");
        QTest::newRow("english system") << QString() << QStringLiteral("en_US") << QStringLiteral("en");
        QTest::newRow("german system") << QString() << QStringLiteral("de_DE") << QStringLiteral("en");
        QTest::newRow("C locale") << QString() << QStringLiteral("C") << QStringLiteral("en");
        QTest::newRow("chosen over system") << QStringLiteral("ru") << QStringLiteral("en_GB") << QStringLiteral("ru");
        QTest::newRow("english chosen") << QStringLiteral("en") << QStringLiteral("ru_RU") << QStringLiteral("en");
        QTest::newRow("unknown choice") << QStringLiteral("de") << QStringLiteral("ru_RU") << QStringLiteral("ru");
        QTest::newRow("case differs") << QStringLiteral("EN") << QStringLiteral("ru_RU") << QStringLiteral("ru");
        QTest::newRow("ukrainian system") << QString() << QStringLiteral("uk_UA") << QStringLiteral("en");
    }

    void unknownLanguageFollowsTheSystem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, system);
        QFETCH(QString, spoken);
        // The Language line is appended after a complete default file, so it is read as one more
        // key of the same section.
        const Settings s = readFrom(Settings::readDefaults(Today).toIni().toBytes(Section)
                                    + QByteArray("Language=") + stored.toUtf8() + QByteArray("\r\n"));
        QCOMPARE(InterfaceLanguage::resolve(s.interfaceLanguage, QLocale(system)), spoken);
    }

    // One ColorPen key sets both dialogColor and penColor, although their defaults differ
    // ($00CCCCCC and clBlack).
    void colourKeyFeedsBothPenColours()
    {
        const Settings read = readFrom("[storyfold]\nColorPen=clRed\n");
        QCOMPARE(colorToText(read.dialogColor), QStringLiteral("clRed"));
        QCOMPARE(colorToText(read.penColor), QStringLiteral("clRed"));
    }

    // The rest of the file must survive, or the next close would overwrite
    // the user's palette and recent files with defaults.
    void badColourTakesDefaultAndReadingGoesOn()
    {
        // Only ColorPen is bad, since "$1" is the valid colour value 1. There is therefore one
        // problem, it starts with the key and the quoted value, both pen colours keep their
        // defaults, and every later key is still read.
        QStringList problems;
        const Settings read = readFrom("[storyfold]\nColorPen=purple-ish\nColorBrush=$1\nSize3=9\n"
                                       "ColorPen2=ColorC=123456\nlastItem4=/x.rka\n",
                                       &problems);
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.first().startsWith(QStringLiteral("ColorPen: \"purple-ish\"")));
        QCOMPARE(colorToText(read.dialogColor), QStringLiteral("$00CCCCCC"));
        QCOMPARE(colorToText(read.penColor), QStringLiteral("clBlack"));
        QCOMPARE(colorValue(read.brushColor), 1u);
        QCOMPARE(read.toolSize[3], 9);
        QCOMPARE(read.customColors.at(2), QStringLiteral("ColorC=123456"));
        QCOMPARE(read.recentFiles.slot(4), QStringLiteral("/x.rka"));
    }

    // customColors[i] is written as key ColorPen<i>, and all entries are written (ColorPen0 to
    // ColorPen19 in the key order below). On reading, entries from 16 on keep their defaults, so a
    // changed entry 15 survives and a changed entry 16 is lost.
    void paletteBeyondSixteenIsWrittenNotRead()
    {
        Settings s = Settings::readDefaults(Today);
        s.customColors[15] = QStringLiteral("ColorP=1");
        s.customColors[16] = QStringLiteral("ColorQ=2");
        const Settings back = readFrom(s.toIni().toBytes(Section));
        QCOMPARE(back.customColors.at(15), QStringLiteral("ColorP=1"));
        QCOMPARE(back.customColors.at(16), Settings::readDefaults(Today).customColors.at(16));
        QCOMPARE(s.toIni().value(QStringLiteral("ColorPen19")), QStringLiteral("ColorT=FFFFFF"));
    }

    void writesKeysInOrder()
    {
        // These are the exact key spellings and the order toIni writes them in. keysOf compares
        // the whole list, so adding, renaming or moving a key fails here; 20 palette keys, 25
        // opacities, 25 sizes and 12 recent slots follow.
        QStringList expected{QStringLiteral("Version"), QStringLiteral("AutoUpdate"),
                             QStringLiteral("AutoUpdateTime"), QStringLiteral("Name"),
                             QStringLiteral("Family"), QStringLiteral("Otchestvo"),
                             QStringLiteral("JPGonoff"), QStringLiteral("FramePerSecond"),
                             QStringLiteral("PrefixSec"), QStringLiteral("ColorPen"),
                             QStringLiteral("ColorBrush"), QStringLiteral("PenSize"),
                             QStringLiteral("PenOpasity"), QStringLiteral("PageNumber"),
                             QStringLiteral("PrintTop"), QStringLiteral("PrintLeft"),
                             QStringLiteral("PrintRight"), QStringLiteral("PrintBottom"),
                             QStringLiteral("AutoSaveTime"), QStringLiteral("PrefixChast"),
                             QStringLiteral("PrefixEpizod"), QStringLiteral("PrefixScena")};
        for (int i = 0; i < 20; ++i)
            expected << QStringLiteral("ColorPen%1").arg(i);
        for (int i = 0; i < 25; ++i)
            expected << QStringLiteral("Opasity%1").arg(i);
        for (int i = 0; i < 25; ++i)
            expected << QStringLiteral("Size%1").arg(i);
        for (int i = 0; i < 12; ++i)
            expected << QStringLiteral("lastItem%1").arg(i);
        const IniSection ini = Settings::firstRunDefaults(Today).toIni();
        QCOMPARE(keysOf(ini), expected);
        QCOMPARE(ini.value(QStringLiteral("Version")), QStringLiteral("2"));
        QCOMPARE(ini.value(QStringLiteral("AutoUpdate")), QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("ColorPen")), QStringLiteral("clBlack"));
        QCOMPARE(ini.value(QStringLiteral("ColorBrush")), QStringLiteral("$00CCCCCC"));
    }

    void fileRoundTrips()
    {
        QTemporaryDir dir;
        // The name is non-ASCII, the prefix holds '=' and a trailing space, and the recent path
        // holds spaces and Cyrillic, so the round trip covers values that need care when written.
        Settings s = Settings::firstRunDefaults(Today);
        s.firstName = QStringLiteral("Иван");
        s.sequencePrefix = QStringLiteral("сцена=1 ");
        s.penColor = colorFromValue(0x123456);
        s.dialogColor = s.penColor; // both come from the one "ColorPen" key
        s.toolOpacity[7] = 12;
        s.recentFiles.UpdateRecentFiles(QStringLiteral("/home/u/мой фильм/фильм.rka"));
        s.recentFiles.setSlot(11, QStringLiteral("/old.rka"));
        // SettingsFile is bound to one path. write and read go to that path, and filePath()
        // returns it for the raw checks below.
        const SettingsFile file(dir.filePath(QStringLiteral("storyfold.ini")));
        file.write(s);

        QFile raw(file.filePath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.startsWith("[storyfold]\r\nVersion=2\r\nAutoUpdate=1\r\n"));
        QVERIFY(bytes.endsWith("lastItem11=/old.rka\r\n"));
        QVERIFY(bytes.contains("\r\nName=\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n"));
        // Equal counts mean every '\n' in the file belongs to a CR LF pair.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

        QStringList problems;
        // Reading the file back must give a Settings equal to the one written, with no problems
        // reported.
        QCOMPARE(file.read(Today, problems), s);
        QVERIFY(problems.isEmpty());
    }

    // A missing file gives readDefaults, not firstRunDefaults.
    void missingFileReadsDefaults()
    {
        QTemporaryDir dir;
        QStringList problems;
        QCOMPARE(SettingsFile(dir.filePath(QStringLiteral("none.ini"))).read(Today, problems),
                 Settings::readDefaults(Today));
    }

    void loadReportsUnderItsPrefix_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<int>("fps");
        QTest::addColumn<QString>("message");
        // loadSettings returns true only when there are no problems. A bad colour still lets
        // FramePerSecond be read, and the single message is the read-failure text, a '\r', then
        // the problem line.
        QTest::newRow("clean") << QByteArray("[storyfold]\nFramePerSecond=30\n") << true << 30 << QString();
        QTest::newRow("bad colour") << QByteArray("[storyfold]\nColorBrush=xx\nFramePerSecond=30\n") << false << 30
                                    << QStringLiteral("Не могу прочитать установки программы: \r"
                                                      "ColorBrush: \"xx\" не является цветом");
    }
    void loadReportsUnderItsPrefix()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, clean);
        QFETCH(int, fps);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const SettingsFile file(dir.filePath(QStringLiteral("storyfold.ini")));
        writeFile(file.filePath(), content);
        ScriptedDialogs dialogs;
        Settings s = Settings::firstRunDefaults(Today);
        QCOMPARE(loadSettings(file, Today, s, dialogs), clean);
        QCOMPARE(s.framesPerSecond, fps);
        QCOMPARE(dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // When the file cannot be read, loadSettings leaves s as it was, and its one message starts
    // with SettingsReadFailurePrefix.
    void unreadableFileKeepsCurrentValues()
    {
        QTemporaryDir dir;
        // A folder where the file should be cannot be opened as a file.
        const SettingsFile file(dir.filePath(QStringLiteral("storyfold.ini")));
        QVERIFY(QDir().mkdir(file.filePath()));
        ScriptedDialogs dialogs;
        Settings s = Settings::firstRunDefaults(Today);
        s.firstName = QStringLiteral("kept");
        QVERIFY(!loadSettings(file, Today, s, dialogs));
        QCOMPARE(s.firstName, QStringLiteral("kept"));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().startsWith(SettingsReadFailurePrefix));
    }

    void unwritableFileReportsUnderItsPrefix()
    {
        QTemporaryDir dir;
        // The parent folder "absent" does not exist. saveSettings does not make it; it returns
        // false and gives one message.
        const SettingsFile file(dir.filePath(QStringLiteral("absent/storyfold.ini")));
        ScriptedDialogs dialogs;
        QVERIFY(!saveSettings(file, Settings::readDefaults(Today), dialogs));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.first().startsWith(SettingsWriteFailurePrefix));
    }

    // The settings file is replaced, never written through: whatever a link
    // names (another file, a device) and whatever is not a regular file
    // stays as it is, and the user is told.
    void refusesToReplaceWhatIsNotASettingsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file") << QStringLiteral("link");
        QTest::newRow("link to a device node") << QStringLiteral("device");
        QTest::newRow("named pipe") << QStringLiteral("pipe");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void refusesToReplaceWhatIsNotASettingsFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const SettingsFile file(dir.filePath(QStringLiteral("storyfold.ini")));
        const QString named = dir.filePath(QStringLiteral("named"));
        // The link points to a real file with other content, which must still hold its own bytes
        // after the refused save.
        if (kind == QLatin1String("link")) {
            writeFile(named, "[other]\nkept=1\n");
            QVERIFY(QFile::link(named, file.filePath()));
        } else if (kind == QLatin1String("device")) {
            // A device node of our own (the null device), so a faulty write
            // could not harm the machine's.
            if (::mknod(QFile::encodeName(named).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("cannot make a device node here (needs root)");
            QVERIFY(QFile::link(named, file.filePath()));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(file.filePath()).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(file.filePath()));
        }
        // lstat, not stat, records the path entry itself even when it is a link. An equal mode and
        // inode afterwards mean nothing was put in its place.
        struct stat before;
        QCOMPARE(::lstat(QFile::encodeName(file.filePath()).constData(), &before), 0);

        ScriptedDialogs dialogs;
        QVERIFY(!saveSettings(file, Settings::readDefaults(Today), dialogs));
        QCOMPARE(dialogs.messages.size(), 1);
        // The message gives the settings path right after the write-failure prefix.
        QVERIFY(dialogs.messages.first().startsWith(SettingsWriteFailurePrefix + file.filePath()));

        struct stat after;
        QCOMPARE(::lstat(QFile::encodeName(file.filePath()).constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        // Through the link, the named file still holds its own bytes, and the device node is still
        // a character device.
        if (kind == QLatin1String("link")) {
            QFile target(named);
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), QByteArray("[other]\nkept=1\n"));
        } else if (kind == QLatin1String("device")) {
            struct stat node;
            QCOMPARE(::lstat(QFile::encodeName(named).constData(), &node), 0);
            QVERIFY(S_ISCHR(node.st_mode));
        }
    }

    // A pipe as the settings file kept the window from ever appearing: the
    // read waited for a writer. It is refused at once and kept.
    void pipeAsSettingsFileIsRefusedAtOnce()
    {
        QTemporaryDir dir;
        const SettingsFile file(dir.filePath(QStringLiteral("storyfold.ini")));
        // A FIFO sits at the settings path. An ordinary open for reading would wait for a writer,
        // so the call returning at all shows the file type is checked first.
        QCOMPARE(::mkfifo(QFile::encodeName(file.filePath()).constData(), 0600), 0);
        ScriptedDialogs dialogs;
        Settings s = Settings::firstRunDefaults(Today);
        bool unreadable = false;
        // The last argument is an out flag, set here because the file exists but could not be
        // read.
        QVERIFY(!loadSettings(file, Today, s, dialogs, &unreadable));
        QVERIFY(unreadable);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().contains(QStringLiteral("не обычный файл")),
                 qPrintable(dialogs.messages.first()));
    }

    void location_data()
    {
        // A non-empty LOCALAPPDATA gives <value>/storyfold, with a trailing separator not doubled.
        // When it is unset or empty, the second argument of forUser plus /storyfold is used.
        QTest::addColumn<QString>("localAppData"); // null: unset
        QTest::addColumn<QString>("folder");
        QTest::newRow("set") << QStringLiteral("/data/local") << QStringLiteral("/data/local/storyfold");
        QTest::newRow("trailing separator") << QStringLiteral("/data/local/") << QStringLiteral("/data/local/storyfold");
        QTest::newRow("unset") << QString() << QStringLiteral("/home/u/.config/storyfold");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("/home/u/.config/storyfold");
    }
    void location()
    {
        QFETCH(QString, localAppData);
        QFETCH(QString, folder);
        // An empty QProcessEnvironment keeps the real environment of the run out of the result.
        QProcessEnvironment env;
        if (!localAppData.isNull())
            env.insert(QStringLiteral("LOCALAPPDATA"), localAppData);
        const SettingsLocation where = SettingsLocation::forUser(env, QStringLiteral("/home/u/.config"));
        QCOMPARE(where.folderPath(), folder);
        QCOMPARE(where.filePath(), folder + QStringLiteral("/storyfold.ini"));
    }

    // Settings values never inject keys or end the section: a line break in
    // a name or prefix is written as a space, and a recent file whose path
    // holds one is left out (the path could not be stored as it is).
    void valuesWithLineBreaksKeepEveryOtherKey()
    {
        QTemporaryDir dir;
        Settings s = Settings::firstRunDefaults(Today);
        // A CR LF becomes a single space, so the text ends up as "Иван ColorPen=clRed", and its
        // embedded ColorPen does not override the real penColor set below. A lone '\n' is handled
        // the same way.
        s.firstName = QStringLiteral("Иван\r\nColorPen=clRed");
        s.scenePrefix = QStringLiteral("Сцена\n[x]");
        s.penColor = colorFromValue(0x00FF00);
        s.recentFiles.setSlot(0, QStringLiteral("/home/u/a\nb.rka"));
        s.recentFiles.setSlot(1, QStringLiteral("/home/u/good.rka"));
        s.recentFiles.setSlot(11, QStringLiteral("/home/u/last.rka"));
        const SettingsFile file(dir.filePath(QStringLiteral("storyfold.ini")));
        file.write(s);

        QStringList problems;
        const Settings back = file.read(Today, problems);
        QVERIFY(problems.isEmpty());
        QCOMPARE(back.penColor, s.penColor);
        QCOMPARE(back.firstName, QStringLiteral("Иван ColorPen=clRed"));
        QCOMPARE(back.scenePrefix, QStringLiteral("Сцена [x]"));
        QCOMPARE(back.recentFiles.slot(0), QString());
        QCOMPARE(back.recentFiles.slot(1), QStringLiteral("/home/u/good.rka"));
        QCOMPARE(back.recentFiles.slot(11), QStringLiteral("/home/u/last.rka"));
        QCOMPARE(back.toolSize, s.toolSize);
        // The same key list on both sides shows that the line breaks injected no key.
        QCOMPARE(keysOf(back.toIni()), keysOf(s.toIni()));
    }

    // A fresh account may have no configuration folder at all.
    void folderIsMadeWithItsParents()
    {
        // forUser gets an empty fallback here. LOCALAPPDATA points three levels below the
        // temporary folder, and createFolder must make every missing level.
        QTemporaryDir dir;
        QProcessEnvironment env;
        env.insert(QStringLiteral("LOCALAPPDATA"), dir.filePath(QStringLiteral("home/u/.config")));
        const SettingsLocation where = SettingsLocation::forUser(env, QString());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("home"))));
        QVERIFY(where.createFolder());
        QVERIFY(where.folderExists());
    }

    // A file that exists but cannot be read is said to be kept.
    void unreadableFileIsFlagged()
    {
        QTemporaryDir dir;
        const SettingsFile file(dir.filePath(QStringLiteral("storyfold.ini")));
        QVERIFY(QDir().mkdir(file.filePath()));
        ScriptedDialogs dialogs;
        Settings s = Settings::firstRunDefaults(Today);
        bool unreadable = false;
        // The flag is set only when the file could not be read at all. The second call below sets
        // it back to false.
        QVERIFY(!loadSettings(file, Today, s, dialogs, &unreadable));
        QVERIFY(unreadable);
        QVERIFY(dialogs.messages.constFirst().endsWith(QStringLiteral("не будет перезаписан при выходе из программы.")));

        writeFile(dir.filePath(QStringLiteral("good.ini")), "[storyfold]\nColorBrush=xx\n");
        QVERIFY(!loadSettings(SettingsFile(dir.filePath(QStringLiteral("good.ini"))), Today, s, dialogs, &unreadable));
        QVERIFY(!unreadable); // read, with a problem: the file is rewritten as usual
    }

    // LOCALAPPDATA names the existing temporary folder, so the settings folder is its storyfold
    // subfolder, which does not exist until createFolder makes it.
    void folderPresence()
    {
        QTemporaryDir dir;
        QProcessEnvironment env;
        env.insert(QStringLiteral("LOCALAPPDATA"), dir.path());
        const SettingsLocation where = SettingsLocation::forUser(env, QString());
        QVERIFY(!where.folderExists());
        QVERIFY(where.createFolder());
        QVERIFY(where.folderExists());
    }
};

// The macro supplies main() without a GUI application. The .moc include compiles the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
