#pragma once

#include <QSize>

// Every frame picture has this size: the proportion of an A4 sheet in
// landscape. The painter's layers, attached pictures and exported frames all
// use it.
namespace FramePicture {
constexpr int Width = 1169;
constexpr int Height = 826;
inline QSize size() { return QSize(Width, Height); }
} // namespace FramePicture
