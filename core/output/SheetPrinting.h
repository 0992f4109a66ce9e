#pragma once

#include "output/ExportProgress.h"
#include "output/OutputStyle.h"

class QPainter;
struct ScenePlan;

// Where printed sheets go: a printer, or a PDF file. The device hands out a
// painter already mapped to page coordinates (PageLayout) for each sheet.
class SheetDevice
{
public:
    virtual ~SheetDevice() = default;
    // Starts a sheet; `pageInScene` counts from 1 within its scene.
    virtual QPainter &beginSheet(int pageInScene) = 0;
    virtual void endSheet() = 0;
    // The printer gave up (job aborted, printer gone).
    virtual bool aborted() const { return false; }
};

// Composes every page of the plan onto `device`, numbered from `firstPage`
// (16 bits, running on over the scenes) with the printing footer. Stops
// before a sheet when `progress` asks to or the device gave up.
ExportOutcome printSheets(const ScenePlan &plan, const OutputStyle &style, const QString &projectFolder,
                          quint16 firstPage, SheetDevice &device, ExportProgress &progress);
