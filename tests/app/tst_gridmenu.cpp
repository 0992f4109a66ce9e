// The grid menu panel over the main window: the right click opens it with
// the range set to the frame, "по" never falls below "с", each range command
// changes the open scene and (where it saves) its working copy, go to page,
// and moving the panel by its surface. The operations' index rules are
// tested as tables in the core; here it is the wiring users meet.
#include "tst_frameeditor_fixture.h"

#include "model/FrameBuffer.h"
#include "model/FrameCell.h"
#include "edits/FrameRangeOps.h"
#include "storyboard/GridMenuPanel.h"
#include "storyboard/PageScroll.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

// Exercises the grid menu panel through the main window. A right click on a frame opens the menu
// with its range spin edits set to that frame. The range commands change the open scene and, for
// those that save, its working copy. Most tests first load nine lettered frames with nineFrames,
// so expected grids can be written as letter strings padded with empty cells. Range and page
// numbers in the menu count from 1, while the window's click indices count from 0. Each test gets
// a new window from init and drops it in cleanup.
class TestGridMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_ed;

    GridMenuPanel &menu() const { return m_ed->window->PanelGridMenu(); }

    // A page of nine frames "A" … "I".
    void nineFrames() const
    {
        QVector<QString> cells;
        for (char c = 'A'; c <= 'I'; ++c)
            cells << QString(QLatin1Char(c));
        m_ed->grid().setCells(cells);
        // Called after replacing the cells, so limits that depend on the page count follow the new
        // count.
        m_ed->window->UpdatePagingLimits();
    }

    // Appends empty cells up to frames: padded({"A","B","C"}, 9) ends with six empty strings.
    static QStringList padded(QStringList cells, int frames)
    {
        while (cells.size() < frames)
            cells << QString();
        return cells;
    }

    // Converts to QStringList so that QCOMPARE sees the same type on both sides.
    static QStringList listOf(const QVector<QString> &cells) { return QStringList(cells.begin(), cells.end()); }

private Q_SLOTS:
    void init()
    {
        m_ed = std::make_unique<EditorWindow>();
        QVERIFY(m_ed->open());
    }
    void cleanup() { m_ed.reset(); }

    void rightClickOpensOnTheFrame()
    {
        QVERIFY(!menu().isVisible());
        // The panel already has its 360 by 488 size while hidden.
        QCOMPARE(menu().size(), QSize(360, 488));
        m_ed->click(4, Qt::RightButton);
        QVERIFY(menu().isVisible());
        QCOMPARE(menu().SpinEditFrom().value(), 5);
        QCOMPARE(menu().SpinEditTo().value(), 5);
        // currentCell is (column, row); with three columns, index 4 gives 4 % 3 = 1 and 4 / 3 = 1.
        QCOMPARE(m_ed->view().currentCell(), QPoint(1, 1));

        // In the lower right of the window it opens above and left of the pointer.
        m_ed->click(8, Qt::RightButton);
        QCOMPARE(menu().SpinEditFrom().value(), 9);
        const QPoint at = m_ed->view().mapTo(m_ed->window.get(), m_ed->cellCentre(8));
        QVERIFY(at.x() > m_ed->window->width() / 2 && at.y() > m_ed->window->height() / 2);
        // The top-left is the pointer minus the panel's size, clamped at 0: a pointer at (500,
        // 600) puts the panel at (140, 112).
        QCOMPARE(menu().pos(), QPoint(std::max(0, at.x() - 360), std::max(0, at.y() - 488)));

        // Any press on the grid hides it.
        m_ed->click(0);
        QVERIFY(!menu().isVisible());
    }

    void toNeverBelowFrom()
    {
        m_ed->click(4, Qt::RightButton);
        menu().SpinEditTo().setValue(5);
        // Raising "с" above "по" pulls "по" up with it; lowering "по" below "с" is refused, so it
        // stays at 7.
        menu().SpinEditFrom().setValue(7);
        QCOMPARE(menu().SpinEditTo().value(), 7);
        menu().SpinEditTo().setValue(3);
        QCOMPARE(menu().SpinEditTo().value(), 7);
        QCOMPARE(menu().SpinEditFrom().maximum(), 21600);
        QCOMPARE(menu().SpinEditTo().maximum(), 21600);
    }

    void rangeCommands_data()
    {
        // Each row gives the action's object name, the range, the frame buffer's content, the
        // expected cells and whether a working copy is written.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("buffer");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("saves");
        const QStringList none;
        // Letters become cells and each '.' an empty cell, padded to frames: cells("A..D", 6)
        // gives A, empty, empty, D, empty, empty.
        const auto cells = [](const char *letters, int frames) {
            QStringList out;
            for (const char *c = letters; *c; ++c)
                out << (*c == '.' ? QString() : QString(QLatin1Char(*c)));
            return padded(out, frames);
        };
        // Deleting 4..9 leaves only A B C, three cells, while deleting 2..3 leaves seven letters
        // padded to nine.
        QTest::newRow("delete 4..9") << "actDeleteCells" << 4 << 9 << none << cells("ABC", 3) << true;
        QTest::newRow("delete 2..3") << "actDeleteCells" << 2 << 3 << none << cells("ADEFGHI", 9) << true;
        // A range past the last frame changes no cell but still writes the working copy.
        QTest::newRow("delete past the end") << "actDeleteCells" << 10 << 12 << none << cells("ABCDEFGHI", 9) << true;
        QTest::newRow("clear 2..3") << "actClearCells" << 2 << 3 << none << cells("A..DEFGHI", 9) << true;
        QTest::newRow("copy") << "actCopyCells" << 2 << 4 << none << cells("ABCDEFGHI", 9) << false;
        QTest::newRow("cut 2..3") << "actCutCells" << 2 << 3 << none << cells("ADEFGHI", 9) << true;
        QTest::newRow("insert 1 into a full page") << "actIncertCell" << 1 << 1 << none << cells(".ABCDEFGHI", 18)
                                                   << true;
        // The two entries repeat over frames 1..5 as X Y X Y X, and the old frames move after
        // them.
        QTest::newRow("paste 2 onto 5") << "actPasteBuffer" << 1 << 5 << QStringList{"X", "Y"}
                                        << cells("XYXYXABCDEFGHI", 18) << true;
        // Replacing fills only frames 1..2: X and Y overwrite A and B, and Z is dropped.
        QTest::newRow("replace 3 onto 2") << "actPastReplace" << 1 << 2 << QStringList{"X", "Y", "Z"}
                                          << cells("XYCDEFGHI", 9) << true;
        // A new page pads the grid to 18 cells without writing the working copy.
        QTest::newRow("add page") << "actIncertPage" << 1 << 1 << none << cells("ABCDEFGHI", 18) << false;
    }
    void rangeCommands()
    {
        QFETCH(QString, action);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, buffer);
        QFETCH(QStringList, cells);
        QFETCH(bool, saves);
        nineFrames();
        m_ed->window->frameBuffer().assign(buffer);
        m_ed->click(0, Qt::RightButton);
        // Sets both spin edits at once, after the right click on frame 0 has set them to 1..1.
        menu().setRange({from, to});
        // Actions are found by object name, so each row's name must match an action's objectName.
        menu().findChild<QAction *>(action)->trigger();

        QVERIFY(!menu().isVisible());
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
        QCOMPARE(listOf(m_ed->grid().cells()), cells);
        // Copy and add page write no file; every other row writes the same cells to disk.
        QCOMPARE(QFileInfo::exists(m_ed->workingCopyPath()), saves);
        if (saves)
            QCOMPARE(listOf(m_ed->workingCopyCells()), cells);
        // The go-to-page box follows the pages there are.
        QCOMPARE(menu().SpinEditGoToPage().maximum(), m_ed->grid().pageCount());
    }

    // The status bar's picture name is the current cell's, also after the
    // frames under it were deleted.
    void pictureNameFollowsDeletedFrames()
    {
        QVector<QString> cells;
        // Frame 1 has no picture, so deleting frame 0 leaves the status panel empty.
        cells << FrameCell::format(QStringLiteral("a"), QStringLiteral("first.png"), QString())
              << FrameCell::format(QStringLiteral("b"), QString(), QString())
              << FrameCell::format(QStringLiteral("c"), QStringLiteral("third.png"), QString());
        m_ed->grid().setCells(cells);
        m_ed->window->UpdatePagingLimits();
        QLabel *panel = m_ed->window->findChild<QLabel *>(QStringLiteral("StatusPanel1"));
        QVERIFY(panel);
        m_ed->click(0, Qt::RightButton);
        QCOMPARE(panel->text(), QStringLiteral("first.png"));
        menu().setRange({1, 1});
        menu().findChild<QAction *>(QStringLiteral("actDeleteCells"))->trigger();
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
        QCOMPARE(FrameCell::parse(m_ed->grid().cell(0)).text, QStringLiteral("b"));
        QCOMPARE(panel->text(), QString());
        m_ed->click(0, Qt::RightButton);
        menu().setRange({1, 1});
        menu().findChild<QAction *>(QStringLiteral("actDeleteCells"))->trigger();
        // The second delete brings "c", with third.png, under the current cell.
        QCOMPARE(panel->text(), QStringLiteral("third.png"));
    }

    void copyThenPasteOnOneFrame()
    {
        nineFrames();
        m_ed->click(0, Qt::RightButton);
        menu().setRange({2, 4});
        // Copying 2..4 fills the buffer with B C D.
        menu().actCopyCells->trigger();
        QCOMPARE(m_ed->window->frameBuffer().entries(), (QStringList{"B", "C", "D"}));
        m_ed->click(0, Qt::RightButton);
        // The range is still 1..1 from the right click; pasting extends "по" to 3, the buffer's
        // length, and inserts B C D before the old frames.
        menu().actPasteBuffer->trigger();
        QCOMPARE(menu().SpinEditTo().value(), 3);
        QCOMPARE(listOf(m_ed->grid().cells()).mid(0, 6), (QStringList{"B", "C", "D", "A", "B", "C"}));
        QCOMPARE(m_ed->workingCopyCells(), m_ed->grid().cells());
        // The current cell stays at the start of the range.
        QCOMPARE(m_ed->view().currentCell(), QPoint(0, 0));
    }

    void emptyBufferIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("paste") << "actPasteBuffer";
        QTest::newRow("replace") << "actPastReplace";
    }
    void emptyBufferIsRefused()
    {
        QFETCH(QString, action);
        nineFrames();
        const QVector<QString> before = m_ed->grid().cells();
        m_ed->click(3, Qt::RightButton);
        menu().findChild<QAction *>(action)->trigger();
        // With nothing copied, the only message is FrameRangeOps' empty-buffer text, and neither
        // the grid nor the disk changes.
        QCOMPARE(m_ed->dialogs.messages, QStringList{FrameRangeOps::emptyBufferMessage()});
        QCOMPARE(m_ed->grid().cells(), before);
        QVERIFY(!QFileInfo::exists(m_ed->workingCopyPath()));
    }

    void addPageButtonAndGoToPage()
    {
        nineFrames();
        m_ed->click(0, Qt::RightButton);
        QTest::mouseClick(menu().SpeedButtonAddPage, Qt::LeftButton);
        QVERIFY(!menu().isVisible());
        // Nine frames plus a page make six rows and two pages, so go-to-page goes up to 2 and the
        // scroll bar, which counts pages from 0, up to 1.
        QCOMPARE(m_ed->grid().rowCount(), 6);
        QCOMPARE(menu().SpinEditGoToPage().maximum(), 2);
        QCOMPARE(m_ed->window->scrollBar().maximum(), 1);

        m_ed->click(0, Qt::RightButton);
        menu().SpinEditGoToPage().setValue(2);
        menu().actGoToPage->trigger();
        QCOMPARE(m_ed->window->scrollBar().value(), 1);
        // Page 2 sets the scroll bar to 1 and the top row to 3, the first row of the second page.
        QCOMPARE(m_ed->view().topRow(), 3);
    }

    void speedButtonsFollowTheMenu()
    {
        QVERIFY(menu().SpeedButtonTimeAndText->isEnabled());
        QVERIFY(menu().SpeedButtonScenes->isEnabled());
        QVERIFY(menu().SpeedButtonDraw->isEnabled());
        QCOMPARE(menu().SpeedButtonAddPage->toolTip(), QStringLiteral("Добавить чистую страницу в сцену"));
        m_ed->click(2, Qt::RightButton);
        // The Time and Text button hides the menu and opens the frame editor panel, which is found
        // by its object name.
        QTest::mouseClick(menu().SpeedButtonTimeAndText, Qt::LeftButton);
        QVERIFY(!menu().isVisible());
        QVERIFY(m_ed->window->findChild<QWidget *>(QStringLiteral("PanelMemo"))->isVisible());
    }

    void panelMovesWithTheMouse()
    {
        m_ed->click(0, Qt::RightButton);
        const QPoint start = menu().pos();
        // A press at (5,5) starts a move, and moving to (35,-15) shifts the panel by the
        // difference, (30,-20).
        QTest::mousePress(&menu(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(menu().moving());
        QTest::mouseMove(&menu(), QPoint(35, -15));
        QCOMPARE(menu().pos(), start + QPoint(30, -20));
        const QPoint screen = menu().mapToGlobal(QPoint(5, 5));
        // While moving, the window title shows the press point in screen coordinates, x then y.
        QCOMPARE(m_ed->window->windowTitle(), QString::number(screen.x()) + QLatin1Char(' ') + QString::number(screen.y()));
        // Dragged towards the window's edge, it stops there.
        QTest::mouseMove(&menu(), QPoint(5, 5) + QPoint(0, m_ed->window->height()));
        // Dragged past the bottom, the panel's bottom stops on the window's bottom; dragged past
        // the left edge, its x stops at 0.
        QCOMPARE(menu().geometry().bottom(), m_ed->window->rect().bottom());
        QTest::mouseMove(&menu(), QPoint(5, 5) - QPoint(m_ed->window->width(), 0));
        QCOMPARE(menu().x(), 0);
        QTest::mouseRelease(&menu(), Qt::LeftButton, {}, QPoint(5, 5));
        // Releasing the button ends the move.
        QVERIFY(!menu().moving());
        m_ed->window->ClosePanels();
        QVERIFY(!menu().isVisible());
    }
};

// Runs each private slot as a test, with init and cleanup around it.
QTEST_MAIN(TestGridMenu)
#include "tst_gridmenu.moc"
