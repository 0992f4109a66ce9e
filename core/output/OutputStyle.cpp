#include "output/OutputStyle.h"

int OutputStyle::pixelsOf(int points)
{
    // A point is 1/72 inch; the bitmaps count 96 pixels to the inch.
    return (points * 96 + 36) / 72;
}

QFont OutputStyle::fontAt(int points) const
{
    QFont font = baseFont;
    font.setPixelSize(std::max(1, pixelsOf(points)));
    // Hinting snaps glyphs to the device's pixel grid, which would give a
    // printer different line breaks than the bitmap.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
