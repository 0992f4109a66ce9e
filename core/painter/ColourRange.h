#pragma once

#include <QtGlobal>

// The painter's colour test as a range per channel: a pixel is similar to
// the reference when each of red, green and blue lies within the tolerance
// of the reference's (alpha is not compared). The row operations work on
// whole scan lines and use SSE2 where the processor has it.
class ColourRange
{
public:
    ColourRange(quint32 reference, int tolerance);

    bool contains(quint32 p) const
    {
        return (((p >> 16) & 0xFF) - m_lowR) <= m_spanR && (((p >> 8) & 0xFF) - m_lowG) <= m_spanG
               && ((p & 0xFF) - m_lowB) <= m_spanB;
    }

    // flags[x] := 1 when src[x] is in range, else 0.
    void classifyRow(const quint32 *src, quint8 *flags, int count) const;
    // Every pixel in range (and, with a mask, whose mask value is 255)
    // becomes `pixel`. Returns whether any did.
    bool replaceRow(quint32 *row, const quint8 *mask, int count, quint32 pixel) const;

private:
    quint32 m_lowR, m_lowG, m_lowB;
    quint32 m_spanR, m_spanG, m_spanB;
    quint32 m_low;  // packed low bounds, alpha 0
    quint32 m_high; // packed high bounds, alpha 255
};
