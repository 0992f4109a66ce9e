#pragma once

#include "output/OutputStyle.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>

class FramePictures;
class QPainter;

// Draws one storyboard frame alone for the frame sequence (the animatic):
// the picture stretched over the working rectangle, the duration at the top
// right, the text from the top left; no number, no lines. Each video frame
// the storyboard frame lasts is a copy with its own caption line near the
// bottom.
class FrameComposer
{
    Q_DECLARE_TR_FUNCTIONS(FrameComposer)

public:
    static constexpr int Width = 1169;
    static constexpr int Height = 826;
    static constexpr int Gutter = 24;
    static constexpr int CaptionX = 5;
    static constexpr int CaptionTop = 777;

    FrameComposer(const OutputStyle &style, FramePictures &pictures);

    struct Composed
    {
        // How many video frames the frame lasts at the style's frame rate;
        // at least 1 (a frame without duration still shows once).
        qint64 videoFrames = 1;
    };

    // Draws `cell` onto `image` (Width × Height, RGB32).
    Composed compose(QImage &image, const QString &cell);

    // Writes a copy's caption at (CaptionX, CaptionTop) on a white ground,
    // nothing above CaptionTop: the rows above the caption band are the same
    // in every copy of a frame.
    static void drawCaption(QPainter &painter, const OutputStyle &style, const QString &caption);
    // The rows every copy's caption may touch.
    static QRect captionBand() { return QRect(0, CaptionTop, Width, Height - CaptionTop); }

    // "<title> стр.<page>/<position> кадр<n> время<s>:<f> (<image>)" for copy
    // `copy` (from 0) of frame `frameIndex` (from 0), `image` counting every
    // image of the run from 1.
    static QString caption(const QString &sceneTitle, int frameIndex, qint64 copy, int framesPerSecond, qint64 image);

private:
    OutputStyle m_style;
    FramePictures &m_pictures;
};
