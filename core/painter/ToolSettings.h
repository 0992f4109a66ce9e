#pragma once

#include <QRgb>
#include <array>

// Tool numbers, as the tool buttons and menu items carry them.
namespace Tool {
constexpr int ColorPicker = 0;
constexpr int Pencil = 1;
constexpr int Contour = 2;
constexpr int Fill = 3;
constexpr int BoxSelect = 4;
constexpr int OvalSelect = 5;
constexpr int Eraser = 9;
constexpr int Hand = 13;
constexpr int ColourReplace = 15;
constexpr int Arrows = 16;
constexpr int Pen = 18;
constexpr int RulingPen = 19;
} // namespace Tool

// The current tool, each tool's own size and opacity, and the two colours.
class ToolSettings
{
public:
    static constexpr int ToolSlots = 25;
    static constexpr int MinSize = 1, MaxSize = 24;
    static constexpr int MinOpacity = 1, MaxOpacity = 255;

    ToolSettings();

    int CurrentTool = Tool::Pencil;
    std::array<quint8, ToolSlots> ToolSize{};
    std::array<quint8, ToolSlots> ToolOpacity{};
    QRgb PenColor = qRgb(0, 0, 0);
    QRgb BrushColor = qRgb(0xCC, 0xCC, 0xCC);
    QRgb PickedColor = qRgb(0, 0, 0);

    // The picker is a state of its button, not a tool number: selecting tool
    // 0 arms it and keeps the tool in use.
    bool pickerArmed = false;

    // Select tool n (keyboard, picker, paste).
    void selectTool(int n);

    // Size and opacity of the current tool: what the two track bars show.
    int size() const;
    int opacity() const;
    void setSize(int size);
    void setOpacity(int opacity);

    // The colour the picker or a palette button hands over goes to the fill
    // colour for the fill-like tools and to the pen colour otherwise.
    void takePickedColor(QRgb colour);
};
