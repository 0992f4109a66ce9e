/*
 * Converts margins kept in hundredths of a millimetre to millimetres and back, then places the
 * printed sheet on the paper in device pixels. sheetTransform maps page coordinates onto that
 * sheet rectangle.
 */
#include "output/PrintMargins.h"

#include "output/PageLayout.h"

#include <cmath>

QMarginsF PrintMargins::millimetres() const
{
    return QMarginsF(left / UnitsPerMillimetre, top / UnitsPerMillimetre, right / UnitsPerMillimetre,
                     bottom / UnitsPerMillimetre);
}

PrintMargins PrintMargins::fromMillimetres(const QMarginsF &mm)
{
    // Negative millimetres clamp to 0 and the rest round to the nearest unit, so 2.5 mm gives 250
    // and -1 mm gives 0.
    const auto units = [](qreal v) { return int(std::lround(std::max<qreal>(0, v) * UnitsPerMillimetre)); };
    return {units(mm.left()), units(mm.top()), units(mm.right()), units(mm.bottom())};
}

QRectF PrintMargins::sheetRect(const QSizeF &paperPixels, double dotsPerInch) const
{
    const QMarginsF mm = millimetres();
    // At 300 dpi this is about 11.81 pixels per millimetre, so the default 2 mm margin is about
    // 23.6 pixels.
    const double perMm = dotsPerInch / 25.4;
    const QRectF paper(QPointF(0, 0), paperPixels);
    const QRectF inside = paper.marginsRemoved(
        QMarginsF(mm.left() * perMm, mm.top() * perMm, mm.right() * perMm, mm.bottom() * perMm));
    // A width or height of one pixel or less counts as no room.
    return inside.width() > 1 && inside.height() > 1 ? inside : paper;
}

QTransform sheetTransform(const QRectF &target)
{
    QTransform t;
    t.translate(target.left(), target.top());
    // The two axes scale separately, so the page's aspect ratio is not kept.
    t.scale(target.width() / PageLayout::Width, target.height() / PageLayout::Height);
    return t;
}
