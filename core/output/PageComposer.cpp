/*
 * Paints a 3 × 3 storyboard sheet onto the page bitmap. drawPage clears the page and draws up to
 * nine cells from the scene's frame list. It then draws the grid lines and the page number over
 * them. drawCell lays out one cell's picture, duration, number and text, and drawFooter writes the
 * title line. drawPage and drawCell work out the page number's box from the same font, so the last
 * cell's number keeps clear of it.
 */
#include "output/PageComposer.h"

#include "model/FrameCell.h"
#include "output/FramePictures.h"
#include "output/OutputText.h"
#include "output/PageLayout.h"

#include <QPainter>

PageComposer::PageComposer(const OutputStyle &style, FramePictures &pictures) : m_style(style), m_pictures(pictures)
{
}

bool PageComposer::drawPage(QPainter &painter, const QVector<QString> &frames, int pageIndex, quint16 pageNumber)
{
    painter.fillRect(QRect(QPoint(0, 0), PageLayout::size()), Qt::white);
    // Frames count only in whole rows of three: 10 frames make 3 rows.
    const int rows = int(frames.size() / 3);
    for (int k = 0; k < 9; ++k) {
        // The hook runs before every cell, including the one whose check ends the page.
        if (m_cellHook)
            m_cellHook();
        const int frameIndex = pageIndex * 9 + k;
        // With 12 frames, page 1 draws cells 9 to 11, then stops at frame 12 and returns false
        // without grid lines or page number; a page with all nine cells returns true.
        if (frameIndex / 3 >= rows)
            return false;
        drawCell(painter, k, frameIndex, frames.at(frameIndex), pageNumber);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Lines go on after the cells, unantialiased and one pixel wide, so no picture covers them.
    painter.drawPath(PageLayout::frameLines());
    painter.restore();

    const QFont numberFont = m_style.pageNumberFont();
    const QRect box = PageLayout::pageNumberBox(pageNumber, numberFont);
    // Whitening the box hides whatever the last cell drew under the page number.
    painter.fillRect(box, Qt::white);
    OutputText::drawAligned(painter, box, Qt::AlignCenter, QString::number(pageNumber), numberFont,
                            OutputText::Background::Transparent);
    return true;
}

void PageComposer::drawCell(QPainter &painter, int k, int frameIndex, const QString &cell, quint16 pageNumber)
{
    const FrameCell parsed = FrameCell::parse(cell);
    const QRect work = PageLayout::workingRect(k);
    const QFont font = m_style.textFont();
    // A picture is drawn only when the cell has a duration, as in the frame sequence.
    if (parsed.hasDuration) {
        const QImage picture = m_pictures.load(parsed.picture, work.size());
        if (!picture.isNull())
            painter.drawImage(work, picture); // stretched: the sheet keeps the cell's shape
    }
    // The duration sits DurationTop below the top of the working rectangle, on a white ground so
    // that it stays readable over the picture.
    const QRect durationArea = work.adjusted(0, PageLayout::DurationTop, 0, 0);
    const int durationAlignment = Qt::AlignRight | Qt::AlignTop;
    OutputText::drawAligned(painter, durationArea, durationAlignment, parsed.duration, font,
                            OutputText::Background::White);
    // The last cell shares its corner with the page number's box.
    const QRect numberArea =
        k == 8 ? PageLayout::frameNumberArea(PageLayout::pageNumberBox(pageNumber, m_style.pageNumberFont())) : work;
    OutputText::drawAligned(painter, numberArea, Qt::AlignRight | Qt::AlignBottom, QString::number(frameIndex + 1),
                            font, OutputText::Background::Transparent);
    const int inset = m_style.fontSize;
    // The text is inset by the font size and wrapped around the duration's box, on white so that
    // it reads over the picture.
    OutputText::drawBlock(painter, work.adjusted(inset, inset, 0, 0), parsed.text, font, OutputText::Background::White,
                          OutputText::alignedBox(durationArea, durationAlignment, parsed.duration, font));
}

void PageComposer::drawFooter(QPainter &painter, const QString &title, int pageIndex, int x) const
{
    // The footer goes at x on the fixed footer line; the page it shows is pageIndex + 1.
    OutputText::drawAt(painter, QPoint(x, PageLayout::FooterY),
                       tr("%1 стр.%2").arg(title, QString::number(pageIndex + 1)), m_style.textFont(),
                       OutputText::Background::White);
}
