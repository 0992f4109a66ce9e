/*
 * Walks each planned scene page by page, drawing every page and its printing footer onto a
 * SheetDevice and reporting progress after each sheet. The page number is a quint16 carried across
 * scenes, so it wraps from 65535 to 0. On both exits, picture problems found while composing are
 * added to the plan's own problems.
 */
#include "output/SheetPrinting.h"

#include "output/FramePictures.h"
#include "output/PageComposer.h"
#include "output/PageLayout.h"
#include "output/ScenePlan.h"

#include <QPainter>

ExportOutcome printSheets(const ScenePlan &plan, const OutputStyle &style, const QString &projectFolder,
                          quint16 firstPage, SheetDevice &device, ExportProgress &progress)
{
    ExportOutcome outcome;
    outcome.problems = plan.problems;
    FramePictures pictures(projectFolder);
    PageComposer composer(style, pictures);
    // The composer calls this hook for each cell, so stop requests and the event loop keep being
    // served while a full page is composed.
    composer.setCellHook([&progress] { progress.idle(); });
    const qint64 total = plan.pageCount();
    quint16 number = firstPage;
    for (const PlannedScene &scene : plan.scenes) {
        const int last = PageComposer::lastPageIndex(scene.rows());
        progress.sceneStarted(scene.scene, last + 1);
        for (int p = 0; p <= last; ++p) {
            progress.idle();
            // Checked before beginSheet, so a stop never leaves a sheet begun but not ended.
            if (progress.stopRequested() || device.aborted()) {
                outcome.status = ExportOutcome::Status::Stopped;
                outcome.problems += pictures.problems();
                return outcome;
            }
            QPainter &painter = device.beginSheet(p + 1);
            composer.drawPage(painter, scene.frames, p, number);
            composer.drawFooter(painter, scene.scene.title, p, PageLayout::PrintFooterX);
            device.endSheet();
            ++number;
            ++outcome.written;
            // stepDone counts pages within the scene from 1, while written counts sheets over the
            // whole plan against the plan's page total.
            progress.stepDone(p + 1);
            progress.written(outcome.written, total);
        }
    }
    outcome.problems += pictures.problems();
    return outcome;
}
