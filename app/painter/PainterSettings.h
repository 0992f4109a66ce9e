#pragma once

struct Settings;
class ToolSettings;

// The painter's share of the settings file: the pen and fill colours and
// every tool's size and opacity come from the settings when the painter
// opens and go back when it closes, so the main window writes them with
// the rest at its own close.
namespace PainterSettings {

void load(const Settings &from, ToolSettings &to);
// `sliderSize` and `sliderOpacity` are the track bars' positions ("PenSize",
// "PenOpasity").
void store(const ToolSettings &from, int sliderSize, int sliderOpacity, Settings &to);

} // namespace PainterSettings
