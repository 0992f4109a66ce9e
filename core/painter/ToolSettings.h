#pragma once

#include "painter/ToolId.h"

#include <QRgb>
#include <array>

// The current tool, each tool's own size and opacity, and the two colours.
class ToolSettings
{
public:
    // Sizes and opacities are kept for tool numbers 0..24, as the settings
    // file stores them.
    static constexpr int ToolSlots = 25;
    static constexpr int MinSize = 1, MaxSize = 24;
    static constexpr int MinOpacity = 1, MaxOpacity = 255;
    static constexpr int DefaultSize = 5, DefaultOpacity = 255;
    // Fill, contour and colour replacement take colours within ten levels
    // per size step as similar.
    static constexpr int TolerancePerSize = 10;

    ToolSettings();

    ToolId currentTool() const { return m_currentTool; }
    // The picker is a state of its button, not a tool: selecting it arms the
    // picker and keeps the tool in use.
    bool pickerArmed() const { return m_pickerArmed; }
    // Select a tool (keyboard, buttons, picker, paste).
    void selectTool(ToolId id);

    // Size and opacity of the current tool: what the two track bars show.
    int size() const { return toolSize(m_currentTool); }
    int opacity() const { return toolOpacity(m_currentTool); }
    void setSize(int size) { setToolSize(m_currentTool, size); }
    void setOpacity(int opacity) { setToolOpacity(m_currentTool, opacity); }
    int tolerance() const { return TolerancePerSize * size(); }

    // Any tool's own values, as the settings file reads and writes them.
    // Values are clamped to their ranges; tools outside the table read as
    // the defaults and ignore writes.
    int toolSize(ToolId id) const { return inTable(id) ? m_sizes[size_t(toolNumber(id))] : DefaultSize; }
    int toolOpacity(ToolId id) const { return inTable(id) ? m_opacities[size_t(toolNumber(id))] : DefaultOpacity; }
    void setToolSize(ToolId id, int size);
    void setToolOpacity(ToolId id, int opacity);

    // The outline colour and the fill colour.
    QRgb penColor() const { return m_penColor; }
    QRgb brushColor() const { return m_brushColor; }
    void setPenColor(QRgb colour) { m_penColor = colour; }
    void setBrushColor(QRgb colour) { m_brushColor = colour; }
    // The colour the picker or a palette button took last (no alpha).
    QRgb pickedColor() const { return m_pickedColor; }

    // The colour the picker or a palette button hands over goes to the fill
    // colour for the fill-like tools and to the pen colour otherwise.
    void takePickedColor(QRgb colour);

private:
    static bool inTable(ToolId id) { return toolNumber(id) >= 0 && toolNumber(id) < ToolSlots; }

    ToolId m_currentTool = ToolId::Pencil;
    bool m_pickerArmed = false;
    std::array<quint8, ToolSlots> m_sizes{};
    std::array<quint8, ToolSlots> m_opacities{};
    QRgb m_penColor = qRgb(0, 0, 0);
    QRgb m_brushColor = qRgb(0xCC, 0xCC, 0xCC);
    QRgb m_pickedColor = qRgb(0, 0, 0);
};
