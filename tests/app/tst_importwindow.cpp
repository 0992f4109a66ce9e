// The file menu's imports in the real main window, offscreen: a new project
// from a screenplay is written, opened and reported; frame texts from a CSV
// file are shown in the preview and change the open scene only when applied;
// an editor's cut comes back as one edit.
#include "FreshSettings.h"
#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "SmallProject.h"
#include "base/ProjectLayout.h"
#include "document/DocumentLife.h"
#include "formats/SceneFileReader.h"
#include "import/CsvPreviewDialog.h"
#include "import/ImportCommands.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "shell/MainMenu.h"
#include "shell/SettingsBinding.h"
#include "shell/TFormMain.h"
#include "storyboard/FramePictureImport.h"
#include "storyboard/StoryboardGridView.h"
#include "widgets/WorkProgressDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

// Needed so that Answer can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Answer)

class TestImportWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The window gets pointers to these scripted dialogs. Answers are queued before an action;
    // questions and messages are recorded. init() resets both before each test, because the
    // fixture object is shared by all tests.
    ScriptedDialogs m_dialogs;
    ScriptedFileDialogs m_files;
    // Counts the windows made, so each one gets its own fresh local settings folder (local1,
    // local2, …).
    int m_run = 0;

    // Arguments are passed as the command line would pass them: a project file among them opens
    // that project. The window is shown so its grid view has a size that dropOnFrame can search.
    std::unique_ptr<TFormMain> makeWindow(const QStringList &arguments = {})
    {
        FormMainOptions options;
        options.arguments = arguments;
        options.dialogs = &m_dialogs;
        options.fileDialogs = &m_files;
        const QString local = m_dir.filePath(QStringLiteral("local%1").arg(++m_run));
        auto window = std::make_unique<TFormMain>(freshSettingsLocation(local, m_dir.path()), options);
        window->show();
        return window;
    }

    // Presses a button of the preview once it is up; returns what it listed.
    static void answerPreview(const char *button, QStringList *listed)
    {
        // Zero-delay timer: it fires inside the event loop of the modal preview that trigger()
        // opens. Each row of the table adds column 0 and column 2, joined by a space (for example
        // "1 [1,00] one"). It then clicks the button with the given object name, which closes the
        // preview so trigger() can return.
        QTimer::singleShot(0, [button, listed] {
            auto *preview = qobject_cast<CsvPreviewDialog *>(QApplication::activeModalWidget());
            QVERIFY(preview);
            for (int row = 0; row < preview->table().rowCount(); ++row)
                *listed << preview->table().item(row, 0)->text() + u' ' + preview->table().item(row, 2)->text();
            preview->findChild<QPushButton *>(QLatin1String(button))->click();
        });
    }

    // Returns an empty string if the file cannot be opened or is not written in full, so the
    // caller gets no path to a partial file.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // A project with one scene of three rows whose frame 8 shows a picture.
    QString projectWithPicture(const QString &folder)
    {
        // Nine frames shown three per row, which makes three rows. Frame i has the text "text i"
        // and a duration of "1,00", and only frame 8 names a picture. The scene is selected before
        // saving so the window opens it.
        SmallProject project(folder);
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        QStringList cells;
        for (int i = 0; i < 9; ++i)
            cells << FrameCell::format(QStringLiteral("text %1").arg(i), i == 8 ? QStringLiteral("old.png") : QString(),
                                       QStringLiteral("1,00"));
        project.tree.setSelected(project.scene(episode, QStringLiteral("S"), QStringLiteral("frame-1.rka"), cells));
        return project.save();
    }

    // Each 400 × 300 photo is filled with the hue (i × 60) mod 360, so the first six differ in
    // colour. Any save failure returns an empty list, which is why callers check the size.
    QStringList photos(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            QImage image(400, 300, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((i * 60) % 360, 255, 255));
            const QString path = m_dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            if (!image.save(path))
                return {};
            files << path;
        }
        return files;
    }

    // Waits for the batch of pictures a drop or a folder started.
    static bool waitForBatch(TFormMain &w)
    {
        // A batch that has already ended, or never started, needs no waiting. Otherwise this waits
        // up to 60 s for batchFinished and returns false on timeout.
        if (!w.pictureImport().isWorking())
            return true;
        QSignalSpy finished(&w.pictureImport(), &FramePictureImport::batchFinished);
        return finished.wait(60000);
    }

    // Every file under the project's images folder, thumbnails included.
    static QStringList imageFiles(const QString &projectFolder)
    {
        // Hidden files and subfolders are included, and the list is sorted so that two listings of
        // the same folder compare equal.
        QStringList files;
        QDirIterator it(ProjectLayout::imagesFolder(projectFolder), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }

    // Scans the view in 4-pixel steps for the first point whose cell is (frame % 3, frame / 3).
    // For example, frame 7 maps to column 1, row 2. It sends a drag-enter, which must be accepted,
    // and then the drop at the same point, both with the files as URLs.
    static void dropOnFrame(StoryboardGridView &view, const QStringList &files, int frame)
    {
        QPoint at(-1, -1);
        for (int y = 0; y < view.height() && at.x() < 0; y += 4)
            for (int x = 0; x < view.width() && at.x() < 0; x += 4)
                if (view.cellAt(QPoint(x, y)) == QPoint(frame % 3, frame / 3))
                    at = QPoint(x, y);
        // No point found means the cell is not visible in the view.
        QVERIFY(at.x() >= 0);
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls << QUrl::fromLocalFile(file);
        mime.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &drop);
        QVERIFY(drop.isAccepted());
    }

private Q_SLOTS:
    void init()
    {
        m_dialogs = ScriptedDialogs();
        m_files = ScriptedFileDialogs();
    }

    // The first file dialog picks the screenplay and the second gives tram.rka. The project lands
    // in a folder named after that file: tram/tram.rka. Writing runs on a worker, so trigger()
    // returns while the work goes on, and the test waits for screenplayImportFinished.
    void newProjectFromScreenplayOpensIt()
    {
        auto w = makeWindow();
        m_files.openAnswers << QStringLiteral(STORYFOLD_SOURCE_DIR "/tests/import/fixtures/tram.fountain");
        m_files.saveAnswers << m_dir.filePath(QStringLiteral("tram.rka"));
        QSignalSpy finished(&w->importCommands(), &ImportCommands::screenplayImportFinished);
        w->mainMenu().actNewFromScreenplay->trigger();
        // Written on a worker behind a progress window.
        QVERIFY(w->findChild<WorkProgressDialog *>());
        QVERIFY(finished.wait(60000));

        const QString projectFile = m_dir.filePath(QStringLiteral("tram/tram.rka"));
        QVERIFY2(m_dialogs.messages.size() == 1, qPrintable(m_dialogs.messages.join(u'\n')));
        QCOMPARE(m_dialogs.messages.front(),
                 QStringLiteral("Проект %1: частей 2, эпизодов 3, сцен 8, кадров 13").arg(projectFile));
        // shown[1] is the save dialog; it proposes the name "tram".
        QCOMPARE(m_files.shown.at(1).proposed, QStringLiteral("tram"));
        QVERIFY(w->life().projectOpen());
        QCOMPARE(w->runState().projectFile(), projectFile);
        QCOMPARE(w->tree().workInfo().title, QStringLiteral("Последний трамвай"));
        QCOMPARE(w->tree().partCount(), 2);
        // The first scene is open in the grid.
        QCOMPARE(FrameCell::parse(w->grid().cell(0)).text, QStringLiteral("FADE IN:"));
        QVERIFY(!w->life().hasUnsavedChanges());
    }

    // The save path taken.rka leads to the folder "taken", which already exists. The import fails
    // with one message that starts with its title and "\r" and names the folder, and no project is
    // opened.
    void newProjectFromScreenplayRefusesAFolderThatIsThere()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("taken"))));
        auto w = makeWindow();
        m_files.openAnswers << QStringLiteral(STORYFOLD_SOURCE_DIR "/tests/import/fixtures/tram.fountain");
        m_files.saveAnswers << m_dir.filePath(QStringLiteral("taken.rka"));
        QSignalSpy finished(&w->importCommands(), &ImportCommands::screenplayImportFinished);
        w->mainMenu().actNewFromScreenplay->trigger();
        QVERIFY(finished.wait(60000));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.front().startsWith(QStringLiteral("Новый проект из сценария, сбой: \r")),
                 qPrintable(m_dialogs.messages.front()));
        QVERIFY(m_dialogs.messages.front().contains(m_dir.filePath(QStringLiteral("taken"))));
        QVERIFY(!w->life().projectOpen());
    }

    // An editor's cut comes back as one edit of every scene it changes,
    // matched against the scenes as the window shows them (an unsaved text
    // included), after a question; "Нет" changes nothing.
    void cutTakenBackAsOneEdit_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("accepted") << Answer::Yes;
        QTest::newRow("declined") << Answer::No;
    }

    // Two scenes of three frames each. Frame 0 of the open scene gets an unsaved edit first, so
    // the cut must be matched against the grid as shown. Clip names select frames: С1-К003 is
    // frame c, and so on. Each length comes from the record in/out timecodes. For example,
    // 01:00:02:00 → 01:00:03:12 is 1 s 12 frames, which becomes "1,12", and the fourth event, 3 s,
    // becomes "3,00" on S2's frame 2.
    void cutTakenBackAsOneEdit()
    {
        QFETCH(Answer, answer);
        QTemporaryDir projectDir;
        SmallProject project(projectDir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        const auto frame = [](const QString &text, const QString &duration) {
            return FrameCell::format(text, QString(), duration);
        };
        TreeNode *first = project.scene(episode, QStringLiteral("S1"), QStringLiteral("frame-1.rka"),
                                        {frame("a", "1,00"), frame("b", "1,00"), frame("c", "1,00")});
        project.scene(episode, QStringLiteral("S2"), QStringLiteral("frame-2.rka"),
                      {frame("x", "1,00"), frame("y", "1,00"), frame("z", "1,00")});
        project.tree.setSelected(first);
        const QString projectFile = project.save();
        auto w = makeWindow({projectFile});
        QVERIFY(w->life().gridEditable());
        w->grid().setCell(0, frame("a edited", "1,00"));
        // Registers the direct setCell as an edit of the document. The undo count and the cells
        // are captured after it, so they include this edit.
        QVERIFY(w->life().noteGridEdited());
        const int editsBefore = w->life().undoStack().count();
        const QVector<QString> firstBefore = w->grid().cells();

        // S1 becomes c, a, b with new lengths; S2 only retimes its frame 2.
        m_files.openAnswers << writeFile(QStringLiteral("cut.edl"),
                                         "TITLE: cut\nFCM: NON-DROP FRAME\n\n"
                                         "001  AX V C 00:00:00:00 00:00:02:00 01:00:00:00 01:00:02:00\n"
                                         "* FROM CLIP NAME: Ч1-Э1-С1-К003\n"
                                         "002  AX V C 00:00:00:00 00:00:01:12 01:00:02:00 01:00:03:12\n"
                                         "* FROM CLIP NAME: Ч1-Э1-С1-К001\n"
                                         "003  AX V C 00:00:00:00 00:00:01:00 01:00:03:12 01:00:04:12\n"
                                         "* FROM CLIP NAME: Ч1-Э1-С1-К002\n"
                                         "004  AX V C 00:00:00:00 00:00:03:00 01:00:04:12 01:00:07:12\n"
                                         "* FROM CLIP NAME: Ч1-Э1-С2-К002\n");
        // The only answer is for the confirmation question, which must say that two scenes change.
        m_dialogs.answers << answer;
        w->mainMenu().actImportTimeline->trigger();

        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        QCOMPARE(m_dialogs.questions.size(), 1);
        QVERIFY2(m_dialogs.questions.front().text.contains(QStringLiteral("Сцен изменится: 2.")),
                 qPrintable(m_dialogs.questions.front().text));
        // The working copy of a scene is its file name with a leading '~' in the frames folder. On
        // "Нет" it must not exist, since nothing was written.
        const QString secondCopy = project.frames + QStringLiteral("~frame-2.rka");
        if (answer != Answer::Yes) {
            QCOMPARE(w->grid().cells(), firstBefore);
            QCOMPARE(w->life().undoStack().count(), editsBefore);
            QVERIFY(!QFileInfo::exists(secondCopy));
            return;
        }
        // The scene shown before is shown again, in the cut's order.
        QCOMPARE(w->runState().sceneFileName(), QStringLiteral("frame-1.rka"));
        QCOMPARE(w->grid().cell(0), frame("c", "2,00"));
        QCOMPARE(w->grid().cell(1), frame("a edited", "1,12"));
        QCOMPARE(w->grid().cell(2), frame("b", "1,00"));
        // S2 is not open, so its change is checked in its working copy on disk.
        QCOMPARE(SceneFileReader::readFile(secondCopy).frames().at(1), frame("y", "3,00"));
        QCOMPARE(w->life().undoStack().count(), editsBefore + 1);
        QCOMPARE(w->life().undoStack().undoText(), QStringLiteral("импорт монтажного листа"));

        // One undo takes the whole cut back, the unsaved text edit stays.
        w->life().undo();
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        QCOMPARE(SceneFileReader::readFile(secondCopy).frames().at(1), frame("y", "1,00"));
        if (w->runState().sceneFileName() != QStringLiteral("frame-1.rka")) {
            w->tree().setSelected(first);
            w->life().openSelectedNode();
        }
        QCOMPARE(w->grid().cells(), firstBefore);
        QCOMPARE(w->life().undoStack().count(), editsBefore + 1);
        QCOMPARE(w->life().undoStack().index(), editsBefore);
    }

    // A scene that cannot be opened stops the cut: every scene it set is
    // put back, nothing goes on the stack.
    void cutThatCannotBeWrittenIsTakenBack()
    {
        // S1 is processed first and S2 second. A folder sits on the path of S2's working copy, so
        // writing S2 fails after S1 has already been set. S1 must then be restored, both in the
        // grid and in its working copy on disk.
        QTemporaryDir projectDir;
        SmallProject project(projectDir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        const auto frame = [](const QString &text) { return FrameCell::format(text, QString(), QStringLiteral("1,00")); };
        TreeNode *first = project.scene(episode, QStringLiteral("S1"), QStringLiteral("frame-1.rka"), {frame("a"), frame("b")});
        project.scene(episode, QStringLiteral("S2"), QStringLiteral("frame-2.rka"), {frame("x")});
        project.tree.setSelected(first);
        auto w = makeWindow({project.save()});
        const QVector<QString> before = w->grid().cells();
        // A folder where the second scene's working copy would go.
        QVERIFY(QDir().mkpath(project.frames + QStringLiteral("~frame-2.rka")));
        m_files.openAnswers << writeFile(QStringLiteral("both.edl"),
                                         "TITLE: cut\n\n"
                                         "001  AX V C 00:00:00:00 00:00:02:00 01:00:00:00 01:00:02:00\n"
                                         "* FROM CLIP NAME: Ч1-Э1-С1-К001\n"
                                         "002  AX V C 00:00:00:00 00:00:03:00 01:00:02:00 01:00:05:00\n"
                                         "* FROM CLIP NAME: Ч1-Э1-С2-К001\n");
        m_dialogs.answers << Answer::Yes;
        w->mainMenu().actImportTimeline->trigger();
        QVERIFY2(m_dialogs.messages.join(u'\n').contains(QStringLiteral("Сбой при правке сцен: \r")),
                 qPrintable(m_dialogs.messages.join(u'\n')));
        // Zero: the window opened with an empty undo stack, and the failed cut pushed nothing.
        QCOMPARE(w->life().undoStack().count(), 0);
        // The first scene was set, then put back, on disk too.
        QCOMPARE(SceneFileReader::readFile(project.frames + QStringLiteral("~frame-1.rka")).frames(), before);
        if (w->runState().sceneFileName() != QStringLiteral("frame-1.rka")) {
            w->tree().setSelected(first);
            w->life().openSelectedNode();
        }
        QCOMPARE(w->grid().cells(), before);
    }

    // The clip names scene 5, which the project does not have. The import is refused before any
    // question, and the message names the list file (in native separators) and the clip.
    void cutNamingASceneTheProjectLacksChangesNothing()
    {
        QTemporaryDir projectDir;
        SmallProject project(projectDir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        project.tree.setSelected(project.scene(episode, QStringLiteral("S1"), QStringLiteral("frame-1.rka"),
                                               {FrameCell::format(QStringLiteral("a"), QString(), QStringLiteral("1,00"))}));
        auto w = makeWindow({project.save()});
        const QString list = writeFile(QStringLiteral("stray.edl"),
                                       "TITLE: cut\n\n001  AX V C 00:00:00:00 00:00:02:00 01:00:00:00 01:00:02:00\n"
                                       "* FROM CLIP NAME: Ч1-Э1-С5-К001\n");
        m_files.openAnswers << list;
        const QVector<QString> before = w->grid().cells();
        w->mainMenu().actImportTimeline->trigger();
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.front().startsWith(QStringLiteral("Импорт монтажного листа, сбой: \r")) &&
                     m_dialogs.messages.front().contains(QDir::toNativeSeparators(list)) &&
                     m_dialogs.messages.front().contains(QStringLiteral("Ч1-Э1-С5-К001")),
                 qPrintable(m_dialogs.messages.front()));
        QVERIFY(m_dialogs.questions.isEmpty());
        QCOMPARE(w->grid().cells(), before);
        QCOMPARE(w->life().undoStack().count(), 0);
        QVERIFY(!w->life().hasUnsavedChanges());
    }

    void csvTextsPreviewedThenApplied_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("applied");
        QTest::newRow("apply") << QByteArray("ButtonApply") << true;
        QTest::newRow("cancel") << QByteArray("ButtonCancel") << false;
    }

    // The scene has the frames "one" and "two". The CSV has a header and ten rows separated by
    // semicolons. The preview lists all ten rows. Apply fills frames 0–9, and frame 9 needs a
    // fourth row (9 / 3 = 3); Cancel leaves the scene as it was and writes no working copy.
    void csvTextsPreviewedThenApplied()
    {
        QFETCH(QByteArray, button);
        QFETCH(bool, applied);
        QTemporaryDir projectDir;
        SmallProject project(projectDir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        project.tree.setSelected(project.scene(episode, QStringLiteral("S"), QStringLiteral("frame-1.rka"),
                                               {QStringLiteral("one"), QStringLiteral("two")}));
        const QString projectFile = project.save();
        auto w = makeWindow({projectFile});
        QVERIFY(w->life().gridEditable());
        QCOMPARE(w->grid().cell(1), QStringLiteral("two"));

        QStringList rows;
        for (int i = 0; i < 10; ++i)
            rows << (i == 0 ? QStringLiteral("one") : QStringLiteral("new %1").arg(i));
        QByteArray csv = "Text;Duration\n";
        for (const QString &row : rows)
            csv += row.toUtf8() + ";1,00\n";
        m_files.openAnswers << writeFile(QStringLiteral("texts.csv"), csv);
        QStringList listed;
        // Queued before trigger(), because trigger() blocks in the preview's modal loop until a
        // button closes it.
        answerPreview(button.constData(), &listed);
        w->mainMenu().actImportCSV->trigger();

        QCOMPARE(listed.size(), 10);
        QCOMPARE(listed.front(), QStringLiteral("1 [1,00] one"));
        QCOMPARE(listed.back(), QStringLiteral("10 [1,00] new 9"));
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        if (applied) {
            QCOMPARE(w->grid().rowCount(), 4);
            QCOMPARE(w->grid().cell(9), FrameCell::format(QStringLiteral("new 9"), QString(), QStringLiteral("1,00")));
            QVERIFY(w->life().hasUnsavedChanges());
            QVERIFY(QFileInfo::exists(project.frames + QStringLiteral("~frame-1.rka"))); // the working copy
        } else {
            QCOMPARE(w->grid().rowCount(), 3);
            QCOMPARE(w->grid().cell(1), QStringLiteral("two"));
            QVERIFY(!w->life().hasUnsavedChanges());
        }
    }

    void droppedPicturesFillFramesFromTheOneUnderTheDrop_data()
    {
        QTest::addColumn<Answer>("replace");
        QTest::addColumn<bool>("stretch");
        QTest::newRow("replace agreed") << Answer::Yes << false;
        QTest::newRow("replace declined") << Answer::No << false;
        QTest::newRow("stretched by preference") << Answer::Yes << true;
    }

    // Four photos dropped on frame 7 go to frames 7–10. Frame 8 already has a picture, so one
    // question asks to replace one picture; "Нет" leaves everything as it was. A 400 × 300 photo
    // is narrower than 1169 × 826, so it is scaled to a height of 826 and a width of about 1101,
    // leaving white bars of about 34 px on each side. Pixel (5, 413) lies in the left bar, at
    // mid-height. Stretching fills it with the photo's colour instead.
    void droppedPicturesFillFramesFromTheOneUnderTheDrop()
    {
        QFETCH(Answer, replace);
        QFETCH(bool, stretch);
        QTemporaryDir projectDir;
        auto w = makeWindow({projectWithPicture(projectDir.filePath(QStringLiteral("film")))});
        w->settings().settings().stretchPictures = stretch;
        const QStringList files = photos(4);
        QCOMPARE(files.size(), 4);
        m_dialogs.answers << replace;
        dropOnFrame(w->gridView(), files, 7);
        QVERIFY(waitForBatch(*w));

        QCOMPARE(m_dialogs.questions.size(), 1);
        QCOMPARE(m_dialogs.questions.front().text, QStringLiteral("Заменить картинки у кадров: 1?"));
        if (replace == Answer::No) {
            QCOMPARE(w->grid().rowCount(), 3);
            QCOMPARE(FrameCell::parse(w->grid().cell(8)).picture, QStringLiteral("old.png"));
            QVERIFY(!w->life().hasUnsavedChanges());
            return;
        }
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        QCOMPARE(w->grid().rowCount(), 4); // frames 9 and 10 are new
        const QString folder = w->runState().projectFolder();
        QStringList pictures;
        for (int frame = 7; frame <= 10; ++frame) {
            const FrameCell cell = FrameCell::parse(w->grid().cell(frame));
            pictures << cell.picture;
            QCOMPARE(cell.text, frame < 9 ? QStringLiteral("text %1").arg(frame) : QString());
            const QImage stored(cell.picture);
            QCOMPARE(stored.size(), QSize(1169, 826));
            QCOMPARE(QImage(ProjectLayout::thumbnailPath(folder, cell.picture)).size(), QSize(425, 300));
            // 400 × 300 letterboxed: white bars left and right; stretched
            // when the user prefers it: the photo's colour to the edge.
            QCOMPARE(QColor(stored.pixel(5, 413)) == QColor(Qt::white), !stretch);
        }
        // Four distinct paths: each photo is stored under its own name, and none overwrites
        // another.
        QCOMPARE(QSet<QString>(pictures.begin(), pictures.end()).size(), 4);
        // Frame 6 lies before the drop point and must keep having no picture.
        QVERIFY(FrameCell::parse(w->grid().cell(6)).picture.isEmpty());
        QVERIFY(w->life().hasUnsavedChanges());
    }

    // A batch runs behind a progress window; its "Отмена" or Esc stops it,
    // and a stopped batch leaves the grid, the undo history and the images
    // folder as they were, whatever it had stored by then.
    void stoppedBatchLeavesGridAndImagesAsTheyWere_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel button") << false;
        QTest::newRow("Esc") << true;
    }
    // Twelve photos dropped on frame 0 would fill frames 0–11, and the replacement of frame 8 is
    // agreed. The stop comes while the progress window is up. Afterwards, the cells, the sorted
    // listing of the images folder and the undo count must all match what they were before the
    // drop. The progress window is checked with QTRY because it is removed later.
    void stoppedBatchLeavesGridAndImagesAsTheyWere()
    {
        QFETCH(bool, escape);
        QTemporaryDir projectDir;
        auto w = makeWindow({projectWithPicture(projectDir.filePath(QStringLiteral("film")))});
        const QStringList files = photos(12);
        QCOMPARE(files.size(), 12);
        const QString folder = w->runState().projectFolder();
        const QVector<QString> cells = w->grid().cells();
        const QStringList imagesBefore = imageFiles(folder);
        const int editsBefore = w->life().undoStack().count();

        m_dialogs.answers << Answer::Yes; // frame 8's picture may be replaced
        dropOnFrame(w->gridView(), files, 0);
        auto *progress = w->findChild<WorkProgressDialog *>();
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        QVERIFY(w->pictureImport().isWorking());
        if (escape)
            QTest::keyClick(progress, Qt::Key_Escape);
        else
            progress->cancelButton().click();
        // The button is disabled right after the stop request, while the batch may still be
        // running.
        QVERIFY(!progress->cancelButton().isEnabled());
        QVERIFY(waitForBatch(*w));

        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        QCOMPARE(w->grid().cells(), cells);
        QCOMPARE(imageFiles(folder), imagesBefore);
        QCOMPARE(w->life().undoStack().count(), editsBefore);
        QVERIFY(!w->life().hasUnsavedChanges());
        QTRY_VERIFY(!w->findChild<WorkProgressDialog *>());
    }

    // A finished batch is one edit: one undo takes every picture back, the
    // texts and durations of the frames stay.
    void finishedBatchIsOneUndoStep()
    {
        // Five photos on frame 1 go to frames 1–5. None of these frames has a picture, so no
        // question is asked and no answer is queued. All five stored files must exist, and one
        // undo restores every cell. Redo keeps each frame's text.
        QTemporaryDir projectDir;
        auto w = makeWindow({projectWithPicture(projectDir.filePath(QStringLiteral("film")))});
        const QStringList files = photos(5);
        QCOMPARE(files.size(), 5);
        const QVector<QString> cells = w->grid().cells();
        const int editsBefore = w->life().undoStack().count();
        dropOnFrame(w->gridView(), files, 1);
        auto *progress = w->findChild<WorkProgressDialog *>();
        QVERIFY(progress);
        // Keeps the highest value the bar reaches; it is connected before the wait so that no
        // update is missed.
        int shown = 0;
        connect(&progress->progressBar(), &QProgressBar::valueChanged, this,
                [&](int value) { shown = std::max(shown, value); });
        QVERIFY(waitForBatch(*w));
        QCOMPARE(shown, 5); // the bar counted every picture
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        QCOMPARE(w->life().undoStack().count(), editsBefore + 1);
        for (int frame = 1; frame <= 5; ++frame)
            QVERIFY(QFileInfo::exists(FrameCell::parse(w->grid().cell(frame)).picture));
        w->life().undo();
        QCOMPARE(w->grid().cells(), cells);
        w->life().redo();
        for (int frame = 1; frame <= 5; ++frame)
            QCOMPARE(FrameCell::parse(w->grid().cell(frame)).text, QStringLiteral("text %1").arg(frame));
    }

    // The first file has a .jpg name but is not a picture. It gets a message naming it and takes
    // no frame: the real photo lands on frame 0, the frame under the drop, and frame 1 stays
    // without a picture.
    void droppedNonPictureIsNamedAndTakesNoFrame()
    {
        QTemporaryDir projectDir;
        auto w = makeWindow({projectWithPicture(projectDir.filePath(QStringLiteral("film")))});
        const QString text = writeFile(QStringLiteral("notes.jpg"), "not a picture");
        QStringList files = photos(1);
        files.prepend(text);
        dropOnFrame(w->gridView(), files, 0);
        QVERIFY(waitForBatch(*w));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.front().contains(text), qPrintable(m_dialogs.messages.front()));
        QVERIFY(!FrameCell::parse(w->grid().cell(0)).picture.isEmpty());
        QVERIFY(FrameCell::parse(w->grid().cell(1)).picture.isEmpty());
    }

    // A 100 × 400 blue image is pasted onto cell (1, 1), which is frame 4 with three frames per
    // row. The frame's text and duration stay. The image is scaled to a height of 826 and a width
    // of about 206, centred around x = 584, so x = 584 is blue and x = 100 is in the white bar. A
    // second paste with an empty clipboard only gives the message.
    void pasteFromClipboardOntoTheCurrentFrame()
    {
        QTemporaryDir projectDir;
        auto w = makeWindow({projectWithPicture(projectDir.filePath(QStringLiteral("film")))});
        QImage image(100, 400, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QGuiApplication::clipboard()->setImage(image);
        w->gridView().selectCell(1, 1);
        w->mainMenu().actPasteImage->trigger();
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        const FrameCell cell = FrameCell::parse(w->grid().cell(4));
        QCOMPARE(cell.text, QStringLiteral("text 4"));
        QCOMPARE(cell.duration, QStringLiteral("1,00"));
        const QImage stored(cell.picture);
        QCOMPARE(QColor(stored.pixel(584, 413)), QColor(Qt::blue));
        QCOMPARE(QColor(stored.pixel(100, 413)), QColor(Qt::white));

        QGuiApplication::clipboard()->clear();
        w->mainMenu().actPasteImage->trigger();
        QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("В буфере обмена нет изображения")});
    }

    // Picking shot2.png brings in all three pictures of its folder. They are ordered naturally:
    // shot1, shot2, shot10, not shot1, shot10, shot2. They go to frames 9–11, after the nine
    // existing frames, and need a fourth row. The red channel, i × 20, tells which file each frame
    // got.
    void framesFromAFolderInNaturalOrder()
    {
        QTemporaryDir projectDir;
        auto w = makeWindow({projectWithPicture(projectDir.filePath(QStringLiteral("film")))});
        QTemporaryDir pictures;
        for (int i : {10, 2, 1}) {
            QImage image(300, 200, QImage::Format_RGB32);
            image.fill(QColor(i * 20, 0, 0));
            QVERIFY(image.save(pictures.filePath(QStringLiteral("shot%1.png").arg(i))));
        }
        m_files.openAnswers << pictures.filePath(QStringLiteral("shot2.png"));
        w->mainMenu().actFramesFromPictures->trigger();
        QVERIFY(waitForBatch(*w));
        QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u'\n')));
        QCOMPARE(w->grid().rowCount(), 4);
        for (int frame = 9; frame < 12; ++frame) {
            const QImage stored(FrameCell::parse(w->grid().cell(frame)).picture);
            QCOMPARE(qRed(stored.pixel(584, 413)), (QList<int>{1, 2, 10}.at(frame - 9)) * 20);
        }
    }

    // With no project open, the only result is a message; no file dialog is shown.
    void csvWithoutAnOpenSceneSaysSo()
    {
        auto w = makeWindow();
        w->mainMenu().actImportCSV->trigger();
        QCOMPARE(m_dialogs.messages,
                 QStringList{QStringLiteral("Откройте сцену, в которую нужно загрузить тексты кадров")});
        QVERIFY(m_files.shown.isEmpty());
    }

    void refusedCsvNamesFileAndLine()
    {
        QTemporaryDir projectDir;
        SmallProject project(projectDir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        project.tree.setSelected(project.scene(episode, QStringLiteral("S"), QStringLiteral("frame-1.rka")));
        auto w = makeWindow({project.save()});
        const QString path = writeFile(QStringLiteral("bad.csv"), "a|b|c\nd|e\"|f\n");
        m_files.openAnswers << path;
        w->mainMenu().actImportCSV->trigger();
        QCOMPARE(m_dialogs.messages,
                 QStringList{QStringLiteral("Импорт текстов из CSV, сбой: \r%1: строка 2: кавычка внутри поля без кавычек")
                                 .arg(path)});
        QVERIFY(!w->life().hasUnsavedChanges());
    }
};

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
