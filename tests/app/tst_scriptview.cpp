// The "Сценарий" tab: the script built when the tab is shown after opening
// and saving, clicks on headings and frames (tree selection,
// the chosen frame, both captions), the tab switches, anchor links, a
// large script loaded a run at a time around the place read, the context
// menu copying all of it, markup in texts, and a view that never loads
// anything from outside the document.
#include "FreshSettings.h"
#include "ScriptedDialogs.h"
#include "SmallProject.h"
#include "base/FileDialogs.h"
#include "document/DocumentLife.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "scenetree/TFormScenes.h"
#include "script/ScriptDocument.h"
#include "script/ScriptId.h"
#include "script/ScriptNavigator.h"
#include "script/ScriptView.h"
#include "settings/SettingsLocation.h"
#include "shell/TFormMain.h"
#include "storyboard/PageScroll.h"
#include "storyboard/StoryboardGridView.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

namespace {

// Both choosers return an empty string, so the window under test never gets a path from a file
// dialog.
struct NoFiles : FileDialogs
{
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};

// Frame texts name the frame: "Кадр 6" is frame 5.
QStringList frames(int count, int firstNumber = 1)
{
    // The first field is "1," plus the index modulo 24, padded to two digits: i = 0 gives "1,00",
    // 23 gives "1,23", 24 gives "1,00" again. The text counts from firstNumber: frames(30, 100)
    // gives "Кадр 100." to "Кадр 129.".
    QStringList cells;
    for (int i = 0; i < count; ++i)
        cells << SmallProject::frame(QStringLiteral("1,%1").arg(i % 24, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("Кадр %1. Иван входит в комнату и садится у окна.").arg(firstNumber + i));
    return cells;
}

} // namespace

class TestScriptView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Collects what the window reports through its dialogs. init resets it before each test, so a
    // test's final check that it is empty sees only that test's messages.
    ScriptedDialogs m_dialogs;
    NoFiles m_files;
    // Raised by each openWindow, so every window gets its own settings folder (local1, local2, …)
    // and no test reads settings another test left behind.
    int m_run = 0;

    // Часть1 (node 0) / Эпизод1 (1) / Сцена1 (2, 20 frames), Сцена2 (3, 30 frames).
    QString makeProject(const QString &name)
    {
        SmallProject p(m_dir.filePath(name));
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
        TreeNode *first = p.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("frame-1.rka"), frames(20));
        p.scene(episode, QStringLiteral("Сцена2"), QStringLiteral("frame-2.rka"), frames(30, 100));
        p.tree.setSelected(first);
        return p.save();
    }

    // Часть1 (node 0) / Эпизод1 (1) / Сцена1…Сцена4 (2…5), 300 frames each:
    // far more than the view loads at a time.
    QString makeLargeProject(const QString &name)
    {
        SmallProject p(m_dir.filePath(name));
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
        for (int s = 1; s <= 4; ++s)
            p.scene(episode, QStringLiteral("Сцена%1").arg(s), QStringLiteral("frame-%1.rka").arg(s), frames(300, s * 1000));
        p.tree.setSelected(p.tree.nodeAt(2));
        return p.save();
    }

    // The node and frame of a script id, in script order.
    static std::pair<int, int> order(const QString &id)
    {
        // An id that does not parse gives {-1, -1}. Pairs compare node first, then frame, so such
        // an id sorts before every frame id.
        const std::optional<ScriptId> parsed = ScriptId::parse(id);
        return parsed ? std::pair{parsed->node, parsed->frame} : std::pair{-1, -1};
    }

    std::unique_ptr<TFormMain> openWindow(const QString &project)
    {
        const SettingsLocation location =
            freshSettingsLocation(m_dir.filePath(QStringLiteral("local%1").arg(++m_run)), m_dir.path());
        FormMainOptions options;
        options.arguments = {project};
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        auto w = std::make_unique<TFormMain>(location, options);
        w->resize(1000, 700);
        w->show();
        // Callers check the pointer with QVERIFY, so a window that never appears fails the test
        // instead of running it blind.
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

    // Switches to "Сценарий" and waits for the script built on the switch.
    static bool showScript(TFormMain &w)
    {
        // The spy exists before the switch, so a rebuilt emitted during setCurrentIndex is already
        // counted. The wait only runs when nothing has come yet.
        QSignalSpy rebuilt(&w.scriptNavigator(), &ScriptNavigator::rebuilt);
        w.pageControl().setCurrentIndex(1);
        return QTest::qWaitForWindowExposed(&w.IpHtmlPanel()) && (rebuilt.size() > 0 || rebuilt.wait(20000));
    }

    // The centre of a character of the shown document, in viewport coordinates.
    static QPoint pointAt(const ScriptView &view, int position)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        const QRect left = view.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = view.cursorRect(cursor);
        // The two cursor rectangles are the left edges of this character and the next one, so the
        // midpoint of their left sides is the character's horizontal centre.
        return QPoint((left.left() + right.left()) / 2, left.center().y());
    }

    static int anchorPosition(const ScriptView &view, const QString &name)
    {
        const ScriptDisplay::Anchor *anchor = view.display().find(name);
        // -1 stands for an anchor that is not in the loaded pieces.
        return anchor ? anchor->position : -1;
    }

    static int positionOf(const ScriptView &view, const QString &text)
    {
        // A failed find gives a null cursor, whose selectionStart is -1. Tests use -1 to mean "not
        // in the loaded text".
        return int(view.document()->find(text).selectionStart());
    }

    static void click(ScriptView &view, int position)
    {
        // pointAt gives viewport coordinates, so the click goes to the viewport and not to the
        // view itself.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pointAt(view, position));
    }

private Q_SLOTS:
    void init()
    {
        m_dialogs = ScriptedDialogs();
    }

    void clickOnFrameSelectsItsNodeAndFrame()
    {
        auto w = openWindow(makeProject(QStringLiteral("click")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        QVERIFY(showScript(*w));
        // The first anchor is the part heading, node 0. Frame anchors are named "node_frame".
        QCOMPARE(view.display().anchors.front().name, QStringLiteral("0"));
        QVERIFY(view.display().find(QStringLiteral("2_11")));
        QVERIFY(view.display().find(QStringLiteral("3_29")));

        // Frame 2_5 ("Кадр 6"): node 2, frame 5, both captions.
        QVERIFY(view.goToAnchor(QStringLiteral("2_5")));
        const int text = positionOf(view, QStringLiteral("Кадр 6."));
        // The frame's anchor comes before its text, so clicks on either one must resolve to the
        // same id.
        QVERIFY(text > anchorPosition(view, QStringLiteral("2_5")));
        // The offset of 2 lands inside the word instead of on its edge, where the character could
        // belong to the run before it.
        QCOMPARE(view.idAt(pointAt(view, text + 2)), QStringLiteral("2_5"));
        // Selecting node 3 first means that only the click can bring the selection back to node 2.
        w->tree().setSelected(w->tree().nodeAt(3));
        click(view, text + 2);
        QCOMPARE(w->tree().selected(), w->tree().nodeAt(2));
        QCOMPARE(w->runState().selectedFrame(), 5);
        // The caption counts frames from 1: frame 5 shows as "кадр № 6".
        QCOMPARE(w->windowTitle(), QStringLiteral("Часть1 Эпизод1 Сцена1 кадр № 6"));
        QCOMPARE(w->formScenes().windowTitle(), QStringLiteral("Часть1 Эпизод1 Сцена1 кадр № 6"));
        // The duration belongs to the same frame.
        QCOMPARE(view.idAt(pointAt(view, anchorPosition(view, QStringLiteral("2_5")) + 1)), QStringLiteral("2_5"));

        // "Раскадровка" opens the scene and shows the page of frame 5: page 0.
        w->pageScroll().showPage(1);
        QCOMPARE(w->scrollBar().value(), 1);
        w->pageControl().setCurrentIndex(0);
        QCOMPARE(w->runState().sceneFileName(), QStringLiteral("frame-1.rka"));
        QCOMPARE(w->scrollBar().value(), 0);
        // The highlight is on the frame clicked in the script: column 2, row 1.
        QCOMPARE(w->gridView().currentCell(), QPoint(2, 1));
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    }

    void clickOnPartHeadingClearsTheFrame()
    {
        auto w = openWindow(makeProject(QStringLiteral("heading")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        QVERIFY(showScript(*w));
        // A chosen frame is set first, so the reset to -1 shows that the click did it.
        w->runState().frameChosen(7);
        view.goToAnchor(QStringLiteral("0"));
        click(view, positionOf(view, QStringLiteral("Часть1")) + 2);
        QCOMPARE(w->runState().selectedFrame(), -1);
        QCOMPARE(w->tree().selected(), w->tree().nodeAt(0));
        // The caption of a part heading has no frame suffix and begins with a space.
        QCOMPARE(w->windowTitle(), QStringLiteral(" Часть1"));
        QCOMPARE(w->formScenes().windowTitle(), QStringLiteral(" Часть1"));

        // Between paragraphs there is no text: only the chosen frame is reset.
        w->runState().frameChosen(7);
        // The top-right corner of the viewport has no text under it, so idAt gives an empty id
        // there.
        QCOMPARE(view.idAt(QPoint(view.viewport()->width() - 2, 2)), QString());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(view.viewport()->width() - 2, 2));
        QCOMPARE(w->runState().selectedFrame(), -1);
        QCOMPARE(w->windowTitle(), QStringLiteral(" Часть1"));
    }

    void tabSwitchShowsTheChosenFrame()
    {
        auto w = openWindow(makeProject(QStringLiteral("tabs")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        // The first switch builds the script, then shows the frame; the
        // next finds it built. (Frames near the script's end cannot come to
        // the top: the text ends first.)
        w->tree().setSelected(w->tree().nodeAt(3));
        w->runState().frameChosen(6);
        QVERIFY(showScript(*w));
        QTextCursor cursor(view.document());
        cursor.setPosition(anchorPosition(view, QStringLiteral("3_6")));
        // QTRY_COMPARE polls, because the scroll to the chosen frame may come after the rebuilt
        // signal.
        QTRY_COMPARE(view.cursorRect(cursor).top(), 0);
        // A positive scroll position shows the view moved down to the frame.
        QVERIFY(view.scrollPosition() > 0);

        // Leaving the tab and changing the frame while the script is already built tests the
        // second case: the switch only scrolls.
        w->pageControl().setCurrentIndex(0);
        w->tree().setSelected(w->tree().nodeAt(2));
        w->runState().frameChosen(15);
        w->pageControl().setCurrentIndex(1);
        cursor.setPosition(anchorPosition(view, QStringLiteral("2_15")));
        QTRY_COMPARE(view.cursorRect(cursor).top(), 0);
    }

    void backLinkGoesToTheSceneStart()
    {
        auto w = openWindow(makeProject(QStringLiteral("link")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        QVERIFY(showScript(*w));
        // The caption is set to a known value, so the empty caption checked below can only come
        // from the link click.
        w->setWindowTitle(QStringLiteral("до ссылки"));
        // Going to the last frame of Сцена2 keeps its "К началу сцены" link loaded and on screen.
        view.goToAnchor(QStringLiteral("3_29"));
        const int link = positionOf(view, QStringLiteral("К началу сцены")); // the first: Сцена1's
        // The second "К началу сцены" belongs to Сцена2 (node 3), so following it must bring
        // anchor "3" to the top.
        const int second = int(view.document()->find(QStringLiteral("К началу сцены"), link + 1).selectionStart());
        QCOMPARE(view.idAt(pointAt(view, second + 3)), QString()); // a link is not a selection
        click(view, second + 3);
        QTextCursor cursor(view.document());
        cursor.setPosition(anchorPosition(view, QStringLiteral("3")));
        QCOMPARE(view.cursorRect(cursor).top(), 0);
        QCOMPARE(w->windowTitle(), QString());
        QCOMPARE(w->runState().selectedFrame(), -1);
    }

    void rebuildAfterSaveKeepsThePlace()
    {
        auto w = openWindow(makeProject(QStringLiteral("save")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        QVERIFY(showScript(*w));
        view.goToAnchor(QStringLiteral("3_10"));
        const ScriptView::Place before = view.place();
        QCOMPARE(before.anchor, QStringLiteral("3_10"));
        QVERIFY(view.scrollPosition() > 0);

        // A frame text changed on disk shows after the save; the place stays.
        w->grid().setCell(0, SmallProject::frame(QStringLiteral("9,00"), QStringLiteral("Новый текст")));
        // The spy exists before the save, so it also counts a rebuild that finishes during save().
        QSignalSpy rebuilt(&w->scriptNavigator(), &ScriptNavigator::rebuilt);
        w->life().save();
        QVERIFY(rebuilt.wait(20000));
        QVERIFY(positionOf(view, QStringLiteral("Новый текст")) > 0);
        QVERIFY(view.place() == before);
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    }

    void scriptWaitsForItsTab()
    {
        auto w = openWindow(makeProject(QStringLiteral("waits")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        // The short wait gives queued events a chance to run. The script must still be unbuilt
        // while its tab is hidden.
        QTest::qWait(50);
        QVERIFY(!view.hasDocument());
        QVERIFY(!w->scriptNavigator().isBuilding());
        QVERIFY(showScript(*w));
        QVERIFY(positionOf(view, QStringLiteral("Кадр 20.")) > 0);

        // Saved while another tab is up: built on the next switch.
        w->pageControl().setCurrentIndex(0);
        w->grid().setCell(0, SmallProject::frame(QStringLiteral("9,00"), QStringLiteral("Новый текст")));
        w->life().save();
        // With another tab current, the save starts no build, and the old script is left without
        // the new text.
        QVERIFY(!w->scriptNavigator().isBuilding());
        QCOMPARE(positionOf(view, QStringLiteral("Новый текст")), -1);
        QVERIFY(showScript(*w));
        QVERIFY(positionOf(view, QStringLiteral("Новый текст")) > 0);
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    }

    void largeScriptIsLoadedAroundThePlace()
    {
        auto w = openWindow(makeLargeProject(QStringLiteral("large")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        QVERIFY(showScript(*w));
        // Right after showing, the loaded pieces run from piece 0 to lastPiece. That number is
        // kept to compare after paging.
        const int pieces = view.lastPiece(); // what is loaded, from the top
        QCOMPARE(view.firstPiece(), 0);
        QVERIFY(pieces > 2);
        // The last frame of Сцена4 is not loaded yet: only pieces around the start are.
        QCOMPARE(positionOf(view, QStringLiteral("Кадр 4299.")), -1);

        // An anchor far away: loaded, at the top, and a click on it selects it.
        QVERIFY(view.goToAnchor(QStringLiteral("5_299")));
        // Going far down loads later pieces and drops the first one.
        QVERIFY(view.firstPiece() > 0);
        const int text = positionOf(view, QStringLiteral("Кадр 4299."));
        QVERIFY(text > 0);
        QTextCursor cursor(view.document());
        cursor.setPosition(anchorPosition(view, QStringLiteral("5_250")));
        QVERIFY(view.goToAnchor(QStringLiteral("5_250")));
        // The position is read again after goToAnchor, because loading other pieces can change
        // document offsets.
        cursor.setPosition(anchorPosition(view, QStringLiteral("5_250")));
        QCOMPARE(view.cursorRect(cursor).top(), 0);
        // "Кадр 4250." is frame 250 of Сцена4 (4000 + 250), node 5, so the caption shows number
        // 251.
        click(view, positionOf(view, QStringLiteral("Кадр 4250.")) + 2);
        QCOMPARE(w->tree().selected(), w->tree().nodeAt(5));
        QCOMPARE(w->runState().selectedFrame(), 250);
        QCOMPARE(w->windowTitle(), QStringLiteral("Часть1 Эпизод1 Сцена4 кадр № 251"));

        // Paging from the top reaches the end, always forward, never skipping
        // a frame the page would show.
        QVERIFY(view.goToAnchor(QStringLiteral("0")));
        // Going back to the top loads piece 0 again.
        QCOMPARE(view.firstPiece(), 0);
        std::pair<int, int> last = order(view.place().anchor);
        int pages = 0;
        // The loop stops at the bottom of the scroll range. The 5000-page cap keeps a view that
        // stops moving from looping forever.
        while (view.scrollPosition() < view.verticalScrollBar()->maximum() && pages < 5000) {
            const ScriptView::Place before = view.place();
            QTest::keyClick(&view, Qt::Key_PageDown);
            const ScriptView::Place now = view.place();
            QVERIFY2(!(now == before), qPrintable(now.anchor));
            const std::pair<int, int> here = order(now.anchor);
            // Places must never go back in script order. Pairs compare node first, then frame.
            QVERIFY2(here >= last, qPrintable(now.anchor));
            // Within one node, a page may move at most 12 frames. Headings parse to -1 and are
            // left out of this check.
            if (here.first == last.first && here.second >= 0 && last.second >= 0)
                QVERIFY2(here.second - last.second <= 12, qPrintable(now.anchor)); // a page shows about 10
            last = here;
            ++pages;
        }
        // 1200 frames at no more than 12 per page need more than 4 * 300 / 12 = 100 pages.
        QVERIFY(pages > 4 * 300 / 12);
        // By the end, the first loaded piece lies past every piece that was loaded at the start.
        QVERIFY(view.firstPiece() > pieces);
        QVERIFY(positionOf(view, QStringLiteral("Кадр 4299.")) > 0);
        QCOMPARE(last.first, 5);
    }

    void wholeScriptIsCopied()
    {
        const QString project = makeLargeProject(QStringLiteral("copy"));
        auto w = openWindow(project);
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        QVERIFY(showScript(*w));
        // Fewer than 4 * 15 pieces are loaded, so copying all of it cannot just copy what is
        // loaded.
        QVERIFY(view.lastPiece() < 4 * 15);

        // The same script loaded whole, as the view showed it before it
        // loaded pieces.
        ScriptView whole;
        // A second view with the whole script built in one document gives the reference text for
        // the copy.
        whole.showHtml(
            ScriptDocument::build(ScriptDocument::nodesOf(w->tree()), w->runState().framesFolder(), false).html);
        // Clearing first makes sure a stale clipboard can never match the expected text.
        QGuiApplication::clipboard()->clear();
        whole.selectWholeScript();
        whole.copySelection();
        const QString expected = QGuiApplication::clipboard()->text();
        QVERIFY(expected.contains(QStringLiteral("Кадр 1000.")) && expected.contains(QStringLiteral("Кадр 4299.")));

        QGuiApplication::clipboard()->clear();
        QSignalSpy copied(&view, &ScriptView::copied);
        // Action 0 selects everything and action 1 copies. The copy may finish later, so the
        // copied signal is awaited.
        view.PopupMenuScenary()->actions()[0]->trigger();
        view.PopupMenuScenary()->actions()[1]->trigger();
        QVERIFY(copied.size() > 0 || copied.wait(20000));
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);

        // A selection made after "Выделить всё" copies only itself.
        QTextCursor cursor(view.document());
        cursor.setPosition(positionOf(view, QStringLiteral("Кадр 1001.")));
        // The selection is nine characters: "Кадр" (4), a space (1) and "1001" (4).
        cursor.setPosition(cursor.position() + 9, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
        view.copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Кадр 1001"));
    }

    void contextMenuSelectsAllAndCopies()
    {
        ScriptView view;
        view.showHtml(QStringLiteral("<html><body><p>Первая строка</p><p>Вторая</p></body></html>"));
        QMenu *menu = view.PopupMenuScenary();
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuScenary"));
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("Выделить всё"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Копировать"));
        QGuiApplication::clipboard()->clear();
        actions[0]->trigger();
        actions[1]->trigger();
        // Paragraphs are copied as lines joined by "\n".
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Первая строка\nВторая"));
    }

    void markupTakesEffect()
    {
        ScriptView view;
        view.showHtml(QStringLiteral("<html><head><style type=\"text/css\">.q4{color:#ff0000;}.q5{color:#0000ff;}</style>"
                                     "</head><body><p>обычный <span class=\"q4\">красный</span> "
                                     "<span class=\"q5\">синий</span></p></body></html>"));
        const auto colourOf = [&](const QString &word) {
            QTextCursor cursor = view.document()->find(word);
            // charFormat describes the character just before the cursor, so moving one past the
            // match start reads the word's first letter.
            cursor.setPosition(cursor.selectionStart() + 1);
            return cursor.charFormat().foreground().color();
        };
        QCOMPARE(colourOf(QStringLiteral("красный")), QColor(Qt::red));
        QCOMPARE(colourOf(QStringLiteral("синий")), QColor(Qt::blue));
        QVERIFY(colourOf(QStringLiteral("обычный")) != QColor(Qt::red));
    }

    void nothingIsLoadedFromOutside()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("secret.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        // A real image on disk means any loaded picture would show up as a non-null resource
        // below.
        QVERIFY(image.save(picture));
        const QUrl local = QUrl::fromLocalFile(picture);
        const QUrl remote(QStringLiteral("http://127.0.0.1:9/x.png"));
        const QString html = QStringLiteral("<html><body><p>a<img src=\"%1\"> b<img src=\"%2\"> c<img src=\"secret.png\">"
                                            "<a href=\"%2\">внешняя</a></p></body></html>")
                                 .arg(local.toString(), remote.toString());

        ScriptView view;
        view.showHtml(html);
        // Relative names would be looked for beside the picture.
        view.document()->setBaseUrl(QUrl::fromLocalFile(dir.path() + QLatin1Char('/')));
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // grab forces layout and painting, which is when images would be requested.
        view.grab(); // lays out and paints every image
        for (const QUrl &url : {local, remote, QUrl(QStringLiteral("secret.png"))}) {
            const QVariant resource = view.document()->resource(QTextDocument::ImageResource, url);
            // Neither the document's resource cache nor loadResource may give data for the local,
            // remote or relative URL.
            QVERIFY2(resource.value<QImage>().isNull() && resource.value<QPixmap>().isNull(), qPrintable(url.toString()));
            QVERIFY(view.loadResource(QTextDocument::ImageResource, url).toByteArray().isEmpty());
        }
        // A link leading outside is not followed.
        const QString before = view.toPlainText();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pointAt(view, positionOf(view, QStringLiteral("внешняя")) + 2));
        // Unchanged text shows that the click on the outside link loaded nothing.
        QCOMPARE(view.toPlainText(), before);
    }
};

QTEST_MAIN(TestScriptView)
#include "tst_scriptview.moc"
