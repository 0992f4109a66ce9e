// The program's windows on a real X server with openbox managing them, where
// stacking, placement and sizes are the window manager's: a question opens on
// top of the window that asked it, even over the scene tree window, which
// stays above the main window; the painter opens within the screen; the
// grid's rows follow the window's sizes on a wide screen. Run by
// scripts/with-window-manager (QT_QPA_PLATFORM=xcb) on a 1920 x 1080 screen.
#include "FreshSettings.h"
#include "ProjectCopy.h"
#include "model/ProjectTree.h"
#include "painter/PainterLauncher.h"
#include "painter/TFormPaint.h"
#include "scenetree/TFormScenes.h"
#include "shell/MessageBoxDialogs.h"
#include "shell/TFormMain.h"
#include "shell/WindowGeometry.h"
#include "storyboard/StoryboardGridView.h"

#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

// The managed windows, bottom first, as the window manager stacks them.
QList<WId> clientStacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return {};
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    auto it = hex.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput()));
    while (it.hasNext())
        ids << WId(it.next().captured().toULongLong(nullptr, 16));
    return ids;
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TFormMain> m_main;

    TFormScenes &scenes() const { return m_main->formScenes(); }

    // Runs `ask`, which opens a modal box and waits for it; while the box is
    // up, records where it stands and who its parent is, then answers "Нет"
    // (or closes a plain message).
    struct Seen
    {
        bool appeared = false;
        QWidget *parent = nullptr;
        WId box = 0;
        QList<WId> stacking;
    };
    static Seen whileModal(const std::function<void()> &ask)
    {
        Seen seen;
        QTimer poll;
        poll.setInterval(50);
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                if (waited.elapsed() > 20000)
                    poll.stop();
                return;
            }
            const QList<WId> stacking = clientStacking();
            // The window manager maps and stacks the box a moment after Qt shows it.
            if (!stacking.contains(box->winId()) && waited.elapsed() < 20000)
                return;
            poll.stop();
            seen.appeared = true;
            seen.parent = box->parentWidget();
            seen.box = box->winId();
            seen.stacking = stacking;
            const QList<QAbstractButton *> buttons = box->buttons();
            for (QAbstractButton *b : buttons)
                if (b->text() == QStringLiteral("Нет") || buttons.size() == 1)
                    b->click();
        });
        poll.start();
        ask();
        poll.stop();
        return seen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString project = copyExampleProject(m_dir.filePath(QStringLiteral("project")));
        QVERIFY(!project.isEmpty());
        // Qt's own message boxes and file dialogs: the ones the user meets.
        FormMainOptions options;
        options.arguments = {project};
        m_main = std::make_unique<TFormMain>(
            freshSettingsLocation(m_dir.filePath(QStringLiteral("local")), m_dir.path()), options);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QVERIFY(m_main->tree().nodeAt(2));
    }

    void cleanupTestCase() { m_main.reset(); }

    void questionOpensOnTopOfTheAskingWindow_data()
    {
        QTest::addColumn<bool>("fromTree");
        QTest::newRow("delete asked by the scene tree window") << true;
        QTest::newRow("message of the main window beside the tree window") << false;
    }

    void questionOpensOnTopOfTheAskingWindow()
    {
        QFETCH(bool, fromTree);
        scenes().showOverOwner();
        QVERIFY(QTest::qWaitForWindowExposed(&scenes()));
        QWidget *asker = fromTree ? static_cast<QWidget *>(&scenes()) : m_main.get();
        // The window manager may still hand the focus back after an earlier
        // box closed: the asker is the active window once that has settled.
        for (int settled = 0; settled < 3; ++settled) {
            asker->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(asker));
            QTest::qWait(300);
        }
        QCOMPARE(QApplication::activeWindow(), asker);
        // The tree window covers the middle of the main window, where a box opens.
        QVERIFY(scenes().frameGeometry().intersects(m_main->frameGeometry()));

        MessageBoxDialogs mainBoxes(m_main.get());
        const Seen seen = whileModal([&] {
            if (fromTree) {
                m_main->tree().setSelected(m_main->tree().nodeAt(3));
                scenes().deleteSelectedNode();
            } else {
                mainBoxes.showMessage(QStringLiteral("Доступна новая версия"));
            }
        });
        QVERIFY(seen.appeared);
        QCOMPARE(seen.parent, asker);
        QVERIFY(!seen.stacking.isEmpty());
        QCOMPARE(seen.stacking.constLast(), seen.box);
        QVERIFY(seen.stacking.indexOf(scenes().winId()) < seen.stacking.indexOf(seen.box));
        // Answered "Нет": the scene is still there.
        QVERIFY(m_main->tree().nodeAt(3));
    }

    // Opened over a main window that stands low on the screen, the painter
    // keeps its status bar on the screen, and it stays above its owner.
    void painterOpensWithinTheScreenAboveTheMainWindow()
    {
        scenes().hide();
        m_main->resize(800, 600);
        m_main->move(40, 380);
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QTRY_VERIFY(m_main->frameGeometry().top() > 300);
        m_main->gridView().selectCell(0, 0);
        m_main->mainMenu().MenuItemGrafRedaktor->trigger();
        TFormPaint *painter = m_main->painter().painter();
        QVERIFY(painter);
        QVERIFY(QTest::qWaitForWindowActive(painter));
        QCOMPARE(painter->parentWidget(), m_main.get());
        QVERIFY(painter->isWindow());
        const QRect area = painter->screen()->availableGeometry();
        // Centred on the main window it would reach below the screen.
        QVERIFY(m_main->frameGeometry().center().y() + painter->height() / 2 > area.bottom());
        QTRY_VERIFY(area.contains(painter->frameGeometry()));
        QTRY_VERIFY(clientStacking().indexOf(painter->winId()) > clientStacking().indexOf(m_main->winId()));
        QVERIFY(clientStacking().indexOf(m_main->winId()) >= 0);
        QVERIFY(painter->close()); // the picture is unchanged: no question
    }

    // Made very small and then larger than the screen or maximised: a screen
    // too low for the one-page height narrows the window once more, and the
    // rows fit the grid it ends with.
    void rowsFollowEveryResize_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("second"); // empty: maximised
        QTest::newRow("small, then taller than the screen") << QSize(200, 150) << QSize(1400, 2000);
        QTest::newRow("small, then wider than the screen") << QSize(200, 150) << QSize(3000, 700);
        QTest::newRow("large, then small") << QSize(3000, 2000) << QSize(200, 150);
        QTest::newRow("small, then maximised") << QSize(200, 150) << QSize();
    }

    void rowsFollowEveryResize()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, second);
        QTemporaryDir dir;
        TFormMain window(freshSettingsLocation(dir.filePath(QStringLiteral("local")), dir.path()));
        TFormMain *w = &window;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const StoryboardGridView &grid = w->gridView();
        for (const QSize &size : {first, second}) {
            const QSize before = w->size();
            if (size.isValid()) {
                w->resize(size);
            } else {
                w->showMaximized();
                QTRY_VERIFY(w->size() != before);
            }
            QTRY_COMPARE(grid.rowHeight(), WindowGeometry::rowHeightForGridWidth(grid.width()));
            // Frames 7 to 9 are whole on the grid.
            QVERIFY2(grid.height() >= 3 * grid.rowHeight(),
                     qPrintable(QStringLiteral("%1 rows of %2 in %3").arg(3).arg(grid.rowHeight()).arg(grid.height())));
        }
    }
};

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
