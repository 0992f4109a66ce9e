// Swapping frames by dragging one onto another on the grid of the main
// window: the question, "Да" swaps and writes the working copy, "Нет" and a
// drop on the frame's own cell change nothing, a foreign drag is refused.
#include "tst_frameeditor_fixture.h"

#include "edits/FrameSwap.h"
#include "storyboard/GridDragSwap.h"

#include <QMimeData>

class TestGridSwap : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_ed;

    // The user presses on frame `from` (it becomes the current cell) and
    // drops it on frame `to`.
    void dragAndDrop(int from, int to) const
    {
        m_ed->click(from);
        m_ed->window->dragSwap().swapCurrentFrameWithCellAt(m_ed->cellCentre(to));
    }

private Q_SLOTS:
    void init()
    {
        m_ed = std::make_unique<EditorWindow>();
        QVERIFY(m_ed->open());
        m_ed->grid().setCell(0, QStringLiteral("<q>a.png|1,00</q>first"));
        m_ed->grid().setCell(5, QString());
    }
    void cleanup() { m_ed.reset(); }

    void yesSwapsAndSaves()
    {
        const QString second = m_ed->grid().cell(1);
        m_ed->dialogs.answers = {Answer::Yes};
        dragAndDrop(0, 1);
        QCOMPARE(m_ed->dialogs.questions.size(), 1);
        QCOMPARE(m_ed->dialogs.questions[0].title, QStringLiteral("Вопрос"));
        QCOMPARE(m_ed->dialogs.questions[0].text, QStringLiteral("Переместить кадр в другую ячейку? \r"));
        QCOMPARE(m_ed->dialogs.questions[0].kind, QuestionKind::Warning);
        QVERIFY(!m_ed->dialogs.questions[0].withCancel);
        QCOMPARE(m_ed->grid().cell(1), QStringLiteral("<q>a.png|1,00</q>first"));
        QCOMPARE(m_ed->grid().cell(0), second);
        QCOMPARE(m_ed->workingCopyCells(), m_ed->grid().cells());
        QVERIFY(m_ed->window->life().hasUnsavedChanges());
    }

    void ontoAnEmptyCellLeavesTheSourceEmpty()
    {
        m_ed->dialogs.answers = {Answer::Yes};
        dragAndDrop(0, 5);
        QCOMPARE(m_ed->grid().cell(5), QStringLiteral("<q>a.png|1,00</q>first"));
        QCOMPARE(m_ed->grid().cell(0), QString());
        QCOMPARE(m_ed->workingCopyCells(), m_ed->grid().cells());
    }

    void noChangesNothing()
    {
        const QVector<QString> before = m_ed->grid().cells();
        m_ed->dialogs.answers = {Answer::No};
        dragAndDrop(0, 1);
        QCOMPARE(m_ed->dialogs.questions.size(), 1);
        QCOMPARE(m_ed->grid().cells(), before);
        QVERIFY(!QFileInfo::exists(m_ed->workingCopyPath()));
    }

    void ownCellAsksNothing()
    {
        const QVector<QString> before = m_ed->grid().cells();
        dragAndDrop(4, 4);
        QVERIFY(m_ed->dialogs.questions.isEmpty());
        QCOMPARE(m_ed->grid().cells(), before);
        QVERIFY(!QFileInfo::exists(m_ed->workingCopyPath()));
    }

    void onlyAFrameOfTheGridIsAccepted()
    {
        GridDragSwap &swap = m_ed->window->dragSwap();
        QVERIFY(swap.acceptsDragFrom(&m_ed->view()));
        QVERIFY(!swap.acceptsDragFrom(nullptr));
        QVERIFY(!swap.acceptsDragFrom(m_ed->window.get()));

        // A drop from outside the program (no source) is refused before any question.
        QMimeData data;
        data.setText(QStringLiteral("text from elsewhere"));
        QDropEvent drop(QPointF(m_ed->cellCentre(1)), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&m_ed->view(), &drop);
        QVERIFY(!drop.isAccepted());
        QVERIFY(m_ed->dialogs.questions.isEmpty());
    }
};

QTEST_MAIN(TestGridSwap)
#include "tst_gridswap.moc"
