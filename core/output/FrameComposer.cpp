/*
 * Draws one storyboard frame for the animatic and builds the caption of each of its copies.
 * compose paints the frame once into an image that is reused between frames. The caller then draws
 * each copy's caption through drawCaption, which is clipped to captionBand, so the rows above the
 * band stay the same in every copy.
 */
#include "output/FrameComposer.h"

#include "model/FrameCell.h"
#include "output/FramePictures.h"
#include "output/OutputText.h"
#include "output/ScenePlan.h"

#include <QPainter>

FrameComposer::FrameComposer(const OutputStyle &style, FramePictures &pictures)
    : m_style(style), m_pictures(pictures)
{
}

FrameComposer::Composed FrameComposer::compose(QImage &image, const QString &cell)
{
    Composed result;
    // The image is reused from frame to frame, so it is cleared to white before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    const FrameCell parsed = FrameCell::parse(cell);
    // The gutter is cut from the right and the bottom only; the working rectangle starts at the
    // origin.
    const QRect work(0, 0, Width - Gutter, Height - Gutter);
    // Without a duration no picture is drawn, and videoFrames stays at 1.
    if (parsed.hasDuration) {
        // A plain "5" counts as whole seconds, as everywhere else in the
        // program; text that is no duration shows the frame once.
        result.videoFrames = frameImages(cell, m_style.framesPerSecond);
        const QImage picture = m_pictures.load(parsed.picture, work.size());
        if (!picture.isNull())
            painter.drawImage(work, picture);
    }
    const QFont font = m_style.textFont();
    const int durationAlignment = Qt::AlignRight | Qt::AlignTop;
    OutputText::drawAligned(painter, work, durationAlignment, parsed.duration, font,
                            OutputText::Background::Transparent);
    const int inset = m_style.fontSize;
    // The text starts one font size (points used as pixels) in from the top-left and wraps around
    // the duration's box, so the two never overlap.
    OutputText::drawBlock(painter, work.adjusted(inset, inset, 0, 0), parsed.text, font,
                          OutputText::Background::Transparent,
                          OutputText::alignedBox(work, durationAlignment, parsed.duration, font));
    return result;
}

void FrameComposer::drawCaption(QPainter &painter, const OutputStyle &style, const QString &caption)
{
    painter.save();
    // Clipping to the band keeps the caption's white ground from reaching above CaptionTop.
    painter.setClipRect(captionBand(), Qt::IntersectClip);
    OutputText::drawAt(painter, QPoint(CaptionX, CaptionTop), caption, style.textFont(),
                       OutputText::Background::White);
    painter.restore();
}

QString FrameComposer::caption(const QString &sceneTitle, int frameIndex, qint64 copy, int framesPerSecond,
                               qint64 image)
{
    // A frame rate below 1 counts as 1, so the time fields never divide by zero.
    const int fps = std::max(1, framesPerSecond);
    // Nine frames to a sheet: frameIndex 10 is page 2, position 2.
    const int page = frameIndex / 9 + 1;
    const int position = frameIndex % 9 + 1;
    // The time counts copies from 1, as whole seconds and the frames left over; copy 29 at 24 fps
    // gives 30 frames and reads 1:6.
    return tr("%1 стр.%2/%3 кадр%4 время%5:%6 (%7)")
        .arg(sceneTitle, QString::number(page), QString::number(position), QString::number(frameIndex + 1),
             QString::number((copy + 1) / fps), QString::number((copy + 1) % fps), QString::number(image));
}
