#pragma once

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
// The page number's white patch and the top of its digits.
constexpr int PageNumberPatchLeft = 3358;
constexpr int PageNumberPatchTop = 2330;
constexpr int PageNumberTop = 2364;

inline QSize size() { return QSize(Width, Height); }

// Cell k (0 … 8, reading order) of the sheet: columns and rows end where the
// next begins, the last column and row one pixel before the sheet's edge.
QRect cellRect(int k);
// The cell without its right and bottom gutter.
QRect workingRect(int k);
// x of the page number by its count of digits (1 → 3420, 10 → 3394,
// 100 → 3358, 1000 → 3322, 10000 and more → 3286).
int pageNumberX(quint32 pageNumber);
// The border and the four dividers as one connected path.
QPainterPath frameLines();

} // namespace PageLayout
