// The "Сценарий" tab: the script built after opening and saving, clicks on
// headings and frames (tree selection, SelectedFrameIndex, both captions),
// the tab switches, anchor links, the context menu, markup in texts, and a
// view that never loads anything from outside the document.
#include "FreshSettings.h"
#include "ScriptedDialogs.h"
#include "SmallProject.h"
#include "base/FileDialogs.h"
#include "document/DocumentLife.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "scenetree/TFormScenes.h"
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

struct NoFiles : FileDialogs
{
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};

// Frame texts name the frame: "Кадр 6" is frame 5.
QStringList frames(int count, int firstNumber = 1)
{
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
    ScriptedDialogs m_dialogs;
    NoFiles m_files;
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

    std::unique_ptr<TFormMain> openWindow(const QString &project)
    {
        const SettingsLocation location =
            freshSettingsLocation(m_dir.filePath(QStringLiteral("local%1").arg(++m_run)), m_dir.path());
        FormMainOptions options;
        options.arguments = {project};
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        auto w = std::make_unique<TFormMain>(location, options);
        QSignalSpy rebuilt(&w->scriptNavigator(), &ScriptNavigator::rebuilt);
        w->resize(1000, 700);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()) || !(rebuilt.size() > 0 || rebuilt.wait(20000)))
            return nullptr;
        return w;
    }

    // The centre of a character of the shown document, in viewport coordinates.
    static QPoint pointAt(const ScriptView &view, int position)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        const QRect left = view.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = view.cursorRect(cursor);
        return QPoint((left.left() + right.left()) / 2, left.center().y());
    }

    static int anchorPosition(const ScriptView &view, const QString &name)
    {
        const ScriptDisplay::Anchor *anchor = view.display().find(name);
        return anchor ? anchor->position : -1;
    }

    static int positionOf(const ScriptView &view, const QString &text)
    {
        return int(view.document()->find(text).selectionStart());
    }

    static void click(ScriptView &view, int position)
    {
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
        QCOMPARE(view.display().anchors.front().name, QStringLiteral("0"));
        QVERIFY(view.display().find(QStringLiteral("2_11")));
        QVERIFY(view.display().find(QStringLiteral("3_29")));
        w->pageControl().setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Frame 2_5 ("Кадр 6"): node 2, frame 5, both captions.
        QVERIFY(view.goToAnchor(QStringLiteral("2_5")));
        const int text = positionOf(view, QStringLiteral("Кадр 6."));
        QVERIFY(text > anchorPosition(view, QStringLiteral("2_5")));
        QCOMPARE(view.idAt(pointAt(view, text + 2)), QStringLiteral("2_5"));
        w->tree().setSelected(w->tree().nodeAt(3));
        click(view, text + 2);
        QCOMPARE(w->tree().selected(), w->tree().nodeAt(2));
        QCOMPARE(w->runState().SelectedFrameIndex, 5);
        QCOMPARE(w->windowTitle(), QStringLiteral("Часть1 Эпизод1 Сцена1 кадр № 6"));
        QCOMPARE(w->formScenes().windowTitle(), QStringLiteral("Часть1 Эпизод1 Сцена1 кадр № 6"));
        // The duration belongs to the same frame.
        QCOMPARE(view.idAt(pointAt(view, anchorPosition(view, QStringLiteral("2_5")) + 1)), QStringLiteral("2_5"));

        // "Раскадровка" opens the scene and shows the page of frame 5: page 0.
        w->pageScroll().showPage(1);
        QCOMPARE(w->scrollBar().value(), 1);
        w->pageControl().setCurrentIndex(0);
        QCOMPARE(w->runState().SceneFileName, QStringLiteral("frame-1.rka"));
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
        w->pageControl().setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        w->runState().SelectedFrameIndex = 7;
        view.goToAnchor(QStringLiteral("0"));
        click(view, positionOf(view, QStringLiteral("Часть1")) + 2);
        QCOMPARE(w->runState().SelectedFrameIndex, -1);
        QCOMPARE(w->tree().selected(), w->tree().nodeAt(0));
        QCOMPARE(w->windowTitle(), QStringLiteral(" Часть1"));
        QCOMPARE(w->formScenes().windowTitle(), QStringLiteral(" Часть1"));

        // Between paragraphs there is no text: only SelectedFrameIndex is reset.
        w->runState().SelectedFrameIndex = 7;
        QCOMPARE(view.idAt(QPoint(view.viewport()->width() - 2, 2)), QString());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(view.viewport()->width() - 2, 2));
        QCOMPARE(w->runState().SelectedFrameIndex, -1);
        QCOMPARE(w->windowTitle(), QStringLiteral(" Часть1"));
    }

    void tabSwitchShowsTheChosenFrame()
    {
        auto w = openWindow(makeProject(QStringLiteral("tabs")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        w->tree().setSelected(w->tree().nodeAt(3));
        w->runState().SelectedFrameIndex = 20;
        w->pageControl().setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTextCursor cursor(view.document());
        cursor.setPosition(anchorPosition(view, QStringLiteral("3_20")));
        QTRY_COMPARE(view.cursorRect(cursor).top(), 0);
        QVERIFY(view.scrollPosition() > 0);
    }

    void backLinkGoesToTheSceneStart()
    {
        auto w = openWindow(makeProject(QStringLiteral("link")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        w->pageControl().setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        w->setWindowTitle(QStringLiteral("до ссылки"));
        view.goToAnchor(QStringLiteral("3_29"));
        const int link = positionOf(view, QStringLiteral("К началу сцены")); // the first: Сцена1's
        const int second = int(view.document()->find(QStringLiteral("К началу сцены"), link + 1).selectionStart());
        QCOMPARE(view.idAt(pointAt(view, second + 3)), QString()); // a link is not a selection
        click(view, second + 3);
        QTextCursor cursor(view.document());
        cursor.setPosition(anchorPosition(view, QStringLiteral("3")));
        QCOMPARE(view.cursorRect(cursor).top(), 0);
        QCOMPARE(w->windowTitle(), QString());
        QCOMPARE(w->runState().SelectedFrameIndex, -1);
    }

    void rebuildAfterSaveKeepsThePlace()
    {
        auto w = openWindow(makeProject(QStringLiteral("save")));
        QVERIFY(w);
        ScriptView &view = w->IpHtmlPanel();
        w->pageControl().setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.goToAnchor(QStringLiteral("3_10"));
        const int before = view.scrollPosition();
        QVERIFY(before > 0);

        // A frame text changed on disk shows after the save; the place stays.
        w->grid().setCell(0, SmallProject::frame(QStringLiteral("9,00"), QStringLiteral("Новый текст")));
        QSignalSpy rebuilt(&w->scriptNavigator(), &ScriptNavigator::rebuilt);
        w->life().save();
        QVERIFY(rebuilt.wait(20000));
        QVERIFY(positionOf(view, QStringLiteral("Новый текст")) > 0);
        QTRY_COMPARE(view.scrollPosition(), before);
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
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
        view.grab(); // lays out and paints every image
        for (const QUrl &url : {local, remote, QUrl(QStringLiteral("secret.png"))}) {
            const QVariant resource = view.document()->resource(QTextDocument::ImageResource, url);
            QVERIFY2(resource.value<QImage>().isNull() && resource.value<QPixmap>().isNull(), qPrintable(url.toString()));
            QVERIFY(view.loadResource(QTextDocument::ImageResource, url).toByteArray().isEmpty());
        }
        // A link leading outside is not followed.
        const QString before = view.toPlainText();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pointAt(view, positionOf(view, QStringLiteral("внешняя")) + 2));
        QCOMPARE(view.toPlainText(), before);
    }
};

QTEST_MAIN(TestScriptView)
#include "tst_scriptview.moc"
