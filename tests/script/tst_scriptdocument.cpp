// The script document: its exact text, frame numbering, line breaks, the
// files it reads (working copies, missing files, project files, unsafe
// names) and the click ids.
#include "SmallProject.h"
#include "base/Failure.h"
#include "formats/SceneGridFile.h"
#include "model/SceneGrid.h"
#include "script/ScriptDocument.h"
#include "script/ScriptId.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ScriptDocument::build;
using ScriptDocument::nodesOf;

// Builds projects with SmallProject and checks the ScriptDocument functions that turn the project
// tree and its scene grid files into one HTML script: headings for each part, episode and scene,
// one paragraph for each frame that has a duration, and a back link for each scene. Node indexes
// from the tree become anchor and element ids, which ScriptId parses back into a node and a frame.
// build takes the tree nodes, the frames folder and whether to prefer unsaved working copies.
// Missing scene files are collected in the result, while a damaged one throws a Failure.
class TestScriptDocument : public QObject
{
    Q_OBJECT

    static QString frame(const char *duration, const char *text)
    {
        // Makes a cell with both a duration and a text, the two parts the script shows.
        return SmallProject::frame(QString::fromUtf8(duration), QString::fromUtf8(text));
    }

private Q_SLOTS:
    void onePartOneEpisodeOneScene()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *part = p.part(QStringLiteral("Часть1"));
        TreeNode *episode = p.episode(part, QStringLiteral("Эпизод1"));
        p.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("frame-1.rka"),
                {frame("2,05", "Иван входит"), frame("1,00", "Пауза")});

        // With false as the third argument, build reads only the saved scene files and ignores
        // working copies.
        const ScriptDocument::Result result = build(nodesOf(p.tree), p.frames, false);
        QVERIFY(result.missingPaths.isEmpty());
        // The part, episode and scene take ids 0, 1 and 2 in tree order. Frame paragraphs are
        // "2_0" and "2_1" and their durations "2-0" and "2-1", with frames counted from zero.
        // Part, episode and scene headings are preceded by four, three and one line breaks.
        const QString expected = QString::fromUtf8(
            "<!DOCTYPE html><html><head><style type=\"text/css\">.q0{width:100%;text-align:center;font-weight:bold;}"
            ".q1{width:100%;text-align:center;}.q2{width:100%;text-align:right;}.q3{width:100%;text-align:justify;}"
            ".q4{color:#ff0000;}.q5{color:#0000ff;}</style></head><body>"
            "<a name=\"0\"></a><br /><br /><br /><br /><p class=\"q0\" id=\"0\">Часть1</p>"
            "<a name=\"1\"></a><br /><br /><br /><p class=\"q1\" id=\"1\">Эпизод1</p>"
            "<a name=\"2\"></a><br /><p class=\"q1\" id=\"2\">Сцена1</p><p><br />"
            "</p><p class=\"q3\" id=\"2_0\"><a name=\"2_0\"></a><i class=\"q2\" id=\"2-0\">2,05</i><br />Иван входит"
            "</p><p class=\"q3\" id=\"2_1\"><a name=\"2_1\"></a><i class=\"q2\" id=\"2-1\">1,00</i><br />Пауза"
            "</p><p class=\"q2\"><a href=\"#2\">К началу сцены</a></p>"
            "</body></html>");
        QCOMPARE(result.html, expected);

        // Saved or handed to a viewer: UTF-8 after the byte order mark.
        const QByteArray bytes = ScriptDocument::withByteOrderMark(result.html);
        // withByteOrderMark puts the three UTF-8 mark bytes before the encoded text.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<!DOCTYPE html>"));
        QCOMPARE(bytes.mid(3), expected.toUtf8());
        // A lone surrogate (a name typed through a broken input method) is
        // written as it always was.
        const QString broken = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xD83D) + QChar(0xDE00);
        // After the mark, the bytes equal QString::toUtf8 of the same text, whatever that does
        // with the unpaired surrogate; the pair D83D DE00 that follows is a valid one.
        QCOMPARE(ScriptDocument::withByteOrderMark(broken), QByteArray("\xEF\xBB\xBF") + broken.toUtf8());
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // CR LF counts as one break and a lone CR or LF as one each, so LF followed by CR makes
        // two. Other control characters, such as tab, pass through.
        QTest::newRow("CR LF is one break") << "a\r\nb" << "a<br />b";
        QTest::newRow("CR") << "a\rb" << "a<br />b";
        QTest::newRow("LF") << "a\nb" << "a<br />b";
        QTest::newRow("LF CR is two") << "a\n\rb" << "a<br /><br />b";
        QTest::newRow("two CR LF") << "\r\n\r\n" << "<br /><br />";
        QTest::newRow("CR LF across four characters") << "abc\r\nd" << "abc<br />d";
        QTest::newRow("CR at the end") << "abcdefgh\r" << "abcdefgh<br />";
        QTest::newRow("a tab stays") << "a\tbcdefgh\ni" << "a\tbcdefgh<br />i";
        QTest::newRow("none") << "Иван входит в комнату" << "Иван входит в комнату";
    }
    // The same in a function and in the document, in a frame's duration and
    // in its text.
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        // The function and the built document must convert line breaks alike.
        QCOMPARE(ScriptDocument::lineBreaksToHtml(text), html);

        QTemporaryDir dir;
        SmallProject p(dir.path());
        // The same string is both the cell's duration and its text, so both places get the
        // conversion.
        p.scene(p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э")), QStringLiteral("С"), QStringLiteral("s.rka"),
                {SmallProject::frame(text, text)});
        const QString document = build(nodesOf(p.tree), p.frames, false).html;
        // The document must end with the duration, a break, the text, the scene's back link and
        // the fixed tail; QVERIFY2 prints the document when it does not.
        QVERIFY2(document.endsWith(QStringLiteral("id=\"2-0\">") + html + QStringLiteral("</i><br />") + html
                                   + QStringLiteral("</p><p class=\"q2\"><a href=\"#2\">К началу сцены</a></p>")
                                   + ScriptDocument::tail()),
                 qPrintable(document));
    }

    void framesWithoutDurationKeepNoNumber()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        // Of these five cells only the first and the last have durations; the plain text, the
        // marked-up text and the empty cell have none.
        p.scene(episode, QStringLiteral("С"), QStringLiteral("s.rka"),
                {frame("1,00", "первый"), QStringLiteral("просто текст"), QStringLiteral("<q>abc</q>без длительности"),
                 QString(), frame("0,12", "второй\r\nстрока")});
        // sceneTexts reads one scene file for node id 7, keeps the raw line breaks and numbers
        // only the kept frames, so the last cell becomes frame 1, not 4.
        const ScriptDocument::SceneTexts texts = ScriptDocument::sceneTexts(p.frames, QStringLiteral("s.rka"), 7, false);
        QCOMPARE(texts.fragments,
                 (QStringList{QStringLiteral("<i class=\"q2\" id=\"7-0\">1,00</i><br />первый"),
                              QStringLiteral("<i class=\"q2\" id=\"7-1\">0,12</i><br />второй\r\nстрока")}));
        const QString html = build(nodesOf(p.tree), p.frames, false).html;
        // In the full document the same frame is 2_1, and its CR LF has become one break.
        QVERIFY(html.contains(QStringLiteral("<a name=\"2_1\"></a><i class=\"q2\" id=\"2-1\">0,12</i><br />второй<br />строка")));
        // There is no third frame paragraph, since cells without durations are left out rather
        // than numbered.
        QVERIFY(!html.contains(QStringLiteral("2_2")));
        QVERIFY(!html.contains(QStringLiteral("просто текст")));
    }

    void markupGoesInAsTyped()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        // Names and cell texts go in unescaped, so tags and ampersands reach the HTML as typed.
        TreeNode *episode = p.episode(p.part(QStringLiteral("<b>Ч</b>")), QStringLiteral("Э"));
        p.scene(episode, QStringLiteral("С"), QStringLiteral("s.rka"),
                {frame("1,00", "<span class=\"q4\">красный</span> & <img src=\"x.png\">")});
        const QString html = build(nodesOf(p.tree), p.frames, false).html;
        QVERIFY(html.contains(QStringLiteral("id=\"0\"><b>Ч</b></p>")));
        QVERIFY(html.contains(QStringLiteral("<br /><span class=\"q4\">красный</span> & <img src=\"x.png\">")));
    }

    void missingFilesAreReportedOncePerBuild()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        p.sceneWithoutFile(episode, QStringLiteral("нет"), QStringLiteral("gone.rka"));
        // Two scenes name the same missing file, and it is listed once.
        p.sceneWithoutFile(episode, QStringLiteral("снова нет"), QStringLiteral("gone.rka"));
        // A scene with an empty file name is not counted as missing.
        p.sceneWithoutFile(episode, QStringLiteral("без файла"), QString());
        // Names from a file are never turned into paths outside the frames folder.
        QFile outside(dir.filePath(QStringLiteral("outside.rka")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("<?xml version=\"1.0\"?><CONFIG/>");
        outside.close();
        // The file exists one folder above the frames folder, yet the scene that names it is
        // listed as missing, under the joined path.
        p.sceneWithoutFile(episode, QStringLiteral("снаружи"), QStringLiteral("../outside.rka"));

        const ScriptDocument::Result result = build(nodesOf(p.tree), p.frames, false);
        QCOMPARE(result.missingPaths, (QStringList{p.frames + QStringLiteral("gone.rka"),
                                                   p.frames + QStringLiteral("../outside.rka")}));
        // The message joins a fixed heading and the path with a carriage return.
        QCOMPARE(ScriptDocument::missingFileMessage(result.missingPaths[0]),
                 QStringLiteral("Сценарий-загрузка нет файла: \r") + p.frames + QStringLiteral("gone.rka"));
        // The scenes keep their headings and back links; a scene without a
        // file name has no frame section at all.
        QVERIFY(result.html.contains(QStringLiteral("<p class=\"q1\" id=\"2\">нет</p><p><br /></p><p class=\"q2\"><a href=\"#2\">")));
        QVERIFY(result.html.contains(QStringLiteral("<p class=\"q1\" id=\"4\">без файла</p><p class=\"q2\"><a href=\"#4\">")));
    }

    void workingCopiesAreReadWhileUnsaved()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        p.scene(episode, QStringLiteral("с копией"), QStringLiteral("a.rka"), {frame("1,00", "сохранено")});
        p.scene(episode, QStringLiteral("без копии"), QStringLiteral("b.rka"), {frame("1,00", "только файл")});
        // A one-cell grid, written as the working copy beside a.rka under its name with a leading
        // tilde.
        SceneGrid edit;
        edit.setCell(0, frame("3,00", "правка"));
        SceneGridFile::write(edit, p.frames + QStringLiteral("~a.rka"));

        const QString saved = build(nodesOf(p.tree), p.frames, false).html;
        QVERIFY(saved.contains(QStringLiteral("сохранено")));
        QVERIFY(!saved.contains(QStringLiteral("правка")));
        // With true, a.rka is read from its working copy, and b.rka, which has no copy, from its
        // own file.
        const QString unsaved = build(nodesOf(p.tree), p.frames, true).html;
        QVERIFY(unsaved.contains(QStringLiteral("правка")));
        QVERIFY(!unsaved.contains(QStringLiteral("сохранено")));
        QVERIFY(unsaved.contains(QStringLiteral("только файл")));
    }

    void projectFileAsSceneGivesNoFrames()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        p.sceneWithoutFile(episode, QStringLiteral("С"), QStringLiteral("film.rka"));
        // The saved project file is copied into the frames folder under the name the scene refers
        // to.
        QVERIFY(QFile::copy(p.save(), p.frames + QStringLiteral("film.rka")));
        const ScriptDocument::Result result = build(nodesOf(p.tree), p.frames, false);
        // The file exists, so it is not missing, yet it yields no frame paragraphs.
        QVERIFY(result.missingPaths.isEmpty());
        QVERIFY(!result.html.contains(QStringLiteral("class=\"q3\"")));
    }

    void damagedSceneFileFailsTheBuildNamingIt()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        p.sceneWithoutFile(episode, QStringLiteral("С"), QStringLiteral("broken.rka"));
        QFile broken(p.frames + QStringLiteral("broken.rka"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<?xml version=\"1.0\"?><CONFIG><grid");
        broken.close();
        // Unlike a missing file, a damaged one stops the whole build by throwing Failure.
        try {
            build(nodesOf(p.tree), p.frames, false);
            QFAIL("a damaged scene file was read");
        } catch (const Failure &failure) {
            // The failure text starts with the bare file name and a colon.
            QVERIFY2(failure.text().startsWith(QStringLiteral("broken.rka: ")), qPrintable(failure.text()));
        }
    }

    // Each row gives the id text, whether it parses, and the expected node and frame. A plain
    // number is a heading with frame -1, "_" marks a frame paragraph id and "-" a duration id, and
    // both parse alike. Ids lacking digits on either side, ids with letters, a second separator or
    // a sign, and numbers beyond int range are all refused.
    void ids_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("frame");
        QTest::newRow("heading") << "2" << true << 2 << -1;
        QTest::newRow("frame paragraph") << "2_5" << true << 2 << 5;
        QTest::newRow("duration") << "12-0" << true << 12 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
        QTest::newRow("typed id") << "intro" << false << 0 << 0;
        QTest::newRow("no node") << "_5" << false << 0 << 0;
        QTest::newRow("no frame") << "2_" << false << 0 << 0;
        QTest::newRow("frame not a number") << "2_x" << false << 0 << 0;
        QTest::newRow("two separators") << "2_5_1" << false << 0 << 0;
        QTest::newRow("signed") << "+2" << false << 0 << 0;
        QTest::newRow("too large") << "99999999999" << false << 0 << 0;
    }
    void ids()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        const std::optional<ScriptId> parsed = ScriptId::parse(id);
        QCOMPARE(bool(parsed), valid);
        // Rows that do not parse carry no meaningful node or frame, so those columns are not
        // fetched.
        if (!valid)
            return;
        QFETCH(int, node);
        QFETCH(int, frame);
        QCOMPARE(parsed->node, node);
        QCOMPARE(parsed->frame, frame);
    }

    void captionSuffixCountsFromOne()
    {
        // Frames are stored from zero but captioned from one, so frame 5 shows as № 6; a heading,
        // with frame -1, gets no suffix.
        QCOMPARE((ScriptId{2, 5}.captionSuffix()), QStringLiteral(" кадр № 6"));
        QCOMPARE((ScriptId{2, -1}.captionSuffix()), QString());
    }
};

QTEST_GUILESS_MAIN(TestScriptDocument)
#include "tst_scriptdocument.moc"
