#pragma once

#include <QObject>
#include <functional>

class Dialogs;
class FrameBuffer;
class GridMenuPanel;
class ProjectSession;
class SceneGrid;
class StoryboardGridView;
struct FrameRange;
struct RangeOpResult;

// The grid menu's commands over the range in `PanelGridMenu`. Each hides the
// panel and has the session run its core operation (FrameRangeOps) under its
// own failure prefix; what the operation asks of the windows comes back as
// the session's signals: `CurrentCell` moves to the range, "по" shows the
// new end, the paging limits follow.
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
    using Operation = std::function<RangeOpResult(SceneGrid &, FrameBuffer &, const FrameRange &)>;
    void run(const QString &prefix, const QString &edit, const Operation &operation);
    int currentRow() const;

    Context m_ctx;
    GridMenuPanel &m_panel;
};
