#include "output/OutputCommands.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/RunState.h"
#include "model/ProjectTree.h"
#include "output/ExportScope.h"
#include "output/OutputStyle.h"
#include "output/OutputWorker.h"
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
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>

namespace {

PrintMargins marginsOf(const Settings &s)
{
    return {s.printLeft, s.printTop, s.printRight, s.printBottom};
}

// The print font size is the preferences' value for this run.
OutputStyle styleOf(const Settings &s)
{
    OutputStyle style;
    style.baseFont = QApplication::font();
    style.fontSize = std::clamp(s.printFontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize);
    style.framesPerSecond = std::max(1, s.framesPerSecond);
    return style;
}

} // namespace

OutputCommands::OutputCommands(Context context, QObject *parent) : QObject(parent), m_context(std::move(context))
{
    m_scope = new TFormExportPages(&m_context.window);
    m_worker = new OutputWorker(this);
    // Pages count from 1 to their number, frames from 0 to the last index.
    connect(m_worker, &OutputWorker::sceneStarted, this, [this](int steps) {
        QProgressBar &bar = m_context.progress;
        if (m_framesRun)
            bar.setRange(0, std::max(0, steps - 1));
        else
            bar.setRange(1, std::max(1, steps));
        bar.setValue(1);
        bar.show();
        passOnStop();
    });
    connect(m_worker, &OutputWorker::stepDone, this, [this](int step) {
        m_context.progress.setValue(m_framesRun ? step - 1 : step);
        passOnStop();
    });
    connect(m_worker, &OutputWorker::written, this, &OutputCommands::passOnStop);
    connect(m_worker, &OutputWorker::finished, this, &OutputCommands::endRun);
    showScope = [](TFormExportPages &dialog) { dialog.exec(); };
    chooseFolder = [this] {
        const QString folder = QFileDialog::getExistingDirectory(&m_context.window, QString(), m_lastFolder);
        if (!folder.isEmpty())
            m_lastFolder = folder;
        return folder;
    };
    choosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, &m_context.window);
        dialog.setWindowTitle(QStringLiteral("Print options ..."));
        dialog.setOptions({});
        dialog.setMinMax(1, 1);
        return dialog.exec() == QDialog::Accepted;
    };
    setUpPage = [this](QPrinter &printer) {
        QPageSetupDialog dialog(&printer, &m_context.window);
        dialog.setWindowTitle(QStringLiteral("Установки страницы в сантиметрах"));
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
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

QString OutputCommands::PrinterStateText(PrinterState state)
{
    switch (state) {
    case PrinterState::NotFound:
        return QStringLiteral("не найден принтер");
    case PrinterState::Ready:
        return QStringLiteral("принтер готов к печати");
    case PrinterState::Printing:
        return QStringLiteral("принтер печатает");
    case PrinterState::Stopped:
        return QStringLiteral("печать остановлена");
    case PrinterState::Other:
        break;
    }
    return QString();
}

void OutputCommands::MenuItemPrintPageSetupClick()
{
    runGuarded(m_context.dialogs, QStringLiteral("MenuItemPrintPageSetupClick error: "), [this] {
        m_context.closePanels();
        QPrinter &p = printer();
        p.setFullPage(false);
        p.setPageOrientation(QPageLayout::Landscape);
        // The dialog shows the kept margins in its own unit; they come back
        // through millimetres into the settings' unit.
        p.setPageMargins(marginsOf(m_context.settings).millimetres(), QPageLayout::Millimeter);
        if (!setUpPage(p))
            return;
        const PrintMargins chosen = PrintMargins::fromMillimetres(p.pageLayout().margins(QPageLayout::Millimeter));
        Settings &s = m_context.settings;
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
        for (QMenu *menu : m_context.menus) {
            menu->setEnabled(false);
            for (QAction *action : menu->actions()) {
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
        for (QMenu *menu : m_context.menus)
            menu->setEnabled(true);
    }
    m_context.grid.setEnabled(!working);
}

bool OutputCommands::isWorking() const
{
    return m_worker->isRunning();
}

void OutputCommands::stopWork()
{
    m_worker->stopAndWait();
}

void OutputCommands::passOnStop()
{
    // Esc and the message panel set the run state's flag on this thread;
    // the run's thread sees the worker's token.
    if (m_context.state.CancelRequested)
        m_worker->requestStop();
}

void OutputCommands::BeginWorkMessage(const QString &text)
{
    setWorking(true);
    QWidget &grid = m_context.grid;
    const QPoint at = grid.mapTo(&m_context.window, QPoint(111, 111));
    m_context.panel.setGeometry(at.x(), at.y(), std::max(50, grid.width() - 222), std::max(50, grid.height() - 222));
    QString shown = text + QStringLiteral("\rПо окончании - это сообщение исчезнет");
    shown.replace(u'\r', u'\n');
    m_context.panel.StaticTextMessage().setText(shown);
    m_context.panel.show();
    m_context.panel.raise();
}

void OutputCommands::EndWorkMessage()
{
    setWorking(false);
    m_context.panel.hide();
    m_context.reopenScene();
    m_context.formResize();
}

void OutputCommands::reportProblems(const QStringList &problems)
{
    if (problems.isEmpty())
        return;
    constexpr int Shown = 15;
    QStringList lines = problems.mid(0, Shown);
    if (problems.size() > Shown)
        lines.append(QStringLiteral("… и ещё %1").arg(problems.size() - Shown));
    m_context.dialogs.showMessage(QStringLiteral("Не всё удалось вывести как есть:\r") + lines.join(u'\r'));
}

void OutputCommands::startRun(std::function<ExportOutcome(ExportProgress &)> work, bool frames, Ending ending)
{
    m_framesRun = frames;
    m_ending = std::move(ending);
    m_context.state.CancelRequested = false;
    m_worker->start(std::move(work));
}

void OutputCommands::runExport(const QString &workMessage, std::function<ExportOutcome(ExportProgress &)> work,
                               Ending ending)
{
    BeginWorkMessage(workMessage);
    startRun(std::move(work), true, std::move(ending));
}

QString OutputCommands::concludeExport(const ExportOutcome &outcome, const QStringList &earlierProblems,
                                       const QString &doneCaption)
{
    switch (outcome.status) {
    case ExportOutcome::Status::Stopped:
        m_context.dialogs.showMessage(QStringLiteral("Экспорт - остановлен."));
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
    QString finalCaption;
    runGuarded(m_context.dialogs, m_ending.errorPrefix, [&] { finalCaption = m_ending.conclude(outcome); });
    m_feed.reset();
    EndWorkMessage();
    // After the scene is reopened, which sets its own caption.
    if (!finalCaption.isEmpty())
        m_context.window.setWindowTitle(finalCaption);
    Q_EMIT workFinished();
}

void OutputCommands::actPrintPagesExecute()
{
    m_context.closePanels();
    if (m_context.tree.nodeCount() < 3 || isWorking())
        return;
    // Once the scope is chosen, the run ends with EndWorkMessage whatever
    // happens, a cancelled print dialog included.
    bool begun = false;
    const QString errorPrefix = QStringLiteral("Сбой при печати: \r");
    runGuarded(m_context.dialogs, errorPrefix, [&] {
        m_scope->setWindowTitle(QStringLiteral("Установка объёма печати раскадровки"));
        showScope(*m_scope);
        begun = true;
        const quint16 firstPage = quint16(m_scope->firstPage());
        const QVector<ExportScene> scenes = collectExportScenes(
            m_context.tree, ExportScope(m_scope->scopeIndex()),
            ProjectLayout::framesFolder(m_context.state.ProjectFolderPath), m_context.dialogs);
        QPrinter &p = printer();
        p.setPageOrientation(QPageLayout::Landscape);
        p.setCollateCopies(true);
        p.setFromTo(0, 0);
        p.setCopyCount(1);
        if (!choosePrinter(p))
            return;
        if (!p.isValid()) {
            m_context.dialogs.showMessage(QStringLiteral("Принтер - не готов к печати"));
            return;
        }
        BeginWorkMessage(QStringLiteral("Печать может занимать много времени. \rЕсли потребуется прервать, то нажмите ESC"));
        const QString name = p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : p.printerName();
        m_context.window.setWindowTitle(name);
        m_feed = std::make_unique<PrinterFeed>(p, marginsOf(m_context.settings), *m_worker);
        SheetDevice &sheets = m_feed->recorder();
        const OutputStyle style = styleOf(m_context.settings);
        const QString projectFolder = m_context.state.ProjectFolderPath;
        Ending ending{errorPrefix, [this, name](const ExportOutcome &outcome) -> QString {
                          if (!m_feed->failure().isEmpty())
                              throw Failure(m_feed->failure());
                          if (outcome.status == ExportOutcome::Status::Failed)
                              throw Failure(outcome.failure);
                          if (outcome.status == ExportOutcome::Status::Stopped || !m_feed->allSheetsPrinted()) {
                              printer().abort();
                              m_context.dialogs.showMessage(QStringLiteral("Печать - принудительно остановлена."));
                              return QString();
                          }
                          m_feed->finish();
                          reportProblems(outcome.problems);
                          return name + QStringLiteral(" - закончил работу");
                      }};
        startRun(
            [scenes, style, projectFolder, firstPage, &sheets](ExportProgress &progress) {
                return printSheets(ScenePlan::read(scenes), style, projectFolder, firstPage, sheets, progress);
            },
            false, std::move(ending));
    });
    if (begun && !isWorking()) {
        m_feed.reset();
        EndWorkMessage();
    }
}

void OutputCommands::MenuItemPageExportClick()
{
    exportSequence(Sequence::Pages);
}

void OutputCommands::MenuItemFrameExportClick()
{
    exportSequence(Sequence::Frames);
}

void OutputCommands::exportSequence(Sequence kind)
{
    m_context.closePanels();
    if (m_context.tree.nodeCount() < 3 || isWorking())
        return;
    const bool pages = kind == Sequence::Pages;
    bool begun = false;
    const QString errorPrefix = QStringLiteral("Во время экспорта секвенции был сбой: ");
    runGuarded(m_context.dialogs, errorPrefix, [&] {
        m_scope->setWindowTitle(pages ? QStringLiteral("Установки для экспорта в секвенцию страниц")
                                      : QStringLiteral("Установки для экспорта в секвенцию кадров"));
        showScope(*m_scope);
        const QString folder = chooseFolder();
        if (folder.isEmpty())
            return;
        BeginWorkMessage(pages ? QStringLiteral("Экспорт в секвенцию страниц,\rможет занимать много времени. \rЕсли "
                                                "потребуется прервать, нажмите ESC")
                               : QStringLiteral("Экспорт в секвенцию кадров,\rможет занимать много времени.\rЕсли "
                                                "потребуется прервать, нажмите ESC"));
        begun = true;
        const QVector<ExportScene> scenes = collectExportScenes(
            m_context.tree, ExportScope(m_scope->scopeIndex()),
            ProjectLayout::framesFolder(m_context.state.ProjectFolderPath), m_context.dialogs);
        const Settings &s = m_context.settings;
        SequenceRequest request;
        request.projectFolder = m_context.state.ProjectFolderPath;
        request.folder = folder;
        request.prefix = s.sequencePrefix;
        request.format = s.picturesAsPng ? ImageFormat::Png : ImageFormat::Bmp;
        request.style = styleOf(s);
        request.firstPage = quint16(m_scope->firstPage());
        Ending ending{errorPrefix, [this, pages](const ExportOutcome &outcome) {
                          return concludeExport(outcome, {},
                                                pages ? QStringLiteral("Закончил экспорт в секвенцию страниц.")
                                                      : QStringLiteral("Закончил экспорт в секвенцию кадров."));
                      }};
        startRun(
            [scenes, request, pages](ExportProgress &progress) {
                const ScenePlan plan = ScenePlan::read(scenes);
                return pages ? exportPageSequence(plan, request, progress)
                             : exportFrameSequence(plan, request, progress);
            },
            !pages, std::move(ending));
    });
    if (begun && !isWorking())
        EndWorkMessage();
}
