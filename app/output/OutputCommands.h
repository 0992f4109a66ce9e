#pragma once

#include "output/PrinterFeed.h"

#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Dialogs;
class FileDialogs;
class MessagePanel;
class OutputWorker;
class ProjectSession;
class ExportProgress;
class QAction;
class QMainWindow;
class QMenu;
class QPrinter;
class QProgressBar;
class QWidget;
class TFormExportPages;
struct ExportOutcome;
struct Settings;

// The main window's widgets an output run drives.
struct OutputWidgets
{
    QWidget &grid;          // `StringGrid1`: disabled and covered while a run lasts
    QProgressBar &progress; // `ProgressBar1`
    MessagePanel &panel;    // `PanelMessage`
    QList<QMenu *> menus;   // "Файл", "Информация", "Раскадровка": off while a run lasts
};

// The main window's output commands of "Файл": page margins, printing and
// the page and frame sequence exports. The window only wires its menu here;
// the composing and writing happen in the core's output layer, on a worker
// thread: a command returns once its run has started, the window stays
// live meanwhile, and `workFinished` follows the run's end. Its dialogs open
// over `window`, whose caption tells how a run went.
class OutputCommands : public QObject
{
    Q_OBJECT
public:
    OutputCommands(ProjectSession &session, Dialogs &dialogs, Settings &settings, QMainWindow &window,
                   OutputWidgets widgets, QObject *parent = nullptr);
    ~OutputCommands() override;

    TFormExportPages &FormExportPages() const { return *m_scope; }

    // Dialog steps, replaceable by tests. Each returns false when the user
    // cancelled. By default the real dialogs are shown.
    std::function<void(TFormExportPages &)> showScope;
    std::function<QString()> chooseFolder;
    std::function<bool(QPrinter &)> choosePrinter;
    std::function<bool(QPrinter &)> setUpPage;
    // The printer's side of a print run, replaceable by tests: whether it
    // takes the run as one document, its state while a sheet prints, and how
    // long the next sheet waits for it at most.
    std::function<bool(const QPrinter &)> takesOneDocument;
    std::function<PrinterFeed::State(const QPrinter &)> printerState;
    int printerWaitLimitMs = 120000;

    void editPrintMargins();
    void actPrintPagesExecute();
    void exportPageSequence();
    void exportFrameSequence();
    // "Экспорт в PDF…": the printed sheets as a PDF file chosen through
    // `files`, for users without a printer (or a print-to-file choice).
    void exportPdfFile(FileDialogs &files);

    void BeginWorkMessage(const QString &text);
    void EndWorkMessage();

    // How a run's end is told: the prefix of an error, and what to show for
    // the outcome; it returns the window caption to set last (or nothing).
    struct Ending
    {
        QString errorPrefix;
        std::function<QString(const ExportOutcome &)> conclude;
    };
    // Starts another export of "Файл" (the video, the edit list) the way the
    // sequence exports run: the work message, the worker, the progress bar
    // counting storyboard frames, Esc and the panel to stop, `ending` last.
    // Returns at once; `workFinished` follows.
    void runExport(const QString &workMessage, std::function<ExportOutcome(ExportProgress &)> work, Ending ending);
    // The common ending of such a run: stopped, failed (thrown for the
    // guard), or done with the problems worth a message listed.
    QString concludeExport(const ExportOutcome &outcome, const QStringList &earlierProblems,
                           const QString &doneCaption);

    // Whether a print or export is running.
    bool isWorking() const;
    // Stops a running print or export and waits for it to end, its ending
    // (messages, EndWorkMessage) included: for closing the window.
    void stopWork();

    using PrinterState = PrinterFeed::State;
    static QString PrinterStateText(PrinterState state);
    // The page setup dialog's title, naming the unit its margins are shown in.
    static QString pageSetupTitle(QPageLayout::Unit shownUnit);

    QPrinter &printer();

Q_SIGNALS:
    // A run ended, however, and its ending was shown.
    void workFinished();
    // A command begins: the frame editor and the grid menu panel close first.
    void panelsMustClose();
    // The work message went away at a run's end: the scene shown is opened
    // again and the window's layout follows.
    void workMessageClosed();

private:
    enum class Sequence { Pages, Frames };

    void exportSequence(Sequence kind);
    void reportProblems(const QStringList &problems);
    // The menus, their items and the grid, off while a run lasts.
    void setWorking(bool working);
    void startRun(std::function<ExportOutcome(ExportProgress &)> work, Ending ending);
    void endRun(const ExportOutcome &outcome);
    void passOnStop();
    // The bar counts the steps done: pages printed or written, storyboard
    // frames exported.
    void showSteps(int done, int steps);
    void connectFeed(const QString &printerName);

    ProjectSession &m_session;
    Dialogs &m_dialogs;
    Settings &m_settings;
    QMainWindow &m_window;
    OutputWidgets m_widgets;
    TFormExportPages *m_scope = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QString m_lastFolder;
    OutputWorker *m_worker = nullptr;
    std::unique_ptr<PrinterFeed> m_feed; // while a print runs: the bar then counts its sheets
    Ending m_ending;
    // The window's own caption before a run, and the caption a run left at
    // its end: the next run puts the window's caption back first.
    QString m_restCaption;
    QString m_doneCaption;
    ExportOutcome m_heldOutcome; // while the last sheets wait for the printer
    QMetaObject::Connection m_heldEnd;
    bool m_working = false;
    QList<QAction *> m_disabledActions;
};
