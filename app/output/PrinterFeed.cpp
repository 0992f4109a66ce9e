#include "output/PrinterFeed.h"

#include "base/Guard.h"
#include "output/OutputWorker.h"

#include <QPainter>
#include <QPrinter>

namespace {
// Sheets composed but not yet printed: enough to keep the printer busy
// while the next sheet is composed, few enough to bound the pictures held.
constexpr int SheetsAhead = 2;
// How often a worker waiting for room looks for a stop.
constexpr int StopPollMs = 20;
} // namespace

class PrinterFeed::Recorder : public SheetDevice
{
public:
    explicit Recorder(PrinterFeed &feed) : m_feed(feed) {}

    void setScenePages(int pages) { m_scenePages = pages; }

    QPainter &beginSheet(int pageInScene) override
    {
        // A stopped run or a printer that gave up still gets the sheet it
        // asked for; it is dropped, and the run ends before the next one.
        m_holdsRoom = false;
        while (!m_feed.m_worker.stopRequested() && !aborted()) {
            if (m_feed.m_room.tryAcquire(1, StopPollMs)) {
                m_holdsRoom = true;
                break;
            }
        }
        m_pageInScene = pageInScene;
        m_sheet = QPicture();
        m_painter.begin(&m_sheet);
        return m_painter;
    }

    void endSheet() override
    {
        m_painter.end();
        if (!m_holdsRoom) {
            ++m_feed.m_dropped;
            return;
        }
        PrinterFeed *feed = &m_feed;
        QMetaObject::invokeMethod(
            feed, [feed, sheet = Sheet{m_pageInScene, m_scenePages, m_sheet}] { feed->arrive(sheet); },
            Qt::QueuedConnection);
    }

    bool aborted() const override { return m_feed.m_gaveUp.load(); }

private:
    PrinterFeed &m_feed;
    QPicture m_sheet;
    QPainter m_painter;
    int m_pageInScene = 0;
    int m_scenePages = 0;
    bool m_holdsRoom = false;
};

PrinterFeed::PrinterFeed(QPrinter &printer, const PrintMargins &margins, const OutputWorker &worker, Options options)
    : m_sheets(printer, margins, options.oneDocument), m_worker(worker), m_options(std::move(options)),
      m_room(SheetsAhead), m_recorder(std::make_unique<Recorder>(*this))
{
    if (!m_options.state)
        m_options.state = [&printer] { return stateOf(printer); };
    m_poll.setInterval(std::max(1, m_options.pollMs));
    connect(&m_poll, &QTimer::timeout, this, &PrinterFeed::poll);
}

PrinterFeed::~PrinterFeed() = default;

PrinterFeed::State PrinterFeed::stateOf(const QPrinter &printer)
{
    switch (printer.printerState()) {
    case QPrinter::Idle:
        return State::Ready;
    case QPrinter::Active:
        return State::Printing;
    case QPrinter::Aborted:
        return State::Stopped;
    case QPrinter::Error:
        return State::NotFound;
    }
    return State::Other;
}

SheetDevice &PrinterFeed::recorder()
{
    return *m_recorder;
}

void PrinterFeed::sceneStarted(int pages)
{
    m_recorder->setScenePages(pages);
}

void PrinterFeed::arrive(Sheet sheet)
{
    m_pending.enqueue(std::move(sheet));
    printNext();
}

void PrinterFeed::printNext()
{
    while (!m_waiting && !m_pending.isEmpty())
        print(m_pending.dequeue());
    if (!busy())
        Q_EMIT drained();
}

void PrinterFeed::print(const Sheet &sheet)
{
    if (m_gaveUp.load() || m_worker.stopRequested()) {
        ++m_dropped;
    } else {
        try {
            QPainter &painter = m_sheets.beginSheet(sheet.pageInScene);
            // A picture plays at the physical size it was recorded at, scaled
            // by the device's resolution over its own; the painter is in page
            // units already.
            const QPaintDevice &device = *painter.device();
            painter.scale(qreal(sheet.picture.logicalDpiX()) / device.logicalDpiX(),
                          qreal(sheet.picture.logicalDpiY()) / device.logicalDpiY());
            painter.drawPicture(0, 0, sheet.picture);
            m_sheets.endSheet();
            if (m_sheets.aborted()) {
                m_gaveUp.store(true);
            } else {
                Q_EMIT sheetPrinted(sheet.pageInScene, sheet.scenePages);
                // A job per sheet: the next one waits while this one prints.
                if (!m_options.oneDocument && m_options.state() == State::Printing) {
                    m_waiting = true;
                    m_waitPage = sheet.pageInScene;
                    m_passes = 0;
                    m_deadline.setRemainingTime(m_options.waitLimitMs);
                    m_poll.start();
                }
            }
        } catch (...) {
            m_failure = currentErrorText();
            m_gaveUp.store(true);
            ++m_dropped;
        }
    }
    m_room.release();
}

void PrinterFeed::poll()
{
    if (m_worker.stopRequested()) {
        abandon();
        return;
    }
    const State state = m_options.state();
    if (state != State::Printing || m_deadline.hasExpired()) {
        stopWaiting();
        return;
    }
    Q_EMIT waiting(m_waitPage, state, ++m_passes);
}

void PrinterFeed::stopWaiting()
{
    m_poll.stop();
    m_waiting = false;
    printNext();
}

void PrinterFeed::abandon()
{
    m_poll.stop();
    m_waiting = false;
    // The run is over: what still waits never reaches the printer.
    m_dropped += int(m_pending.size());
    m_pending.clear();
    Q_EMIT drained();
}
