/*
 * Keeps the current tool and per-tool sizes and opacities in byte tables clamped to their ranges,
 * and routes picked colours to the pen or fill colour.
 */
#include "painter/ToolSettings.h"

#include <algorithm>

ToolSettings::ToolSettings()
{
    m_sizes.fill(DefaultSize);
    m_opacities.fill(DefaultOpacity);
}

void ToolSettings::selectTool(ToolId id)
{
    // Choosing the picker leaves m_currentTool unchanged, so takePickedColor still picks the
    // colour by the tool in use.
    m_pickerArmed = id == ToolId::ColorPicker;
    if (!m_pickerArmed)
        m_currentTool = id;
}

void ToolSettings::setToolSize(ToolId id, int size)
{
    // A size of 30 is stored as 24 and 0 as 1, so every entry fits in quint8.
    if (inTable(id))
        m_sizes[size_t(toolNumber(id))] = quint8(std::clamp(size, MinSize, MaxSize));
}

void ToolSettings::setToolOpacity(ToolId id, int opacity)
{
    if (inTable(id))
        m_opacities[size_t(toolNumber(id))] = quint8(std::clamp(opacity, MinOpacity, MaxOpacity));
}

void ToolSettings::takePickedColor(QRgb colour)
{
    // The picked colour loses its alpha byte, while the pen or fill colour gets full alpha from
    // qRgb.
    m_pickedColor = colour & 0x00FFFFFFu;
    if (m_currentTool == ToolId::Fill || m_currentTool == ToolId::ColourReplace)
        m_brushColor = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    else
        m_penColor = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
}
