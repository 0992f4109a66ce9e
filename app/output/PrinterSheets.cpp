/*
 * Puts storyboard sheets onto a QPrinter through one QPainter, either as one document that gains a
 * page per sheet or as a separate job per sheet. beginSheet opens or advances the page and lays
 * the margins' sheet rectangle over it, endSheet closes the job in the per-sheet mode, and finish
 * ends the single document.
 */
#include "output/PrinterSheets.h"

#include "base/Failure.h"

#include <QPrinter>

PrinterSheets::PrinterSheets(QPrinter &printer, const PrintMargins &margins, bool oneDocument)
    : m_printer(printer), m_margins(margins), m_oneDocument(oneDocument)
{
    // Coordinates from the paper's corner: the margins are applied here, as
    // the user set them, not as the driver's printable area would.
    m_printer.setFullPage(true);
    if (m_oneDocument)
        m_printer.setDocName(tr("Раскадровка"));
}

PrinterSheets::~PrinterSheets()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PrinterSheets::isFilePrinter(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return true;
    // The match is case-sensitive: a printer name holding "PDF" or "XPS" anywhere counts as a file
    // printer.
    const QString name = QLatin1Char(' ') + printer.printerName() + QLatin1Char(' ');
    return name.contains(QLatin1String("PDF")) || name.contains(QLatin1String("XPS"));
}

QPainter &PrinterSheets::beginSheet(int pageInScene)
{
    if (!m_oneDocument)
        m_printer.setDocName(tr("Раскадровка %1").arg(pageInScene));
    // In the per-sheet mode endSheet ended the painter, so every sheet begins a new job here; in
    // one document only the first sheet does, and later ones call newPage.
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_printer))
            throw Failure(tr("Принтер - не готов к печати"));
    } else if (!m_printer.newPage()) {
        throw Failure(tr("Принтер - не готов к печати"));
    }
    ++m_sheets;
    const QSizeF paper = m_printer.paperRect(QPrinter::DevicePixel).size();
    // resetTransform also clears the window and viewport, so the sheet transform starts from
    // device pixels rather than from what the last sheet left.
    m_painter.resetTransform();
    m_painter.setTransform(sheetTransform(m_margins.sheetRect(paper, m_printer.resolution())));
    return m_painter;
}

void PrinterSheets::endSheet()
{
    if (!m_oneDocument)
        m_painter.end();
}

bool PrinterSheets::aborted() const
{
    // Both Aborted and Error count as a refused job.
    return m_printer.printerState() == QPrinter::Aborted || m_printer.printerState() == QPrinter::Error;
}

void PrinterSheets::finish()
{
    if (m_painter.isActive())
        m_painter.end();
}
