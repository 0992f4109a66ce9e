// Reading the script away from the window: in a large project the part
// around the place the reader wants comes first, then the whole script.
#include "SmallProject.h"
#include "script/ScriptBuilder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A part and an episode, then `scenes` scenes; the scene at `withoutFile`
// names no file.
QVector<ScriptDocument::Node> nodes(int scenes, int withoutFile = -1)
{
    // A node holds a level, a name and a file. Level 0 is the part, 1 the episode and 2 each
    // scene, so scene s sits at node index s + 2, the index withoutFile is compared to.
    QVector<ScriptDocument::Node> out{{0, QStringLiteral("Часть"), QString()}, {1, QStringLiteral("Эпизод"), QString()}};
    for (int s = 0; s < scenes; ++s)
        out.append({2, QStringLiteral("Сцена"), s + 2 == withoutFile ? QString() : QStringLiteral("f%1.rka").arg(s)});
    return out;
}

} // namespace

class TestScriptBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstPart_data()
    {
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("withoutFile");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // from and to are the node range built first, with to exclusive: 10 scenes make 12 nodes,
        // and the last-scene row ends at 12.
        QTest::newRow("the top") << 10 << -1 << -1 << 0 << 6;
        QTest::newRow("a scene") << 10 << -1 << 7 << 6 << 11;
        // Scene node 9 names no file, so the range reaches one node further, 6..12, than the 6..11
        // of the row above.
        QTest::newRow("a scene without file is not counted") << 10 << 9 << 7 << 6 << 12;
        QTest::newRow("the last scene") << 10 << -1 << 11 << 10 << 12;
        // A wanted index beyond the 12 nodes gets the same range as the last scene.
        QTest::newRow("past the end") << 10 << -1 << 40 << 10 << 12;
        // (0, 0) means there is no separate first part. 8 scenes are few enough to build at once,
        // and so are 9 when one of them names no file, leaving 8 with files.
        QTest::newRow("small: all at once") << 8 << -1 << 3 << 0 << 0;
        QTest::newRow("small with a scene without file") << 9 << 5 << 3 << 0 << 0;
    }

    void firstPart()
    {
        QFETCH(int, scenes);
        QFETCH(int, withoutFile);
        QFETCH(int, wanted);
        QFETCH(int, from);
        QFETCH(int, to);
        ScriptBuilder::Input input;
        input.nodes = nodes(scenes, withoutFile);
        input.wantedNode = wanted;
        QCOMPARE(ScriptBuilder::firstPart(input), std::make_pair(from, to));
    }

    void partComesBeforeTheWhole()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть")), QStringLiteral("Эпизод"));
        for (int s = 0; s < 12; ++s)
            p.scene(episode, QStringLiteral("Сцена%1").arg(s), QStringLiteral("f%1.rka").arg(s),
                    {SmallProject::frame(QStringLiteral("1,00"), QStringLiteral("текст %1").arg(s))});
        p.save();

        ScriptBuilder builder;
        QSignalSpy part(&builder, &ScriptBuilder::partReady);
        QSignalSpy finished(&builder, &ScriptBuilder::finished);
        std::shared_ptr<const ScriptPieces> first;
        // partReady must arrive while finished has not, and the part is taken inside the slot.
        connect(&builder, &ScriptBuilder::partReady, this, [&] {
            QVERIFY(finished.isEmpty());
            first = builder.takePart();
        });
        // The last input value asks for node 8, so the first part must hold ScriptId{8, 0} but not
        // {2, 0}, the first scene node.
        builder.start({ScriptDocument::nodesOf(p.tree), p.frames, false, 8});
        // QSignalSpy::wait spins the event loop, so both signals can be delivered before the
        // checks run.
        QVERIFY(finished.wait(20000));
        QCOMPARE(part.size(), 1);
        QVERIFY(first && !first->isComplete());
        QVERIFY(first->pieceOf(ScriptId{8, 0}) >= 0);
        QCOMPARE(first->pieceOf(ScriptId{2, 0}), -1);
        const ScriptBuilder::Output out = builder.takeResult();
        QVERIFY(out.failure.isEmpty());
        QVERIFY(out.pieces->isComplete());
        // The final result counts only the scenes the part did not already read, so the two counts
        // add up to all 12. Its html still covers the whole script, scene 0 included.
        QCOMPARE(out.pieces->scenesRead, 12 - first->scenesRead);
        QVERIFY(out.pieces->html(0, out.pieces->count()).contains(QStringLiteral("текст 0")));
    }
};

QTEST_MAIN(TestScriptBuilder)
#include "tst_scriptbuilder.moc"
