// The script cut into pieces for the view: all pieces together are the
// script document to the byte, anchors are found in the right piece, a part
// around a place can come first, and a rebuild reads again only the scene
// files that changed.
#include "SmallProject.h"
#include "base/ProjectLayout.h"
#include "script/ScriptDocument.h"
#include "script/ScriptPieces.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Makes count frame cells. The first field runs 1,00 to 1,23 (i % 24, two digits, zero padded), so
// the 25th frame is "1,00" again. The text numbers frames from 1, for example "кадр 45" for i =
// 44.
QStringList frames(int count, const QString &word)
{
    QStringList cells;
    for (int i = 0; i < count; ++i)
        cells << SmallProject::frame(QStringLiteral("1,%1").arg(i % 24, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("%1 %2").arg(word).arg(i + 1));
    return cells;
}

// html(first, end) takes an end index one past the last piece; pieces->html(3, 5) below covers
// pieces 3 and 4. Passing count() as the end joins every piece.
QString allPieces(const ScriptPieces &pieces)
{
    return pieces.html(0, pieces.count());
}

} // namespace

class TestScriptPieces : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts the projects made so far, so each test gets its own folder p1, p2 and so on inside
    // the single temporary folder the object keeps. The scratch project below takes its number
    // from the same counter.
    int m_run = 0;

    // Часть1 (0) / Эпизод1 (1) / A (2, 45 frames, line breaks and markup),
    // B (3, no file named), C (4, file missing), D (5, 20 frames), E (6, A's
    // file again), Часть2 (7) / Эпизод2 (8) / F (9, 1 frame).
    std::unique_ptr<SmallProject> makeProject()
    {
        auto made = std::make_unique<SmallProject>(m_dir.filePath(QStringLiteral("p%1").arg(++m_run)));
        SmallProject &p = *made;
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
        QStringList a = frames(45, QStringLiteral("кадр"));
        // Frame 3 of A gets a CR LF and markup, so the pieces are compared with the whole document
        // also where the build rewrites the text.
        a[3] = SmallProject::frame(QStringLiteral("2,00"), QStringLiteral("строка\r\nвторая <b>жирно</b>"));
        p.scene(episode, QStringLiteral("A"), QStringLiteral("frame-a.rka"), a);
        // B names no file at all.
        p.scene(episode, QStringLiteral("B"), QString());
        // C names a file that is not on disk.
        p.sceneWithoutFile(episode, QStringLiteral("C"), QStringLiteral("frame-c.rka"));
        p.scene(episode, QStringLiteral("D"), QStringLiteral("frame-d.rka"), frames(20, QStringLiteral("дубль")));
        TreeNode *e = p.scene(episode, QStringLiteral("E"), QString());
        // E is pointed at A's file, so one file backs two scenes.
        p.tree.setSceneFile(e, QStringLiteral("frame-a.rka"));
        TreeNode *second = p.episode(p.part(QStringLiteral("Часть2")), QStringLiteral("Эпизод2"));
        p.scene(second, QStringLiteral("F"), QStringLiteral("frame-f.rka"), frames(1, QStringLiteral("один")));
        p.save();
        return made;
    }

private Q_SLOTS:
    void piecesTogetherAreTheScript()
    {
        const auto made = makeProject();
        SmallProject &p = *made;
        const auto nodes = ScriptDocument::nodesOf(p.tree);
        const ScriptDocument::Result whole = ScriptDocument::build(nodes, p.frames, false);
        ScriptPieceReader reader;
        const auto pieces = reader.build(nodes, p.frames, false);
        QCOMPARE(allPieces(*pieces), whole.html);
        QCOMPARE(pieces->missingPaths, whole.missingPaths);
        // The missing path is the frames folder followed by C's file name, listed once. B names no
        // file, so it is not counted as missing.
        QCOMPARE(pieces->missingPaths, QStringList{p.frames + QStringLiteral("frame-c.rka")});

        // A: 45 frames in pieces of 20, 20 and 5.
        QCOMPARE(pieces->count(), 2 + 3 + 1 + 1 + 1 + 3 + 2 + 1);
        // The count reads: first part and episode 2, A 3, then B, C and D 1 each (D's 20 frames
        // fill one piece), E 3, second part and episode 2, and F 1. That makes 14 pieces, and
        // piece 4 holds A's frames 40 to 44.
        const ScriptPieces::Piece &last = pieces->piece(4);
        QCOMPARE(last.node, 2);
        QCOMPARE(last.firstFrame, 40);
        QCOMPARE(last.frameCount, 5);
        QVERIFY(!last.opensNode && last.closesNode);

        // Any run of pieces is a document of its own holding just those.
        const QString run = pieces->html(3, 5);
        // head() and tail() wrap every run, so any slice of pieces can be shown as a complete
        // document on its own.
        QVERIFY(run.startsWith(ScriptDocument::head()) && run.endsWith(ScriptDocument::tail()));
        QVERIFY(run.contains(QStringLiteral("<a name=\"2_20\">")) && run.contains(QStringLiteral("<a name=\"2_44\">")));
        // Anchor 2_19 ends piece 2 and "3" is B's heading in piece 5, so neither may appear in
        // pieces 3 and 4.
        QVERIFY(!run.contains(QStringLiteral("<a name=\"2_19\">")) && !run.contains(QStringLiteral("<a name=\"3\">")));
    }

    // A bare number is a node heading, "node_frame" is a frame's anchor, and "node-frame" is an
    // element id that carries no <a name>, so the html check below skips it.
    void pieceOfAnAnchor_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("piece");
        QTest::newRow("part") << "0" << 0;
        QTest::newRow("scene heading") << "2" << 2;
        QTest::newRow("first frame") << "2_0" << 2;
        QTest::newRow("last of a piece") << "2_19" << 2;
        QTest::newRow("next piece") << "2_20" << 3;
        QTest::newRow("duration id") << "2-41" << 4;
        // -1 means no piece holds the id: 2_45 is past A's last frame 44, C's file is missing so
        // it has no frames, and there is no node 10.
        QTest::newRow("past the frames") << "2_45" << -1;
        QTest::newRow("scene without file") << "3" << 5;
        QTest::newRow("frame of a missing file") << "4_0" << -1;
        // E reuses A's 45 frames in its own pieces 8 to 10, and frame 44 falls in the last of
        // them.
        QTest::newRow("same file twice") << "6_44" << 10;
        QTest::newRow("last node") << "9_0" << 13;
        QTest::newRow("no such node") << "10" << -1;
    }

    void pieceOfAnAnchor()
    {
        QFETCH(QString, id);
        QFETCH(int, piece);
        const auto made = makeProject();
        SmallProject &p = *made;
        ScriptPieceReader reader;
        const auto pieces = reader.build(ScriptDocument::nodesOf(p.tree), p.frames, false);
        const std::optional<ScriptId> parsed = ScriptId::parse(id);
        QVERIFY(parsed);
        QCOMPARE(pieces->pieceOf(*parsed), piece);
        // A piece that is found must itself carry the anchor, checked by rendering that one piece
        // alone.
        if (piece >= 0 && !id.contains(QLatin1Char('-')))
            QVERIFY(pieces->html(piece, piece + 1).contains(QStringLiteral("<a name=\"%1\">").arg(id)));
    }

    void rebuildReadsOnlyChangedFiles()
    {
        const auto made = makeProject();
        SmallProject &p = *made;
        ScriptPieceReader reader;
        const auto first = reader.build(ScriptDocument::nodesOf(p.tree), p.frames, false);
        QCOMPARE(first->scenesRead, 3); // A (also for E), D, F

        // The reader keeps what it read: a second build over the same tree and files reads nothing
        // and gives the same html.
        const auto again = reader.build(ScriptDocument::nodesOf(p.tree), p.frames, false);
        QCOMPARE(again->scenesRead, 0);
        QCOMPARE(allPieces(*again), allPieces(*first));

        // D rewritten by a save (a new file of the same size put in its
        // place); a new node renumbers those after it, whose files are not
        // read again.
        SmallProject changed(m_dir.filePath(QStringLiteral("scratch%1").arg(++m_run)));
        TreeNode *episode = changed.episode(changed.part(QStringLiteral("x")), QStringLiteral("y"));
        changed.scene(episode, QStringLiteral("D"), QStringLiteral("frame-d.rka"), frames(20, QStringLiteral("новый")));
        // QFile::copy does not overwrite an existing file, so D's file is removed first. Its
        // replacement has other words but the same size.
        QVERIFY(QFile::remove(p.frames + QStringLiteral("frame-d.rka")));
        QVERIFY(QFile::copy(changed.frames + QStringLiteral("frame-d.rka"), p.frames + QStringLiteral("frame-d.rka")));
        // A new node under Эпизод1 changes the numbers of the nodes after it. Their scenes must
        // still come from what the reader already holds.
        p.tree.appendNode(p.tree.nodeAt(1), QStringLiteral("G"));
        const auto nodes = ScriptDocument::nodesOf(p.tree);
        const auto rebuilt = reader.build(nodes, p.frames, false);
        // Only D's file is read again. The text check below shows its new words replaced the old
        // ones.
        QCOMPARE(rebuilt->scenesRead, 1);
        const QString html = allPieces(*rebuilt);
        QCOMPARE(html, ScriptDocument::build(nodes, p.frames, false).html);
        QVERIFY(html.contains(QStringLiteral("новый 20")));
        QVERIFY(!html.contains(QStringLiteral("дубль")));
    }

    void partIsBuiltFirst()
    {
        const auto made = makeProject();
        SmallProject &p = *made;
        const auto nodes = ScriptDocument::nodesOf(p.tree);
        ScriptPieceReader reader;
        // The last two arguments select nodes 5 up to, but not including, 7: D and E. The result
        // covers only those, so it is not complete.
        const auto part = reader.build(nodes, p.frames, false, 5, 7); // D, E
        QVERIFY(!part->isComplete());
        QCOMPARE(part->scenesRead, 2); // D, and A's file for E
        QCOMPARE(part->count(), 1 + 3);
        QCOMPARE(part->pieceOf(*ScriptId::parse(QStringLiteral("2_0"))), -1);
        // A part numbers its pieces from 0: D is piece 0 and E is pieces 1 to 3, so 6_44 is 3 here
        // and 10 in the whole. Node 2 lies outside the part.
        QCOMPARE(part->pieceOf(*ScriptId::parse(QStringLiteral("6_44"))), 3);

        // The same reader is reused, so the full build takes D and A's file from what the part
        // read.
        const auto whole = reader.build(nodes, p.frames, false);
        QVERIFY(whole->isComplete());
        QCOMPARE(whole->scenesRead, 1); // F
        // The part's pieces must equal pieces 7 to 10 of the whole, which are D's and E's.
        QCOMPARE(part->html(0, part->count()), whole->html(7, 11));
        QCOMPARE(allPieces(*whole), ScriptDocument::build(nodes, p.frames, false).html);
    }

    void workingCopiesAreReadInTheirMode()
    {
        const auto made = makeProject();
        SmallProject &p = *made;
        const QString real = p.frames + QStringLiteral("frame-f.rka");
        // The working copy of F's file gets D's content, so a read of the working copy lacks F's
        // own text "один 1".
        QVERIFY(QFile::copy(p.frames + QStringLiteral("frame-d.rka"), ProjectLayout::workingCopyOf(real)));
        ScriptPieceReader reader;
        const auto nodes = ScriptDocument::nodesOf(p.tree);
        // The bool selects working copies. The false, true, false order checks that a cached read
        // made in one mode is not used for the other, and each result must match a direct build in
        // the same mode.
        for (const bool mode : {false, true, false}) {
            const QString html = allPieces(*reader.build(nodes, p.frames, mode));
            QCOMPARE(html, ScriptDocument::build(nodes, p.frames, mode).html);
            QCOMPARE(html.contains(QStringLiteral("один 1")), !mode);
        }
    }
};

// The macro supplies main() without a GUI application. The .moc include compiles the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TestScriptPieces)
#include "tst_scriptpieces.moc"
