#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRect>
#include <QSize>

// The storyboard sheet: an A4 page in landscape at 300 pixels per inch,
// three columns by three rows of frame cells. Every printed page, PDF page and
// exported page image is laid out in these coordinates; printers and PDF get
// them through a scaling transform.
namespace PageLayout {

constexpr int Width = 3508;
constexpr int Height = 2480;
constexpr int CellWidth = 1169;
constexpr int CellHeight = 826;
// Taken off a cell's right and bottom for its working rectangle.
constexpr int Gutter = 24;
// The duration sits this far below the working rectangle's top on a page.
constexpr int DurationTop = 12;
// The footer "<title> стр.<n>" starts here (x for printing; page export uses 5).
constexpr int FooterY = 2424;
constexpr int PrintFooterX = 12;
constexpr int ExportFooterX = 5;
// White around the page number's digits inside its box.
constexpr int PageNumberPadding = 8;
// Between frame 9's number and the page number's box.
constexpr int PageNumberGap = 12;

inline QSize size() { return QSize(Width, Height); }

// Cell k (0 … 8, reading order) of the sheet: columns and rows end where the
// next begins, the last column and row one pixel before the sheet's edge.
QRect cellRect(int k);
// The cell without its right and bottom gutter.
QRect workingRect(int k);
// The page number's white box: its digits in `font` with some white
// around, in the bottom-right corner of the last cell's working rectangle,
// so it covers neither the frame lines nor, with frameNumberArea, frame 9's
// number.
QRect pageNumberBox(quint32 pageNumber, const QFont &font);
// Where the last cell's frame number is right-aligned: its working
// rectangle up to just left of the page number's box.
QRect frameNumberArea(const QRect &pageNumberBox);
// The border and the four dividers as one connected path.
QPainterPath frameLines();

} // namespace PageLayout
