#pragma once

#include <QtGlobal>
#include <cstdlib>

// Pixel arithmetic on straight (not premultiplied) 0xAARRGGBB values, the
// layout of QImage::Format_ARGB32. Layers keep straight alpha so a pixel
// written with a colour and an alpha reads back exactly as written.
namespace PixelOps {

constexpr quint32 OpaqueWhite = 0xFFFFFFFFu;
constexpr quint32 TransparentWhite = 0x00FFFFFFu;
constexpr quint32 OpaqueBlack = 0xFF000000u;

inline quint32 alphaOf(quint32 p) { return p >> 24; }
inline quint32 withAlpha(quint32 rgb, quint32 alpha) { return (rgb & 0x00FFFFFFu) | (alpha << 24); }

// x / 255 rounded to nearest, exact for 0..255*255.
inline quint32 div255(quint32 x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source-over of colour `src` (its alpha ignored) with alpha `a` onto `dst`.
inline quint32 blendOver(quint32 dst, quint32 src, quint32 a)
{
    if (a == 0)
        return dst;
    if (a == 255)
        return src | 0xFF000000u;
    const quint32 da = dst >> 24;
    const quint32 ia = 255 - a;
    if (da == 255) {
        const quint32 r = div255(((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * ia);
        const quint32 g = div255(((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * ia);
        const quint32 b = div255((src & 0xFF) * a + (dst & 0xFF) * ia);
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    // Translucent destination: the general straight-alpha formula.
    const quint32 dw = da * ia;              // destination weight * 255
    const quint32 outA255 = a * 255 + dw;    // result alpha * 255
    const quint32 half = outA255 / 2;
    auto ch = [&](int shift) {
        const quint32 s = (src >> shift) & 0xFF;
        const quint32 d = (dst >> shift) & 0xFF;
        return ((s * a * 255 + d * dw + half) / outA255) << shift;
    };
    return (div255(outA255) << 24) | ch(16) | ch(8) | ch(0);
}

// Lowers the alpha of `p` by coverage `c` (0..255) of an erasing shape.
inline quint32 erase(quint32 p, quint32 c)
{
    const quint32 a = div255((p >> 24) * (255 - c));
    return (p & 0x00FFFFFFu) | (a << 24);
}

// The painter's colour test: every one of red, green and blue within
// `tolerance`; alpha is not compared.
inline bool similar(quint32 p, quint32 q, int tolerance)
{
    const int dr = std::abs(int((p >> 16) & 0xFF) - int((q >> 16) & 0xFF));
    const int dg = std::abs(int((p >> 8) & 0xFF) - int((q >> 8) & 0xFF));
    const int db = std::abs(int(p & 0xFF) - int(q & 0xFF));
    return dr <= tolerance && dg <= tolerance && db <= tolerance;
}

} // namespace PixelOps
