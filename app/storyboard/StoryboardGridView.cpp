/*
 * Draws one page of the scene grid and turns mouse, wheel and keyboard input into cell moves and
 * signals. The current cell and the top row are kept in the model's GridPosition, not in the
 * widget. Painting runs paintEvent, then drawPage, then the renderer, and drawNotice draws over it
 * when a notice is set. A drawing failure is caught as text by HeldMessage and shown later, once,
 * from a zero-delay timer. m_notice gates most input handlers, m_dragStart links a left press to
 * the drag that mouseMoveEvent starts, and m_releaseEndsDoubleClick keeps the release after a
 * double click from counting as a click.
 */
#include "storyboard/StoryboardGridView.h"

#include "base/Dialogs.h"
#include "base/Guard.h"
#include "model/GridPaging.h"
#include "model/SceneGrid.h"
#include "render/ThumbnailCache.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QPointer>
#include <QTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// Starts from the standard style and replaces only its five colours with palette roles, so every
// other field keeps its standard value.
GridStyle styleFrom(const QWidget &w)
{
    GridStyle style = GridStyle::standard();
    const QPalette &p = w.palette();
    style.background = p.color(QPalette::Base);
    style.text = p.color(QPalette::Text);
    style.highlight = p.color(QPalette::Highlight);
    style.outside = p.color(QPalette::Window);
    style.gridLine = p.color(QPalette::Mid);
    return style;
}

// Keeps what a guarded handler would show, for handlers that must not open a
// message box where they run (a box inside a paint event repaints the grid
// under it, and fails again).
class HeldMessage : public Dialogs
{
public:
    // Keeps the text instead of showing it; paintEvent hands it to reportDrawingFailure once
    // painting is over.
    void showMessage(const QString &text) override { message = text; }
    // Questions are answered Closed at once, since no box may open during a paint.
    Answer ask(const QString &, const QString &, bool, QuestionKind) override { return Answer::Closed; }
    QString message;
};
} // namespace

StoryboardGridView::StoryboardGridView(SceneGrid &grid, ThumbnailCache &cache, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_cache(cache), m_renderer(cache)
{
    setObjectName(QStringLiteral("StringGrid1"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Qt skips erasing the background before paintEvent. The suspended and failure branches fill
    // the whole rect, and drawPage fills the strip below the page.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 90);
    // The colours come from the palette as it is at construction.
    m_renderer.setStyle(styleFrom(*this));
    setAcceptDrops(true);
    // The view holds no frames of its own, so these two model signals are its cue to repaint. A
    // reset repaints everything; a changed cell repaints only its rectangle when it is on the
    // page.
    connect(&m_grid, &SceneGrid::contentReset, this, &StoryboardGridView::onContentReset);
    connect(&m_grid, &SceneGrid::cellChanged, this, &StoryboardGridView::onCellChanged);
}

void StoryboardGridView::setProjectFolder(const QString &folder)
{
    if (folder == m_renderer.projectFolder())
        return;
    m_renderer.setProjectFolder(folder);
    update();
}

void StoryboardGridView::setRowHeight(int height)
{
    // Heights below 1 become 1. For example, setRowHeight(-5) stores 1, and does nothing if 1 is
    // already the height.
    height = std::max(1, height);
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    m_grid.setDefaultRowHeight(height);
    update();
}

int StoryboardGridView::topRow() const
{
    // Read from the model on every call and clamped to the current row count, so a stored top row
    // that no longer fits still gives a usable page.
    return GridPaging::clampTopRow(m_grid.position().topLeftRow, m_grid.rowCount());
}

void StoryboardGridView::setTopRow(int row)
{
    GridPosition pos = m_grid.position();
    pos.topLeftRow = GridPaging::clampTopRow(row, m_grid.rowCount());
    // Comparing the whole clamped position skips the model write and the repaint when the clamp
    // lands on the row already on top.
    if (pos == m_grid.position())
        return;
    m_grid.setPosition(pos);
    update();
}

QPoint StoryboardGridView::currentCell() const
{
    return {m_grid.position().col, m_grid.position().row};
}

void StoryboardGridView::selectCell(int col, int row)
{
    // An out-of-range cell is ignored with no signal, and m_mouseSelection stays set for the next
    // call.
    if (col < 0 || col >= SceneGrid::Columns || row < 0 || row >= m_grid.rowCount())
        return;
    m_currentCellRect = widgetRectOf(col, row);
    GridPosition pos = m_grid.position();
    pos.col = col;
    pos.row = row;
    pos.selection = QRect(col, row, 1, 1);
    m_grid.setPosition(pos);
    // The flag is read and cleared before the signal, so it covers one selection only. A handler
    // that selects again from cellSelected sees false.
    const bool byMouse = m_mouseSelection;
    m_mouseSelection = false;
    update();
    Q_EMIT cellSelected(col, row, byMouse);
}

void StoryboardGridView::moveCurrentCell(int frameIndex)
{
    if (m_grid.rowCount() <= 0 || frameIndex < 0)
        return;
    // Take Columns as 3. Index 7 gives row 2, column 1. With only 2 rows, index 10 gives row
    // min(3, 1) = 1 and column 10 % 3 = 1.
    const int row = std::min(frameIndex / SceneGrid::Columns, m_grid.rowCount() - 1);
    GridPosition pos = m_grid.position();
    pos.col = frameIndex % SceneGrid::Columns;
    pos.row = row;
    pos.selection = QRect(pos.col, row, 1, 1);
    m_grid.setPosition(pos);
    // Unlike selectCell, this emits no cellSelected and leaves m_mouseSelection as it is.
    m_currentCellRect = widgetRectOf(pos.col, row);
    update();
}

void StoryboardGridView::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    // A drag pending from an earlier press is dropped when the notice changes.
    m_dragStart = {-1, -1};
    update();
}

void StoryboardGridView::setDrawingSuspended(bool suspended)
{
    m_drawingSuspended = suspended;
    // Only turning drawing back on repaints; suspending takes effect at the next paint.
    if (!suspended)
        update();
}

GridMetrics StoryboardGridView::metrics() const
{
    GridMetrics m;
    m.viewport = size();
    m.rowHeight = m_rowHeight;
    return m;
}

QPoint StoryboardGridView::cellAt(const QPoint &pos) const
{
    const QPoint c = metrics().cellAt(pos);
    // Page rows are offsets from the top row; a c.y() of -1 means the point is outside the grid.
    const int row = c.y() < 0 ? -1 : topRow() + c.y();
    // Points below the page (page row RowsPerPage or more) are rejected even when those grid rows
    // exist, because only one page is drawn.
    if (c.x() < 0 || row < 0 || row >= m_grid.rowCount() || c.y() >= SceneGrid::RowsPerPage)
        return {-1, -1};
    return {c.x(), row};
}

QRect StoryboardGridView::widgetRectOf(int col, int row) const
{
    // Turns a grid row into a page row relative to topRow; rows off the page give rectangles
    // outside the drawn page.
    return metrics().cellRect(col, row - topRow());
}

void StoryboardGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_drawingSuspended) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    HeldMessage held;
    // Drawing runs under runGuarded with HeldMessage, so an error becomes text instead of a box.
    // On success the remembered failure is cleared, so a failure that comes back later is told
    // again.
    if (runGuarded(held, tr("Сбой, при перерисовке страницы-таблицы: \r"), [&] { drawPage(painter); })) {
        m_drawingFailure.clear();
        return;
    }
    // After a failure, the partly drawn page is covered with the outside colour.
    painter.fillRect(rect(), m_renderer.style().outside);
    reportDrawingFailure(held.message);
}

void StoryboardGridView::drawPage(QPainter &painter)
{
    // One page at a time: the rows of the page on top, nothing of the next.
    GridMetrics m = metrics();
    // The drawn area is limited to RowsPerPage rows. If RowsPerPage is 3, a 400 px widget with 102
    // px rows gets 306 px of page and a 94 px strip filled below it.
    m.viewport.setHeight(std::min(m.viewport.height(), m_rowHeight * SceneGrid::RowsPerPage));
    const QPoint cur = currentCell();
    // The current cell is passed as a frame index (row × Columns + column). While a notice shows,
    // -1 is passed instead.
    m_renderer.drawView(painter, m, m_grid, topRow(), m_notice.isEmpty() ? cur.y() * SceneGrid::Columns + cur.x() : -1);
    if (m.viewport.height() < height())
        painter.fillRect(QRect(0, m.viewport.height(), width(), height() - m.viewport.height()),
                         m_renderer.style().outside);
    if (!m_notice.isEmpty())
        drawNotice(painter);
}

void StoryboardGridView::drawNotice(QPainter &painter)
{
    QString text = m_notice;
    // Stored notices break lines with carriage returns, but wrapped drawing needs line feeds.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The text is laid out in the middle half of the height and the middle three quarters of the
    // width. The box is then the wrapped text's bounds plus 16 px on each side and 12 px above and
    // below.
    const QRect area = rect().adjusted(width() / 8, height() / 4, -width() / 8, -height() / 4);
    QFont font = m_renderer.style().font;
    painter.setFont(font);
    const QRect needed =
        painter.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text).adjusted(-16, -12, 16, 12);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawRect(needed);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(needed, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void StoryboardGridView::reportDrawingFailure(const QString &text)
{
    // Told once, after the paint event: every repaint would fail alike.
    if (text == m_drawingFailure || !m_dialogs)
        return;
    // Remembered before the box appears, so repaints while it is queued or open do not queue
    // another.
    m_drawingFailure = text;
    QPointer<StoryboardGridView> self(this);
    // The box opens from a zero-delay timer, outside the paint event. The QPointer skips it if the
    // view is gone, and m_dialogs is checked again in case it was reset in the meantime.
    QTimer::singleShot(0, this, [self, text] {
        if (self && self->m_dialogs)
            self->m_dialogs->showMessage(text);
    });
}

void StoryboardGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Set on every press; selectCell reads and clears it.
    m_mouseSelection = true;
    m_releaseEndsDoubleClick = false;
    // Emitted before the notice check, so listeners hear presses even when there is no scene.
    Q_EMIT pressed(pos, event->button());
    if (!m_notice.isEmpty())
        return; // no scene: nothing to select, edit or drag
    const QPoint cell = cellAt(pos);
    // Outside any cell, such as below the last row, a right press inside the widget asks for the
    // grid pop-up, and a left press does nothing.
    if (cell.x() < 0) {
        if (event->button() == Qt::RightButton && rect().contains(pos))
            Q_EMIT gridPopupRequested(pos);
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The right button makes the cell current without a selection event.
        GridPosition p = m_grid.position();
        // Only the current cell moves; the selection rectangle keeps its old value.
        p.col = cell.x();
        p.row = cell.y();
        m_grid.setPosition(p);
        m_currentCellRect = widgetRectOf(cell.x(), cell.y());
        update();
        Q_EMIT contextRequested(cell.x(), cell.y(), pos);
    } else if (event->button() == Qt::LeftButton) {
        selectCell(cell.x(), cell.y());
        // The press point is kept so mouseMoveEvent can start a drag once the mouse has moved far
        // enough.
        m_dragStart = pos;
    }
}

void StoryboardGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_dragStart.x() < 0)
        return;
    if ((event->position().toPoint() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    // The pressed cell is the current one: it is the frame being dragged.
    m_dragStart = {-1, -1};
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    const QPoint cur = currentCell();
    // The payload is the frame index as decimal text. For example, column 2 of row 4 with Columns
    // 3 gives "14".
    mime->setData(QStringLiteral("application/x-storyfold-frame"),
                  QByteArray::number(cur.y() * SceneGrid::Columns + cur.x()));
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void StoryboardGridView::mouseReleaseEvent(QMouseEvent *event)
{
    // Any release ends a pending drag.
    m_dragStart = {-1, -1};
    if (m_releaseEndsDoubleClick) {
        m_releaseEndsDoubleClick = false;
        return;
    }
    // A release outside the widget, or while a notice shows, is not a click.
    if (event->button() == Qt::LeftButton && m_notice.isEmpty() && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void StoryboardGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends press, release, double-click, release; this flag makes that last release skip
    // clicked().
    m_releaseEndsDoubleClick = true;
    m_dragStart = {-1, -1};
    if (m_notice.isEmpty())
        Q_EMIT doubleClicked();
    else
        Q_EMIT noticeActivated();
}

void StoryboardGridView::wheelEvent(QWheelEvent *event)
{
    // Whole notches page; fine-grained wheels add up to a notch first.
    m_wheelRemainder += event->angleDelta().y();
    while (m_wheelRemainder <= -120) {
        m_wheelRemainder += 120;
        // When dialogs are set, the wheelPaged handlers run under runGuarded with them; otherwise
        // the signal is emitted directly.
        if (m_dialogs)
            runGuarded(*m_dialogs, QStringLiteral("Grid WheelDown error: "), [&] { Q_EMIT wheelPaged(+1); });
        else
            Q_EMIT wheelPaged(+1);
    }
    while (m_wheelRemainder >= 120) {
        m_wheelRemainder -= 120;
        if (m_dialogs)
            runGuarded(*m_dialogs, QStringLiteral("Grid WheelUp error: "), [&] { Q_EMIT wheelPaged(-1); });
        else
            Q_EMIT wheelPaged(-1);
    }
    // Accepted even when no whole notch was reached, so a partial turn does not reach the parent.
    event->accept();
}

void StoryboardGridView::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's right button is handled where it is pressed; the menu key
    // opens the grid's pop-up over the current cell.
    if (event->reason() != QContextMenuEvent::Keyboard || !m_notice.isEmpty())
        return;
    const QPoint cur = currentCell();
    // The pop-up is anchored at the centre of the current cell's rectangle on the page.
    Q_EMIT gridPopupRequested(widgetRectOf(cur.x(), cur.y()).center());
    event->accept();
}

void StoryboardGridView::keyPressEvent(QKeyEvent *event)
{
    // With a notice, keys go to QWidget's handler, so no cell moves.
    if (!m_notice.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPoint cur = currentCell();
    switch (event->key()) {
    case Qt::Key_Left: cur.rx() -= 1; break;
    case Qt::Key_Right: cur.rx() += 1; break;
    case Qt::Key_Up: cur.ry() -= 1; break;
    case Qt::Key_Down: cur.ry() += 1; break;
    case Qt::Key_PageUp: cur.ry() -= SceneGrid::RowsPerPage; break;
    case Qt::Key_PageDown: cur.ry() += SceneGrid::RowsPerPage; break;
    case Qt::Key_Home: cur = {0, 0}; break;
    // End goes to the last column of the last row.
    case Qt::Key_End: cur = {SceneGrid::Columns - 1, m_grid.rowCount() - 1}; break;
    default: QWidget::keyPressEvent(event); return;
    }
    cur.setX(std::clamp(cur.x(), 0, SceneGrid::Columns - 1));
    // Moves past an edge stop at it. For example, PageDown (with RowsPerPage 3) from row 7 of 9
    // rows gives row 10, clamped to 8. With zero rows, the max keeps the range valid, and
    // selectCell then rejects row 0.
    cur.setY(std::clamp(cur.y(), 0, std::max(0, m_grid.rowCount() - 1)));
    const int page = GridPaging::pageOfRow(cur.y());
    // Emitted before selectCell, so if the owner turns the page at once, the cell rectangle is
    // then taken on the new page.
    if (page != GridPaging::pageOfRow(topRow()))
        Q_EMIT pageWanted(page);
    selectCell(cur.x(), cur.y());
}

void StoryboardGridView::onContentReset()
{
    const QPoint cur = currentCell();
    // A reset may change the top row, so the cached rectangle is recomputed.
    m_currentCellRect = widgetRectOf(cur.x(), cur.y());
    update();
}

void StoryboardGridView::onCellChanged(int index)
{
    const int row = index / SceneGrid::Columns;
    // Only cells on the visible page are repainted. For example, with Columns 3 and RowsPerPage 3,
    // index 10 is row 3 and is repainted only when topRow is 1, 2 or 3.
    if (row >= topRow() && row < topRow() + SceneGrid::RowsPerPage)
        update(widgetRectOf(index % SceneGrid::Columns, row));
}
