#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// Page margins as the settings file keeps them ("PrintLeft" … "PrintBottom"):
// hundredths of a millimetre, the metric unit of the page-setup dialog the
// values were always entered in (the default 200 is 2 mm). Printing converts
// them to the device's pixels explicitly, so a margin is the same on paper
// whatever the printer's resolution.
struct PrintMargins
{
    static constexpr double UnitsPerMillimetre = 100.0;

    int left = 200;
    int top = 200;
    int right = 200;
    int bottom = 200;

    QMarginsF millimetres() const;
    static PrintMargins fromMillimetres(const QMarginsF &mm);

    // Where the sheet goes on a paper of `paperPixels` at `dotsPerInch`: the
    // paper less the margins, in device pixels from the paper's corner. Margins
    // that leave no room give the whole paper.
    QRectF sheetRect(const QSizeF &paperPixels, double dotsPerInch) const;
};

// Maps page coordinates (PageLayout, 3508 × 2480) onto `target`, stretched
// to fill it.
QTransform sheetTransform(const QRectF &target);
