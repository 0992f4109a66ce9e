/*
 * Connects the grid menu panel's actions and its add-page speed button to handlers. Each handler
 * runs one FrameRangeOps operation on the panel's range through ProjectSession::editFrameRange.
 * The session's signals are connected back to the view, the panel and the paging callback. run
 * closes the panel, reads the range and wraps the edit in runGuarded with the command's failure
 * prefix; only go-to-page does not go through it.
 */
#include "storyboard/GridRangeCommands.h"

#include "storyboard/GridMenuPanel.h"
#include "storyboard/StoryboardGridView.h"
#include "document/DocumentLife.h"
#include "document/ProjectSession.h"
#include "model/FrameBuffer.h"
#include "edits/FrameRangeOps.h"
#include "model/SceneGrid.h"
#include "base/Dialogs.h"
#include "base/Guard.h"

#include <QAction>
#include <QSpinBox>
#include <QToolButton>

GridRangeCommands::GridRangeCommands(Context context, GridMenuPanel &panel, QObject *parent)
    : QObject(parent), m_ctx(std::move(context)), m_panel(panel)
{
    // Taking a member-function pointer lets one lambda connect every action; the handlers take no
    // arguments, and Qt drops triggered's checked flag.
    const auto wire = [this](QAction *action, void (GridRangeCommands::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    wire(panel.actDeleteCells, &GridRangeCommands::actDeleteCellsExecute);
    wire(panel.actClearCells, &GridRangeCommands::actClearCellsExecute);
    wire(panel.actCopyCells, &GridRangeCommands::actCopyCellsExecute);
    wire(panel.actCutCells, &GridRangeCommands::actCutCellsExecute);
    wire(panel.insertCellsAction, &GridRangeCommands::insertEmptyCellsExecute);
    wire(panel.insertPageAction, &GridRangeCommands::insertPageExecute);
    wire(panel.actPasteBuffer, &GridRangeCommands::actPasteBufferExecute);
    wire(panel.actPastReplace, &GridRangeCommands::actPastReplaceExecute);
    wire(panel.actGoToPage, &GridRangeCommands::actGoToPageExecute);
    // The speed button and the panel's "добавить страницу" action both end in insertPageExecute.
    connect(panel.SpeedButtonAddPage, &QToolButton::clicked, this, &GridRangeCommands::addPage);

    ProjectSession &session = m_ctx.session;
    // After an edit, the session reports where the current frame and the range's end went: the
    // view's current cell and "по" follow.
    connect(&session, &ProjectSession::currentFrameMoved, this,
            [this](int frame) { m_ctx.view.moveCurrentCell(frame); });
    connect(&session, &ProjectSession::rangeEndMoved, this, [this](int to) { m_panel.setTo(to); });
    connect(&session, &ProjectSession::gridRowsChanged, this, [this] {
        // The Context callbacks may be empty, so each is checked before it is called.
        if (m_ctx.updatePagingLimits)
            m_ctx.updatePagingLimits();
    });
}

int GridRangeCommands::currentRow() const
{
    return m_ctx.view.currentCell().y();
}

void GridRangeCommands::run(const QString &prefix, const QString &edit, const Operation &operation)
{
    // Closing comes first, so the panel is hidden even when the operation fails; hiding leaves the
    // spin values readable for the next line.
    m_panel.close();
    // The range is copied once, before the edit, so a rangeEndMoved signal that resets "по" during
    // the edit does not change what the operation works on.
    const FrameRange range = m_panel.range();
    runGuarded(m_ctx.dialogs, prefix, [&] {
        // The lambda adapts the three-argument Operation to the session's two-argument callback by
        // passing the copied range.
        m_ctx.session.editFrameRange(
            edit, [&](SceneGrid &grid, FrameBuffer &buffer) { return operation(grid, buffer, range); });
    });
}

void GridRangeCommands::actDeleteCellsExecute()
{
    // Deletion and clearing leave the frame buffer alone; copy and cut fill it, and both pastes
    // read it.
    run(FrameRangeOps::deletePrefix(), tr("удаление кадров"),
        [](SceneGrid &grid, FrameBuffer &, const FrameRange &r) { return FrameRangeOps::deleteCells(grid, r); });
}

void GridRangeCommands::actClearCellsExecute()
{
    run(FrameRangeOps::clearPrefix(), tr("очистку кадров"),
        [](SceneGrid &grid, FrameBuffer &, const FrameRange &r) { return FrameRangeOps::clearCells(grid, r); });
}

void GridRangeCommands::actCopyCellsExecute()
{
    run(FrameRangeOps::copyPrefix(), tr("копирование кадров"),
        [](SceneGrid &grid, FrameBuffer &buffer, const FrameRange &r) {
            return FrameRangeOps::copyCells(grid, r, buffer);
        });
}

void GridRangeCommands::actCutCellsExecute()
{
    run(FrameRangeOps::cutPrefix(), tr("вырезание кадров"),
        [](SceneGrid &grid, FrameBuffer &buffer, const FrameRange &r) {
            return FrameRangeOps::cutCells(grid, r, buffer);
        });
}

void GridRangeCommands::insertEmptyCellsExecute()
{
    run(FrameRangeOps::insertPrefix(), tr("вставку пустых кадров"),
        [this](SceneGrid &grid, FrameBuffer &, const FrameRange &r) {
            // The row of the current cell is read when the operation runs, inside the edit.
            return FrameRangeOps::insertEmptyCells(grid, r, currentRow());
        });
}

void GridRangeCommands::insertPageExecute()
{
    run(FrameRangeOps::addPagePrefix(), tr("добавление страницы"),
        [](SceneGrid &grid, FrameBuffer &, const FrameRange &) { return FrameRangeOps::addPage(grid); });
}

void GridRangeCommands::addPage()
{
    insertPageExecute();
}

void GridRangeCommands::actPasteBufferExecute()
{
    run(FrameRangeOps::pastePrefix(), tr("вставку кадров"),
        [this](SceneGrid &grid, FrameBuffer &buffer, const FrameRange &r) {
            return FrameRangeOps::pasteBuffer(grid, r, buffer, currentRow());
        });
}

void GridRangeCommands::actPastReplaceExecute()
{
    run(FrameRangeOps::replacePrefix(), tr("замену кадров"),
        [](SceneGrid &grid, FrameBuffer &buffer, const FrameRange &r) {
            return FrameRangeOps::pasteReplace(grid, r, buffer);
        });
}

void GridRangeCommands::actGoToPageExecute()
{
    // Not a range operation: the panel stays for the work on the page shown.
    runGuarded(m_ctx.dialogs, QStringLiteral("GoToPageExecute error: "), [&] {
        // goToPage may be unset, and then the button does nothing; the box's value goes on
        // 1-based, as the box holds it.
        if (m_ctx.goToPage)
            m_ctx.goToPage(m_panel.SpinEditGoToPage().value());
    });
}
