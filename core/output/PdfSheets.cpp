/*
 * Writes printed sheets into one PDF through an atomic file writer. The constructor opens the file
 * and sets whole-paper A4 landscape pages, and each beginSheet starts a page and maps the sheet
 * inside the margins. commit or discard then ends the painter and keeps or drops the file.
 * exportPdf runs printSheets on it and chooses between the two.
 */
#include "output/PdfSheets.h"

#include "base/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>

namespace {
constexpr int Resolution = 300; // the sheet's own: one page pixel to a device pixel without margins

// Never returns, so callers carry on as if the step succeeded.
[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(QCoreApplication::translate("PdfSheets", "Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}
} // namespace

PdfSheets::PdfSheets(const QString &path, const PrintMargins &margins, const QString &title)
    : m_file(path), m_margins(margins)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail(path, m_file.errorString());
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setResolution(Resolution);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Storyfold"));
    // The margins are applied by the sheet's transform; the page itself is
    // the whole paper.
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
}

PdfSheets::~PdfSheets()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter &PdfSheets::beginSheet(int)
{
    // Beginning the painter opens the first page, so only the sheets after it ask for a new one.
    if (m_sheets == 0) {
        if (!m_painter.begin(m_writer.get()))
            fail(m_file.fileName(), QStringLiteral("PDF"));
    } else if (!m_writer->newPage()) {
        fail(m_file.fileName(), QStringLiteral("PDF"));
    }
    ++m_sheets;
    // The transform is reset and rebuilt for each sheet from the paper's full size in device
    // pixels, so no earlier transform adds to this one.
    const QSizeF paper = m_writer->pageLayout().fullRectPixels(m_writer->resolution()).size();
    m_painter.resetTransform();
    m_painter.setTransform(sheetTransform(m_margins.sheetRect(paper, m_writer->resolution())));
    return m_painter;
}

void PdfSheets::endSheet()
{
}

void PdfSheets::commit()
{
    // The painter ends before the file is committed, so the document is complete when it gets its
    // name.
    if (m_painter.isActive() && !m_painter.end())
        fail(m_file.fileName(), QStringLiteral("PDF"));
    if (!m_file.commit())
        fail(m_file.fileName(), m_file.errorString());
}

void PdfSheets::discard()
{
    if (m_painter.isActive())
        m_painter.end();
    m_file.discard();
}

ExportOutcome exportPdf(const ScenePlan &plan, const OutputStyle &style, const QString &projectFolder,
                        quint16 firstPage, const QString &path, ExportProgress &progress)
{
    PdfSheets sheets(path, PrintMargins{}, QCoreApplication::translate("PdfSheets", "Раскадровка"));
    const ExportOutcome outcome = printSheets(plan, style, projectFolder, firstPage, sheets, progress);
    // A run that is done but wrote no sheets also leaves no file.
    if (outcome.status == ExportOutcome::Status::Done && outcome.written > 0)
        sheets.commit();
    else
        sheets.discard();
    return outcome;
}
