#pragma once

#include <QFont>

// What every printed or exported sheet and frame is written with: the base
// font, the print font size and the film's frame rate.
//
// Sizes are given in points, as the user chooses them, and laid out on the
// 3508 × 2480 page bitmap as if it were a 96 dpi screen: 24 points are 32
// pixels there. Fonts are set by pixel size so that a page drawn onto a
// printer or a PDF through a scaling transform keeps exactly the bitmap's
// layout, whatever the device's resolution.
struct OutputStyle
{
    static constexpr int MinFontSize = 8;
    static constexpr int MaxFontSize = 88;
    static constexpr int DefaultFontSize = 24;

    QFont baseFont;                       // family and style; the size is set below
    int fontSize = DefaultFontSize;       // "Размер шрифта печати", points
    int framesPerSecond = 24;

    // The font at `points` as pixels of the page and frame bitmaps.
    QFont fontAt(int points) const;
    QFont textFont() const { return fontAt(fontSize); }
    // The page number's font: the print font size × 1.2, truncated.
    QFont pageNumberFont() const { return fontAt(pageNumberPoints(fontSize)); }

    static int pageNumberPoints(int points) { return points * 6 / 5; }
    static int pixelsOf(int points);
};
