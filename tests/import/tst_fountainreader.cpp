/*
 * Tests FountainReader, which turns Fountain screenplay text into a tree of parts, episodes,
 * scenes and frame texts, plus title-page info. outline flattens that tree into prefixed lines in
 * document order, so a whole parse can be checked with one QCOMPARE. parse passes a string with a
 * fixed file name, the base name "plan" and a fixed fallback date. The expected trees show that #
 * sections become parts, ## sections become episodes, scene headings start scenes, and each action
 * paragraph or dialogue block becomes one frame. The remaining cases cover line ends, title-page
 * dates, refusal of non-text input, and the limits on scene count and paragraph size.
 */
#include "import/FountainReader.h"
#include "base/Failure.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The date the reader returns when the title page gives none, or gives one it cannot read.
const QDate Today(2026, 12, 17);

// The tree as lines "P name", "E name", "S name" and "F text", in order.
QStringList outline(const Screenplay &play)
{
    QStringList lines;
    // The nested loops follow the stored order, so the flat list also checks ordering. Frames keep
    // their inner line breaks.
    for (const ScreenplayPart &part : play.parts) {
        lines << QStringLiteral("P ") + part.name;
        for (const ScreenplayEpisode &episode : part.episodes) {
            lines << QStringLiteral("E ") + episode.name;
            for (const ScreenplayScene &scene : episode.scenes) {
                lines << QStringLiteral("S ") + scene.name;
                for (const QString &frame : scene.frames)
                    lines << QStringLiteral("F ") + frame;
            }
        }
    }
    return lines;
}

Screenplay parse(const QString &text)
{
    // The third argument names the default part and episode when the text has no sections. The
    // file name prefixes refusal messages, as tooManyScenesNamesTheLine expects.
    return FountainReader::parse(text, QStringLiteral("plan.fountain"), QStringLiteral("plan"), Today);
}

// The outline of a screenplay without sections: one part and one episode
// named after the file, then what the body gives.
QStringList inDefaultEpisode(const QStringList &body)
{
    return QStringList{QStringLiteral("P plan"), QStringLiteral("E plan")} + body;
}

} // namespace

class TestFountainReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fixtureGivesItsTreeAndTexts()
    {
        // The fixture path is built from a build-time macro, so the test reads the file from the
        // source tree.
        const Screenplay play =
            FountainReader::readFile(QStringLiteral(STORYFOLD_SOURCE_DIR "/tests/import/fixtures/tram.fountain"), Today);
        // Text before the first heading gets the numbered scene Сцена1. A cue with its
        // parenthetical and speech forms one frame. A part with no episode section gets an episode
        // named after the part.
        const QStringList expected{
            "P Первая часть",
            "E Депо",
            "S Сцена1",
            "F FADE IN:",
            "S INT. ДЕПО - НОЧЬ",
            "F Пустое депо. Горит одна лампа.\nСлышны шаги.",
            "F ИВАН\n(шёпотом)\nЕсть тут кто?",
            "F МакКой\nТолько я.",
            "S EXT. ТРАМВАЙНЫЙ ПАРК - НОЧЬ",
            "F ТРАМВАЙ ТРОГАЕТСЯ.",
            "F ИВАН\nПоехали!",
            "F АННА\nПоехали!",
            "E Мост",
            "S EST. МОСТ ЧЕРЕЗ РЕКУ - РАССВЕТ",
            "F Трамвай идёт по мосту. Вода блестит.",
            "S INT./EXT. ТРАМВАЙ - УТРО",
            "F ВОДИТЕЛЬ (V.O.)\nСледующая остановка — конечная.",
            "F Дальше едем\nмы вдвоём",
            "P Вторая часть",
            "E Вторая часть",
            "S I/E МАШИНА - ДЕНЬ",
            "F БАХ!",
            "S int. кухня - день",
            "F Чайник свистит.",
            "S ФЛЕШБЭК",
            "F КОНЕЦ",
        };
        QCOMPARE(outline(play), expected);
        QCOMPARE(play.info.title, QStringLiteral("Последний трамвай"));
        QCOMPARE(play.info.authors, QStringLiteral("Анна Петрова, Иван Сидоров"));
        QCOMPARE(play.info.copyright, QStringLiteral("(c) 2026 Анна Петрова"));
        QCOMPARE(play.info.date, QDate(2026, 3, 7));
        // The eight S lines and thirteen F lines above.
        QCOMPARE(play.sceneCount(), 8);
        QCOMPARE(play.frameCount(), 13);
    }

    void elements_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Wraps the lines in the default part and episode, so rows without sections list only
        // scenes and frames. Lines are read as UTF-8 because the literals hold Cyrillic.
        const auto body = [](std::initializer_list<const char *> lines) {
            QStringList list;
            for (const char *line : lines)
                list << QString::fromUtf8(line);
            return inDefaultEpisode(list);
        };
        // Even an empty text yields one numbered scene with no frames.
        QTest::newRow("empty file: one scene, no frame") << QString() << body({"S Сцена1"});
        QTest::newRow("action before any heading gets a scene")
            << "Темно.\n\nEXT. ДВОР\n\nСветло." << body({"S Сцена1", "F Темно.", "S EXT. ДВОР", "F Светло."});
        // INTERIOR and EXTRA begin like INT and EXT, but with no dot or space right after the
        // prefix they stay action.
        QTest::newRow("heading needs a dot or blank after the word")
            << "INTERIOR is dull.\n\nEXTRA text." << body({"S Сцена1", "F INTERIOR is dull.", "F EXTRA text."});
        // A leading dot forces a heading, but three dots are an ellipsis and stay action.
        QTest::newRow("an ellipsis is no forced heading")
            << "...и тишина." << body({"S Сцена1", "F ...и тишина."});
        QTest::newRow("heading followed directly by action")
            << "INT. ЗАЛ\nЛюди сидят." << body({"S INT. ЗАЛ", "F Люди сидят."});
        // The #12A# scene number is cut off, together with the space before it.
        QTest::newRow("scene number is no part of the name")
            << "EXT. ПОЛЕ - ДЕНЬ #12A#" << body({"S EXT. ПОЛЕ - ДЕНЬ"});
        // A capitals line followed by a blank line is action. Only with a speech line under it is
        // it a character cue, and cue and speech share one frame.
        QTest::newRow("capitals alone are action, not a character")
            << "INT. А\n\nБАХ!\n\nИВАН\nЧто?" << body({"S INT. А", "F БАХ!", "F ИВАН\nЧто?"});
        QTest::newRow("lowercase line is no character")
            << "INT. А\n\nИван\nвходит." << body({"S INT. А", "F Иван\nвходит."});
        // Transitions, both the kind ending in TO: and the kind forced with >, are dropped. Text
        // between > and < is centred and kept, without the marks.
        QTest::newRow("transition left out, forced one too, centered kept")
            << "INT. А\n\nCUT TO:\n\n> ВЗРЫВ.\n\n>КОНЕЦ<" << body({"S INT. А", "F КОНЕЦ"});
        QTest::newRow("transition inside a paragraph is text")
            << "INT. А\n\nОн кричит\nCUT TO:" << body({"S INT. А", "F Он кричит\nCUT TO:"});
        QTest::newRow("unclosed boneyard hides the rest")
            << "INT. А\n\nДа.\n\n/* нет\n\nINT. Б" << body({"S INT. А", "F Да."});
        QTest::newRow("unclosed note is text")
            << "INT. А\n\nСмотри [[ сюда" << body({"S INT. А", "F Смотри [[ сюда"});
        // A [[note]] line is removed without splitting the paragraph around it.
        QTest::newRow("note alone on a line keeps the paragraph whole")
            << "INT. А\n\nРаз.\n[[note]]\nДва." << body({"S INT. А", "F Раз.\nДва."});
        QTest::newRow("page break and synopsis left out")
            << "INT. А\n\n= кратко\n\n===\n\nДа." << body({"S INT. А", "F Да."});
        // === alone on a line ends the paragraph even with no blank line around it.
        QTest::newRow("page break ends a paragraph")
            << "INT. А\n\nРаз.\n===\nДва." << body({"S INT. А", "F Раз.", "F Два."});
        // The ^ that marks dual dialogue is removed, and each speech stays its own frame.
        QTest::newRow("dual dialogue: two frames")
            << "INT. А\n\nИВАН\nДа.\n\nАННА ^\nНет." << body({"S INT. А", "F ИВАН\nДа.", "F АННА\nНет."});
        // ! forces action, so the capitals line is not a cue. The mark itself is removed.
        QTest::newRow("forced action in capitals with a second line")
            << "INT. А\n\n!СТОП\nвсе замерли." << body({"S INT. А", "F СТОП\nвсе замерли."});
        // A dot followed only by a scene number leaves an empty name, so the scene gets the
        // numbered default.
        QTest::newRow("empty forced heading gets a numbered name")
            << ". #3#\n\nДа." << body({"S Сцена1", "F Да."});
        // ~ marks lyrics. A line holding only the mark is dropped, and the lines on either side
        // join without a gap.
        QTest::newRow("a line that is only a mark leaves no gap")
            << "INT. А\n\nРаз\n~\nДва\n\nИВАН\n~\nДа." << body({"S INT. А", "F Раз\nДва", "F ИВАН\nДа."});
        // A ### section makes no tree level and is dropped.
        QTest::newRow("third-level section is left out")
            << "### деталь\n\nINT. А" << body({"S INT. А"});

        // A ## that comes before any # gets the default part, named after the file.
        QTest::newRow("episode without part gets the default part")
            << "## Утро\n\nINT. А" << QStringList{"P plan", "E Утро", "S INT. А"};
        // Each # part with no ## gets an episode named after the part, and each empty episode gets
        // a numbered scene.
        QTest::newRow("empty sections still get an episode and a scene")
            << "# Один\n\n# Два\n\n## Эп" << QStringList{"P Один", "E Один", "S Сцена1", "P Два", "E Эп", "S Сцена1"};
        // A section closes the open scene, so the action after it needs a new numbered scene.
        QTest::newRow("section after a scene closes it")
            << "INT. А\n\nРаз.\n\n## Новый\n\nДва."
            << QStringList{"P plan", "E plan", "S INT. А", "F Раз.", "E Новый", "S Сцена1", "F Два."};
        // With a title page and no sections, the default part and episode take the title instead
        // of the file name.
        QTest::newRow("title names the part when there are no sections")
            << "Title: Кино\n\nINT. А" << QStringList{"P Кино", "E Кино", "S INT. А"};
    }

    void elements()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(outline(parse(text)), expected);
    }

    void lineEndsAndMarkDoNotMatter_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray lf = "Title: Кино\nAuthor: Я\n\nINT. А\n\nИВАН\nДа.\n";
        QTest::newRow("LF") << lf;
        // Copying lf first leaves the LF row's bytes as they are, since replace changes its own
        // object.
        QTest::newRow("CRLF") << QByteArray(lf).replace("\n", "\r\n");
        // A lone CR must count as a line end too.
        QTest::newRow("CR") << QByteArray(lf).replace("\n", "\r");
        QTest::newRow("mark and CRLF") << QByteArray("\xEF\xBB\xBF") + QByteArray(lf).replace("\n", "\r\n");
    }

    void lineEndsAndMarkDoNotMatter()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan.fountain"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const Screenplay play = FountainReader::readFile(path, Today);
        // Every variant must give the same tree, with the title page producing no frame.
        QCOMPARE(outline(play), (QStringList{"P Кино", "E Кино", "S INT. А", "F ИВАН\nДа."}));
        QCOMPARE(play.info.authors, QStringLiteral("Я"));
        // This title page has no Date, so the fallback date is used.
        QCOMPARE(play.info.date, Today);
    }

    void titlePageDates_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QDate>("expected");
        // The same day written four ways. The dotted form puts the day first and the US form puts
        // the month first.
        QTest::newRow("ISO") << "2025-01-31" << QDate(2025, 1, 31);
        QTest::newRow("dotted") << "31.01.2025" << QDate(2025, 1, 31);
        QTest::newRow("US") << "1/31/2025" << QDate(2025, 1, 31);
        QTest::newRow("English") << "January 31, 2025" << QDate(2025, 1, 31);
        // A date that matches no form falls back to the given date instead of failing.
        QTest::newRow("unreadable gives today") << "зимой" << Today;
    }

    void titlePageDates()
    {
        QFETCH(QString, written);
        QFETCH(QDate, expected);
        QCOMPARE(parse(QStringLiteral("Title: T\nDate: ") + written + QStringLiteral("\n\nINT. A")).info.date, expected);
    }

    void refusesWhatIsNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero byte") << QByteArray("INT. A\n\nText\nmore\0rest", 22) << "строка 4: нулевой байт";
        QTest::newRow("Windows-1251") << QByteArray("INT. A\n\n\xcf\xf0\xe8\xe2\xe5\xf2\n") << "строка 3: текст не в кодировке UTF-8";
        // Starts with the UTF-16 little-endian mark. Length 8 keeps the zero bytes of the wide
        // characters.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE" "I\0N\0T\0", 8) << "UTF-16";
    }

    void refusesWhatIsNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.fountain"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        try {
            FountainReader::readFile(path, Today);
            QFAIL("refused file was read");
        } catch (const Failure &failure) {
            // Messages from readFile name the full path, while parse uses the name it is given.
            QVERIFY2(failure.text().contains(path), qPrintable(failure.text()));
            QVERIFY2(failure.text().contains(message), qPrintable(failure.text()));
        }
    }

    void refusesFolderAndMissingFile()
    {
        QTemporaryDir dir;
        // A folder and a missing file both throw rather than give an empty screenplay.
        QVERIFY_THROWS_EXCEPTION(Failure, FountainReader::readFile(dir.path(), Today));
        QVERIFY_THROWS_EXCEPTION(Failure, FountainReader::readFile(dir.filePath(QStringLiteral("none")), Today));
    }

    // Each bare INT. is its own heading. Its name stays INT., and none of them gets a frame.
    void thousandEmptyHeadingsAreThousandScenes()
    {
        QString text;
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("INT.\n\n");
        const Screenplay play = parse(text);
        QCOMPARE(play.sceneCount(), 1000);
        QCOMPARE(play.frameCount(), 0);
        QCOMPARE(play.parts.front().episodes.front().scenes.back().name, QStringLiteral("INT."));
    }

    void tooManyScenesNamesTheLine()
    {
        QString text;
        // <= makes MaxScenes + 1 headings, one past the limit.
        for (int i = 0; i <= FountainReader::MaxScenes; ++i)
            text += QStringLiteral("INT.\n\n");
        try {
            parse(text);
            QFAIL("an endless list of scenes was read");
        } catch (const Failure &failure) {
            const int line = 2 * FountainReader::MaxScenes + 1;
            QVERIFY2(failure.text().startsWith(QStringLiteral("plan.fountain: строка %1:").arg(line)),
                     qPrintable(failure.text()));
        }
    }

    void hugeParagraphIsOneFrame()
    {
        const QString line = QStringLiteral("Очень длинное действие без конца и края.");
        QStringList lines;
        for (int i = 0; i < 80000; ++i)
            lines << line;
        // 80000 lines with no blank line between them form one frame. join puts 79999 line breaks
        // between the lines, giving 80000 × (length + 1) − 1 characters, so nothing is cut or
        // trimmed.
        const Screenplay play = parse(QStringLiteral("INT. А\n\n") + lines.join(u'\n'));
        QCOMPARE(play.frameCount(), 1);
        QCOMPARE(play.parts.front().episodes.front().scenes.front().frames.front().size(),
                 qsizetype(80000) * (line.size() + 1) - 1);
    }
};

QTEST_GUILESS_MAIN(TestFountainReader)
#include "tst_fountainreader.moc"
