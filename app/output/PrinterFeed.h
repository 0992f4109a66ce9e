#pragma once

#include "output/PrintMargins.h"
#include "output/PrinterSheets.h"

#include <QObject>
#include <QPicture>
#include <QSemaphore>
#include <atomic>
#include <memory>

class OutputWorker;
class QPrinter;

// Printing with the composing off the window's thread. The worker records
// each sheet as a picture (a QPainter on a QPicture may run on any thread);
// the window's thread, the only one that may paint on a printer, plays the
// pictures onto the printer one sheet per queued call, so its event loop
// runs between sheets. Text stays text on the way, which a PDF printer
// keeps. The worker runs at most a few sheets ahead of the printer.
class PrinterFeed : public QObject
{
    Q_OBJECT
public:
    PrinterFeed(QPrinter &printer, const PrintMargins &margins, const OutputWorker &worker);
    ~PrinterFeed() override;

    // Where the worker composes the sheets; used on the worker's thread only.
    SheetDevice &recorder();

    // On the window's thread once the run ended: why the printer refused a
    // sheet (empty when it did not), and the end of the document.
    const QString &failure() const { return m_failure; }
    // Whether every sheet composed reached a printer that kept the job: a
    // stop drops the sheets still on their way.
    bool allSheetsPrinted() const { return m_dropped.load() == 0 && !m_gaveUp.load(); }
    void finish() { m_sheets.finish(); }

private:
    class Recorder;

    // On the window's thread: one recorded sheet onto the printer.
    void print(int pageInScene, const QPicture &sheet);

    PrinterSheets m_sheets;
    const OutputWorker &m_worker;
    QSemaphore m_room;
    std::atomic<bool> m_gaveUp{false}; // the printer failed or aborted the job
    std::atomic<int> m_dropped{0};
    QString m_failure;
    std::unique_ptr<Recorder> m_recorder;
};
