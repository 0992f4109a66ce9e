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
    connect(panel.SpeedButtonAddPage, &QToolButton::clicked, this, &GridRangeCommands::addPage);
}

int GridRangeCommands::currentRow() const
{
    return m_ctx.view.currentCell().y();
}

void GridRangeCommands::run(const QString &prefix, const QString &edit,
                            const std::function<RangeOpResult(const FrameRange &)> &operation)
{
    m_panel.close();
    runGuarded(m_ctx.dialogs, prefix, [&] { apply(operation(m_panel.range()), edit); });
}

void GridRangeCommands::apply(const RangeOpResult &result, const QString &edit)
{
    if (result.currentFrame)
        m_ctx.view.moveCurrentCell(*result.currentFrame);
    if (result.to)
        m_panel.setTo(*result.to);
    if (result.rowsChanged && m_ctx.updatePagingLimits)
        m_ctx.updatePagingLimits();
    if (result.save)
        m_ctx.session.life().noteGridEdited(edit);
    if (!result.message.isEmpty())
        m_ctx.dialogs.showMessage(result.message);
}

void GridRangeCommands::actDeleteCellsExecute()
{
    run(FrameRangeOps::deletePrefix(), tr("удаление кадров"),
        [&](const FrameRange &r) { return FrameRangeOps::deleteCells(m_ctx.session.grid(), r); });
}

void GridRangeCommands::actClearCellsExecute()
{
    run(FrameRangeOps::clearPrefix(), tr("очистку кадров"),
        [&](const FrameRange &r) { return FrameRangeOps::clearCells(m_ctx.session.grid(), r); });
}

void GridRangeCommands::actCopyCellsExecute()
{
    run(FrameRangeOps::copyPrefix(), tr("копирование кадров"), [&](const FrameRange &r) {
        return FrameRangeOps::copyCells(m_ctx.session.grid(), r, m_ctx.session.frameBuffer());
    });
}

void GridRangeCommands::actCutCellsExecute()
{
    run(FrameRangeOps::cutPrefix(), tr("вырезание кадров"), [&](const FrameRange &r) {
        return FrameRangeOps::cutCells(m_ctx.session.grid(), r, m_ctx.session.frameBuffer());
    });
}

void GridRangeCommands::insertEmptyCellsExecute()
{
    run(FrameRangeOps::insertPrefix(), tr("вставку пустых кадров"),
        [&](const FrameRange &r) { return FrameRangeOps::insertEmptyCells(m_ctx.session.grid(), r, currentRow()); });
}

void GridRangeCommands::insertPageExecute()
{
    run(FrameRangeOps::addPagePrefix(), tr("добавление страницы"),
        [&](const FrameRange &) { return FrameRangeOps::addPage(m_ctx.session.grid()); });
}

void GridRangeCommands::addPage()
{
    insertPageExecute();
}

void GridRangeCommands::actPasteBufferExecute()
{
    run(FrameRangeOps::pastePrefix(), tr("вставку кадров"), [&](const FrameRange &r) {
        return FrameRangeOps::pasteBuffer(m_ctx.session.grid(), r, m_ctx.session.frameBuffer(), currentRow());
    });
}

void GridRangeCommands::actPastReplaceExecute()
{
    run(FrameRangeOps::replacePrefix(), tr("замену кадров"), [&](const FrameRange &r) {
        return FrameRangeOps::pasteReplace(m_ctx.session.grid(), r, m_ctx.session.frameBuffer());
    });
}

void GridRangeCommands::actGoToPageExecute()
{
    // Not a range operation: the panel stays for the work on the page shown.
    runGuarded(m_ctx.dialogs, QStringLiteral("GoToPageExecute error: "), [&] {
        if (m_ctx.goToPage)
            m_ctx.goToPage(m_panel.SpinEditGoToPage().value());
    });
}
