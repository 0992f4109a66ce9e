/*
 * Checks which of the program's texts pass through the Qt translator. A marking translator puts
 * "EN " in front of every text it returns, so each test compares output taken before and after the
 * translator is installed. Texts built before the translator must still change, a message of
 * several sentences must be translated sentence by sentence, and names, keys and CSV headers that
 * files hold must stay the same. cleanup removes the translator after every row, so each row
 * starts untranslated.
 */
#include "base/ProgramVersion.h"
#include "desktop/DesktopEntry.h"
#include "document/FileMessages.h"
#include "edits/FrameRangeOps.h"
#include "formats/ProjectFile.h"
#include "import/CsvFrameTexts.h"
#include "import/CsvTable.h"
#include "model/NamePrefixes.h"
#include "model/SceneGrid.h"
#include "script/FilmTimeReport.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "timeline/ClipName.h"

#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

// Stands in for the English translation: every text asked for comes back
// marked, so a test sees which texts go through the translator and which
// stay as they are.
class MarkingTranslator : public QTranslator
{
public:
    // Reports that it holds translations even though it loads no file.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // Prefixing instead of replacing keeps the source visible: the result is "EN " plus the
        // source, and counting "EN " counts the translated pieces.
        return QStringLiteral("EN ") + QString::fromUtf8(sourceText);
    }
};

// Pairs a row name with a function that builds the text anew on each call, so one entry can be
// read both before and after the translator is installed.
struct NamedText
{
    const char *name;
    std::function<QString()> text;
};

// Texts made once and kept (settings prefixes, default names) next to texts
// made on each call: all of them must follow a translator that comes after
// the program's constants are made.
const std::vector<NamedText> &textsMadeBeforeTheTranslator()
{
    // A function-local static is built on its first call, which happens in the _data function
    // before any translator exists, and it is kept for the run. The lambdas in it still run each
    // time they are called.
    static const std::vector<NamedText> texts = {
        {"settings read prefix", [] { return QString(SettingsReadFailurePrefix); }},
        {"settings write prefix joined", [] { return SettingsWriteFailurePrefix + QStringLiteral("x"); }},
        {"default scene word", [] { return NamePrefixes().scene; }},
        {"default part word in settings",
         [] { return Settings::readDefaults(QStringLiteral("2026-01-01")).partPrefix; }},
        {"empty clipboard", [] { return FrameRangeOps::emptyBufferMessage(); }},
        {"wrong file type", [] { return ProjectFile::wrongTypeMessage(); }},
        {"program version", [] { return ProgramVersion::line(); }},
        {"running time failure", [] { return FilmTimeReport::sceneFailurePrefix(); }},
    };
    return texts;
}

// Builds the same desktop entry on every call, so its text can be compared before and after the
// translator.
DesktopEntry someEntry()
{
    DesktopEntry entry;
    entry.programPath = QStringLiteral("/opt/storyfold/storyfold");
    entry.mimeType = QStringLiteral("application/x-storyfold-project");
    entry.icon = QStringLiteral("storyfold");
    return entry;
}

} // namespace

class TestTranslatedTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every row, so a translator installed by one row never reaches the next; removing
    // a translator that is not installed only returns false.
    void cleanup() { QCoreApplication::removeTranslator(&m_translator); }

    void textsFollowATranslatorInstalledLater_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<NamedText> &texts = textsMadeBeforeTheTranslator();
        // Rows carry only the index; the test looks the entry up in the same static list.
        for (size_t i = 0; i < texts.size(); ++i)
            QTest::newRow(texts[i].name) << int(i);
    }
    void textsFollowATranslatorInstalledLater()
    {
        QFETCH(int, index);
        const NamedText &text = textsMadeBeforeTheTranslator()[size_t(index)];
        // Read with no translator installed, this is the untranslated text. Afterwards exactly one
        // "EN " must stand in front of it, so a text that stayed untranslated, or that was built
        // from several translated pieces, fails.
        const QString russian = text.text();
        QCoreApplication::installTranslator(&m_translator);
        QCOMPARE(text.text(), QStringLiteral("EN ") + russian);
    }

    // Each sentence is one text for the translator, and without one the
    // message is what it always was, character for character.
    void aMessageOfSeveralSentencesKeepsItsRussian_data()
    {
        // otherHost selects the wording that names the other computer and adds a sentence about
        // the lock file; texts is the number of pieces the translator should see.
        QTest::addColumn<bool>("otherHost");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<int>("texts");
        // The shared sentence starts with "\r", the separator the message places between its
        // sentences.
        const QString twoCopies = QStringLiteral(
            "\rДве копии одного проекта затёрли бы несохранённые изменения друг друга. Продолжайте работу в той "
            "копии или закройте её и откройте проект снова.");
        QTest::newRow("this computer") << false
                                       << QStringLiteral("Проект «/p/a.rka» уже открыт в другой копии программы "
                                                         "(процесс 42).")
                                              + twoCopies
                                       << 2;
        QTest::newRow("another computer")
            << true
            << QStringLiteral("Проект «/p/a.rka» уже открыт в другой копии программы на компьютере «studio» "
                              "(процесс 42).")
                   + twoCopies
                   + QStringLiteral("\rЕсли на том компьютере программа уже закрыта, удалите файл «/p/a.rka.lock».")
            << 3;
    }
    void aMessageOfSeveralSentencesKeepsItsRussian()
    {
        QFETCH(bool, otherHost);
        QFETCH(QString, russian);
        QFETCH(int, texts);
        const auto message = [&] {
            return FileMessages::projectInUse(QStringLiteral("/p/a.rka"), 42, QStringLiteral("studio"), otherHost,
                                              QStringLiteral("/p/a.rka.lock"));
        };
        QCOMPARE(message(), russian);
        QCoreApplication::installTranslator(&m_translator);
        // Each translated piece gains one "EN ", so the count equals the number of sentences: 2
        // for this computer and 3 for another.
        QCOMPARE(message().count(QStringLiteral("EN ")), texts);
    }

    // Names and keys that files hold and the program reads back never change
    // with the language.
    void fileContentsStayTheSameInEveryLanguage()
    {
        // The address and the entry's text are taken before the translator is installed, so each
        // comparison after it checks that nothing changed.
        const FrameAddress address{1, 2, 3, 4};
        const QByteArray entry = someEntry().toText();
        QCoreApplication::installTranslator(&m_translator);

        // The clip name carries the four numbers of the address, the last one padded to three
        // digits (4 becomes "004"), and parse turns that name back into the same address.
        QCOMPARE(ClipName::of(address), QStringLiteral("Ч1-Э2-С3-К004"));
        QCOMPARE(ClipName::parse(QStringLiteral("Ч1-Э2-С3-К004")), std::optional<FrameAddress>(address));
        QCOMPARE(someEntry().toText(), entry);
        // The Russian generic name is written into the entry's text unchanged.
        QVERIFY(entry.contains("GenericName[ru]=Редактор раскадровок\n"));
    }

    void aCsvHeaderInRussianIsReadInEveryLanguage()
    {
        // The translator is installed first, so the test shows that the header columns are still
        // found by their Russian names.
        QCoreApplication::installTranslator(&m_translator);
        const CsvTable table =
            CsvTable::parse(QStringLiteral("Текст;Длительность\nПанорама;2,05\n"), QStringLiteral("texts.csv"));
        SceneGrid grid;
        // One data row read gives one change, and the change's new text contains the CSV's text
        // cell.
        const CsvFrameTexts::Plan plan = CsvFrameTexts::plan(table, grid, QStringLiteral("texts.csv"));
        QCOMPARE(plan.framesRead, 1);
        QCOMPARE(plan.changes.size(), size_t(1));
        QVERIFY(plan.changes.front().after.contains(QStringLiteral("Панорама")));
    }

private:
    MarkingTranslator m_translator;
};

QTEST_GUILESS_MAIN(TestTranslatedTexts)
#include "tst_translatedtexts.moc"
