/*
 * Runs the storyboard's printing and its page-sequence, frame-sequence and PDF exports, and
 * through runExport the runs of other exporters. Each command closes the panels, does nothing with
 * fewer than three tree nodes or while a run works, shows the shared scope window and asks where
 * the output goes. The work message then disables menus and grid while OutputWorker runs the work
 * function, its signals moving the progress bar and passing stops on. Its finished signal reaches
 * endRun, which calls the run's Ending to turn the outcome into a caption or message. A print adds
 * a PrinterFeed that can hold the end until the printer has taken the last sheets.
 */
#include "output/OutputCommands.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/FileDialogs.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/ProjectSession.h"
#include "document/RunState.h"
#include "model/ProjectTree.h"
#include "output/ExportScope.h"
#include "output/OutputStyle.h"
#include "output/OutputWorker.h"
#include "output/PdfSheets.h"
#include "output/PrinterFeed.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"
#include "output/SheetPrinting.h"
#include "widgets/TFormExportPages.h"
#include "settings/Settings.h"
#include "widgets/MessagePanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>

namespace {

// The settings' margins in left, top, right, bottom order, still in the settings' own unit.
// Printing hands them to the feed, and page setup converts them to millimetres.
PrintMargins marginsOf(const Settings &s)
{
    return {s.printLeft, s.printTop, s.printRight, s.printBottom};
}

// The print font size is the preferences' value for this run.
OutputStyle styleOf(const Settings &s)
{
    OutputStyle style;
    style.baseFont = QApplication::font();
    // A font size outside the allowed range is pulled to its nearest end, so a setting below
    // MinFontSize prints at MinFontSize.
    style.fontSize = std::clamp(s.printFontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize);
    // A frame rate of zero or less becomes 1.
    style.framesPerSecond = std::max(1, s.framesPerSecond);
    return style;
}

// Tells the printer feed how many pages each scene has, so the bar can
// count the sheets the printer took against them.
class ScenePagesToFeed : public ExportProgress
{
public:
    // Passes every call through to the run's progress, adding only the scene's step count for the
    // feed.
    ScenePagesToFeed(ExportProgress &inner, PrinterFeed &feed) : m_inner(inner), m_feed(feed) {}

    void sceneStarted(const ExportScene &scene, int steps) override
    {
        // The feed hears of the scene before the inner progress does.
        m_feed.sceneStarted(steps);
        m_inner.sceneStarted(scene, steps);
    }
    void stepDone(int step) override { m_inner.stepDone(step); }
    void written(qint64 count, qint64 total) override { m_inner.written(count, total); }
    void idle() override { m_inner.idle(); }
    bool stopRequested() override { return m_inner.stopRequested(); }

private:
    ExportProgress &m_inner;
    PrinterFeed &m_feed;
};

} // namespace

OutputCommands::OutputCommands(ProjectSession &session, Dialogs &dialogs, Settings &settings, QMainWindow &window,
                               OutputWidgets widgets, QObject *parent)
    : QObject(parent), m_session(session), m_dialogs(dialogs), m_settings(settings), m_window(window),
      m_widgets(std::move(widgets))
{
    // One scope window, owned by the main window, is shown by the print and every export command
    // here.
    m_scope = new TFormExportPages(&m_window);
    // Deleted by hand in the destructor rather than left to the QObject parent.
    m_worker = new OutputWorker(this);
    // A print counts the sheets the printer took (PrinterFeed), not those composed.
    connect(m_worker, &OutputWorker::sceneStarted, this, [this](int steps) {
        // Without a feed the bar counts composed steps; while printing, sheetPrinted moves it
        // instead. Every progress signal also checks for a stop.
        if (!m_feed)
            showSteps(0, steps);
        passOnStop();
    });
    connect(m_worker, &OutputWorker::stepDone, this, [this](int step) {
        if (!m_feed)
            m_widgets.progress.setValue(step);
        passOnStop();
    });
    // A written block only checks for a stop; the bar is not moved.
    connect(m_worker, &OutputWorker::written, this, &OutputCommands::passOnStop);
    // The end of the work function, whether done, stopped or failed, reaches endRun.
    connect(m_worker, &OutputWorker::finished, this, &OutputCommands::endRun);
    // The dialog steps below are public members, set here to the real dialogs.
    showScope = [](TFormExportPages &dialog) { dialog.exec(); };
    chooseFolder = [this] {
        const QString folder = QFileDialog::getExistingDirectory(&m_window, QString(), m_lastFolder);
        // A cancelled dialog returns an empty folder and keeps the last one, where the next dialog
        // opens.
        if (!folder.isEmpty())
            m_lastFolder = folder;
        return folder;
    };
    choosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, &m_window);
        dialog.setWindowTitle(QStringLiteral("Print options ..."));
        dialog.setMinMax(1, 1);
        // No page range (a run prints its whole scope), but printing to a
        // file stays offered: a machine without a printer still gets a PDF.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
        // Returns true only when the user accepted; the caller then reads the choice from the same
        // QPrinter.
        return dialog.exec() == QDialog::Accepted;
    };
    takesOneDocument = &PrinterSheets::isFilePrinter;
    printerState = &PrinterFeed::stateOf;
    setUpPage = [this](QPrinter &printer) {
        QPageSetupDialog dialog(&printer, &m_window);
        // The title names the unit the dialog shows the page in.
        dialog.setWindowTitle(pageSetupTitle(printer.pageLayout().units()));
        return dialog.exec() == QDialog::Accepted;
    };
}

OutputCommands::~OutputCommands()
{
    // The run's thread uses the printer feed: it ends first.
    delete m_worker;
    m_worker = nullptr;
}

QPrinter &OutputCommands::printer()
{
    // Made on first use and kept, so each print and page setup works on the same printer with its
    // last choices.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

QString OutputCommands::PrinterStateText(PrinterState state)
{
    switch (state) {
    case PrinterState::NotFound:
        return tr("не найден принтер");
    case PrinterState::Ready:
        return tr("принтер готов к печати");
    case PrinterState::Printing:
        return tr("принтер печатает");
    case PrinterState::Stopped:
        return tr("печать остановлена");
    case PrinterState::Other:
        break;
    }
    return QString();
}

QString OutputCommands::pageSetupTitle(QPageLayout::Unit shownUnit)
{
    switch (shownUnit) {
    case QPageLayout::Millimeter:
        return tr("Установки страницы в миллиметрах");
    case QPageLayout::Inch:
        return tr("Установки страницы в дюймах");
    case QPageLayout::Point:
        return tr("Установки страницы в пунктах");
    case QPageLayout::Pica:
    case QPageLayout::Didot:
    case QPageLayout::Cicero:
        break;
    }
    return tr("Установки страницы");
}

void OutputCommands::editPrintMargins()
{
    runGuarded(m_dialogs, QStringLiteral("MenuItemPrintPageSetupClick error: "), [this] {
        Q_EMIT panelsMustClose();
        QPrinter &p = printer();
        // The dialog opens on a landscape page with the kept margins.
        p.setFullPage(false);
        p.setPageOrientation(QPageLayout::Landscape);
        // The dialog shows the kept margins in its own unit; they come back
        // through millimetres into the settings' unit.
        p.setPageMargins(marginsOf(m_settings).millimetres(), QPageLayout::Millimeter);
        // A cancelled dialog leaves the settings untouched.
        if (!setUpPage(p))
            return;
        const PrintMargins chosen = PrintMargins::fromMillimetres(p.pageLayout().margins(QPageLayout::Millimeter));
        Settings &s = m_settings;
        s.printLeft = chosen.left;
        s.printTop = chosen.top;
        s.printRight = chosen.right;
        s.printBottom = chosen.bottom;
    });
}

void OutputCommands::setWorking(bool working)
{
    // The items' shortcuts act even under a disabled menu: the items are
    // switched off too, and only those that were on come back.
    if (working == m_working)
        return;
    m_working = working;
    if (working) {
        for (QMenu *menu : m_widgets.menus) {
            menu->setEnabled(false);
            for (QAction *action : menu->actions()) {
                // Only actions that were on are recorded, so an item already greyed before the run
                // stays greyed after it.
                if (action->isEnabled()) {
                    action->setEnabled(false);
                    m_disabledActions.append(action);
                }
            }
        }
    } else {
        for (QAction *action : std::as_const(m_disabledActions))
            action->setEnabled(true);
        m_disabledActions.clear();
        for (QMenu *menu : m_widgets.menus)
            menu->setEnabled(true);
    }
    // The grid takes no input while working.
    m_widgets.grid.setEnabled(!working);
}

bool OutputCommands::isWorking() const
{
    // A print still counts as working after its worker is done, as long as the feed has sheets
    // waiting for the printer.
    return m_worker->isRunning() || (m_feed && m_feed->busy());
}

void OutputCommands::stopWork()
{
    m_worker->stopAndWait();
    // A run whose last sheets wait for the printer ends now, not later.
    if (m_feed && m_feed->busy()) {
        // The held end is dropped so that drained cannot end the run a second time. The stop
        // request makes endRun give up the feed instead of holding again.
        disconnect(m_heldEnd);
        m_worker->requestStop();
        m_feed->abandon();
        endRun(m_heldOutcome);
    }
}

void OutputCommands::showSteps(int done, int steps)
{
    QProgressBar &bar = m_widgets.progress;
    // The range is at least one step: a scene of zero steps still gets the range 0 to 1.
    bar.setRange(0, std::max(1, steps));
    bar.setValue(done);
    bar.show();
}

void OutputCommands::passOnStop()
{
    // Esc and the message panel set the run state's flag on this thread;
    // the run's thread sees the worker's token.
    if (m_session.state().stopRequested())
        m_worker->requestStop();
}

void OutputCommands::BeginWorkMessage(const QString &text)
{
    // What the last run said at its end is over once the next one begins.
    const QString caption = m_window.windowTitle();
    // If the window still shows the last run's closing caption, the caption from before that run
    // is put back; otherwise the current caption is the one to restore. After "Закончил экспорт в
    // PDF." the window returns to its earlier title, not to that line.
    if (!m_doneCaption.isEmpty() && caption == m_doneCaption)
        m_window.setWindowTitle(m_restCaption);
    else
        m_restCaption = caption;
    m_doneCaption.clear();
    setWorking(true);
    QWidget &grid = m_widgets.grid;
    // The panel sits 111 pixels inside each edge of the grid, in window coordinates, and is never
    // under 50 by 50. A 400 by 300 grid gives a 178 by 78 panel; a 250 by 250 grid gives 50 by 50.
    const QPoint at = grid.mapTo(&m_window, QPoint(111, 111));
    m_widgets.panel.setGeometry(at.x(), at.y(), std::max(50, grid.width() - 222), std::max(50, grid.height() - 222));
    QString shown = tr("%1\rПо окончании - это сообщение исчезнет").arg(text);
    // The messages mark line breaks with \r, and the label needs \n.
    shown.replace(u'\r', u'\n');
    m_widgets.panel.StaticTextMessage().setText(shown);
    m_widgets.panel.show();
    m_widgets.panel.raise();
}

void OutputCommands::EndWorkMessage()
{
    setWorking(false);
    m_widgets.panel.hide();
    Q_EMIT workMessageClosed();
}

void OutputCommands::reportProblems(const QStringList &problems)
{
    if (problems.isEmpty())
        return;
    // At most 15 problems are listed, then one line with the count of the rest: 20 problems show
    // 15 lines and "… и ещё 5".
    constexpr int Shown = 15;
    QStringList lines = problems.mid(0, Shown);
    if (problems.size() > Shown)
        lines.append(tr("… и ещё %1").arg(problems.size() - Shown));
    m_dialogs.showMessage(tr("Не всё удалось вывести как есть:\r%1").arg(lines.join(u'\r')));
}

void OutputCommands::startRun(std::function<ExportOutcome(ExportProgress &)> work, Ending ending)
{
    m_ending = std::move(ending);
    m_session.state().stoppableWorkStarted();
    // Nothing of this run is done yet, whatever the bar showed before.
    showSteps(0, 1);
    m_worker->start(std::move(work));
}

void OutputCommands::runExport(const QString &workMessage, std::function<ExportOutcome(ExportProgress &)> work,
                               Ending ending)
{
    // The message comes first, so the menus are switched off before the worker starts.
    BeginWorkMessage(workMessage);
    startRun(std::move(work), std::move(ending));
}

QString OutputCommands::concludeExport(const ExportOutcome &outcome, const QStringList &earlierProblems,
                                       const QString &doneCaption)
{
    // Stopped shows a message and gives an empty caption, so endRun restores the earlier one.
    // Failed throws, and the guard in endRun shows the failure after the Ending's prefix. Done
    // reports the earlier and the run's problems and gives the done caption.
    switch (outcome.status) {
    case ExportOutcome::Status::Stopped:
        m_dialogs.showMessage(tr("Экспорт - остановлен."));
        return QString();
    case ExportOutcome::Status::Failed:
        throw Failure(outcome.failure);
    case ExportOutcome::Status::Done:
        break;
    }
    reportProblems(earlierProblems + outcome.problems);
    return doneCaption;
}

void OutputCommands::endRun(const ExportOutcome &outcome)
{
    if (m_feed && m_feed->busy()) {
        if (!m_worker->stopRequested()) {
            // The last sheets still wait for the printer: the run ends with them.
            // Queued: the feed that says it is drained is freed by the ending.
            m_heldOutcome = outcome;
            m_heldEnd = connect(
                m_feed.get(), &PrinterFeed::drained, this, [this] { endRun(m_heldOutcome); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            return;
        }
        // A stop was asked for: the sheets still waiting are given up and the run ends now.
        m_feed->abandon();
    }
    QString finalCaption;
    // A Failure thrown by the Ending is shown with its prefix and leaves the caption empty, so the
    // earlier caption comes back.
    runGuarded(m_dialogs, m_ending.errorPrefix, [&] { finalCaption = m_ending.conclude(outcome); });
    // The feed is reset only after the Ending, which for a print still reads the feed's failure
    // and sheet count.
    m_feed.reset();
    // The bar keeps showing how far the run got until the next press on the grid.
    EndWorkMessage();
    // After the scene is reopened, which sets its own caption. A run that
    // did not finish puts back the window's own caption.
    if (!finalCaption.isEmpty()) {
        m_window.setWindowTitle(finalCaption);
        m_doneCaption = finalCaption;
    } else {
        m_window.setWindowTitle(m_restCaption);
    }
    Q_EMIT workFinished();
}

void OutputCommands::connectFeed(const QString &printerName)
{
    connect(m_feed.get(), &PrinterFeed::sheetPrinted, this, [this](int page, int pages) {
        // The bar counts the sheets the printer took, page of pages.
        showSteps(page, pages);
        passOnStop();
    });
    connect(m_feed.get(), &PrinterFeed::waiting, this, [this, printerName](int page, PrinterState state, int pass) {
        // While the printer holds the run up, the title shows its name, its state text, the page
        // and the pass number.
        m_window.setWindowTitle(
            tr("%1 %2 стр. № %3 %4")
                .arg(printerName, PrinterStateText(state), QString::number(page), QString::number(pass)));
        passOnStop();
    });
}

void OutputCommands::actPrintPagesExecute()
{
    Q_EMIT panelsMustClose();
    if (m_session.tree().nodeCount() < 3 || isWorking())
        return;
    // Once the scope is chosen, the run ends with EndWorkMessage whatever
    // happens, a cancelled print dialog included.
    bool begun = false;
    const QString errorPrefix = tr("Сбой при печати: \r");
    runGuarded(m_dialogs, errorPrefix, [&] {
        m_scope->setWindowTitle(tr("Установка объёма печати раскадровки"));
        showScope(*m_scope);
        begun = true;
        const quint16 firstPage = quint16(m_scope->firstPage());
        const QVector<ExportScene> scenes = collectExportScenes(
            m_session.tree(), ExportScope(m_scope->scopeIndex()),
            ProjectLayout::framesFolder(m_session.state().projectFolder()), m_dialogs);
        QPrinter &p = printer();
        p.setPageOrientation(QPageLayout::Landscape);
        p.setCollateCopies(true);
        // This prints the whole scope as one collated copy, whatever the last print set.
        p.setFromTo(0, 0);
        p.setCopyCount(1);
        if (!choosePrinter(p))
            return;
        // The scope was already chosen, so this return still ends through EndWorkMessage below.
        if (!p.isValid()) {
            m_dialogs.showMessage(tr("Принтер - не готов к печати"));
            return;
        }
        BeginWorkMessage(tr("Печать может занимать много времени. \rЕсли потребуется прервать, то нажмите ESC"));
        // When printing to a PDF file the name is the file's, otherwise the printer's. It goes
        // into the titles and the done caption.
        const QString name = p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : p.printerName();
        m_window.setWindowTitle(name);
        PrinterFeed::Options feedOptions;
        feedOptions.oneDocument = takesOneDocument(p);
        // The state query holds the printer by reference; the printer lives in m_printer beyond
        // the run.
        feedOptions.state = [this, &p] { return printerState(p); };
        feedOptions.waitLimitMs = printerWaitLimitMs;
        m_feed = std::make_unique<PrinterFeed>(p, marginsOf(m_settings), *m_worker, feedOptions);
        connectFeed(name);
        PrinterFeed &feed = *m_feed;
        const OutputStyle style = styleOf(m_settings);
        const QString projectFolder = m_session.state().projectFolder();
        // The feed's own failure is reported before the run's. A stop, or sheets the printer never
        // took, aborts the printer job and gives no caption; otherwise the feed finishes and the
        // problems are reported.
        Ending ending{errorPrefix, [this, name](const ExportOutcome &outcome) -> QString {
                          if (!m_feed->failure().isEmpty())
                              throw Failure(m_feed->failure());
                          if (outcome.status == ExportOutcome::Status::Failed)
                              throw Failure(outcome.failure);
                          if (outcome.status == ExportOutcome::Status::Stopped || !m_feed->allSheetsPrinted()) {
                              printer().abort();
                              m_dialogs.showMessage(tr("Печать - принудительно остановлена."));
                              return QString();
                          }
                          m_feed->finish();
                          reportProblems(outcome.problems);
                          return tr("%1 - закончил работу").arg(name);
                      }};
        startRun(
            [scenes, style, projectFolder, firstPage, &feed](ExportProgress &progress) {
                ScenePagesToFeed pages(progress, feed);
                return printSheets(ScenePlan::read(scenes), style, projectFolder, firstPage, feed.recorder(), pages);
            },
            std::move(ending));
    });
    // If nothing was started (the print dialog was cancelled, the printer was not valid or a step
    // threw), the feed and the work message are cleared here, since no endRun will come.
    if (begun && !isWorking()) {
        m_feed.reset();
        EndWorkMessage();
    }
}

void OutputCommands::exportPageSequence()
{
    exportSequence(Sequence::Pages);
}

void OutputCommands::exportFrameSequence()
{
    exportSequence(Sequence::Frames);
}

void OutputCommands::exportSequence(Sequence kind)
{
    Q_EMIT panelsMustClose();
    if (m_session.tree().nodeCount() < 3 || isWorking())
        return;
    const bool pages = kind == Sequence::Pages;
    bool begun = false;
    const QString errorPrefix = tr("Во время экспорта секвенции был сбой: ");
    runGuarded(m_dialogs, errorPrefix, [&] {
        m_scope->setWindowTitle(pages ? tr("Установки для экспорта в секвенцию страниц")
                                      : tr("Установки для экспорта в секвенцию кадров"));
        showScope(*m_scope);
        // A cancelled folder choice returns before the work message, so nothing needs ending.
        const QString folder = chooseFolder();
        if (folder.isEmpty())
            return;
        BeginWorkMessage(
            pages
                ? tr(
                    "Экспорт в секвенцию страниц,\rможет занимать много времени. \rЕсли потребуется прервать, нажмите ESC")
                : tr(
                    "Экспорт в секвенцию кадров,\rможет занимать много времени.\rЕсли потребуется прервать, нажмите ESC"));
        // From here on, a failure before startRun still ends the work message below.
        begun = true;
        const QVector<ExportScene> scenes = collectExportScenes(
            m_session.tree(), ExportScope(m_scope->scopeIndex()),
            ProjectLayout::framesFolder(m_session.state().projectFolder()), m_dialogs);
        const Settings &s = m_settings;
        SequenceRequest request;
        request.projectFolder = m_session.state().projectFolder();
        request.folder = folder;
        request.prefix = s.sequencePrefix;
        // PNG when the preference asks for it, otherwise BMP.
        request.format = s.picturesAsPng ? ImageFormat::Png : ImageFormat::Bmp;
        request.style = styleOf(s);
        request.firstPage = quint16(m_scope->firstPage());
        Ending ending{errorPrefix, [this, pages](const ExportOutcome &outcome) {
                          return concludeExport(outcome, {},
                                                pages ? tr("Закончил экспорт в секвенцию страниц.")
                                                      : tr("Закончил экспорт в секвенцию кадров."));
                      }};
        startRun(
            [scenes, request, pages](ExportProgress &progress) {
                const ScenePlan plan = ScenePlan::read(scenes);
                // The scope operator picks the free export functions, not the members of the same
                // name.
                return pages ? ::exportPageSequence(plan, request, progress)
                             : ::exportFrameSequence(plan, request, progress);
            },
            std::move(ending));
    });
    if (begun && !isWorking())
        EndWorkMessage();
}

void OutputCommands::exportPdfFile(FileDialogs &files)
{
    Q_EMIT panelsMustClose();
    if (m_session.tree().nodeCount() < 3 || isWorking())
        return;
    bool begun = false;
    const QString errorPrefix = tr("Во время экспорта в PDF был сбой: ");
    runGuarded(m_dialogs, errorPrefix, [&] {
        m_scope->setWindowTitle(tr("Установки для экспорта в PDF"));
        showScope(*m_scope);
        // The proposed file takes the project file's name up to its last dot: a project file
        // film.v2.sb proposes film.v2.pdf.
        const QString proposed = QFileInfo(m_session.state().projectFile()).completeBaseName() + QStringLiteral(".pdf");
        const QString pdf =
            files.chooseSaveFile(tr("Экспорт в PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), proposed);
        if (pdf.isEmpty())
            return;
        BeginWorkMessage(tr("Экспорт в PDF,\rможет занимать много времени.\rЕсли потребуется прервать, нажмите ESC"));
        begun = true;
        const QVector<ExportScene> scenes =
            collectExportScenes(m_session.tree(), ExportScope(m_scope->scopeIndex()),
                                ProjectLayout::framesFolder(m_session.state().projectFolder()), m_dialogs);
        const OutputStyle style = styleOf(m_settings);
        const QString projectFolder = m_session.state().projectFolder();
        const quint16 firstPage = quint16(m_scope->firstPage());
        Ending ending{errorPrefix, [this](const ExportOutcome &outcome) {
                          return concludeExport(outcome, {}, tr("Закончил экспорт в PDF."));
                      }};
        startRun(
            [scenes, style, projectFolder, firstPage, pdf](ExportProgress &progress) {
                return exportPdf(ScenePlan::read(scenes), style, projectFolder, firstPage, pdf, progress);
            },
            std::move(ending));
    });
    // The message is ended here only when the run did not start; a started run ends in endRun.
    if (begun && !isWorking())
        EndWorkMessage();
}
