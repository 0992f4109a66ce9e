// Undo and redo in the main window and the scene tree window, offscreen:
// a typed frame text, a deleted page of frames and a renamed scene go back
// one by one on Ctrl+Z and come again on Ctrl+Shift+Z, on screen and in the
// "~" working copies, and a save after taking everything back stores the
// files as they were opened. A painter save is one edit: the picture, its
// thumbnail and the frame cell go back together.
#include "tst_frameeditor_fixture.h"

#include "document/ProjectSession.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "painter/PaintBox.h"
#include "painter/PainterLauncher.h"
#include "painter/TFormPaint.h"
#include "painter/TFormSavePicDialog.h"
#include "scenetree/ProjectTreeModel.h"
#include "scenetree/SceneTreeView.h"
#include "scenetree/TFormScenes.h"
#include "shell/MainMenu.h"
#include "storyboard/FrameEditorPanel.h"
#include "storyboard/GridPopupMenu.h"
#include "storyboard/GridMenuPanel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUndoStack>

namespace {
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestUndoWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorWindow> m_ed;
    QString m_sceneFile; // the scene shown at opening, whose frames are edited

    QString projectCopy() const { return ProjectLayout::workingCopyOf(m_ed->project); }
    QAction &action(const char *name) const { return *m_ed->window->findChild<QAction *>(QLatin1String(name)); }
    ProjectTree &tree() const { return m_ed->window->tree(); }

    void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers) const
    {
        target->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target));
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // One state of the three edits: the edited scene's frames and the third
    // node's name; on screen (when the grid shows that scene) and in the
    // working copies.
    void expect(const QVector<QString> &frames, const QString &sceneName) const
    {
        QCOMPARE(tree().nodeAt(3)->name, sceneName);
        if (m_ed->window->life().gridFilePath() == m_sceneFile)
            QCOMPARE(m_ed->grid().cells(), frames);
        SceneGrid onDisk;
        SceneGridFile::load(XmlConfig::load(ProjectLayout::workingCopyOf(m_sceneFile)), onDisk);
        QCOMPARE(onDisk.cells(), frames);
        QVERIFY(bytesOf(projectCopy()).contains(sceneName.toUtf8()));
    }

private Q_SLOTS:
    void init()
    {
        m_ed = std::make_unique<EditorWindow>();
        QVERIFY(m_ed->open());
    }
    void cleanup() { m_ed.reset(); }

    void itemsFollowTheStack()
    {
        QMenu *storyboard = m_ed->window->mainMenu().MenuItemEditframs;
        QVERIFY(storyboard->actions().contains(&action("actUndo")));
        QVERIFY(m_ed->window->PopupMenuGrid().actions().contains(&action("actRedo")));
        QVERIFY(!action("actUndo").isEnabled());
        QVERIFY(!action("actRedo").isEnabled());
        QCOMPARE(action("actUndo").text(), QStringLiteral("Отменить"));

        m_ed->grid().setCell(0, QStringLiteral("x"));
        m_ed->window->life().noteGridEdited(QStringLiteral("правку кадра"));
        QVERIFY(action("actUndo").isEnabled());
        QCOMPARE(action("actUndo").text(), QStringLiteral("Отменить правку кадра"));
        action("actUndo").trigger();
        QVERIFY(!action("actUndo").isEnabled());
        QCOMPARE(action("actRedo").text(), QStringLiteral("Повторить правку кадра"));
    }

    void threeEditsBackAndForth()
    {
        const QString sceneFile = m_ed->window->life().gridFilePath();
        m_sceneFile = sceneFile;
        // The demo's project file names the folder it was made in; a save
        // names this one. Saved once untouched, it is what a save writes.
        action("actSave").trigger();
        const QByteArray projectOpened = bytesOf(m_ed->project);
        const QByteArray sceneOpened = bytesOf(sceneFile);
        const QVector<QString> opened = m_ed->grid().cells();
        const QString name = tree().nodeAt(3)->name;

        // Typed into the frame editor.
        m_ed->doubleClick(0);
        QTest::keyClicks(&m_ed->window->PanelMemo().MemoEdit(), QStringLiteral(" typed"));
        m_ed->click(4);
        const QVector<QString> typed = m_ed->grid().cells();
        QVERIFY(typed.at(0).endsWith(QStringLiteral(" typed")));
        // Undone back to the save, the project's caption comes back unmarked
        // in place of the frame editor's "готово"; made again, it is marked.
        const QString caption = m_ed->window->life().caption();
        QCOMPARE(m_ed->window->windowTitle(), QStringLiteral("готово"));
        press(m_ed->window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_ed->window->windowTitle(), caption);
        press(m_ed->window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_ed->window->windowTitle(), QStringLiteral("* ") + caption);
        QCOMPARE(m_ed->grid().cells(), typed);

        // A page of frames deleted from the grid menu.
        GridMenuPanel &menu = m_ed->window->PanelGridMenu();
        m_ed->click(0, Qt::RightButton);
        menu.setRange({2, 1 + SceneGrid::FramesPerPage});
        menu.actDeleteCells->trigger();
        const QVector<QString> deleted = m_ed->grid().cells();
        QVERIFY(deleted != typed);
        QCOMPARE(deleted.at(0), typed.at(0));

        // The second scene renamed in the tree window.
        TFormScenes &scenes = m_ed->window->formScenes();
        scenes.showOverOwner();
        SceneTreeView &view = *scenes.sceneTreeView();
        const QModelIndex index = scenes.model()->indexOf(tree().nodeAt(3));
        view.setCurrentIndex(index);
        scenes.openSelectedNode();
        view.edit(index);
        QPointer<QLineEdit> editor = view.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Сцена2 базар"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(m_ed->window->session().undoStack().count(), 3);
        expect(deleted, QStringLiteral("Сцена2 базар"));
        // The project's caption (back with the scene shown) is marked unsaved.
        QCOMPARE(m_ed->window->windowTitle(), QStringLiteral("* ") + m_ed->window->life().caption());

        // Ctrl+Z in the tree window, then twice in the main window.
        press(&scenes, Qt::Key_Z, Qt::ControlModifier);
        expect(deleted, name);
        QVERIFY(m_ed->window->life().gridFilePath() != sceneFile);
        press(m_ed->window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_ed->window->life().gridFilePath(), sceneFile);
        expect(typed, name);
        press(m_ed->window.get(), Qt::Key_Z, Qt::ControlModifier);
        expect(opened, name);
        QVERIFY(!action("actUndo").isEnabled());

        // Ctrl+Shift+Z twice and Ctrl+Y once make them again.
        press(m_ed->window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        expect(typed, name);
        press(m_ed->window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        expect(deleted, name);
        press(m_ed->window.get(), Qt::Key_Y, Qt::ControlModifier);
        expect(deleted, QStringLiteral("Сцена2 базар"));

        for (int i = 0; i < 3; ++i)
            action("actUndo").trigger();
        expect(opened, name);
        action("actSave").trigger();
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
        QVERIFY(m_ed->window->session().undoStack().isClean());
        QCOMPARE(m_ed->window->windowTitle(), m_ed->window->life().caption());
        QCOMPARE(bytesOf(sceneFile), sceneOpened);
        QCOMPARE(bytesOf(m_ed->project), projectOpened);
    }

    void painterSaveGoesBackAsOne_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("the frame's own picture") << true;
        QTest::newRow("a new picture") << false;
    }
    void painterSaveGoesBackAsOne()
    {
        QFETCH(bool, withPicture);
        int frame = -1;
        for (int i = 0; i < m_ed->grid().frameCount() && frame < 0; ++i)
            if (FrameCell::parse(m_ed->grid().cell(i)).picture.isEmpty() != withPicture)
                frame = i;
        QVERIFY(frame >= 0);
        const QString cellBefore = m_ed->grid().cell(frame);
        m_ed->click(frame);
        m_ed->window->mainMenu().MenuItemGrafRedaktor->trigger();
        TFormPaint *painter = m_ed->window->painter().painter();
        QVERIFY(painter && painter->isVisible());
        const QString picture = painter->PictureFileName();
        const QString thumbnail = ProjectLayout::thumbnailPath(QFileInfo(m_ed->project).absolutePath(), picture);
        const QByteArray pictureBefore = bytesOf(picture);
        const QByteArray thumbnailBefore = bytesOf(thumbnail);
        QCOMPARE(pictureBefore.isEmpty(), !withPicture);

        PaintBox &box = painter->PaintBox1();
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(50, box.height() / 2));
        QTest::mouseMove(&box, QPoint(box.width() / 2, box.height() / 2));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(box.width() - 50, box.height() / 2));
        QTest::keyClick(painter, Qt::Key_Escape);
        QVERIFY(painter->saveDialog());
        QTest::mouseClick(painter->saveDialog()->saveButton(), Qt::LeftButton);
        QVERIFY(!painter->isVisible());
        const QByteArray pictureSaved = bytesOf(picture);
        const QString cellSaved = m_ed->grid().cell(frame);
        QVERIFY(pictureSaved != pictureBefore);
        QCOMPARE(cellSaved != cellBefore, !withPicture);
        QCOMPARE(m_ed->window->session().undoStack().count(), 1);
        QCOMPARE(action("actUndo").text(), QStringLiteral("Отменить рисунок кадра"));

        action("actUndo").trigger();
        QCOMPARE(bytesOf(picture), pictureBefore);
        QCOMPARE(bytesOf(thumbnail), thumbnailBefore);
        QCOMPARE(QFileInfo::exists(picture), withPicture);
        QCOMPARE(m_ed->grid().cell(frame), cellBefore);
        QCOMPARE(QFileInfo::exists(m_ed->workingCopyPath()), !withPicture);
        if (!withPicture)
            QCOMPARE(m_ed->workingCopyCells().at(frame), cellBefore);

        action("actRedo").trigger();
        QCOMPARE(bytesOf(picture), pictureSaved);
        QCOMPARE(m_ed->grid().cell(frame), cellSaved);
        QVERIFY2(m_ed->dialogs.messages.isEmpty(), qPrintable(m_ed->shown()));
    }
};

QTEST_MAIN(TestUndoWindow)
#include "tst_undowindow.moc"
