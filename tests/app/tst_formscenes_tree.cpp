// The scene tree window's tree: clicks, drops, in-place renaming, the
// expand/collapse toggle with collapsed mode, Esc and the selected item's look.
#include "tst_formscenes_fixture.h"

#include "scenetree/SceneTreeItemDelegate.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

namespace {
// Makes the delegate's protected initStyleOption public, so the test can read the style it
// prepares for an item without painting.
struct DelegateProbe : SceneTreeItemDelegate
{
    using SceneTreeItemDelegate::initStyleOption;
};
} // namespace

// Before every test and row, init builds a new session, opens the demo copy and shows the window.
// cleanup destroys it, so each run starts from the unchanged demo tree.
class TestFormScenesTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScenesSession> m_s;

    // Runs a drop of `data` on the middle of the node `target` (-1: below every node).
    void drop(const QMimeData &data, int target)
    {
        SceneTreeView &view = m_s->view();
        // For -1, the point is 5 pixels in from the left and 2 pixels above the viewport's bottom
        // edge; otherwise it is the centre of the target node's row.
        const QPoint at = target < 0 ? QPoint(5, view.viewport()->height() - 2)
                                     : view.visualRect(m_s->indexAt(target)).center();
        // A drop only reaches a widget the drag has entered.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Enter, move and drop are sent synchronously in that order, all with a move action and
        // the same mime data.
        QCoreApplication::sendEvent(view.viewport(), &event);
    }

private Q_SLOTS:
    void init()
    {
        m_s = std::make_unique<ScenesSession>();
        QVERIFY(m_s->open());
        m_s->form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_s->form));
    }

    void cleanup() { m_s.reset(); }

    // Clicking the part gives the title " Часть1", with a leading space, and leaves the grid on
    // the scene opened with the project. Clicking scene 5 puts its file in the title and opens its
    // grid.
    void click_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("grid"); // the scene file the main window shows
        QTest::newRow("part") << 0 << " Часть1" << "frame-2026-03-07-14-05-13-144.rka";
        QTest::newRow("scene") << 5 << "Часть1 Эпизод2 Вечер Сцена1 вечер [ frame-2026-03-07-14-05-15-166.rka ]"
                               << "frame-2026-03-07-14-05-15-166.rka";
    }

    void click()
    {
        QFETCH(int, node);
        QFETCH(QString, caption);
        QFETCH(QString, grid);
        SceneTreeView &view = m_s->view();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(m_s->indexAt(node)).center());
        QCOMPARE(m_s->tree.absoluteIndex(m_s->tree.selected()), node);
        QCOMPARE(m_s->form.windowTitle(), caption);
        QCOMPARE(m_s->life.gridFilePath(), m_s->frame(grid));
    }

    // A right press selects the node under it, and a press below the rows clears the selection to
    // null.
    void rightButtonSelectsWhatIsUnderIt()
    {
        SceneTreeView &view = m_s->view();
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, view.visualRect(m_s->indexAt(4)).center());
        QCOMPARE(m_s->tree.absoluteIndex(m_s->tree.selected()), 4);
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, QPoint(5, view.viewport()->height() - 2));
        QCOMPARE(m_s->tree.selected(), nullptr);
    }

    // Dropping scene 3 on scene 2 puts it before scene 2. Dropping scene 2 on episode 4 makes it
    // that episode's last scene. Dropping episode 4 on episode 1 moves it, with its scene, before
    // episode 1. A drop on itself or below the rows changes nothing. Node 5 is episode 4's only
    // scene, so moving it is refused with a message.
    void drop_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        const QString demo = QStringLiteral("Часть1/Эпизод1 Утро/Сцена1 утро/Сцена2 рынок/Эпизод2 Вечер/Сцена1 вечер");
        QTest::newRow("scene on scene") << 3 << 2 << "Часть1/Эпизод1 Утро/Сцена2 рынок/Сцена1 утро/Эпизод2 Вечер/Сцена1 вечер"
                                        << true << "";
        QTest::newRow("scene on episode") << 2 << 4 << "Часть1/Эпизод1 Утро/Сцена2 рынок/Эпизод2 Вечер/Сцена1 вечер/Сцена1 утро"
                                          << true << "";
        QTest::newRow("episode on episode") << 4 << 1 << "Часть1/Эпизод2 Вечер/Сцена1 вечер/Эпизод1 Утро/Сцена1 утро/Сцена2 рынок"
                                            << true << "";
        QTest::newRow("on itself") << 3 << 3 << demo << false << "";
        QTest::newRow("on no node") << 3 << -1 << demo << false << "";
        QTest::newRow("only scene") << 5 << 2 << demo << false
                                    << "Нельзя удалить/переместить единственный кадр\rдобавьте пустой кадр для перемещения";
    }

    void drop()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(QString, names);
        QFETCH(bool, changed);
        QFETCH(QString, message);
        m_s->select(dragged);
        const TreeNode *node = m_s->tree.selected();
        // The model's own mimeData for the dragged index is the data a real drag from this view
        // would carry; unique_ptr owns it.
        std::unique_ptr<QMimeData> data(m_s->form.model()->mimeData({m_s->indexAt(dragged)}));

        drop(*data, target);

        QCOMPARE(m_s->names(), names);
        QCOMPARE(m_s->dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(m_s->life.hasUnsavedChanges(), changed);
        QCOMPARE(m_s->button("ToolButtonSave").isEnabled(), changed);
        QCOMPARE(QFile::exists(m_s->projectCopy()), changed);
        // The moved node stays selected and shown; the model follows the tree.
        QCOMPARE(m_s->tree.selected(), node);
        QCOMPARE(m_s->view().currentIndex(), m_s->form.model()->indexOf(node));
        // After the move, the model's row count under episode 1 still equals the tree's child
        // count for it.
        QCOMPARE(m_s->form.model()->rowCount(m_s->indexAt(1)), m_s->tree.nodeAt(1)->childCount());
    }

    void dropFromElsewhereIsIgnored()
    {
        m_s->select(3);
        QMimeData text;
        text.setText(QStringLiteral("Сцена2 рынок"));
        drop(text, 2);
        // A separate model over the same tree makes the data from an empty index list. The model
        // is destroyed at the end of the statement, while unique_ptr keeps the data alive.
        std::unique_ptr<QMimeData> otherTree(ProjectTreeModel(m_s->tree).mimeData({}));
        drop(*otherTree, 2);
        // Neither drop moved anything: the selection is unchanged and nothing is marked unsaved.
        QCOMPARE(m_s->tree.absoluteIndex(m_s->tree.selected()), 3);
        QVERIFY(!m_s->life.hasUnsavedChanges());
    }

    void inPlaceRename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changed");
        QTest::newRow("new name") << "Сцена2 базар" << true;
        QTest::newRow("same name") << "Сцена2 рынок" << false;
    }

    void inPlaceRename()
    {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        SceneTreeView &view = m_s->view();
        const QPoint at = view.visualRect(m_s->indexAt(3)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(view.editStartText(), QStringLiteral("Сцена2 рынок"));
        // Cleaning the undo stack and checking that no working copy exists makes the rename the
        // only recorded change.
        m_s->life.undoStack().setClean(); // left by every scene click after the first
        QVERIFY(!QFile::exists(m_s->projectCopy()));

        view.edit(m_s->indexAt(3));
        QPointer<QLineEdit> editor = view.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor is deleted later from the event loop, so QTRY_VERIFY keeps spinning until the
        // QPointer turns null.
        QTRY_VERIFY(editor.isNull()); // committed and closed from the event loop

        QCOMPARE(m_s->tree.nodeAt(3)->name, typed);
        QCOMPARE(m_s->life.hasUnsavedChanges(), changed);
        QCOMPARE(m_s->button("ToolButtonSave").isEnabled(), changed);
        // read returns an empty array for a missing file. When the working copy was never written,
        // contains is therefore false.
        QCOMPARE(m_s->read(m_s->projectCopy()).contains(typed.toUtf8()), changed);
    }

    // With the part selected, Add creates a second part after the first. The first toggle
    // collapses everything. In collapsed mode, clicking a part expands it with its episodes and
    // collapses the other part. A second toggle restores expand mode.
    void toggleAndCollapsedMode()
    {
        // A second part to collapse: added after the first.
        m_s->select(0);
        m_s->button("ToolButtonAddScene").click();
        QCOMPARE(m_s->tree.partCount(), 2);
        SceneTreeView &view = m_s->view();
        const QModelIndex first = m_s->indexAt(0);
        const QModelIndex second = m_s->form.model()->indexOf(m_s->tree.part(1));
        QVERIFY(view.isExpanded(first) && view.isExpanded(second));

        m_s->button("ToolButtonExplodeCollaps").click(); // the first press collapses
        QVERIFY(!m_s->form.expandMode());
        QVERIFY(!view.isExpanded(first) && !view.isExpanded(second));

        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(second).center());
        QVERIFY(view.isExpanded(second));
        QVERIFY(view.isExpanded(m_s->form.model()->index(0, 0, second))); // with its episodes
        QVERIFY(!view.isExpanded(first));

        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(first).center());
        QVERIFY(view.isExpanded(first) && !view.isExpanded(second));

        m_s->button("ToolButtonExplodeCollaps").click();
        QVERIFY(m_s->form.expandMode());
        QVERIFY(view.isExpanded(first) && view.isExpanded(second));
    }

    void escHides_data()
    {
        QTest::addColumn<bool>("inTree");
        QTest::newRow("tree") << true;
        QTest::newRow("window") << false;
    }

    void escHides()
    {
        QFETCH(bool, inTree);
        // Esc hides the window whether it is sent to the tree view or to the window itself.
        QTest::keyClick(inTree ? static_cast<QWidget *>(&m_s->view()) : &m_s->form, Qt::Key_Escape);
        QVERIFY(!m_s->form.isVisible());
    }

    // Node 2 is the scene selected at open; it is drawn bold, and its highlight colour is the same
    // when the window is inactive. Node 3, with a plain option, keeps normal weight.
    void selectedItemIsBoldOnTheHighlight()
    {
        DelegateProbe delegate;
        QStyleOptionViewItem option;
        option.state = QStyle::State_Selected; // no focus: an inactive window
        delegate.initStyleOption(&option, m_s->indexAt(2));
        QVERIFY(option.font.bold());
        QCOMPARE(option.palette.color(QPalette::Inactive, QPalette::Highlight),
                 option.palette.color(QPalette::Active, QPalette::Highlight));

        QStyleOptionViewItem plain;
        delegate.initStyleOption(&plain, m_s->indexAt(3));
        QVERIFY(!plain.font.bold());
    }
};

QTEST_MAIN(TestFormScenesTree)
#include "tst_formscenes_tree.moc"
