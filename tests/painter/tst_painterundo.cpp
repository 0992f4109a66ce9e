#include "PainterFixture.h"

#include <QtTest>

using namespace fixture;

// Each stroke is a dot in its own column, so the layer tells which strokes
// it holds.
namespace {
QPoint dotOf(int stroke) { return QPoint(20 + 30 * stroke, 100); }

QString dots(const PainterEngine &e, int strokes)
{
    QString s;
    for (int i = 0; i < strokes; ++i)
        s += (e.activeLayer().pixel(dotOf(i).x(), dotOf(i).y()) >> 24) == 255
                     && (e.activeLayer().pixel(dotOf(i).x(), dotOf(i).y()) & 0xFFFFFF) == 0
                 ? QLatin1Char('x')
                 : QLatin1Char('.');
    return s;
}

// Script letters: d draw the next dot, u undo, r redo, c clear, f flood
// fill the white around the dots (a whole-canvas change), 1..4 mode.
void run(PainterEngine &e, const QString &script, int &strokes, QString *refused = nullptr)
{
    for (const QChar op : script) {
        bool done = true;
        if (op == QLatin1Char('d'))
            click(e, dotOf(strokes++));
        else if (op == QLatin1Char('u'))
            done = e.undo();
        else if (op == QLatin1Char('r'))
            done = e.redo();
        else if (op == QLatin1Char('c'))
            e.clearPictureOrSelection();
        else if (op == QLatin1Char('f')) {
            useTool(e, ToolId::Fill, 5);
            click(e, QPoint(600, 600));
            useTool(e, ToolId::Pencil, 5);
        }
        else if (op.isDigit())
            e.applyTracingTag(op.digitValue());
        if (!done && refused)
            *refused += op;
    }
}
} // namespace

class TestPainterUndo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sequences_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("layer");   // dots present at the end
        QTest::addColumn<QString>("refused"); // operations that did nothing
        QTest::newRow("nothing to undo after opening") << "u" << "" << "u";
        QTest::newRow("undo one") << "ddu" << "x." << "";
        QTest::newRow("undo to the picture") << "dduu" << ".." << "";
        QTest::newRow("redo brings back") << "ddur" << "xx" << "";
        // An undo right after a redo steps back two slots.
        QTest::newRow("undo after redo") << "ddduru" << "x.." << "";
        QTest::newRow("drawing disables redo") << "ddudr" << "x.x" << "r";
        QTest::newRow("clear is undone") << "ddcu" << "xx" << "";
        // 13 strokes accept 13 undos; beyond the 11th, later strokes show up again.
        QTest::newRow("13 strokes, 11 undos") << "ddddddddddddd" + QString(11, 'u') << "xx..........." << "";
        QTest::newRow("13 strokes, 12 undos") << "ddddddddddddd" + QString(12, 'u') << "xxxxxxxxxxxxx" << "";
        QTest::newRow("13 strokes, 14 undos") << "ddddddddddddd" + QString(14, 'u') << "xxxxxxxxxxxx." << "u";
        // In a second-layer mode the first stroke after the switch stays.
        QTest::newRow("tracing: first stroke") << "3du" << "x" << "u";
        QTest::newRow("tracing: second stroke") << "3ddu" << "x." << "";
    }
    void sequences()
    {
        QFETCH(QString, script);
        QFETCH(QString, layer);
        QFETCH(QString, refused);
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Pencil, 5);
        int strokes = 0;
        QString actual;
        run(e, script, strokes, &actual);
        QCOMPARE(dots(e, strokes), layer);
        QCOMPARE(actual, refused);
    }

    // Snapshots share the layer's pixels until one side is written; after
    // undo and redo around whole-canvas changes and strokes, the layer must
    // hold exactly an earlier state.
    void sharedSnapshots_data()
    {
        QTest::addColumn<QString>("script");
        // Per operation: -1, or the number of the operation whose result
        // the layer must equal afterwards (0: as opened).
        QTest::addColumn<QList<int>>("sameAs");
        const int _ = -1;
        QTest::newRow("fill, stroke, undo, redo") << "fdur" << QList<int>{_, _, 1, 2};
        QTest::newRow("undo the fill, fill again") << "dfuf" << QList<int>{_, _, 1, 2};
        QTest::newRow("stroke after undo, undo again") << "fdudu" << QList<int>{_, _, 1, _, 1};
        QTest::newRow("clear, undo, redo") << "dcur" << QList<int>{_, _, 1, 1};
        QTest::newRow("second layer") << "3dfdur" << QList<int>{_, _, _, _, 3, 4};
        // The thirteenth snapshot lands in the slot the fill's shared.
        QTest::newRow("around the ring") << "f" + QString(12, 'd') + "u"
                                         << QList<int>{_, _, _, _, _, _, _, _, _, _, _, _, _, 12};
    }
    void sharedSnapshots()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, sameAs);
        QCOMPARE(sameAs.size(), script.size());
        PainterEngine e;
        open(e);
        useTool(e, ToolId::Pencil, 5);
        int strokes = 0;
        QList<QImage> states{e.activeLayer().image()};
        for (int i = 0; i < script.size(); ++i) {
            run(e, script.mid(i, 1), strokes);
            states.append(e.activeLayer().image());
            if (sameAs.at(i) >= 0)
                QVERIFY2(states.last() == states.at(sameAs.at(i)), qPrintable(QString::number(i + 1)));
        }
    }

    void pressMarksLastAction()
    {
        PainterEngine e;
        open(e);
        QCOMPARE(UndoRing::actionName(e.undoRing().lastAction()), QStringLiteral("Undo"));
        click(e, {10, 10});
        QCOMPARE(UndoRing::actionName(e.undoRing().lastAction()), QStringLiteral("point"));
        e.redo();
        QCOMPARE(UndoRing::actionName(e.undoRing().lastAction()), QStringLiteral("point"));
    }
};

QTEST_GUILESS_MAIN(TestPainterUndo)
#include "tst_painterundo.moc"
