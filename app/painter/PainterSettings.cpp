/*
 * Copies the painter's colours and every tool's size and opacity between the settings record and
 * the painter's tool settings: `load` fills the tools, `store` writes them back with the two track
 * bars' positions.
 */
#include "painter/PainterSettings.h"

#include "painter/ToolSettings.h"
#include "settings/Settings.h"

namespace PainterSettings {

void load(const Settings &from, ToolSettings &to)
{
    // An invalid colour in the settings leaves the tool settings' own colour as it was.
    if (from.penColor.isValid())
        to.setPenColor(from.penColor.rgb());
    if (from.brushColor.isValid())
        to.setBrushColor(from.brushColor.rgb());
    // Bounded by both counts, so neither table is overrun; tools past the shorter one keep their
    // values.
    for (int i = 0; i < Settings::ToolCount && i < ToolSettings::ToolSlots; ++i) {
        to.setToolSize(ToolId(i), from.toolSize[size_t(i)]);
        to.setToolOpacity(ToolId(i), from.toolOpacity[size_t(i)]);
    }
}

void store(const ToolSettings &from, int sliderSize, int sliderOpacity, Settings &to)
{
    to.penColor = QColor::fromRgb(from.penColor());
    to.brushColor = QColor::fromRgb(from.brushColor());
    to.penSize = sliderSize;
    to.penOpacity = sliderOpacity;
    for (int i = 0; i < Settings::ToolCount && i < ToolSettings::ToolSlots; ++i) {
        to.toolSize[size_t(i)] = from.toolSize(ToolId(i));
        to.toolOpacity[size_t(i)] = from.toolOpacity(ToolId(i));
    }
}

} // namespace PainterSettings
