// What a user does with the mouse and keyboard never loses their work: a
// double click leaves the frame editor open and a look writes nothing; every
// command that closes the panels keeps what was typed; the other tab asks
// nothing; a scene that cannot be shown takes no edits; the frames of a
// partial last page can be reached; the grid menu stays inside the window.
#include "tst_frameeditor_fixture.h"

#include "formats/SceneFileReader.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "render/ThumbnailCache.h"
#include "scenetree/TFormScenes.h"
#include "shell/MainMenu.h"
#include "storyboard/FrameEditor.h"
#include "storyboard/FrameEditorPanel.h"
#include "storyboard/GridMenuPanel.h"
#include "storyboard/GridPopupMenu.h"
#include "base/Failure.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QUndoStack>

Q_DECLARE_METATYPE(Answer)

namespace {
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString typed()
{
    return QStringLiteral(" and a close-up too"); // typed key by key: ASCII
}
} // namespace

class TestUserWork : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_ed;

    TFormMain &window() const { return *m_ed->window; }
    FrameEditorPanel &panel() const { return window().PanelMemo(); }
    GridMenuPanel &gridMenu() const { return window().PanelGridMenu(); }

    TreeNode *scene(int n) const
    {
        int seen = 0;
        for (TreeNode *node : window().tree().nodesInOrder())
            if (node->level() == TreeNode::Scene && seen++ == n)
                return node;
        return nullptr;
    }

    void showScene(int n) const
    {
        window().tree().setSelected(scene(n));
        window().formScenes().openSelectedNode();
    }

    QString scenePath(int n) const
    {
        return ProjectLayout::pathIn(window().runState().framesFolder(), scene(n)->file);
    }

private Q_SLOTS:
    void init()
    {
        m_ed = std::make_unique<EditorWindow>();
        QVERIFY(m_ed->open());
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
    }
    void cleanup() { m_ed.reset(); }

    // The double click the window system delivers: the release after the
    // second press used to commit (and close) the panel just opened, and
    // rewrite the untouched frame ("2,12" as "2.12").
    void doubleClickLeavesTheEditorOpenAndALookWritesNothing()
    {
        const QString cell = m_ed->grid().cell(1);
        QVERIFY(cell.contains(QStringLiteral("|2,12</q>")));
        const QString sceneFile = window().life().gridFilePath();
        const QByteArray before = bytesOf(sceneFile);

        m_ed->systemDoubleClick(1);
        QVERIFY(panel().isVisible());
        QCOMPARE(window().frameEditor().frameIndex(), 1);
        QCOMPARE(panel().MemoEdit().toPlainText(), FrameCell::parse(cell).text);

        m_ed->systemClick(4); // closes it
        QVERIFY(!panel().isVisible());
        QCOMPARE(m_ed->grid().cell(1), cell);
        QVERIFY(!window().life().hasUnsavedChanges());
        QVERIFY(!QFileInfo::exists(m_ed->workingCopyPath()));

        // A clean project asks nothing at close and its files stay as they were.
        QVERIFY(window().close());
        QVERIFY(m_ed->dialogs.questions.isEmpty());
        QCOMPARE(bytesOf(sceneFile), before);
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
    }

    // Every command that closes the panels keeps what was typed in the open
    // frame editor: save stores it, the others write it to the working copy
    // and then ask about saving because there is something to save.
    void commandsKeepWhatWasTyped_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("questions"); // the save question, answered "Отмена"
        QTest::addColumn<bool>("saved");    // in the real scene file, else in its working copy
        QTest::newRow("save (Ctrl+S)") << "save" << 0 << true;
        QTest::newRow("open (Ctrl+O)") << "open" << 1 << false;
        QTest::newRow("new (Ctrl+N)") << "new" << 1 << false;
        QTest::newRow("window resize") << "resize" << 0 << false;
        QTest::newRow("tab change") << "tab" << 0 << false;
        QTest::newRow("quit (Ctrl+Q)") << "quit" << 1 << false;
    }
    void commandsKeepWhatWasTyped()
    {
        QFETCH(QString, command);
        QFETCH(int, questions);
        QFETCH(bool, saved);
        const QString sceneFile = window().life().gridFilePath();
        m_ed->systemDoubleClick(0);
        QVERIFY(panel().isVisible());
        QTest::keyClicks(&panel().MemoEdit(), typed());
        m_ed->dialogs.answers = {Answer::Cancel};

        const MainMenu &menu = window().mainMenu();
        if (command == QLatin1String("save"))
            menu.actSave->trigger();
        else if (command == QLatin1String("open"))
            menu.actFileOpen->trigger();
        else if (command == QLatin1String("new"))
            menu.actNewGrid->trigger();
        else if (command == QLatin1String("resize"))
            window().resize(window().width() + 80, window().height());
        else if (command == QLatin1String("tab")) {
            window().pageControl().setCurrentIndex(1);
            window().pageControl().setCurrentIndex(0);
        } else if (command == QLatin1String("quit")) {
            menu.FileExit1->trigger();
            QVERIFY(window().isVisible()); // "Отмена" keeps it open
        }

        QVERIFY(!panel().isVisible());
        QCOMPARE(m_ed->dialogs.questions.size(), questions);
        if (questions > 0)
            QVERIFY(m_ed->dialogs.questions.constFirst().text.startsWith(QStringLiteral("Сохранить изменения")));
        QVERIFY(m_ed->grid().cell(0).endsWith(typed()));
        const QString onDisk = saved ? sceneFile : m_ed->workingCopyPath();
        QVERIFY(SceneFileReader::readFile(onDisk).frames().value(0).endsWith(typed()));
        QCOMPARE(QFileInfo::exists(m_ed->workingCopyPath()), !saved);
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
    }

    // Looking at the script tab and back asks nothing and keeps every edit:
    // a committed one and a page added (which waits for the next write).
    void otherTabAsksNothingAndKeepsEdits()
    {
        m_ed->click(1, Qt::RightButton);
        gridMenu().actClearCells->trigger();
        QVERIFY(m_ed->grid().cell(1).isEmpty());
        m_ed->click(0, Qt::RightButton);
        QTest::mouseClick(gridMenu().SpeedButtonAddPage, Qt::LeftButton);
        m_ed->click(0, Qt::RightButton);
        QTest::mouseClick(gridMenu().SpeedButtonAddPage, Qt::LeftButton);
        const QVector<QString> edited = m_ed->grid().cells();
        QCOMPARE(edited.size(), 9 + 18);

        window().pageControl().setCurrentIndex(1);
        window().pageControl().setCurrentIndex(0);

        QVERIFY(m_ed->dialogs.questions.isEmpty());
        QCOMPARE(m_ed->grid().cells(), edited);
        QCOMPARE(m_ed->workingCopyCells(), edited);
        QVERIFY(window().life().hasUnsavedChanges());
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
    }

    // A scene whose file is refused: the grid shows no other scene's frames
    // and says why; no editor, menu or drag can change it.
    void refusedSceneTakesNoEdits()
    {
        const QString broken = scenePath(1);
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a scene at all");
        }
        showScene(1);
        QCOMPARE(m_ed->dialogs.messages.size(), 1);
        QVERIFY(m_ed->dialogs.messages.constFirst().contains(broken));
        QVERIFY(m_ed->grid().isEmpty());
        QVERIFY(m_ed->view().notice().contains(broken));

        m_ed->systemDoubleClick(0);
        QVERIFY(!panel().isVisible());
        window().mainMenu().MenuItemTimeAndText->trigger();
        QVERIFY(!panel().isVisible());
        m_ed->systemClick(0, Qt::RightButton);
        QVERIFY(!gridMenu().isVisible());
        QVERIFY(m_ed->grid().isEmpty());
        QCOMPARE(window().life().undoStack().count(), 0); // no edit reached the stack
        QCOMPARE(m_ed->dialogs.messages.size(), 1);
    }

    // A missing scene becomes an empty one only when the user says so, by a
    // double click on its notice.
    void missingSceneStartsAnewByDoubleClick()
    {
        const QString missing = scenePath(1);
        QVERIFY(QFile::remove(missing));
        showScene(1);
        QVERIFY(!m_ed->view().notice().isEmpty());

        m_ed->dialogs.answers = {Answer::Yes};
        m_ed->systemDoubleClick(4);
        QCOMPARE(m_ed->dialogs.questions.size(), 1);
        QVERIFY(m_ed->view().notice().isEmpty());
        QVERIFY(!panel().isVisible()); // the double click chose; the next one edits

        m_ed->systemDoubleClick(4);
        QVERIFY(panel().isVisible());
        QTest::keyClicks(&panel().MemoEdit(), typed());
        window().mainMenu().actSave->trigger();
        QVERIFY(SceneFileReader::readFile(missing).frames().value(4).endsWith(typed()));
    }

    // A scene of five rows has two pages; frames 10 to 15 are on the second.
    void partialLastPageIsReachable()
    {
        SceneGrid five(5);
        for (int i = 9; i < 15; ++i)
            five.setCell(i, QStringLiteral("кадр %1").arg(i + 1));
        SceneGridFile::write(five, scenePath(1));
        showScene(1);
        QCOMPARE(window().scrollBar().maximum(), 1);

        QWheelEvent down(QPointF(10, 10), m_ed->view().mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&m_ed->view(), &down);
        QCOMPARE(window().scrollBar().value(), 1);
        QCOMPARE(m_ed->view().topRow(), 3);
        QCOMPARE(m_ed->view().cellAt(m_ed->cellCentre(9)), QPoint(0, 3));

        m_ed->systemDoubleClick(14);
        QVERIFY(panel().isVisible());
        QCOMPARE(window().frameEditor().frameIndex(), 14);
        QCOMPARE(panel().MemoEdit().toPlainText(), QStringLiteral("кадр 15"));
    }

    // Deleting every frame leaves one row, where the grid menu opens again.
    void deletingEveryFrameLeavesARowToWorkOn()
    {
        m_ed->click(0, Qt::RightButton);
        gridMenu().SpinEditTo().setValue(9);
        gridMenu().actDeleteCells->trigger();
        QCOMPARE(m_ed->grid().rowCount(), 1);
        QVERIFY(m_ed->grid().isEmpty());

        m_ed->systemClick(2, Qt::RightButton);
        QVERIFY(gridMenu().isVisible());
        QTest::mouseClick(gridMenu().SpeedButtonAddPage, Qt::LeftButton);
        QCOMPARE(m_ed->grid().rowCount(), 4);
        QCOMPARE(window().scrollBar().maximum(), 1); // the partial second page counts
    }

    void gridMenuStaysInsideTheWindow_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("small");
        for (int frame : {0, 2, 3, 4, 5, 6, 8})
            QTest::addRow("frame %d", frame + 1) << frame << false;
        QTest::newRow("middle row, small window") << 4 << true;
        QTest::newRow("last row, small window") << 7 << true;
    }
    void gridMenuStaysInsideTheWindow()
    {
        QFETCH(int, frame);
        QFETCH(bool, small);
        if (small) {
            window().resize(400, 300); // the geometry widens it to its least width
            QTRY_VERIFY(window().width() < 700);
            QVERIFY(window().height() < GridMenuPanel::PanelHeight);
        }
        m_ed->systemClick(frame, Qt::RightButton);
        QVERIFY(gridMenu().isVisible());
        const QRect inside = window().rect();
        QVERIFY2(inside.contains(gridMenu().geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(gridMenu().x())
                                .arg(gridMenu().y())
                                .arg(gridMenu().width())
                                .arg(gridMenu().height())
                                .arg(inside.width())
                                .arg(inside.height())));
        // Its last button can be reached and works.
        auto *last = gridMenu().findChild<QToolButton *>(QStringLiteral("ButtonactDeleteCells"));
        QVERIFY(last && last->isVisible());
        QVERIFY(inside.contains(QRect(last->mapTo(&window(), QPoint(0, 0)), last->size())));
    }

    // `PopupMenuGrid` opens below the last row, where no cell can be clicked,
    // and on the keyboard's menu key; its two commands make room, the undo
    // and redo items follow them.
    void popupMenuGrid()
    {
        GridPopupMenu &popup = window().PopupMenuGrid();
        QCOMPARE(popup.objectName(), QStringLiteral("PopupMenuGrid"));
        QStringList names;
        for (QAction *a : popup.actions())
            names << a->objectName() + QLatin1Char(' ') + a->text();
        QCOMPARE(names, (QStringList{QStringLiteral("actIncertPage добавить страницу"),
                                     QStringLiteral("actIncertCell вставить пустые"), QStringLiteral(" "),
                                     QStringLiteral("actUndo Отменить"), QStringLiteral("actRedo Повторить")}));

        // One row left: the space below it opens the pop-up.
        m_ed->click(0, Qt::RightButton);
        gridMenu().SpinEditTo().setValue(6);
        gridMenu().actDeleteCells->trigger();
        QCOMPARE(m_ed->grid().rowCount(), 1);
        const QPoint below = m_ed->view().metrics().cellRect(1, 1).center();
        QTest::mouseClick(&m_ed->view(), Qt::RightButton, {}, below);
        QTRY_VERIFY(popup.isVisible());
        popup.actions().at(0)->trigger(); // добавить страницу
        popup.close();
        QCOMPARE(m_ed->grid().rowCount(), 4);

        // The menu key on the current cell: "вставить пустые" makes one empty frame there.
        const QString second = m_ed->grid().cell(1);
        m_ed->click(1);
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), m_ed->view().mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&m_ed->view(), &key);
        QTRY_VERIFY(popup.isVisible());
        popup.actions().at(1)->trigger();
        popup.close();
        QVERIFY(m_ed->grid().cell(1).isEmpty());
        QCOMPARE(m_ed->grid().cell(2), second);
    }

    // A failure while the grid is drawn is told once, under its own prefix,
    // after the paint event, and the grid goes on working.
    void drawingFailureIsToldOnce()
    {
        window().thumbnails().invalidate();
        window().thumbnails().decode = [](const QString &) -> QImage {
            throw Failure(QStringLiteral("декодер сломался"));
        };
        m_ed->view().repaint();
        m_ed->view().repaint();
        QTRY_COMPARE(m_ed->dialogs.messages.size(), 1);
        QCOMPARE(m_ed->dialogs.messages.constFirst(),
                 QStringLiteral("Сбой, при перерисовке страницы-таблицы: \rдекодер сломался"));
        m_ed->view().repaint();
        QTest::qWait(1);
        QCOMPARE(m_ed->dialogs.messages.size(), 1);

        window().thumbnails().decode = nullptr;
        m_ed->view().repaint();
        m_ed->systemDoubleClick(0);
        QVERIFY(panel().isVisible());
    }
};

QTEST_MAIN(TestUserWork)
#include "tst_userwork.moc"
