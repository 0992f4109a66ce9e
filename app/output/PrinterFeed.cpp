#include "output/PrinterFeed.h"

#include "base/Guard.h"
#include "output/OutputWorker.h"

#include <QPainter>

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
            feed, [feed, page = m_pageInScene, sheet = m_sheet] { feed->print(page, sheet); }, Qt::QueuedConnection);
    }

    bool aborted() const override { return m_feed.m_gaveUp.load(); }

private:
    PrinterFeed &m_feed;
    QPicture m_sheet;
    QPainter m_painter;
    int m_pageInScene = 0;
    bool m_holdsRoom = false;
};

PrinterFeed::PrinterFeed(QPrinter &printer, const PrintMargins &margins, const OutputWorker &worker)
    : m_sheets(printer, margins), m_worker(worker), m_room(SheetsAhead), m_recorder(std::make_unique<Recorder>(*this))
{
}

PrinterFeed::~PrinterFeed() = default;

SheetDevice &PrinterFeed::recorder()
{
    return *m_recorder;
}

void PrinterFeed::print(int pageInScene, const QPicture &sheet)
{
    if (m_gaveUp.load() || m_worker.stopRequested()) {
        ++m_dropped;
    } else {
        try {
            QPainter &painter = m_sheets.beginSheet(pageInScene);
            // A picture plays at the physical size it was recorded at, scaled
            // by the device's resolution over its own; the painter is in page
            // units already.
            const QPaintDevice &device = *painter.device();
            painter.scale(qreal(sheet.logicalDpiX()) / device.logicalDpiX(),
                          qreal(sheet.logicalDpiY()) / device.logicalDpiY());
            painter.drawPicture(0, 0, sheet);
            m_sheets.endSheet();
            if (m_sheets.aborted())
                m_gaveUp.store(true);
        } catch (...) {
            m_failure = currentErrorText();
            m_gaveUp.store(true);
            ++m_dropped;
        }
    }
    m_room.release();
}
