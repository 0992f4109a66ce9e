#pragma once

#include "output/PrintMargins.h"
#include "output/PrinterSheets.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPicture>
#include <QQueue>
#include <QSemaphore>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

class OutputWorker;
class QPrinter;

// Printing with the composing off the window's thread. The worker records
// each sheet as a picture (a QPainter on a QPicture may run on any thread);
// the window's thread, the only one that may paint on a printer, plays the
// pictures onto the printer one sheet per queued call, so its event loop
// runs between sheets. Text stays text on the way, which a PDF printer
// keeps. The worker runs at most a few sheets ahead of the printer.
//
// A printer that takes one job per sheet may still be busy with a sheet when
// the next one is ready: the next sheet then waits while a timer polls the
// printer's state (the window keeps running meanwhile), until the printer
// is no longer printing, the run is stopped, or the wait's time is up.
class PrinterFeed : public QObject
{
    Q_OBJECT
public:
    enum class State { NotFound, Ready, Printing, Stopped, Other };
    using StateSource = std::function<State()>;

    struct Options
    {
        bool oneDocument = true; // the printer takes the run as one document
        StateSource state;       // the printer's state; by default read from the printer
        int pollMs = 50;
        int waitLimitMs = 120000; // after that, the next sheet goes to the spooler anyway
    };

    PrinterFeed(QPrinter &printer, const PrintMargins &margins, const OutputWorker &worker, Options options);
    ~PrinterFeed() override;

    // The printer's own state, as the wait reads it.
    static State stateOf(const QPrinter &printer);

    // Where the worker composes the sheets; used on the worker's thread only.
    SheetDevice &recorder();
    // On the worker's thread: the sheets that follow belong to a scene of `pages`.
    void sceneStarted(int pages);

    // On the window's thread once the run ended: why the printer refused a
    // sheet (empty when it did not), and the end of the document.
    const QString &failure() const { return m_failure; }
    // Whether every sheet composed reached a printer that kept the job: a
    // stop drops the sheets still on their way.
    bool allSheetsPrinted() const { return m_dropped.load() == 0 && !m_gaveUp.load(); }
    void finish() { m_sheets.finish(); }
    // Whether sheets still wait for the printer.
    bool busy() const { return m_waiting || !m_pending.isEmpty(); }
    // Ends a wait at once and drops the sheets still waiting (the run stopped).
    void abandon();

Q_SIGNALS:
    // A sheet reached the printer: page `pageInScene` of a scene of `scenePages`.
    void sheetPrinted(int pageInScene, int scenePages);
    // One pass of the wait after page `pageInScene`, counted from 1.
    void waiting(int pageInScene, PrinterFeed::State state, int pass);
    // The last waiting sheet went out (or was dropped).
    void drained();

private:
    class Recorder;
    struct Sheet
    {
        int pageInScene = 0;
        int scenePages = 0;
        QPicture picture;
    };

    void arrive(Sheet sheet);
    void printNext();
    // On the window's thread: one recorded sheet onto the printer.
    void print(const Sheet &sheet);
    void poll();
    void stopWaiting();

    PrinterSheets m_sheets;
    const OutputWorker &m_worker;
    Options m_options;
    QSemaphore m_room;
    std::atomic<bool> m_gaveUp{false}; // the printer failed or aborted the job
    std::atomic<int> m_dropped{0};
    QString m_failure;
    std::unique_ptr<Recorder> m_recorder;
    QQueue<Sheet> m_pending;
    QTimer m_poll;
    QDeadlineTimer m_deadline;
    bool m_waiting = false;
    int m_waitPage = 0;
    int m_passes = 0;
};
