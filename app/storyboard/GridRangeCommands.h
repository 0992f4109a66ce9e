#pragma once

#include <QObject>
#include <functional>

class Dialogs;
class GridMenuPanel;
class ProjectSession;
class StoryboardGridView;
struct FrameRange;
struct RangeOpResult;

// The grid menu's commands over the range in `PanelGridMenu`. Each hides the
// panel, runs its core operation (FrameRangeOps) under its own failure
// prefix and then does what the operation asks: moves `CurrentCell` to the
// range, shows the new "по", brings the paging limits in line and writes the
// scene's working copy, as one edit on the undo stack.
class GridRangeCommands : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        ProjectSession &session; // the open scene's grid, the frame buffer
        StoryboardGridView &view;
        Dialogs &dialogs;
        // `UpdatePagingLimits` of the main window.
        std::function<void()> updatePagingLimits;
        // "на страницу": show the 1-based page.
        std::function<void(int)> goToPage;
    };

    GridRangeCommands(Context context, GridMenuPanel &panel, QObject *parent = nullptr);

    void actDeleteCellsExecute();
    void actClearCellsExecute();
    void actCopyCellsExecute();
    void actCutCellsExecute();
    void insertEmptyCellsExecute();
    void insertPageExecute();
    void addPage();
    void actPasteBufferExecute();
    void actPastReplaceExecute();
    void actGoToPageExecute();

private:
    // `edit` names the change on the undo stack ("удаление кадров").
    void run(const QString &prefix, const QString &edit,
             const std::function<RangeOpResult(const FrameRange &)> &operation);
    void apply(const RangeOpResult &result, const QString &edit);
    int currentRow() const;

    Context m_ctx;
    GridMenuPanel &m_panel;
};
