#include "painter/ToolSettings.h"

#include <algorithm>

namespace {
constexpr int DefaultSize = 5;
constexpr int DefaultOpacity = 255;
} // namespace

ToolSettings::ToolSettings()
{
    ToolSize.fill(DefaultSize);
    ToolOpacity.fill(DefaultOpacity);
}

void ToolSettings::selectTool(int n)
{
    const int old = CurrentTool;
    CurrentTool = n;
    pickerArmed = n == Tool::ColorPicker;
    if (CurrentTool == Tool::ColorPicker)
        CurrentTool = old;
}

// Tools outside the table have no track-bar values of their own; they read as
// the defaults rather than past the end of the arrays.
int ToolSettings::size() const
{
    return CurrentTool >= 0 && CurrentTool < ToolSlots ? ToolSize[size_t(CurrentTool)] : DefaultSize;
}

int ToolSettings::opacity() const
{
    return CurrentTool >= 0 && CurrentTool < ToolSlots ? ToolOpacity[size_t(CurrentTool)] : DefaultOpacity;
}

void ToolSettings::setSize(int size)
{
    if (CurrentTool >= 0 && CurrentTool < ToolSlots)
        ToolSize[size_t(CurrentTool)] = quint8(std::clamp(size, MinSize, MaxSize));
}

void ToolSettings::setOpacity(int opacity)
{
    if (CurrentTool >= 0 && CurrentTool < ToolSlots)
        ToolOpacity[size_t(CurrentTool)] = quint8(std::clamp(opacity, MinOpacity, MaxOpacity));
}

void ToolSettings::takePickedColor(QRgb colour)
{
    PickedColor = colour & 0x00FFFFFFu;
    if (CurrentTool == Tool::Fill || CurrentTool == Tool::ColourReplace)
        BrushColor = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    else
        PenColor = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
}
