#pragma once

#include "output/PrintMargins.h"
#include "output/SheetPrinting.h"

#include <QCoreApplication>
#include <QPainter>

class QPrinter;

// Printed sheets on a printer. A PDF or XPS printer (Qt's "print to file"
// among them) receives one document of all pages; any other printer one job
// per page, titled "Раскадровка <page in scene>", so a long run reaches the
// tray page by page. Each sheet fills the paper inside the margins.
class PrinterSheets : public SheetDevice
{
    Q_DECLARE_TR_FUNCTIONS(PrinterSheets)

public:
    // `oneDocument`: the run goes to the printer as one document (as a PDF
    // or XPS printer takes it), else one job per sheet.
    PrinterSheets(QPrinter &printer, const PrintMargins &margins, bool oneDocument);
    ~PrinterSheets() override;

    // Whether `printer` takes the run as one document.
    static bool isFilePrinter(const QPrinter &printer);

    QPainter &beginSheet(int pageInScene) override;
    void endSheet() override;
    bool aborted() const override;

    // Ends the document of a file-printer run.
    void finish();

private:
    QPrinter &m_printer;
    PrintMargins m_margins;
    QPainter m_painter;
    bool m_oneDocument = false;
    int m_sheets = 0;
};
