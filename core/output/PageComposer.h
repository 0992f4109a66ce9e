#pragma once

#include "output/OutputStyle.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <functional>

class FramePictures;
class QPainter;

// Draws storyboard sheets: nine frames to a page, each with its picture
// stretched over the cell, its duration, number and text, the frame lines and
// the page number. The painter works in page coordinates (PageLayout, 3508 ×
// 2480): a bitmap of that size, or a printer or PDF page under a transform.
// Several threads may draw pages through one composer at once as long as no
// cell hook is set.
class PageComposer
{
    Q_DECLARE_TR_FUNCTIONS(PageComposer)

public:
    PageComposer(const OutputStyle &style, FramePictures &pictures);

    // Run before each cell is drawn: the program lets its event loop run
    // there, so that a stop request is seen while a page is composed.
    void setCellHook(std::function<void()> hook) { m_cellHook = std::move(hook); }

    // Draws page `pageIndex` (from 0) of a scene whose frames are `frames`
    // (row × 3 + column; the count is a whole number of rows) and writes
    // `pageNumber` in its corner. Drawing stops at the first cell beyond the
    // scene's last row; such a page gets neither frame lines nor page number.
    // Returns whether the page was drawn whole.
    bool drawPage(QPainter &painter, const QVector<QString> &frames, int pageIndex, quint16 pageNumber);

    // The footer "<title> стр.<pageIndex + 1>" at (x, PageLayout::FooterY).
    void drawFooter(QPainter &painter, const QString &title, int pageIndex, int x) const;

    // The last page index of a scene of `rows` rows; a scene without rows
    // still has page 0.
    static int lastPageIndex(int rows) { return (rows * 3 - 1) / 9; }

private:
    void drawCell(QPainter &painter, int k, int frameIndex, const QString &cell, quint16 pageNumber);

    OutputStyle m_style;
    FramePictures &m_pictures;
    std::function<void()> m_cellHook;
};
