/*
 * Paints one image on a black background, scaled to fit with its proportions kept and centred.
 * setImage ignores an image with the same cacheKey, so handing it the same frame again causes no
 * repaint.
 */
#include "animatic/AnimaticView.h"

#include <QPainter>

AnimaticView::AnimaticView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBoxAnimatic"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 226);
}

void AnimaticView::setImage(const QImage &image)
{
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    update();
}

void AnimaticView::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_image.isNull())
        return;
    // For example, a 1600x1000 image in an 800x600 view becomes 800x500, drawn at y = 50.
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}
