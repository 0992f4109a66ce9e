#pragma once

#include <QtGlobal>
#include <vector>

class PainterLayer;

// One byte per canvas pixel telling whether the pixel's colour is similar to
// a reference colour (every one of red, green and blue within the
// tolerance; alpha not compared). Rows have a fixed stride of one more than
// the canvas width, and there is one spare row, so that neighbour tests just
// beyond the right or bottom edge stay inside the array.
class RegionMask
{
public:
    static constexpr int Stride = 1170;
    static constexpr int Rows = 827;

    RegionMask();

    void build(const PainterLayer &layer, quint32 reference, int tolerance);

    quint8 *row(int y) { return m_flags.data() + size_t(y) * Stride; }
    const quint8 *row(int y) const { return m_flags.data() + size_t(y) * Stride; }
    quint8 at(int x, int y) const { return m_flags[size_t(y) * Stride + size_t(x)]; }

private:
    std::vector<quint8> m_flags;
};
