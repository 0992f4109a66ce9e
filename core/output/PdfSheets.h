#pragma once

#include "base/AtomicFileWriter.h"
#include "output/ExportProgress.h"
#include "output/OutputStyle.h"
#include "output/PrintMargins.h"
#include "output/SheetPrinting.h"

#include <QPainter>
#include <QPdfWriter>
#include <memory>

// Printed sheets as one PDF file: A4 landscape pages, the sheet inside the
// margins. Text stays text (selectable and searchable) and pictures keep
// their own resolution. The file appears only when commit() succeeds.
class PdfSheets : public SheetDevice
{
public:
    PdfSheets(const QString &path, const PrintMargins &margins, const QString &title);
    ~PdfSheets() override;

    QPainter &beginSheet(int pageInScene) override;
    void endSheet() override;

    // Ends the document and gives the file its name; throws Failure.
    void commit();
    // Leaves no file (nothing was printed, or the run stopped).
    void discard();
    int sheetCount() const { return m_sheets; }

private:
    AtomicFileWriter m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    PrintMargins m_margins;
    int m_sheets = 0;
};

// The storyboard's printed sheets as the PDF file `path`, numbered from
// `firstPage`, without margins and titled "Раскадровка": what the command
// line's PDF export and the window's write. The file appears only when the
// run ends done with at least one sheet; a stop or a failure leaves no file
// (and an older file of that name as it was).
ExportOutcome exportPdf(const ScenePlan &plan, const OutputStyle &style, const QString &projectFolder,
                        quint16 firstPage, const QString &path, ExportProgress &progress);
