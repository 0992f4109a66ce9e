// The output entries of "Файл" on the main window over a copy of the demo
// project: frame and page sequences into a folder, printing to a PDF file,
// a stop by a click on the message panel or by Esc while the window stays
// live, the scope message, page margins, the PDF export for a machine
// without a printer.
#include "tst_frameeditor_fixture.h"

#include "base/ProjectLayout.h"
#include "model/ProjectTree.h"
#include "output/ExportScope.h"
#include "output/OutputCommands.h"
#include "output/PageComposer.h"
#include "output/ScenePlan.h"
#include "settings/Settings.h"
#include "shell/SettingsBinding.h"
#include "widgets/MessagePanel.h"
#include "widgets/TFormExportPages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>

class TestOutputCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorWindow> m_editor;
    QString m_folder;

    OutputCommands &output() const { return m_editor->window->outputCommands(); }
    // Yields null when no action has that object name, and every caller dereferences the result
    // directly, so each name passed here must exist among the window's actions.
    QAction *action(const char *name) const { return m_editor->window->findChild<QAction *>(QLatin1String(name)); }

    // The scope dialog answers with `scope` and `firstPage`; the folder dialog with m_folder.
    void answer(int scope, int firstPage = 1)
    {
        // The hook gets the live scope dialog before the run reads it, so the combo row and first
        // page set here are what the run uses; as these tests use it, row 0 covers the whole film
        // and row 3 the active scene.
        output().showScope = [scope, firstPage](TFormExportPages &dialog) {
            dialog.ComboBoxExportPref().setCurrentIndex(scope);
            dialog.SpinEditFirstPage().setValue(firstPage);
        };
        // Captures this rather than the folder value, so the path is read each time the run asks
        // for a folder.
        output().chooseFolder = [this] { return m_folder; };
    }

    // Starts the command of `name` and waits for its run to end: the
    // command returns as soon as the run has started.
    void run(const char *name)
    {
        action(name)->trigger();
        // The wait processes events while it polls, which is what lets a run that works through
        // the event loop advance; the 300 s limit covers the slowest export here.
        QTRY_VERIFY_WITH_TIMEOUT(!output().isWorking(), 300000);
    }

    // Hidden files are listed too, so a stray dot-file counts against the expected totals; name
    // order with the zero-padded numbers makes first() and last() the lowest and highest image.
    QStringList files() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Runs `answer` on the first modal dialog of type T once it is shown.
    template <typename T> static void whenShown(std::function<void(T &)> answer)
    {
        // A modal dialog blocks trigger() in its own event loop, so the answer has to come from a
        // timer firing inside that loop; until a dialog of type T is the active modal widget, the
        // timer reschedules itself every 10 ms.
        QTimer::singleShot(10, qApp, [answer] {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
                answer(*dialog);
            else
                whenShown<T>(answer);
        });
    }

    // The pages of each scene of the whole film.
    QList<int> scenePages() const
    {
        TFormMain &window = *m_editor->window;
        // Builds the same plan as a whole-film export, from the project's frames folder, with
        // problems reported through the fixture's dialog recorder.
        const ScenePlan plan = ScenePlan::read(
            collectExportScenes(window.tree(), ExportScope::All,
                                ProjectLayout::framesFolder(window.runState().projectFolder()), m_editor->dialogs));
        QList<int> pages;
        for (const PlannedScene &scene : plan.scenes)
            pages << PageComposer::lastPageIndex(scene.rows()) + 1;
        return pages;
    }

    // Returns the page count that pdfinfo prints, or an empty string when the tool gives no
    // "Pages:" line, so a comparison fails instead of crashing.
    static QString pdfPages(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(60000);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                                              .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.captured(1);
    }

    // The PDF the command line writes for the same project and first page.
    QString commandLinePdf(int firstPage)
    {
        // Written to the fixture folder, not to m_folder, so files() does not see it.
        const QString pdf = m_editor->dir.filePath(QStringLiteral("command-line.pdf"));
        QProcess p;
        // Passes the window's current print font size, so both PDFs are laid out with the same
        // font.
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"),
                {QStringLiteral("export"), QStringLiteral("pdf"), m_editor->window->runState().projectFile(),
                 QStringLiteral("--out"), pdf, QStringLiteral("--first-page"), QString::number(firstPage),
                 QStringLiteral("--font-size"),
                 QString::number(m_editor->window->settings().settings().printFontSize)});
        p.waitForFinished(120000);
        // An empty result on a non-zero exit is what the caller checks with isEmpty().
        return p.exitCode() == 0 ? pdf : QString();
    }

    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        // The "-" target sends the text to standard output, and UTF-8 encoding keeps the Cyrillic
        // captions intact for the comparisons.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets a new editor, so hooks replaced on OutputCommands and settings changed by
        // one test never reach the next.
        m_editor = std::make_unique<EditorWindow>();
        QVERIFY(m_editor->open());
        m_folder = m_editor->dir.filePath(QStringLiteral("out"));
        // The folder must exist before a chooseFolder hook returns it.
        QVERIFY(QDir().mkpath(m_folder));
    }
    // Destroying the editor drops every hook and setting a test changed.
    void cleanup() { m_editor.reset(); }

    void frameSequenceOfTheActiveScene()
    {
        // Scope row 3 limits the run to the active scene.
        answer(3);
        run("MenuItem26");
        // An empty shown() means the fixture recorded no message to the user.
        QCOMPARE(m_editor->shown(), QString());
        // Сцена1 утро at 24 fps: 72 + 60 + 42 + 20 + 48 images and one for each of 4 empty cells.
        const QStringList written = files();
        // 72 + 60 + 42 + 20 + 48 = 242 frame images, plus 4 for the empty cells, gives 246.
        QCOMPARE(written.size(), 246);
        QCOMPARE(written.first(), QStringLiteral("film_00001.png"));
        QCOMPARE(QImageReader(m_folder + QStringLiteral("/film_00246.png")).size(), QSize(1169, 826));
        QCOMPARE(m_editor->window->windowTitle(), QStringLiteral("Закончил экспорт в секвенцию кадров."));
        // After a finished run the message panel is hidden and the File menu is enabled again, but
        // the progress bar stays on screen.
        QVERIFY(!m_editor->window->PanelMessage().isVisible());
        QVERIFY(m_editor->window->mainMenu().menuFile->isEnabled());
        QVERIFY(m_editor->window->progressBar().isVisible());
    }

    void pageSequenceNumberedFromTheChosenPage()
    {
        // Whole film starting at page 7: its three pages are written as 7, 8 and 9.
        answer(0, 7);
        // With the PNG setting off, page images are written as BMP.
        m_editor->window->settings().settings().picturesAsPng = false;
        run("MenuItemPageExport");
        QCOMPARE(m_editor->shown(), QString());
        QCOMPARE(files(), QStringList({QStringLiteral("film_00007.bmp"), QStringLiteral("film_00008.bmp"),
                                       QStringLiteral("film_00009.bmp")}));
        QCOMPARE(QImageReader(m_folder + QStringLiteral("/film_00008.bmp")).size(), QSize(3508, 2480));
    }

    void clickOnTheMessagePanelStops_data()
    {
        // Printing and the PDF export write nothing into m_folder when stopped, so their wholeRun
        // is 0 and the bound checked below is max(0, -1) = 0 files.
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("wholeRun"); // files the run writes when not stopped
        QTest::addColumn<QSize>("imageSize");
        QTest::newRow("frame sequence") << QByteArray("MenuItem26") << QStringLiteral("Экспорт - остановлен.") << 611
                                        << QSize(1169, 826);
        QTest::newRow("printing") << QByteArray("actPrintPages")
                                  << QStringLiteral("Печать - принудительно остановлена.") << 0 << QSize();
        // A stopped PDF export leaves no file at all.
        QTest::newRow("pdf export") << QByteArray("MenuItemPdfExport") << QStringLiteral("Экспорт - остановлен.") << 0
                                    << QSize();
    }
    void clickOnTheMessagePanelStops()
    {
        QFETCH(QByteArray, command);
        QFETCH(QString, message);
        QFETCH(int, wholeRun);
        QFETCH(QSize, imageSize);
        answer(0);
        // Printing goes to a PDF in the fixture folder, outside m_folder, so it never adds to
        // files().
        output().choosePrinter = [this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_editor->dir.filePath(QStringLiteral("stopped.pdf")));
            return true;
        };
        // Only the PDF export opens the save dialog; this is the path it answers with.
        m_editor->files.saveAnswers = {m_folder + QStringLiteral("/stopped.pdf")};
        // The panel is shown when the run begins; a click on it is the user's stop.
        QTimer::singleShot(0, m_editor->window.get(), [this] {
            // Queued before trigger(), this runs on the first pass of the event loop after the run
            // has started, so the panel must already be shown and the File menu disabled.
            QVERIFY(m_editor->window->PanelMessage().isVisible());
            QVERIFY(!m_editor->window->mainMenu().menuFile->isEnabled());
            // Sends the same stop request that a click on the panel sends.
            m_editor->window->PanelMessage().requestStop();
        });
        run(command.constData());
        // Exactly one message, the stop message, and no completion message.
        QCOMPARE(m_editor->dialogs.messages, QStringList{message});
        const QString title = m_editor->window->windowTitle();
        // Neither the export nor the print completion caption may appear after a stop.
        QVERIFY2(!title.startsWith(QStringLiteral("Закончил")) && !title.endsWith(QStringLiteral("закончил работу")),
                 qPrintable(title));
        const QStringList written = files();
        // A stopped frame sequence has at most 610 of its 611 files; the other commands must have
        // none.
        QVERIFY(written.size() <= std::max(0, wholeRun - 1));
        for (const QString &name : written)
            QCOMPARE(QImageReader(m_folder + u'/' + name).read().size(), imageSize);
        QVERIFY(!m_editor->window->PanelMessage().isVisible());
        QVERIFY(m_editor->window->mainMenu().menuFile->isEnabled());
    }

    void windowStaysLiveAndEscStops()
    {
        // Some 2,000 images: the demo film's frame sequence at 100 fps.
        constexpr int Fps = 100;
        TFormMain &window = *m_editor->window;
        // The setting and the count below use the same rate, so total is exactly what an unstopped
        // run would write.
        window.settings().settings().framesPerSecond = Fps;
        const qint64 total = ScenePlan::read(collectExportScenes(window.tree(), ExportScope::All,
                                                                 ProjectLayout::framesFolder(
                                                                     window.runState().projectFolder()),
                                                                 m_editor->dialogs))
                                 .frameImageCount(Fps);
        QVERIFY2(total >= 2000, qPrintable(QString::number(total)));
        answer(0);
        window.activateWindow();
        // The window must be active before the run starts, so the later Esc press goes to an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // A timer of the window's: it ticks only while the window's event loop
        // runs. Once a few storyboard frames are done, the user presses Esc.
        int ticksWhileWorking = 0;
        // The longest pause in ms between two ticks while the run is working; a pause of a second
        // or more means the run blocked the window.
        qint64 longestGap = 0;
        bool escPressed = false;
        QElapsedTimer sinceTick;
        QTimer ticker(&window);
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, this, [&] {
            // Ticks before the run starts or after it ends are not counted.
            if (!output().isWorking())
                return;
            // The first tick only starts the clock; a gap needs two ticks.
            if (sinceTick.isValid())
                longestGap = std::max(longestGap, sinceTick.elapsed());
            sinceTick.start();
            ++ticksWhileWorking;
            // Esc is pressed once, after the bar shows at least 3 finished frames.
            if (!escPressed && window.progressBar().value() >= 3) {
                escPressed = true;
                QTest::keyClick(&window, Qt::Key_Escape);
            }
        });
        ticker.start();
        // Triggered directly instead of through run(), so the state can be checked while the run
        // is still going.
        action("MenuItem26")->trigger();
        // The command came back while its run goes on.
        QVERIFY(output().isWorking());
        QVERIFY(!window.mainMenu().menuFile->isEnabled());
        // Saving is disabled for as long as the run lasts.
        QVERIFY(!action("actSave")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!output().isWorking(), 300000);
        ticker.stop();

        QVERIFY(ticksWhileWorking > 0);
        QVERIFY(escPressed);
        QVERIFY2(longestGap < 1000, qPrintable(QStringLiteral("longest pause of the window: %1 ms").arg(longestGap)));
        QCOMPARE(m_editor->dialogs.messages, QStringList{QStringLiteral("Экспорт - остановлен.")});
        const QStringList written = files();
        // The stop cut the run short of the full count.
        QVERIFY2(written.size() < total, qPrintable(QString::number(written.size())));
        // A stop before the first image leaves nothing to check; otherwise the last image written
        // must be complete.
        if (!written.isEmpty())
            QCOMPARE(QImageReader(m_folder + u'/' + written.last()).read().size(), QSize(1169, 826));
        QVERIFY(window.mainMenu().menuFile->isEnabled());
        QVERIFY(action("actSave")->isEnabled());
        // The bar still shows how far the run got.
        QVERIFY(window.progressBar().isVisible());
        // The bar keeps the value it reached and is not reset by the stop.
        QVERIFY2(window.progressBar().value() >= 3, qPrintable(QString::number(window.progressBar().value())));
        QVERIFY(window.progressBar().text() != QStringLiteral("0%"));
    }

    void closingTheWindowStopsTheRun()
    {
        answer(0);
        // Not waited for: the window is closed while the run is still working.
        action("MenuItem26")->trigger();
        QVERIFY(output().isWorking());
        // Closing waits for the run to stop; what was written is complete.
        QVERIFY(m_editor->window->close());
        QVERIFY(!output().isWorking());
        QCOMPARE(m_editor->dialogs.messages, QStringList{QStringLiteral("Экспорт - остановлен.")});
        const QStringList written = files();
        // Fewer than the 611 files of a full whole-film frame sequence.
        QVERIFY(written.size() < 611);
        for (const QString &name : written)
            QCOMPARE(QImageReader(m_folder + u'/' + name).read().size(), QSize(1169, 826));
    }

    void printToPdf()
    {
        answer(0, 5);
        const QString pdf = m_editor->dir.filePath(QStringLiteral("print.pdf"));
        output().choosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        run("actPrintPages");
        QCOMPARE(m_editor->shown(), QString());
        // A completed print ends its caption with " - закончил работу".
        QVERIFY(m_editor->window->windowTitle().endsWith(QStringLiteral(" - закончил работу")));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Рассвет над рекой.")), qPrintable(text));
        // The footer line shows the page caption that printing adds to each page.
        QVERIFY(text.contains(QStringLiteral("Часть1 Эпизод2 Вечер Сцена1 вечер стр.1")));
    }

    void pdfExportWritesTheCommandLinesPdf()
    {
        answer(0, 5);
        const QString pdf = m_folder + QStringLiteral("/film.pdf");
        m_editor->files.saveAnswers = {pdf};
        // Counts every progress value the export reports, to show that the bar moved during the
        // run.
        QSignalSpy steps(&m_editor->window->progressBar(), &QProgressBar::valueChanged);
        run("MenuItemPdfExport");
        QCOMPARE(m_editor->shown(), QString());
        // Exactly one file dialog was shown: a save dialog with a PDF filter.
        QCOMPARE(m_editor->files.shown.size(), 1);
        QVERIFY(m_editor->files.shown.first().save);
        QVERIFY(m_editor->files.shown.first().filter.contains(QStringLiteral("*.pdf")));
        // For the PDF export the scope dialog carries its own title.
        QCOMPARE(output().FormExportPages().windowTitle(), QStringLiteral("Установки для экспорта в PDF"));
        QCOMPARE(m_editor->window->windowTitle(), QStringLiteral("Закончил экспорт в PDF."));
        QVERIFY(steps.count() > 0);
        QVERIFY(m_editor->window->mainMenu().menuFile->isEnabled());
        QVERIFY(!m_editor->window->PanelMessage().isVisible());

        // The demo film: three pages, numbered from 5, with the printing footer.
        QCOMPARE(pdfPages(pdf), QStringLiteral("3"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Рассвет над рекой.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Часть1 Эпизод2 Вечер Сцена1 вечер стр.1")));
        // Word for word what `storyfold export pdf` writes.
        const QString reference = commandLinePdf(5);
        QVERIFY(!reference.isEmpty());
        QCOMPARE(pdfPages(reference), QStringLiteral("3"));
        // simplified() collapses whitespace, so only the words have to match, not the line breaks
        // in the extracted text.
        QCOMPARE(text.simplified(), pdfText(reference).simplified());
    }

    void pdfExportCancelledAtTheFileWritesNothing()
    {
        answer(0);
        // No save answer is queued, so the file dialog comes back without a path and the export
        // ends before writing.
        run("MenuItemPdfExport");
        QCOMPARE(m_editor->files.shown.size(), 1);
        QCOMPARE(m_editor->shown(), QString());
        QCOMPARE(files(), QStringList());
        QVERIFY(!m_editor->window->PanelMessage().isVisible());
        QVERIFY(m_editor->window->mainMenu().menuFile->isEnabled());
    }

    void sceneScopeOnAPartPrintsNothing()
    {
        answer(3);
        // With a part selected there is no scene for the scene scope to use.
        m_editor->window->tree().setSelected(m_editor->window->tree().part(0));
        const QString pdf = m_editor->dir.filePath(QStringLiteral("none.pdf"));
        output().choosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        run("actPrintPages");
        QCOMPARE(m_editor->dialogs.messages.size(), 1);
        // The one message asks the user to choose a scene, and no PDF is created.
        QVERIFY(m_editor->dialogs.messages.first().contains(QStringLiteral("выберите сцену")));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void pageSetupTitleNamesTheUnitItShows()
    {
        // The real dialog: its title and the unit its margins are shown in.
        QString title;
        QVariant unit;
        whenShown<QPageSetupDialog>([&](QPageSetupDialog &dialog) {
            title = dialog.windowTitle();
            // The unit combo is looked up by object name inside the page setup dialog; if it is
            // not found, unit stays invalid and the next check fails.
            if (auto *units = dialog.findChild<QComboBox *>(QStringLiteral("unitCombo")))
                unit = units->currentData();
            dialog.reject();
        });
        // trigger() blocks in the dialog's exec(); the whenShown timer reads and rejects the
        // dialog from inside that loop.
        action("MenuItemPrintPageSetup")->trigger();
        QVERIFY(unit.isValid());
        QCOMPARE(unit.value<QPageLayout::Unit>(), QPageLayout::Millimeter);
        QCOMPARE(title, QStringLiteral("Установки страницы в миллиметрах"));
        // The title helper is also checked for inches without opening a dialog.
        QCOMPARE(OutputCommands::pageSetupTitle(QPageLayout::Inch), QStringLiteral("Установки страницы в дюймах"));
    }

    void printDialogOffersPrintingToAFile()
    {
        answer(0);
        bool toFile = false;
        // Starts true, so the test also fails if the print dialog never appears.
        bool pageRange = true;
        whenShown<QPrintDialog>([&](QPrintDialog &dialog) {
            toFile = dialog.testOption(QAbstractPrintDialog::PrintToFile);
            pageRange = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
            dialog.reject();
        });
        run("actPrintPages");
        QVERIFY(toFile);
        QVERIFY(!pageRange);
        // Rejecting the print dialog cancels printing without any message.
        QCOMPARE(m_editor->shown(), QString());
    }

    void nextSheetWaitsForThePrinter_data()
    {
        // With limitMs the wait for a busy printer is bounded; with escWhileWaiting Esc is pressed
        // at the first wait caption; message is what the user must see at the end.
        QTest::addColumn<int>("busyReads"); // the printer reads as printing this often after each sheet; -1: always
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<bool>("escWhileWaiting");
        QTest::addColumn<QString>("message");
        QTest::newRow("printer gets ready") << 3 << 600000 << false << QString();
        // The printer never gets ready, so each 300 ms wait runs out and printing goes on without
        // a message.
        QTest::newRow("printer stays busy: the wait ends") << -1 << 300 << false << QString();
        QTest::newRow("Esc while waiting")
            << -1 << 600000 << true << QStringLiteral("Печать - принудительно остановлена.");
    }
    void nextSheetWaitsForThePrinter()
    {
        QFETCH(int, busyReads);
        QFETCH(int, limitMs);
        QFETCH(bool, escWhileWaiting);
        QFETCH(QString, message);
        TFormMain &window = *m_editor->window;
        answer(0);
        const QList<int> pages = scenePages();
        // At least two scenes, so the expected captions below cover a scene change.
        QVERIFY(pages.size() >= 2);
        const QString pdf = m_editor->dir.filePath(QStringLiteral("jobs.pdf"));
        output().choosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        // A job per sheet, and a printer that reports printing for a while after each.
        output().takesOneDocument = [](const QPrinter &) { return false; };
        int reads = 0;
        output().printerState = [&](const QPrinter &) {
            // With busyReads 3, reads 0, 1, 2 of every 4 report printing and read 3 reports ready;
            // with -1 every read reports printing.
            const bool busy = busyReads < 0 || reads % (busyReads + 1) < busyReads;
            ++reads;
            return busy ? OutputCommands::PrinterState::Printing : OutputCommands::PrinterState::Ready;
        };
        // How long, in ms, the run waits for a busy printer before it goes on.
        output().printerWaitLimitMs = limitMs;
        // Each caption of the wait, with the sheets printed when it was shown.
        QStringList waits;
        QList<int> printedAtWait;
        // Only captions containing " стр. № " are wait captions; each is stored with the bar's
        // value at that moment.
        connect(&window, &QWidget::windowTitleChanged, this, [&](const QString &title) {
            if (!title.contains(QStringLiteral(" стр. № ")))
                return;
            waits << title;
            printedAtWait << window.progressBar().value();
            if (escWhileWaiting && waits.size() == 1)
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        run("actPrintPages");
        QCOMPARE(m_editor->shown(), message);

        if (escWhileWaiting) {
            QCOMPARE(waits.size(), 1);
            // Esc at the first wait stops the run after its first sheet.
            QCOMPARE(window.progressBar().value(), 1);
            QVERIFY(!window.windowTitle().endsWith(QStringLiteral(" - закончил работу")));
            return;
        }
        QCOMPARE(window.windowTitle(), pdf + QStringLiteral(" - закончил работу"));
        // The bar ends at the page count of the last scene, since page numbers, and the bar's
        // count, start again with each scene.
        QCOMPARE(window.progressBar().value(), pages.last());
        if (busyReads > 0) {
            // The read after a sheet starts the wait; its passes count from 1.
            QStringList expected;
            QList<int> printed;
            for (int scenePages : pages) {
                for (int page = 1; page <= scenePages; ++page) {
                    // Of busyReads busy reads per sheet the first only starts the wait, so each
                    // sheet shows busyReads - 1 captions; with 3, page 1 shows passes 1 and 2.
                    for (int pass = 1; pass < busyReads; ++pass) {
                        expected << pdf + QStringLiteral(" принтер печатает стр. № %1 %2").arg(page).arg(pass);
                        printed << page;
                    }
                }
            }
            QCOMPARE(waits, expected);
            // No sheet went out while the one before was printing.
            QCOMPARE(printedAtWait, printed);
        }
        // Each wait caption names the sheet count the bar showed when that caption appeared.
        for (int i = 0; i < waits.size(); ++i)
            QVERIFY2(waits.at(i).contains(QStringLiteral(" стр. № %1 ").arg(printedAtWait.at(i))),
                     qPrintable(waits.at(i)));
    }

    void failedPrintShowsNoSheetsDone()
    {
        answer(0);
        output().choosePrinter = [this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The folder does not exist, so the printer cannot write the file and printing fails.
            printer.setOutputFileName(m_editor->dir.filePath(QStringLiteral("no/such/folder/print.pdf")));
            return true;
        };
        run("actPrintPages");
        QVERIFY2(m_editor->shown().startsWith(QStringLiteral("Сбой при печати: ")), qPrintable(m_editor->shown()));
        QProgressBar &bar = m_editor->window->progressBar();
        // After a failure the bar stays visible, but at 0, showing no sheets done.
        QVERIFY(bar.isVisible());
        QCOMPARE(bar.value(), 0);
        QCOMPARE(bar.text(), QStringLiteral("0%"));
    }

    void aStoppedRunDropsTheCaptionOfTheRunBefore()
    {
        TFormMain &window = *m_editor->window;
        // The window's own caption before any run.
        const QString own = window.windowTitle();
        answer(0);
        run("MenuItemPageExport");
        QCOMPARE(window.windowTitle(), QStringLiteral("Закончил экспорт в секвенцию страниц."));
        QString duringRun;
        // Runs on the first event loop pass of the second run, reading the caption before the stop
        // request is sent.
        QTimer::singleShot(0, &window, [&] {
            duringRun = window.windowTitle();
            window.PanelMessage().requestStop();
        });
        run("MenuItem26");
        QCOMPARE(m_editor->dialogs.messages, QStringList{QStringLiteral("Экспорт - остановлен.")});
        // Both during and after the stopped run the caption is the window's own, not the previous
        // run's completion caption.
        QCOMPARE(duringRun, own);
        QCOMPARE(window.windowTitle(), own);
    }

    void pageMarginsGoToTheSettings()
    {
        // The hook stands in for the page setup dialog; returning true accepts the margins set on
        // the printer.
        output().setUpPage = [](QPrinter &printer) {
            // The kept 2 mm come in; the user sets 1 cm all round.
            const QMarginsF shown = printer.pageLayout().margins(QPageLayout::Millimeter);
            // Margins are compared in hundredths of a millimetre: 2 mm gives 200; any other value
            // returns false, nothing is stored, and the checks below fail.
            if (qRound(shown.left() * 100) != 200)
                return false;
            // The order is left, top, right, bottom.
            printer.setPageMargins(QMarginsF(10, 10, 10, 15), QPageLayout::Millimeter);
            return true;
        };
        action("MenuItemPrintPageSetup")->trigger();
        const Settings &s = m_editor->window->settings().settings();
        // Settings keep hundredths of a millimetre: 10 mm is stored as 1000 and 15 mm as 1500.
        QCOMPARE(s.printLeft, 1000);
        QCOMPARE(s.printBottom, 1500);
    }
};

QTEST_MAIN(TestOutputCommands)
#include "tst_outputcommands.moc"
